#include "gtest_win.h"

#include "native/md5_digest.h"

// RFC 1321's own test suite: proves the digest binds to a real MD5, not Wine's advapi32 one.
TEST(Md5Hex, MatchesTheRfcTestSuite) {
  const struct {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(native::Md5Hex(c.input), c.digest) << c.input;
}

TEST(Md5Hex, HashesEmbeddedZeroBytes) {
  EXPECT_NE(native::Md5Hex(std::string("a\0b", 3)), native::Md5Hex("a"));
}
