// The installation's identifiers: made once, kept in the game's key, the same on every later run,
// and made anew when what is kept cannot be theirs.
#include <cctype>

#include "high_score_test_support.h"
#include "records/installation_ids.h"

namespace {

// Checks the pair of identifiers that InstallationIds keeps under the game's settings key and
// remembers between calls. The value holds 32 raw bytes, and each half is read as 32 upper-case
// hex digits. Since the remembered pair hides changes to the registry, a test calls
// ForgetInstallationIds to act out a later run. The fixture saves the value it finds and puts it
// back at the end.
bool IsIdentifier(const std::string& text) {
  if (text.size() != 32) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::islower(static_cast<unsigned char>(c))) return false;
  return true;
}

class InstallationIdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kSettingsKey, true));
    // The identifiers this test finds are put back afterwards.
    if (registry.ValueExists(kInstallationIdsValue)) kept = registry.ReadBinary(kInstallationIdsValue);
    // Deleted after the copy above is taken, so the test starts as a first run without losing the
    // machine's own pair.
    registry.DeleteValue(kInstallationIdsValue);
    ForgetInstallationIds();
  }
  void TearDown() override {
    registry.DeleteValue(kInstallationIdsValue);
    if (!kept.empty()) registry.WriteBinaryData(kInstallationIdsValue, kept.data(), static_cast<int>(kept.size()));
    ForgetInstallationIds();
  }
  TRegistry registry;
  std::vector<std::uint8_t> kept;
};

TEST_F(InstallationIdsTest, TheFirstRunMakesTwoAndEveryLaterRunReadsThem) {
  const TInstallationIds first = InstallationIds();
  EXPECT_TRUE(IsIdentifier(first.First)) << first.First;
  EXPECT_TRUE(IsIdentifier(first.Second)) << first.Second;
  EXPECT_NE(first.First, first.Second);
  ASSERT_EQ(registry.GetDataSize(kInstallationIdsValue), 32);

  ForgetInstallationIds();  // a later run
  EXPECT_EQ(InstallationIds().First, first.First);
  EXPECT_EQ(InstallationIds().Second, first.Second);

  // Another installation makes its own.
  registry.DeleteValue(kInstallationIdsValue);
  ForgetInstallationIds();
  EXPECT_NE(InstallationIds().First, first.First);
  EXPECT_NE(InstallationIds().Second, first.Second);
}

TEST_F(InstallationIdsTest, AStoredValueIsReadAsItsDigitsAndAWrongOneIsReplaced) {
  std::vector<std::uint8_t> bytes;
  // Gives 32 different bytes: i = 1 is 0x0B, i = 15 is 0x7B and ends the first identifier, and i =
  // 31 is 251 = 0xFB, still within a byte.
  for (int i = 0; i < 32; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 8 + 3));
  registry.WriteBinaryData(kInstallationIdsValue, bytes.data(), 32);
  EXPECT_EQ(InstallationIds().First, "030B131B232B333B434B535B636B737B");
  EXPECT_EQ(InstallationIds().Second, "838B939BA3ABB3BBC3CBD3DBE3EBF3FB");

  for (int size : {0, 16, 31, 33, 64}) {
    // The vector is one byte longer than what is written, so even size 0 passes a real pointer.
    registry.WriteBinaryData(kInstallationIdsValue, std::vector<std::uint8_t>(size + 1, 0x5A).data(), size);
    ForgetInstallationIds();
    const TInstallationIds made = InstallationIds();
    EXPECT_TRUE(IsIdentifier(made.First) && IsIdentifier(made.Second)) << size;
    EXPECT_EQ(registry.GetDataSize(kInstallationIdsValue), 32) << size;
    ForgetInstallationIds();
    EXPECT_EQ(InstallationIds().First, made.First) << size << ": the new pair is kept";
  }
}

}  // namespace
