// The installation's identifiers: drawn once, kept, and the same on every later run.
#include "high_score_test_support.h"
#include "records/installation_identity.h"

namespace {

// Checks that a pair of identifiers is drawn once, stored in a registry value and read back
// unchanged by later calls. Both are kept in that one value as text, back to back, 64 characters
// in all. The fixture deletes the test key around each test, so a call finds either nothing or
// what the test itself planted.
constexpr char kTestValue[] = "{InstallationIdsTest}";

class InstallationIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override { DeleteTestRecordsKey(); }
  void TearDown() override { DeleteTestRecordsKey(); }

  // Gives an empty result when the key or the value is missing, so a comparison with the expected
  // bytes then fails instead of reading nothing.
  std::vector<std::uint8_t> Stored() {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    if (!registry.OpenKey(kTestRecordsKey, false) || !registry.ValueExists(kTestValue)) return {};
    return registry.ReadBinary(kTestValue);
  }
  void Store(const std::string& bytes) {
    TRegistry registry;
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKey(kTestRecordsKey, true));
    registry.WriteBinaryData(kTestValue, bytes.data(), static_cast<int>(bytes.size()));
  }
};

TEST_F(InstallationIdentityTest, TheFirstRunDrawsTwoAndEveryLaterRunReadsThem) {
  const TInstallationIds first = LoadOrCreateInstallationIds(kTestRecordsKey, kTestValue);
  EXPECT_TRUE(IsInstallationId(first.GRC)) << first.GRC;
  EXPECT_TRUE(IsInstallationId(first.H)) << first.H;
  EXPECT_NE(first.GRC, first.H);
  const std::string both = first.GRC + first.H;
  EXPECT_EQ(Stored(), std::vector<std::uint8_t>(both.begin(), both.end()));

  const TInstallationIds again = LoadOrCreateInstallationIds(kTestRecordsKey, kTestValue);
  EXPECT_EQ(again.GRC, first.GRC);
  EXPECT_EQ(again.H, first.H);

  // Another installation draws its own.
  DeleteTestRecordsKey();
  const TInstallationIds other = LoadOrCreateInstallationIds(kTestRecordsKey, kTestValue);
  EXPECT_NE(other.GRC, first.GRC);
  EXPECT_NE(other.H, first.H);
}

TEST_F(InstallationIdentityTest, ADamagedValueIsReplaced) {
  const std::string good = "00112233445566778899AABBCCDDEEFF" "FFEEDDCCBBAA99887766554433221100";
  Store(good);
  EXPECT_EQ(LoadOrCreateInstallationIds(kTestRecordsKey, kTestValue).GRC, "00112233445566778899AABBCCDDEEFF");
  // Lengths of 63 and 65, then three values of the right length with wrong characters: letters
  // past F, lower-case digits, and a space in place of a digit. Each must give a new pair that is
  // also written back.
  for (const std::string& damaged : std::vector<std::string>{good.substr(0, 63), good + "0", std::string(64, 'g'),
                                    "00112233445566778899aabbccddeeff" "FFEEDDCCBBAA99887766554433221100",
                                    "0011223344556677 899AABBCCDDEEFF" "FFEEDDCCBBAA99887766554433221100"}) {
    Store(damaged);
    const TInstallationIds ids = LoadOrCreateInstallationIds(kTestRecordsKey, kTestValue);
    EXPECT_TRUE(IsInstallationId(ids.GRC) && IsInstallationId(ids.H)) << damaged;
    const std::string both = ids.GRC + ids.H;
    EXPECT_EQ(Stored(), std::vector<std::uint8_t>(both.begin(), both.end())) << damaged;
  }
}

}  // namespace
