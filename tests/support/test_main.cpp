// Entry point of every test program.
#include "gtest_win.h"

#include <windows.h>

int main(int argc, char** argv) {
  // A failed assertion inside a Win32 callback must not raise a modal dialog in a test run.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
