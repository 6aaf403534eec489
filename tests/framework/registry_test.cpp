/*
 * Writes values through TRegistry under one test key, reads them back, and checks the errors
 * raised for reads and writes that cannot be done. The fixture deletes the key after each test, so
 * the first test can expect it to be absent. Where a second TRegistry does the reading, the values
 * must have reached the registry and not just the object that wrote them.
 */
#include "gtest_win.h"

#include "framework/registry.h"

namespace {

const char kTestKey[] = "\\Software\\QuintessaTests\\Framework";

class RegistryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TRegistry r;
    // This also runs after a failed ASSERT, which only leaves the test body. The relative path
    // test leaves keys nested below this one, so the deletion has to take them along.
    r.DeleteKey(kTestKey);
  }
};

TEST_F(RegistryTest, BinaryValuesRoundTripByteExact) {
  // Zeros, a CR LF pair and bytes above 0x7F would be cut or changed if the data were handled as
  // text.
  std::vector<uint8_t> bytes = {0, 1, 2, 0, 0xFF, 0x80, 0x0D, 0x0A, 0};
  {
    TRegistry r;
    EXPECT_EQ(r.RootKey(), HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(r.OpenKey(kTestKey, false));  // not there yet
    ASSERT_TRUE(r.OpenKey(kTestKey, true));
    EXPECT_EQ(r.CurrentPath(), "Software\\QuintessaTests\\Framework");
    r.WriteBinaryData("Settings", bytes.data(), static_cast<int>(bytes.size()));
    r.WriteBinaryData("Empty", nullptr, 0);
  }
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(kTestKey, false));
  // Value names are matched without regard to case.
  EXPECT_TRUE(r.ValueExists("settings"));
  EXPECT_EQ(r.GetDataSize("Settings"), static_cast<int>(bytes.size()));
  std::vector<uint8_t> back(bytes.size());
  EXPECT_EQ(r.ReadBinaryData("Settings", back.data(), static_cast<int>(back.size())), static_cast<int>(bytes.size()));
  EXPECT_EQ(back, bytes);
  // A size of 0 means an empty value that exists; -1 means there is no such value.
  EXPECT_EQ(r.GetDataSize("Empty"), 0);
  EXPECT_EQ(r.GetDataSize("Missing"), -1);
  EXPECT_FALSE(r.ValueExists("Missing"));

  std::vector<std::string> names = r.GetValueNames();
  // The registry promises no order for value names, so they are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Empty", "Settings"}));

  EXPECT_TRUE(r.DeleteValue("Settings"));
  EXPECT_FALSE(r.DeleteValue("Settings"));
  EXPECT_FALSE(r.ValueExists("Settings"));
}

TEST_F(RegistryTest, ReadsThatCannotBeHonouredRaise) {
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(kTestKey, true));
  uint8_t four[4] = {1, 2, 3, 4};
  r.WriteBinaryData("Four", four, 4);
  r.WriteString("Text", "hello");
  uint8_t small[3];
  EXPECT_THROW(r.ReadBinaryData("Four", small, 3), ERegistryException);  // does not fit
  EXPECT_THROW(r.ReadBinaryData("Missing", small, 3), ERegistryException);
  EXPECT_THROW(r.ReadBinaryData("Text", small, 3), ERegistryException);  // not binary
  EXPECT_EQ(r.ReadString("Text"), "hello");
  r.WriteInteger("Number", -5);
  EXPECT_EQ(r.ReadInteger("Number"), -5);
}

TEST_F(RegistryTest, RelativePathsStartFromTheOpenKey) {
  TRegistry r;
  ASSERT_TRUE(r.OpenKey(kTestKey, true));
  // Without a leading backslash the path continues from the open key, and both missing levels are
  // created.
  ASSERT_TRUE(r.OpenKey("Inner\\Deeper", true));
  EXPECT_EQ(r.CurrentPath(), "Software\\QuintessaTests\\Framework\\Inner\\Deeper");
  r.WriteInteger("Depth", 2);
  r.CloseKey();
  EXPECT_TRUE(r.KeyExists(std::string(kTestKey) + "\\Inner"));
  EXPECT_TRUE(r.OpenKeyReadOnly(std::string(kTestKey) + "\\Inner\\Deeper"));
  EXPECT_EQ(r.ReadInteger("Depth"), 2);
  EXPECT_THROW(r.WriteInteger("Depth", 3), ERegistryException);  // read-only
}

}  // namespace
