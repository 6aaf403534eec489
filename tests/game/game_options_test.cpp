/*
 * Calls the setters of TGameOptions and checks what each leaves behind: the option in Game or
 * CommonData, the controls written, the stores saved and the message shown. RecordingControls
 * takes the place of the windows, while the stores are a profile file, a registry value and a side
 * settings file. The last argument of most setters tells whether the option comes from storage;
 * the cases with true show the passed value being ignored. A table covers the plain setters, and
 * the later tests cover effects that depend on the screen width, the hooks or several options
 * together.
 */
#include "game/game_options.h"

#include <windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/registry.h"
#include "game/common_data.h"
#include "game/feature_settings.h"
#include "game/game_state.h"
#include "game/pay_table.h"
#include "game/player_profile.h"
#include "game_test_support.h"

namespace {

// The windows as the setters see them: every control write recorded as "Name=value".
class RecordingControls : public TOptionControls {
 public:
  // Kept in the order of the calls, with repeated writes kept too, so a test has to clear it
  // before the call it wants to look at.
  std::vector<std::string> shown;
  std::vector<std::string> informed;
  std::vector<std::string> menuBar;
  int payTableRedraws = 0;
  int jackpotTimerStarts = 0;
  // Any width other than 800 keeps the menu bar from being attached or removed, so the other tests
  // are not disturbed by it.
  std::int32_t screenWidth = 1024;
  bool jackpotPicture = true;

  void ShowChecked(const std::string& name, bool checked) override { shown.push_back(name + "=" + (checked ? "1" : "0")); }
  void ShowPosition(const std::string& name, std::int32_t position) override {
    shown.push_back(name + "=" + std::to_string(position));
  }
  void ShowText(const std::string& name, const std::string& text) override { shown.push_back(name + "=" + text); }
  void ShowVisible(const std::string& name, bool visible) override {
    shown.push_back(name + ".Visible=" + (visible ? "1" : "0"));
  }
  void ShowEnabled(const std::string& name, bool enabled) override {
    shown.push_back(name + ".Enabled=" + (enabled ? "1" : "0"));
  }
  void AttachMenuBar(bool attached) override { menuBar.push_back(attached ? "attached" : "removed"); }
  std::int32_t ScreenWidth() override { return screenWidth; }
  void Inform(const std::string& text) override { informed.push_back(text); }
  // Answers true for one picture name only, so asking for a wrong name looks the same as a missing
  // picture.
  bool ReelPictureAvailable(const std::string& name) override { return jackpotPicture && name == "kvb"; }
  void RedrawPayTableAmounts() override { ++payTableRedraws; }
  void StartJackpotTimer() override { ++jackpotTimerStarts; }

