// MD5 digests (RFC 1321) as lower-case hexadecimal text.
#pragma once

#include <string>

namespace native {

std::string Md5Hex(const std::string& bytes);

}  // namespace native
