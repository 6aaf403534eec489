// Damaged records of the player's: kept aside under a fresh name (a file renamed, a registry value
// copied), told once, and never overwritten when they must stay in their place.
#include "game/damaged_record.h"

#include <windows.h>

#include <cstdio>

#include "framework/registry.h"
#include "game_test_support.h"

namespace {

// The three parts are the subject that opens the message, whether it is plural (which picks "It
// has" or "They have"), and the consequence that ends the message when the record has to stay
// where it is.
const TDamagedRecordWording kSingular{"Your top ten", false, "the top ten of this game will not be saved."};
const TDamagedRecordWording kPlural{"Your side settings (payout level and menu bar)", true,
                                    "a payout level or menu bar chosen in this game will not be kept."};

class DamagedRecordTest : public GameTest {
 protected:
  std::string Path(const char* name) const { return folder_.Path() + "\\" + name; }
  void Store(const std::string& name, DWORD type, const std::vector<std::uint8_t>& bytes) { key_.Store(name, type, bytes); }

  ScratchFolder folder_;
  ScratchRegistryKey key_{"SOFTWARE\\QuintessaTests\\DamagedRecords\\"};
  // A second key, so that a value of the same name can be asked about in another place.
  ScratchRegistryKey otherKey_{"SOFTWARE\\QuintessaTests\\DamagedRecordsElsewhere\\"};
  // Refers into key_, so it has to be declared after it.
  TRegistry& registry_ = key_.Registry;
};

// A file held open without sharing deletion: it can be read but not renamed.
class HeldFile {
 public:
  // Sharing is limited to reading. Windows needs delete access to rename a file, so a rename fails
  // while this handle is open, yet the contents can still be read.
  explicit HeldFile(const std::string& path)
      : handle_(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr)) {}
  ~HeldFile() { Release(); }
  // CreateFileA reports failure with INVALID_HANDLE_VALUE, not with null. The test asserts this
  // first, since without the hold the rename would succeed and prove nothing.
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Can be called more than once: the handle is reset after closing, so the destructor does not
  // close it again after an early release.
  void Release() {
    if (Held()) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

}  // namespace

TEST_F(DamagedRecordTest, AFileIsRenamedBesideItselfAndThePlayerToldWhereItWent) {
  const struct {
    const char* what;
    TDamagedRecordWording wording;
    // The damage has the verb with the reason, then the text that follows the name the record is
    // kept under. The second part is joined on directly, so it brings its own leading space or
    // punctuation: " and a new top ten..." but "; the payout level...".
    TDamage damage;
    const char* told;  // with %s for the name the file is kept under
  } cases[] = {
      {"singular", kSingular, {"was damaged (it ended after 9 bytes)", " and a new top ten has been started."},
       "Your top ten was damaged (it ended after 9 bytes). It has been kept as \"%s\" and a new top ten has been "
       "started."},
      {"plural", kPlural, {"were damaged (it holds 13 bytes)", "; the payout level and the menu bar start from their defaults."},
       "Your side settings (payout level and menu bar) were damaged (it holds 13 bytes). They have been kept as "
       "\"%s\"; the payout level and the menu bar start from their defaults."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path(c.what);
    // Different lengths and contents, so the two kept files cannot be mistaken for each other.
    const std::vector<std::uint8_t> first = {0x31, 0x42, 0x53}, second = {0x64, 0x75};
    TDamagedRecord record(c.wording);
    hooks.fileProblems.clear();

    WriteBytes(path, first);
    EXPECT_TRUE(record.SetFileAside(path, c.damage));
    // A second damaged file in the same place goes beside the first, never over it.
    WriteBytes(path, second);
    EXPECT_TRUE(record.SetFileAside(path, c.damage));

    EXPECT_FALSE(FileExists(path));
    EXPECT_EQ(ReadBytes(path + ".damaged"), first);
    EXPECT_EQ(ReadBytes(path + ".damaged-2"), second);
    // KeptAs gives the latest name, not the first: the second file found ".damaged" taken and went
    // to ".damaged-2".
    EXPECT_EQ(record.KeptAs(), path + ".damaged-2");
    ASSERT_EQ(hooks.fileProblems.size(), 2u);
    char told[512];
    // Formats the message for the first file, the one kept as plain ".damaged". A path too long
    // for the buffer would be cut, and the comparison below would then fail.
    std::snprintf(told, sizeof told, c.told, (path + ".damaged").c_str());
    EXPECT_EQ(hooks.fileProblems[0], told);
    EXPECT_FALSE(record.LeftInPlace(path));
    EXPECT_FALSE(record.RefusesSave(path)) << "the place is free for a new record";
  }
}

TEST_F(DamagedRecordTest, AFileThatCannotBeRenamedStaysItIsToldOnceAndNoSaveGoesOverIt) {
  const struct {
    const char* what;
    TDamagedRecordWording wording;
    // When the file stays, the second part of the damage is left out of the message, as no new
    // record has been started. An optional third part replaces the first in that case: the profile
    // "was damaged" once moved, but "is damaged" while still in place. The first two cases give no
    // third part and keep their first wording.
    TDamage damage;
    const char* told;
  } cases[] = {
      {"singular", kSingular, {"was damaged (it ended after 9 bytes)", " and a new top ten has been started."},
       "Your top ten was damaged (it ended after 9 bytes) and could not be set aside. It will not be overwritten, "
       "so the top ten of this game will not be saved."},
      {"plural", kPlural, {"were damaged (it holds 13 bytes)", "; they start from their defaults."},
       "Your side settings (payout level and menu bar) were damaged (it holds 13 bytes) and could not be set aside. "
       "They will not be overwritten, so a payout level or menu bar chosen in this game will not be kept."},
      {"reading otherwise in place", {"Your player profile", false, "this game will not be saved."},
       {"was damaged (it holds 100 bytes)", " and a new profile has been started.", "is damaged (it holds 100 bytes)"},
       "Your player profile is damaged (it holds 100 bytes) and could not be set aside. It will not be overwritten, "
       "so this game will not be saved."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path(c.what);
    const std::vector<std::uint8_t> bytes = {0x0A, 0x1B, 0x2C, 0x3D};
    WriteBytes(path, bytes);
    TDamagedRecord record(c.wording);
    hooks.fileProblems.clear();
    HeldFile held(path);
    ASSERT_TRUE(held.Held());

    EXPECT_FALSE(record.SetFileAside(path, c.damage));
    // The second attempt fails like the first but adds no message, so a record that is looked at
    // repeatedly does not nag the player.
    EXPECT_FALSE(record.SetFileAside(path, c.damage)) << "found again";
    // Released before the checks below, so that RefusesSave has to answer from what the record
    // remembers. The file could be renamed or written by now.
    held.Release();

    ASSERT_EQ(hooks.fileProblems.size(), 1u) << "told once";
    EXPECT_EQ(hooks.fileProblems[0], c.told);
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_FALSE(FileExists(path + ".damaged"));
    EXPECT_TRUE(record.LeftInPlace(path));
    EXPECT_TRUE(record.RefusesSave(path));
    EXPECT_FALSE(record.RefusesSave(Path("elsewhere"))) << "a record in another folder is not this one";
    // Forget drops the memory of the place, although the damaged file is still there.
    record.Forget();
    EXPECT_FALSE(record.RefusesSave(path)) << "a game started again looks afresh";
  }
}

// Unlike a file, a value is copied and the original stays until its owner writes over it. That is
// why a successful copy must leave RefusesSave false: the defaults still have to go into the same
// value.
TEST_F(DamagedRecordTest, AValueIsCopiedBesideItselfAsItWasAndThePlayerToldItsName) {
  const struct {
    const char* what;
    TDamagedRecordWording wording;
    TDamage damage;
    DWORD type;
    std::vector<std::uint8_t> bytes;
    const char* told;
  } cases[] = {
      {"binary", {"The score server's token in the registry", false, "no new token is kept."},
       {"was damaged (it holds 5 bytes)", ", and the first token is used."}, REG_BINARY, {0xA1, 0xB2, 0xC3, 0xD4, 0xE5},
       "The score server's token in the registry was damaged (it holds 5 bytes). It has been kept as the value "
       "\"binary.damaged\" beside it, and the first token is used."},
      {"text", {"Your options", true, "changes are not kept."},
       {"were damaged (it is not binary data)", "; they start from their defaults."}, REG_SZ, {'o', 'p', 't', 0},
       "Your options were damaged (it is not binary data). They have been kept as the value \"text.damaged\" beside "
       "them; they start from their defaults."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hooks.fileProblems.clear();
    Store(c.what, c.type, c.bytes);
    // The value is read once and handed over, and the copy has to match that reading in type as
    // well as bytes. The text case would show a copy written as binary regardless of its type.
    const TRegistryValue value = ReadRegistryValue(registry_, c.what);
    TDamagedRecord record(c.wording);
    EXPECT_TRUE(record.KeepValueAside(registry_, c.what, value, c.damage));
    const TRegistryValue copy = ReadRegistryValue(registry_, std::string(c.what) + ".damaged");
    EXPECT_EQ(copy.Status, ERROR_SUCCESS);
    EXPECT_EQ(copy.Type, c.type);
    EXPECT_EQ(copy.Bytes, c.bytes);
    ASSERT_EQ(hooks.fileProblems.size(), 1u);
    EXPECT_EQ(hooks.fileProblems[0], c.told);
    EXPECT_FALSE(record.RefusesSave(registry_, c.what)) << "the owner writes its defaults over it";
  }
}

TEST_F(DamagedRecordTest, AValueThatCannotBeCopiedStaysItIsToldOnceAndNoSaveGoesOverIt) {
  const TDamagedRecordWording wording{"The score server's token in the registry", false,
                                      "a new token from the server will not be kept in this game."};
  const TDamage damage{"was damaged (it cannot be read)", ", and the first token is used."};
  // A failed read is made by hand, with a status and no bytes, instead of by taking rights away
  // from a real key. There is nothing to copy, so the record has to count as left in place.
  TRegistryValue unreadable;
  unreadable.Status = ERROR_ACCESS_DENIED;
  TDamagedRecord record(wording);
  EXPECT_FALSE(record.KeepValueAside(registry_, "token", unreadable, damage));
  EXPECT_FALSE(record.KeepValueAside(registry_, "token", unreadable, damage)) << "found again";

  ASSERT_EQ(hooks.fileProblems.size(), 1u) << "told once";
  EXPECT_EQ(hooks.fileProblems[0],
            "The score server's token in the registry was damaged (it cannot be read) and could not be kept aside. It "
            "will not be overwritten, so a new token from the server will not be kept in this game.");
  // No empty copy may be left behind under the kept name: it would look like a saved record and
  // take up that name.
  EXPECT_TRUE(ReadRegistryValue(registry_, "token.damaged").Missing());
  EXPECT_TRUE(record.LeftInPlace(registry_, "token"));
  EXPECT_TRUE(record.RefusesSave(registry_, "token"));
  // Names are compared whole: "token" being refused does not affect a longer name that begins with
  // it.
  EXPECT_FALSE(record.RefusesSave(registry_, "token2"));
  EXPECT_FALSE(record.RefusesSave(otherKey_.Registry, "token")) << "the same name under another key is not this one";
}