  // Sorts a copy, so the expected lists need not follow the order in which a setter writes its
  // controls. The order is that of the characters: '.' and digits come before '=', and '=' before
  // letters. That is why "CheckPJ1.Visible=1" stands before "CheckPJ1=1", "TrackBarTPL2=2" before
  // "TrackBarTPL=2" and "CheckSounds=1" before "CheckSoundsG=1".
  std::vector<std::string> SortedShown() const {
    std::vector<std::string> sorted = shown;
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }
};

// Bit values, so that one number can name several stores: the profile and the side file together
// are 1 | 4 = 5.
enum Store { kProfile = 1, kSettings = 2, kSideFile = 4 };

// Compared character for character with the text passed to Inform.
const char kNextStart[] = "This change will take effect when you next start the game.";

// Gives each test a scratch data folder, a settings object with default values and options wired
// to the recording controls. CommonData and Wexmoor are global pointers that the fixture creates
// anew and deletes again, so no test inherits them from another.
class GameOptionsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Game.DataDir = folder_.Path();
    // The old object and its registry value both have to go before Settings() is called; a value
    // left by an earlier test would otherwise take the place of the defaults.
    delete CommonData;
    CommonData = nullptr;
    DeleteSettingsValue();
    Settings();  // made with its defaults
    options_.SetControls(&controls_);
    // The feature engine keeps the side settings file.
    InstallSideSettingsFile(&sideStore_);
    Wexmoor = new TWexmoor();
  }
  void TearDown() override {
    delete Wexmoor;
    Wexmoor = nullptr;
    // The store is a member of the fixture and is destroyed after TearDown, so the global pointer
    // to it is cleared while it still exists.
    InstallSideSettingsFile(nullptr);
    delete CommonData;
    CommonData = nullptr;
    DeleteSettingsValue();
    GameTest::TearDown();
  }
  // Takes every store away, so that what a setter saves can be seen. The settings value is not
  // deleted but cut to one byte: a save over a missing value would bring the defaults back
  // instead of writing what the setter stored.
  void ForgetStores() {
    // The two files are simply deleted, because for them existing again is proof enough of a save.
    DeleteFileA(ProfilePath().c_str());
    DeleteFileA(FeatureSettingsPath().c_str());
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    const char marker = 0;
    registry.WriteBinaryData(kSettingsValue, &marker, 1);
  }
  // Reports the stores written since ForgetStores, as a sum of Store bits. A file counts when it
  // exists, the registry value when it has grown from the one-byte marker to the full
  // kSettingsSize. Without a preceding ForgetStores, older saves would be counted as well.
  int SavedStores() const {
    TRegistry registry;
    registry.OpenKey(kSettingsKey, true);
    const bool settingsSaved = registry.GetDataSize(kSettingsValue) == static_cast<int>(kSettingsSize);
    return (FileExists(ProfilePath()) ? kProfile : 0) | (settingsSaved ? kSettings : 0) |
           (FileExists(FeatureSettingsPath()) ? kSideFile : 0);
  }

  ScratchFolder folder_;
  TSideSettingsFileStore sideStore_;
  RecordingControls controls_;
  // Declared after the controls it points to: members are destroyed in reverse order, so the
  // options go first.
  TGameOptions options_;
};

// One row of the setter table. The option is a function and not a value because it has to be read
// after the call; where a setter changes two options, the function packs both into one number.
struct SetterCase {
  const char* what;
  std::function<void()> arrange;                     // the state before the call
  std::function<void(TGameOptions&)> call;
  std::function<std::int32_t()> option;              // the option afterwards
  std::int32_t expected;
  std::vector<std::string> shown;                    // every control written, sorted
  int stores;                                        // the stores saved
  bool informs;                                      // "takes effect at the next start"
};

// Reads through the global pointer at the time of the call, which lets the rows below combine it
// with RunInWindow as tens and units.
std::int32_t ForceFullScreen() { return CommonData->ForceFullScreen; }

}  // namespace

