/*
 * Checks the common base of the DirectX wrappers: when a stored result code triggers a check, how
 * colours are packed and rounded, and how functions are fetched from DLLs and what is raised when
 * that fails. Further tests read the processor's floating-point exception masks and look at the
 * error classes. A small subclass that counts its checks stands in for a real wrapper, so no test
 * needs a DirectX device.
 */
#include "gtest_win.h"

#include <cmath>
#include <limits>

#include "dx/directx_base.h"

namespace {

class CountingDirectX : public TDirectX {
 public:
  int checks = 0;

 protected:
  void Check() override { ++checks; }
};

TEST(DirectXResult, OnlyNonZeroResultsAreChecked) {
  CountingDirectX object;
  EXPECT_EQ(object.ResultCode(), 0);
  object.SetResultCode(0);
  EXPECT_EQ(object.checks, 0);
  // This code is negative, while 1 below counts as success for an HRESULT. Both must reach Check:
  // the rule is non-zero, not failure.
  object.SetResultCode(static_cast<HRESULT>(0x88760091));
  EXPECT_EQ(object.checks, 1);
  object.SetResultCode(1);
  EXPECT_EQ(object.checks, 2);
  EXPECT_EQ(object.ResultCode(), 1);
}

TEST(DirectXHelpers, ColourMakers) {
  EXPECT_EQ(RGB_MAKE(1, 2, 3), 0x010203u);
  EXPECT_EQ(RGBA_MAKE(1, 2, 3, 4), 0x04010203u);
  // 0.5 x 255 = 127.5 rounds to even (128); 0.25 x 255 = 63.75 rounds to 64.
  EXPECT_EQ(D3DRGB(1.0f, 0.5f, 0.25f), 0xFFFF8040u);
  EXPECT_EQ(Max(-3, 2), 2);
  EXPECT_EQ(Min(-3, 2), -3);
}

// The channel is the exact product rounded once. These singles times 255 lie just beside a
// half; a product rounded to single precision first lands on the half and goes the other way.
TEST(DirectXHelpers, D3DRGBRoundsTheExactProduct) {
  struct Case {
    float value;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {0x1.010102p-9f, 1},  // 0.50000001: up, not down to the even 0
      {0x1.454546p-3f, 41}, {0x1.e3e3e4p-2f, 121},
      {0x1.444444p-1f, 161},  // 161.4999...: down, not up to the even 162
      {0x1.e4e4e4p-1f, 241}, {0.0f, 0},   {1.0f, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D3DRGB(c.value, 0, 0), 0xFF000000u | (c.expected << 16)) << c.value;
    EXPECT_EQ(D3DRGB(0, 0, c.value), 0xFF000000u | c.expected) << c.value;
  }
}

TEST(DirectXLibraries, LoadsALibraryOnceWhateverTheCase) {
  FARPROC a = LoadDllFunction("KERNEL32.DLL", "GetTickCount");
  FARPROC b = LoadDllFunction("kernel32.dll", "GetTickCount");
  EXPECT_NE(a, nullptr);
  EXPECT_EQ(a, b);
}

TEST(DirectXLibraries, MissingFunctionOrLibraryNamesTheFile) {
  try {
    LoadDllFunction("Kernel32.dll", "NoSuchFunctionAnywhere");
    FAIL() << "expected an exception";
  } catch (const EDirectXError&) {
    // This handler stands before the one for Exception, so that an EDirectXError cannot pass for
    // the plain kind.
    FAIL() << "the loader raises the plain Exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Kernel32.dll is not loaded");
  }
  try {
    LoadDllFunction("no_such_library_xyz.dll", "Anything");
    FAIL() << "expected an exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "no_such_library_xyz.dll is not loaded");
  }
}

TEST(DirectXFloatingPoint, DivisionByZeroAndInvalidOperationsAreMasked) {
  std::uint16_t control = 0;
  __asm__ __volatile__("fnstcw %0" : "=m"(control));
  // In the x87 control word, bits 0 and 2 mask invalid operation and division by zero; in MXCSR
  // the same masks are bits 7 and 9, hence 0x280 below.
  EXPECT_EQ(control & 5, 5);
  std::uint32_t mxcsr = 0;
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr));
  EXPECT_EQ(mxcsr & 0x280u, 0x280u);
  // Volatile keeps the compiler from folding the divisions, so they really run under the masks
  // just read.
  volatile double zero = 0.0, one = 1.0;
  EXPECT_TRUE(std::isinf(one / zero));
  EXPECT_TRUE(std::isnan(zero / zero));
}

TEST(DirectXErrors, FamilyDerivesFromTheBase) {
  EDirectDrawError draw("x");
  EDirectSoundError sound("y");
  EXPECT_NE(dynamic_cast<EDirectXError*>(&draw), nullptr);
  EXPECT_NE(dynamic_cast<EDirectXError*>(&sound), nullptr);
  EXPECT_STREQ(draw.ClassName(), "EDirectDrawError");
}

}  // namespace
