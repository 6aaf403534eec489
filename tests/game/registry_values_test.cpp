// Registry values read as they are stored, judged as binary records, and copied aside.
#include "game/registry_values.h"

#include <windows.h>

#include "framework/registry.h"
#include "game_test_support.h"

namespace {

class RegistryValuesTest : public ::testing::Test {
 protected:
  void Store(const std::string& name, DWORD type, const std::vector<std::uint8_t>& bytes) { key_.Store(name, type, bytes); }
  // Declared before registry_, which refers to a member of this object: members are initialised in
  // the order of their declaration.
  ScratchRegistryKey key_{"SOFTWARE\\QuintessaTests\\RegistryValues\\"};
  TRegistry& registry_ = key_.Registry;
};

}  // namespace

// Reading and judging are separate steps. Text and numbers are still read with their own type and
// bytes, and it is BinaryValueProblem that turns them down as records.
TEST_F(RegistryValuesTest, AValueIsReadWithItsTypeAndOnlyBinaryDataPassesAsARecord) {
  const struct {
    const char* name;
    DWORD type;
    std::vector<std::uint8_t> bytes;
    const char* problem;
  } cases[] = {
      {"binary", REG_BINARY, {0x91, 0x82, 0x73, 0x64, 0x55}, ""},
      {"untyped", REG_NONE, {0x19, 0x28}, ""},
      {"empty", REG_BINARY, {}, ""},
      {"text", REG_SZ, {'a', 'b', 0}, "it is not binary data"},
      {"number", REG_DWORD, {0x04, 0x03, 0x02, 0x01}, "it is not binary data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.name, c.type, c.bytes);
    const TRegistryValue value = ReadRegistryValue(registry_, c.name);
    EXPECT_TRUE(value.Read());
    EXPECT_FALSE(value.Missing());
    EXPECT_EQ(value.Type, c.type);
    EXPECT_EQ(value.Bytes, c.bytes);
    EXPECT_EQ(BinaryValueProblem(value), c.problem);
  }
  const TRegistryValue missing = ReadRegistryValue(registry_, "absent");
  EXPECT_TRUE(missing.Missing());
  EXPECT_FALSE(missing.Read());
  // Filled in by hand, since a refused read is hard to provoke in the test's own key. Being
  // unreadable is a different outcome from being absent.
  TRegistryValue unreadable;
  unreadable.Status = ERROR_ACCESS_DENIED;
  // rfind with start 0 matches only at the beginning, so the wording after the prefix is left
  // open.
  EXPECT_EQ(BinaryValueProblem(unreadable).rfind("it cannot be read: ", 0), 0u) << BinaryValueProblem(unreadable);
}

// The plain name is taken, so the copy goes to the one ending in -2, and both values must then
// hold their own bytes.
TEST_F(RegistryValuesTest, ACopyTakesTheFirstFreeNameAndNeverReplacesAValue) {
  const std::vector<std::uint8_t> first = {0x13, 0x24}, second = {0x35, 0x46, 0x57};
  Store("record.damaged", REG_BINARY, first);
  TRegistryValue value;
  value.Status = ERROR_SUCCESS;
  value.Type = REG_BINARY;
  value.Bytes = second;
  std::string aside;
  // The value comes from memory; nothing is stored under the name record itself.
  ASSERT_TRUE(CopyValueAside(registry_, "record", value, aside));
  EXPECT_EQ(aside, "record.damaged-2");
  EXPECT_EQ(ReadRegistryValue(registry_, "record.damaged").Bytes, first);
  EXPECT_EQ(ReadRegistryValue(registry_, "record.damaged-2").Bytes, second);

  // With every name up to ".damaged-100" taken there is nowhere to go.
  for (int n = 3; n <= 100; ++n) Store("record.damaged-" + std::to_string(n), REG_BINARY, {0x01});
  // Still holds the name from the first copy; cleared so that the check below shows a failed copy
  // reports no name. The plain name and -2 to -100 make 100 taken names.
  aside.clear();
  EXPECT_FALSE(CopyValueAside(registry_, "record", value, aside));
  EXPECT_TRUE(aside.empty());
}