// Runs each row through the same steps and compares the whole list of controls and the exact set
// of stores, so an extra write or save fails just as a missing one does. In the rows that pack two
// options, the first counts as tens and the second as units: 10 means the first is on and the
// second off.
TEST_F(GameOptionsTest, EverySetterStoresShowsAndSavesItsOption) {
  const std::vector<SetterCase> cases = {
      {"sounds on", [] { Game.Sounds = 0; }, [](TGameOptions& o) { o.SetSounds(1, false); },
       [] { return Game.Sounds; }, 1, {"CheckSounds=1", "CheckSoundsG=1"}, kProfile, false},
      {"a sound value other than 1 is off", [] { Game.Sounds = 1; }, [](TGameOptions& o) { o.SetSounds(5, false); },
       [] { return Game.Sounds; }, 0, {"CheckSounds=0", "CheckSoundsG=0"}, kProfile, false},
      {"from storage the value passed is not stored", [] { Game.Sounds = 1; },
       [](TGameOptions& o) { o.SetSounds(0, true); }, [] { return Game.Sounds; }, 1,
       {"CheckSounds=1", "CheckSoundsG=1"}, kProfile, false},
      {"music", [] { Game.Music = 1; }, [](TGameOptions& o) { o.SetMusic(0, false); }, [] { return Game.Music; }, 0,
       {"CheckMusic=0", "CheckMusicG=0"}, kProfile, false},
      {"feature music", [] { Game.FeatureMusic = 1; }, [](TGameOptions& o) { o.SetFeatureMusic(0, false); },
       [] { return Game.FeatureMusic; }, 0, {"CheckFMusic=0", "CheckFMusicG=0"}, kProfile, false},
      {"greetings", [] { Game.Greetings = 1; }, [](TGameOptions& o) { o.SetGreetings(0, false); },
       [] { return Game.Greetings; }, 0, {"CheckGreetings=0", "CheckGreetingsG=0"}, kProfile, false},
      {"spin beep", [] { Game.SpinBeep = 1; }, [](TGameOptions& o) { o.SetSpinBeep(0, false); },
       [] { return Game.SpinBeep; }, 0, {"CheckSpinBeep=0", "CheckSpinBeepG=0"}, kProfile, false},
      {"scatter sound", [] { Game.ScatterSound = 0; }, [](TGameOptions& o) { o.SetScatterSound(1, false); },
       [] { return Game.ScatterSound; }, 1, {"CheckScatterSound=1", "CheckScatterSoundG=1"}, kProfile, false},
      {"jackpot sounds", [] { Game.JackpotSounds = 0; }, [](TGameOptions& o) { o.SetJackpotSounds(1, false); },
       [] { return Game.JackpotSounds; }, 1, {"CheckSoundMaxi=1", "CheckSoundMaxiG=1"}, kProfile, false},
      {"win counter", [] { Game.WinCounter = 1; }, [](TGameOptions& o) { o.SetWinCounter(0, false); },
       [] { return Game.WinCounter; }, 0, {"CheckWC=0", "Check_WincounteronG=0", "MitemWC=0"}, kProfile, false},
      {"ultrafast on switches the win counter off and shows the reel speed",
       [] {
         // The win counter starts on so that switching it off can be seen: 1 * 10 + 0 = 10. Its
         // three controls are written along with those of ultrafast and the reel speed.
         Game.Ultrafast = 0;
         Game.WinCounter = 1;
         Game.ReelSpeed = 7;
       },
       [](TGameOptions& o) { o.SetUltrafast(1, false); }, [] { return Game.Ultrafast * 10 + Game.WinCounter; }, 10,
       {"CheckUF=1", "CheckWC=0", "Check_UltrafastG=1", "Check_WincounteronG=0", "EditReelSpeed=7", "MitemUltrafast=1",
        "MitemWC=0", "TrackBarRS=7"},
       kProfile, false},
      {"ultrafast off leaves the win counter off",
       [] {
         // The result is 0 * 10 + 0 = 0: the win counter is not brought back, and its controls are
         // missing from the expected list because they are not written.
         Game.Ultrafast = 1;
         Game.WinCounter = 0;
         Game.ReelSpeed = 3;
       },
       [](TGameOptions& o) { o.SetUltrafast(0, false); }, [] { return Game.Ultrafast * 10 + Game.WinCounter; }, 0,
       {"CheckUF=0", "Check_UltrafastG=0", "EditReelSpeed=3", "MitemUltrafast=0", "TrackBarRS=3"}, kProfile, false},
      {"reel speed 0 becomes 2", [] { Game.ReelSpeed = 9; }, [](TGameOptions& o) { o.SetReelSpeed(0, false); },
       [] { return Game.ReelSpeed; }, 2, {"EditReelSpeed=2", "TrackBarRS=2"}, kProfile, false},
      {"reel speed is kept within 20", [] { Game.ReelSpeed = 9; }, [](TGameOptions& o) { o.SetReelSpeed(35, false); },
       [] { return Game.ReelSpeed; }, 20, {"EditReelSpeed=20", "TrackBarRS=20"}, kProfile, false},
      {"feature timer below 1 becomes 1", [] { Game.FeatureTimer = 10; },
       [](TGameOptions& o) { o.SetFeatureTimer(0, false); }, [] { return Game.FeatureTimer; }, 1,
       {"LabelFeatureTimer=1 seconds.", "LabelFeatureTimerG=1 seconds."}, kProfile, false},
      {"feature timer is kept within 3600", [] { Game.FeatureTimer = 10; },
       [](TGameOptions& o) { o.SetFeatureTimer(5000, false); }, [] { return Game.FeatureTimer; }, 3600,
       {"LabelFeatureTimer=3600 seconds.", "LabelFeatureTimerG=3600 seconds."}, kProfile, false},
      {"payout mode goes to the profile and the side file", [] { Game.PayoutMode = 4; },
       [](TGameOptions& o) { o.SetPayoutMode(2, false); }, [] { return Game.PayoutMode; }, 2,
       {"TrackBarTPL2=2", "TrackBarTPL=2"}, kProfile | kSideFile, false},
      {"menu bar goes to the side file only", [] { Game.ShowMenuBar = 0; },
       [](TGameOptions& o) { o.SetShowMenuBar(1, false); }, [] { return static_cast<std::int32_t>(Game.ShowMenuBar); },
       1, {"CheckShowMenuBar=1"}, kSideFile, false},
      {"run in window inverts and ignores the value",
       [] {
         // The value passed is 0, the same as the stored one, and still the option becomes 1. Full
         // screen turns from 1 to 0, which gives 1 * 10 + 0 = 10.
         Game.RunInWindow = 0;
         CommonData->ForceFullScreen = 1;
       },
       [](TGameOptions& o) { o.SetRunInWindow(0, false); }, [] { return Game.RunInWindow * 10 + ForceFullScreen(); },
       10, {"CheckForceFullScreen=0", "CheckRunWindow=1", "CheckRunWindowG=1"}, kProfile | kSettings, true},
      {"run in window from storage keeps it and forces full screen to its opposite",
       [] {
         // Both options start at 0, a pair that contradicts itself. The stored 0 wins over the
         // passed 1 and full screen is set to 1, which gives 0 * 10 + 1 = 1, saved but without a
         // message.
         Game.RunInWindow = 0;
         CommonData->ForceFullScreen = 0;
       },
       [](TGameOptions& o) { o.SetRunInWindow(1, true); }, [] { return Game.RunInWindow * 10 + ForceFullScreen(); }, 1,
       {"CheckForceFullScreen=1", "CheckRunWindow=0", "CheckRunWindowG=0"}, kProfile | kSettings, false},
      {"force full screen inverts and sets run in window to its opposite",
       [] {
         // The passed 1 equals the current value, so storing it would change nothing; inverting it
         // gives 0 and sets run in window to 1, hence 10.
         Game.RunInWindow = 0;
         CommonData->ForceFullScreen = 1;
       },
       [](TGameOptions& o) { o.SetForceFullScreen(1, false); },
       [] { return Game.RunInWindow * 10 + ForceFullScreen(); }, 10,
       {"CheckForceFullScreen=0", "CheckRunWindow=1", "CheckRunWindowG=1"}, kProfile | kSettings, true},
      {"force full screen from storage only shows it",
       [] {
         // Both options are 1 here, and the result 11 shows that this path leaves the
         // contradiction alone. It also saves nothing, unlike run in window from storage.
         Game.RunInWindow = 1;
         CommonData->ForceFullScreen = 1;
       },
       [](TGameOptions& o) { o.SetForceFullScreen(0, true); },
       [] { return Game.RunInWindow * 10 + ForceFullScreen(); }, 11, {"CheckForceFullScreen=1"}, 0, false},
      {"wins in dollars inverts", [] { CommonData->ShowWinsDollars = 1; },
       [](TGameOptions& o) { o.SetShowWinsDollars(1, false); }, [] { return CommonData->ShowWinsDollars + 0; }, 0,
       {"CheckShowWinsDollars=0"}, kSettings, false},
      {"wins in dollars from storage", [] { CommonData->ShowWinsDollars = 1; },
       [](TGameOptions& o) { o.SetShowWinsDollars(0, true); }, [] { return CommonData->ShowWinsDollars + 0; }, 1,
       {"CheckShowWinsDollars=1"}, kSettings, false},
      {"autoplay off at the feature", [] { CommonData->AutoplayOffAtFeature = 0; },
       [](TGameOptions& o) { o.SetAutoplayOffAtFeature(1, false); },
       [] { return CommonData->AutoplayOffAtFeature + 0; }, 1, {"CheckAPOffFeature=1", "FMGCheckAPOffFeature=1"},
       kSettings, false},
      {"start menu", [] { CommonData->ShowStartMenu = 0; }, [](TGameOptions& o) { o.SetShowMenu(1, false); },
       [] { return CommonData->ShowStartMenu + 0; }, 1, {"CheckShowMenu=1"}, kSettings, false},
      {"sun disk", [] { CommonData->AnimateSunDisk = 1; }, [](TGameOptions& o) { o.SetAnimateSunDisk(0, false); },
       [] { return CommonData->AnimateSunDisk + 0; }, 0, {"CheckAnimateSunDisk=0"}, kSettings, false},
      {"jackpot service", [] { Game.PlayJackpots = 0; }, [](TGameOptions& o) { o.SetJackpotService(1, false); },
       [] { return Game.PlayJackpots + 0; }, 1,
       {"CheckPJ1.Visible=1", "CheckPJ1=1", "LabelPJ1.Visible=1", "MitemPJ1.Visible=1", "MitemPJ1=1"}, kProfile,
       false},
  };
  // Game and CommonData are not reset between rows, so a row has to arrange each option its
  // expectations depend on.
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Comes after arrange and right before the call, as do the two clears below, so that whatever
    // is found afterwards was written by this setter.
    ForgetStores();
    controls_.shown.clear();
    controls_.informed.clear();
    c.call(options_);
    EXPECT_EQ(c.option(), c.expected);
    EXPECT_EQ(controls_.SortedShown(), c.shown);
    EXPECT_EQ(SavedStores(), c.stores);
    EXPECT_EQ(controls_.informed, c.informs ? std::vector<std::string>{kNextStart} : std::vector<std::string>{});
    // What the settings record holds now is what was saved.
    if (c.stores & kSettings) {
      TCommonData stored;
      EXPECT_EQ(stored.ToBytes(), CommonData->ToBytes());
    }
  }
}

