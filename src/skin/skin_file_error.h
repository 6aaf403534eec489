// Errors raised while reading a skin file. Skins come from outside the program, so every damaged
// or hostile layer of a skin file (the packed stream, the archive index, a bitmap member) is
// refused with one of these, naming what was wrong. The readers that raise them use no Win32
// call, so they also build natively (with Wine's headers for the types) for the fuzzer.
#pragma once

#include "framework/exceptions.h"

FRAMEWORK_EXCEPTION(ESkinFileError, Exception);

// A packed (LZHUF) stream that cannot be decoded: its stated size is out of range or its bits end
// before the stated number of bytes was produced.
FRAMEWORK_EXCEPTION(ElzhException, ESkinFileError);
