// Entry point of every test program.
#include "gtest_win.h"

#include <windows.h>

#include <cstdio>
#include <string>

// Programs whose folder may use the framework (all but the native adapters') are built with
// QUINTESSA_TEST_FRAMEWORK and get the registry key and the seed below.
#ifdef QUINTESSA_TEST_FRAMEWORK
#include "framework/random.h"
#include "framework/registry.h"

namespace {

// The test programs run side by side in one Wine prefix, and the game keeps its settings under
// HKEY_LOCAL_MACHINE: two programs writing the same value would see each other's writes. Each
// program's registry objects therefore find the machine hive's keys under a key of its own,
// made at the start and deleted at the end.
class PrivateMachineKey {
 public:
  PrivateMachineKey() : path_("Software\\ZelmoraTests\\machine-" + std::to_string(GetCurrentProcessId())) {
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
    if (RegCreateKeyExA(HKEY_CURRENT_USER, path_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, &key_, nullptr) == ERROR_SUCCESS)
      TRegistry::RedirectLocalMachine(key_);
  }
  ~PrivateMachineKey() {
    TRegistry::RedirectLocalMachine(nullptr);
    if (key_) RegCloseKey(key_);
    RegDeleteTreeA(HKEY_CURRENT_USER, path_.c_str());
  }

 private:
  std::string path_;
  HKEY key_ = nullptr;
};

// The generator's start-up seed comes from the time of day; a test run starts from the same seed
// every time (10:16:40.000), so a window test never meets a bonus feature by chance.
std::uint32_t FixedTimeOfDay() { return 37000000u; }

}  // namespace
#endif

int main(int argc, char** argv) {
  // Unbuffered: a program that crashes still shows every line it wrote before, down to the
  // test it crashed in (a buffered pipe would lose them all).
  setvbuf(stdout, nullptr, _IONBF, 0);
  // A failed assertion inside a Win32 callback must not raise a modal dialog in a test run.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
#ifdef QUINTESSA_TEST_FRAMEWORK
  const PrivateMachineKey machineKey;
  SetRandomizeClock(FixedTimeOfDay);
#endif
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
