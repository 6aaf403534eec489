// The printer object's list against the spooler: printers made in the registry, where Wine's
// spooler keeps its local printers, show up and go away at the next read.
#include "framework/printers.h"

#include <windows.h>

#include <string>

#include "gtest_win.h"

namespace {

// Ends in a backslash so that a printer's name can be appended directly.
const char kPrintersKey[] = "System\\CurrentControlSet\\Control\\Print\\Printers\\";

void AddPrinter(const std::string& name) {
  HKEY key;
  // A failed assertion leaves only this helper; the test goes on and fails when it looks the name
  // up.
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (kPrintersKey + name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  // The size of a REG_SZ value includes the closing NUL, hence the plus one.
  RegSetValueExA(key, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                 static_cast<DWORD>(name.size() + 1));
  RegCloseKey(key);
}

void RemovePrinter(const std::string& name) { RegDeleteTreeA(HKEY_LOCAL_MACHINE, (kPrintersKey + name).c_str()); }

TEST(Printers, TheListIsTheSpoolersAskedAfreshAndStaysSortedWhenAsked) {
  // The process id keeps test programs running side by side from sharing or removing each other's
  // printers.
  const std::string slip = "Slip Printer " + std::to_string(GetCurrentProcessId());
  const std::string receipt = "Receipt Printer " + std::to_string(GetCurrentProcessId());
  AddPrinter(slip);
  AddPrinter(receipt);
  TStrings* printers = Printer()->Printers();
  ASSERT_NE(printers, nullptr);
  EXPECT_GE(printers->IndexOf(slip), 0);
  EXPECT_GE(printers->IndexOf(receipt), 0);

  auto* list = dynamic_cast<TStringList*>(printers);
  ASSERT_NE(list, nullptr);
  // Set on the printer object's own list, so the order has to survive the refill below.
  list->SetSorted(true);
  // Only one of the two goes, so the next read must both lose a name and keep a name.
  RemovePrinter(slip);
  EXPECT_EQ(Printer()->Printers(), printers) << "one list, refilled";
  EXPECT_EQ(printers->IndexOf(slip), -1);
  EXPECT_GE(printers->IndexOf(receipt), 0);
  for (int i = 1; i < printers->Count(); ++i)
    EXPECT_LE(CompareText(printers->Strings(i - 1), printers->Strings(i)), 0) << i;
  RemovePrinter(receipt);
}

}  // namespace
