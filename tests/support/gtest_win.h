// GoogleTest for Winelib test programs.
//
// Debian's libgtest is the Linux build, but its headers switch to their Windows code when
// _WIN32 is defined (as wineg++ does). Hide the Win32 macros while the headers are read.
#pragma once

#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("_WIN64")
#pragma push_macro("WIN64")
#pragma push_macro("__WIN32__")
#undef _WIN32
#undef WIN32
#undef _WIN64
#undef WIN64
#undef __WIN32__
#include <gtest/gtest.h>
#include <gmock/gmock.h>
#pragma pop_macro("__WIN32__")
#pragma pop_macro("WIN64")
#pragma pop_macro("_WIN64")
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")