TEST_F(GameOptionsTest, ThePayoutModeRebuildsThePayTableAndRedrawsItWhenItShows) {
  // Mode 4 is the reference here: mode 5 pays twice its amounts and mode 1 a fifth of them.
  Game.PayoutMode = 4;
  TPLReset();
  const std::int32_t kept = SymbolPays[2][5];
  // With a pay of 0 the doubled and the divided amounts would be 0 too, and the comparisons below
  // would prove nothing.
  ASSERT_GT(kept, 0);
  options_.SetPayoutMode(5, false);
  EXPECT_EQ(SymbolPays[2][5], kept * 2);
  EXPECT_EQ(controls_.payTableRedraws, 0);
  Game.PayTableShown = 1;
  options_.SetPayoutMode(1, false);
  // The table now holds kept * 2, yet the result is a fifth of kept. The pays are built again from
  // their base for each mode and not scaled from the previous table, so changes of mode do not add
  // up.
  EXPECT_EQ(SymbolPays[2][5], kept / 5);
  EXPECT_EQ(controls_.payTableRedraws, 1);
  // Out of range from a control: kept within 1..5.
  options_.SetPayoutMode(9, false);
  EXPECT_EQ(Game.PayoutMode, 5);
  TFeatureSettings stored;
  // Reads the side file back to show that the limited value 5 was saved and not the 9 that was
  // passed.
  ASSERT_TRUE(FeatureSettingsFromBytes(ReadBytes(FeatureSettingsPath()), stored));
  EXPECT_EQ(stored.PayoutMode, 5);
}

TEST_F(GameOptionsTest, TheMenuBarFollowsItsOptionOnlyOnAScreenExactly800Wide) {
  controls_.screenWidth = 1024;
  options_.SetShowMenuBar(1, false);
  EXPECT_TRUE(controls_.menuBar.empty());
  controls_.screenWidth = 800;
  // The option is already 1 from the call at 1024, so the menu bar is attached even though the
  // value does not change.
  options_.SetShowMenuBar(1, false);
  options_.SetShowMenuBar(0, false);
  EXPECT_EQ(controls_.menuBar, (std::vector<std::string>{"attached", "removed"}));
}

// The picture and the client are independent conditions: a missing picture hides the three
// controls, and a disabled client keeps the timer from starting. The hook that reports the switch
// is called in both states of the client.
TEST_F(GameOptionsTest, TheJackpotControlsHideWithoutTheBadgeAndTheTimerStartsOnlyForAnEnabledClient) {
  struct JackpotHooks : RecordingHooks {
    bool enabled = false;
    std::vector<bool> switched;
    bool JackpotClientEnabled() override { return enabled; }
    void JackpotServiceSwitched(bool on) override { switched.push_back(on); }
  } jackpotHooks;
  // Replaces the fixture's hooks for this test; the last line has to put them back.
  InstallGameHooks(&jackpotHooks);
  controls_.jackpotPicture = false;
  options_.SetJackpotService(1, false);
  EXPECT_EQ(controls_.jackpotTimerStarts, 0);
  for (const char* hidden : {"MitemPJ1.Visible=0", "CheckPJ1.Visible=0", "LabelPJ1.Visible=0"})
    EXPECT_NE(std::find(controls_.shown.begin(), controls_.shown.end(), hidden), controls_.shown.end()) << hidden;
  jackpotHooks.enabled = true;
  options_.SetJackpotService(1, false);
  EXPECT_EQ(controls_.jackpotTimerStarts, 1);
  // Switching off must not start the timer, so the count stays at 1 although the client is
  // enabled.
  options_.SetJackpotService(0, false);
  EXPECT_EQ(controls_.jackpotTimerStarts, 1);
  // The client hears of every change (switched off, it drops a win waiting for its pick game).
  EXPECT_EQ(jackpotHooks.switched, (std::vector<bool>{true, true, false}));
  // jackpotHooks is a local object, so the fixture's hooks are installed again before it goes out
  // of scope.
  InstallGameHooks(&hooks);
}

TEST_F(GameOptionsTest, AllSoundsSwitchesTheSixSoundsButNotTheJackpotSounds) {
  // Switched on first, so that its being left alone by SetAllSounds(0) can be seen.
  Game.JackpotSounds = 1;
  options_.SetAllSounds(0);
  // Each option is 0 or 1, so a sum of 0 means that all six are off, and the 6 further down that
  // all six are on.
  EXPECT_EQ(Game.Sounds + Game.Music + Game.FeatureMusic + Game.Greetings + Game.SpinBeep + Game.ScatterSound, 0);
  EXPECT_EQ(Game.JackpotSounds, 1);
  options_.SetAllSounds(1);
  EXPECT_EQ(Game.Sounds + Game.Music + Game.FeatureMusic + Game.Greetings + Game.SpinBeep + Game.ScatterSound, 6);
}

// Stores a mixture of on and off values that a setter could not match by chance, then checks that
// they are shown as they are. Two options can still be changed by others: full screen follows run
// in window, and ultrafast switches the win counter off.
TEST_F(GameOptionsTest, ApplyAllOptionsShowsEveryStoredOptionWithoutChangingIt) {
  Game.Ultrafast = 0;
  Game.WinCounter = 1;
  Game.ReelSpeed = 13;
  Game.PayoutMode = 3;
  Game.Sounds = 1;
  Game.Music = 0;
  Game.FeatureMusic = 1;
  Game.Greetings = 0;
  Game.SpinBeep = 1;
  Game.FeatureTimer = 42;
  Game.ScatterSound = 0;
  Game.JackpotSounds = 1;
  Game.RunInWindow = 1;
  Game.PlayJackpots = 1;
  // Contradicts RunInWindow, which is 1 as well, so that the correction to 0 can be seen below.
  CommonData->ForceFullScreen = 1;
  CommonData->AutoplayOffAtFeature = 1;
  CommonData->ShowWinsDollars = 0;
  CommonData->ShowStartMenu = 1;
  CommonData->AnimateSunDisk = 0;
  Game.ShowMenuBar = 1;
  controls_.screenWidth = 800;
  // The gamble choices do not come from Game but from this function: 3, 17 and true appear below
  // as "RHearts=1", "ComboRoulette=17" and "CheckRoulette=1".
  options_.SetGambleChoicesSource([] { return TGambleChoices{3, 17, true}; });
  options_.ApplyAllOptions();
  EXPECT_EQ(Game.WinCounter, 1);
  EXPECT_EQ(Game.ReelSpeed, 13);
  EXPECT_EQ(Game.PayoutMode, 3);
  EXPECT_EQ(Game.FeatureTimer, 42);
  EXPECT_EQ(Game.RunInWindow, 1);
  EXPECT_EQ(CommonData->ForceFullScreen, 0);  // follows run in window
  EXPECT_EQ(CommonData->ShowWinsDollars, 0);
  EXPECT_TRUE(controls_.informed.empty());
  // The stored menu-bar option attaches the menu bar on a screen 800 wide from the start.
  EXPECT_EQ(controls_.menuBar, std::vector<std::string>{"attached"});
  const std::vector<std::string> sorted = controls_.SortedShown();
  // Checks that each entry is present, not that the list is complete. The binary search relies on
  // the sorted copy made above.
  for (const char* expected :
       {"CheckWC=1", "TrackBarRS=13", "TrackBarTPL=3", "CheckSounds=1", "CheckMusic=0", "CheckFMusic=1",
        "CheckGreetings=0", "CheckSpinBeep=1", "LabelFeatureTimer=42 seconds.", "CheckScatterSound=0",
        "CheckSoundMaxi=1", "CheckRunWindow=1", "CheckForceFullScreen=0", "FMGCheckAPOffFeature=1", "CheckPJ1=1",
        "CheckShowWinsDollars=0", "CheckShowMenu=1", "CheckAnimateSunDisk=0", "CheckShowMenuBar=1", "RHearts=1",
        "ComboRoulette=17", "CheckRoulette=1"}) {
    EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), expected)) << expected;
  }
  // Ultrafast stored on switches the win counter off even at start-up.
  Game.Ultrafast = 1;
  options_.ApplyAllOptions();
  EXPECT_EQ(Game.WinCounter, 0);
}

TEST_F(GameOptionsTest, TheGambleChoicesCheckOneRadioButton) {
  const struct {
    std::int32_t choice;
    const char* button;
  } cases[] = {{-1, "RDont"}, {0, "RSpades"}, {1, "RClubs"}, {2, "RDiamonds"}, {3, "RHearts"}, {4, "RBlack"}, {5, "RRed"}};
  for (const auto& c : cases) {
    controls_.shown.clear();
    options_.ShowGambleSettings({c.choice, 38, false});
    // Compared unsorted, so the order counts here: the radio button first, then the roulette
    // number, then its check box.
    EXPECT_EQ(controls_.shown,
              (std::vector<std::string>{std::string(c.button) + "=1", "ComboRoulette=38", "CheckRoulette=0"}));
  }
  controls_.shown.clear();
  options_.ShowGambleSettings({9, 0, false});  // not a choice: no radio button checked
  EXPECT_EQ(controls_.shown, (std::vector<std::string>{"ComboRoulette=0", "CheckRoulette=0"}));
}

TEST_F(GameOptionsTest, ScoreSendingEnablesItsFourControls) {
  // The whole list is compared, so writing to a fifth control would fail the test.
  options_.SetScoreSending(false);
  EXPECT_EQ(controls_.SortedShown(),
            (std::vector<std::string>{"ButtonSendHS.Enabled=0", "ButtonSendScoresGMC.Enabled=0",
                                      "MenuHSAchieved.Enabled=0", "MitemSendmyhighscores1.Enabled=0"}));
}
