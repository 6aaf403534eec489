// The main window `TFormMainGame`: made from its stored form (the design screen `DXDraw`, the
// reel display `DXDraw1`, the sound component `DXSound1` with the wave list `Wavesounds`, the
// jackpot timers, the skin component `SkinData1`, the system-information component
// `Windowcontrol`), it builds the game in its creation, composes and flips the two drawing
// surfaces, turns keys and clicks into game actions, and shuts the game down when it closes.
// The game logic calls it through the game hooks it installs.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "dx/dx_form.h"
#include "framework/forms.h"
#include "game/button_panel.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/start_up_display.h"
#include "game/window/later_screens.h"

class TButton;
class TMemo;
class TDXDraw;
class TDXSound;
class TLabel;
class TLUXLabel;
class TLUXPanelFill;
class TMainMenu;
class TMenuItem;
class TPanel;
class TWindowOptionControls;
class TDXWaveList;
class TTimer;
class TDirectDrawSurface;
class TGambleScreens;
class TLUXAboutDlg;
class TLUXSysInfo;
class TStatisticsScreens;
class TJackpotScreens;
class TJackpotServices;
class TSkinData;

class TFormMainGame : public TDXForm {
  DECLARE_CLASS(TFormMainGame, TDXForm)
 public:
  // Reads the stored form "TFORMMAINGAME" (and the pictures of its image lists), then runs
  // FormCreate. A damaged game definition ends the program inside it (see FormCreate).
  explicit TFormMainGame(TComponent* owner);
  ~TFormMainGame() override;

  // Components of the stored form.
  TDXDraw* DXDraw = nullptr;
  TDXDraw* DXDraw1 = nullptr;
  TComponent* DXMenu = nullptr;   // TDXImageList, when this program has image lists
  TComponent* DXReel1 = nullptr;  // TDXImageList
  TDXSound* DXSound1 = nullptr;
  TDXWaveList* Wavesounds = nullptr;
  TTimer* TimerKV = nullptr;
  TTimer* TimerCount = nullptr;
  TLUXPanelFill* LabelFree = nullptr;        // the feature label above the reel display
  TLUXPanelFill* LabelMultiplier = nullptr;  // " x 2 " beside it during a feature
  TLUXPanelFill* LabelRespin = nullptr;      // placed above the reel display during a feature, hidden
  TButton* ButtonClosePaytable = nullptr;
  TMemo* Memo1 = nullptr;             // the score server's last reply (hidden)
  // The window skin (its own stored-form part, read first).
  TSkinData* SkinData1 = nullptr;
  // The machine's facts; the score upload takes the computer name from it.
  TLUXSysInfo* Windowcontrol = nullptr;
  // The about box of the Help menu's About command.
  TLUXAboutDlg* DialogAbout = nullptr;

  // ---- Start-up and shutdown ----
  void FormCreate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void Rinit();
  void PlayGreeting();
  // The audio player (it opens every music stream): made once the first screen is drawn, before
  // the message loop runs, so that nothing the player does finds it missing. Until then every
  // sound the game would play is skipped.
  void StartAudioPlayer();
  void EndProgram();
  // Changes the display mode (not stored in the registry); the system's result, 0 on success.
  static LONG ChangeRes(std::int32_t width, std::int32_t height, std::int32_t refresh, std::int32_t depth);
  static TDisplaySettings GetCurrentScreenSettings();
  // Puts the display mode found at start back when start-up changed it.
  static void RestoreDisplayMode();
  // 0 before 12:00, 1 from 12:00 to 17:59, 2 from 18:00 (local time).
  static std::int32_t CalculateTime();
  void AppOnActivate(TObject* sender);

  // ---- Screen ----
  void PrepScreen();
  void InitScreen(bool flip);
  void InitFlip();
  void DrawReelContents();
  void DrawReelSeparators();
  void InitAlphaScreen(bool flip);
  void InitAlphaScreenDark(bool flip);
  void InitDirectX();
  void FormResize(TObject* sender);
  void DXDraw1RestoreSurface(TObject* sender);
  // The design screen rebuilt (after a drag of the window or a lost surface): its backdrop again.
  void DXDrawRestoreSurface(TObject* sender);
  // The backdrop of the design screen with `win` as the shown win, and with the spin win: both
  // go through the feature engine's entry points (which draw through PaintGameScreen).
  void DrawGameScreen(bool flip, double win);
  void RedrawGameScreen();
  // The drawing itself: background and the feature stage's overlays and counters, the button
  // panel, the info bar, the best-win badge; flipped when asked.
  void PaintGameScreen(bool flip, double win);
  void FlipDesignScreen();
  // Text on the design screen: "Arial" bold in `colour`, `size` points, at (x, y).
  void DrawBackdropText(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t size,
                        std::int32_t colour);

  // ---- Keys and mouse ----
  void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
  void FormKeyPress(TObject* sender, char& key);
  void DXDrawMouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void DXDraw1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
  void DXDrawMouseMove(TObject* sender, TShiftState shift, int x, int y);
  void DXDraw1MouseMove(TObject* sender, TShiftState shift, int x, int y);
  // ---- The jackpot client (main_form_jackpot.cpp) ----
  void TimerKVTimer(TObject* sender);
  void TimerCountTimer(TObject* sender);
  void PanelCloseKVClick(TObject* sender);
  // The service's message has crossed its bar: the bar goes.
  void LUXScrollText1Stop(TObject* sender);
  // The jackpot's controls and drawing, made with the drawing components.
  TJackpotScreens* JackpotScreens() { return jackpotScreens_.get(); }
  // The action of an on-screen button (the button panel's press, after its drawing).
  void ButtonPanelAction(std::int32_t button);
  // A press of a start-menu button (50 ms shown pressed), then its action.
  void StartMenuButtonClick(std::int32_t button, std::uint32_t ms, bool flip);

  // ---- Best wins, the top ten and the score upload ----
  // The best-win check after a win, and the upload of the best score (F5, the "H" menu item and
  // the send buttons).
  void CHS();
  void SSW();
  // The local top ten is shown (it opens by Viewmytop10highscores1Click).
  bool TopTenShown() const;

  // ---- Paylines and the pay table ----
  // Lines first..last except `skip` (0: none) on the reel surface, without flip.
  void DrawPayLine(std::int32_t first, std::int32_t last, std::int32_t skip);
  // The menu's display of lines first..last over the dimmed reels (not during a spin or feature).
  void DrawAlphaPayLines(std::int32_t first, std::int32_t last);
  // A payline button's click: the line's cells shaded on the reels.
  void HighlightPayline(std::int32_t line);
  void ShowPaylines4Click(TObject* sender);
  void ShowPaylines5Click(TObject* sender);
  void ShowPaylines6Click(TObject* sender);
  void MitemPaylines3Click(TObject* sender);
  void MitemPaylines2125Click(TObject* sender);
  void MitemPaylines4Click(TObject* sender);
  void ShowAllPaylines1Click(TObject* sender);
  void ShowPaylines151Click(TObject* sender);
  void ShowPaylines6101Click(TObject* sender);
  void ShowPaylines11151Click(TObject* sender);
  void ShowPaylines16201Click(TObject* sender);
  void MitemPaylines2630Click(TObject* sender);
  void NewShowPayTable();
  void NewClosePayTable();
  void NewDrawPayImages(std::int32_t x, std::int32_t y, std::int32_t symbol);
  // The pay table's amounts drawn again (after a change of the payout mode).
  void NewDrawPaytableAmounts();
  void ButtonClosePaytableClick(TObject* sender);
  void ClosePayTable();

  // Start-up stopped at a damaged game definition (only seen where HaltProgram returns).
  bool StartAborted() const { return startAborted_; }
  // Whether the start ends here because the player closed the game while it was being built:
  // a close of this window (the closing routine has run) or of the application window (the
  // closing routine runs now). The closing routine pays and saves only once the profile is
  // loaded. The start checks it after every step that lets messages run.
  bool StartStopsHere();
  // The set-up start-up chose.
  const TWindowMode& WindowMode() const { return windowMode_; }
  TGameInterfaceStruct& ButtonPanel() { return buttonPanel_; }
  // The screens and records that come with later work (pay table, statistics, gamble, help,
  // top ten, score upload, fast cash); until others are installed the statistics window answers
  // its own calls and the rest do nothing. nullptr puts that back.
  void SetLaterScreens(TLaterScreens* screens);
  TLaterScreens& LaterScreens() { return *laterScreens_; }
  // Set by every click on the design screen (`WaitforDXClick` clears it and waits).
  bool DXClicked = true;
  // The height of the on-screen button panel in window pixels (0 without the picture).
  std::int32_t ButtonPanelHeight() const { return buttonPanelHeight_; }

  // The picture switch: when one of the first three command-line arguments is kPictureSwitch,
  // the reel list's "ImageHSP" is loaded from kPictureSwitchFile in the current folder. Answers
  // whether the picture was replaced; a file that cannot be read or decoded, that has more
  // pixels than kBadgeMaxPixels or more bytes than kBadgeMaxFileBytes, raises and leaves it as
  // it was.
  static constexpr const char* kPictureSwitch = "/hspicture";
  static constexpr const char* kPictureSwitchFile = "hspicture.jpg";
  // The badge is drawn on the roulette board, 800 x 600: a picture of more pixels than the whole
  // board can never be shown, and is refused before its pixels are decoded.
  static constexpr std::int64_t kBadgeMaxPixels = 800 * 600;
  // A picture of the board's size takes some 2 MB at the highest quality with full colour
  // detail, even of pure noise; a larger file holds something other than pixels (empty scans,
  // padding) that would only cost reading and decoding time at start-up.
  static constexpr std::uint64_t kBadgeMaxFileBytes = 8u << 20;
  bool LoadPictureSwitch();

  // The gamble's screens and the text routines on both drawing surfaces (nullptr until the
  // window's creation has run).
  TGambleScreens* GambleScreens() { return gambleScreens_.get(); }

  // The statistics window (made after this window) shown on the page of that caption, with the
  // reel speed written into the option panel first.
  void OpenBank(const std::string& page);

  // The back surfaces; nullptr while a drawing component cannot draw.
  TDirectDrawSurface* DesignSurface();
  TDirectDrawSurface* ReelSurface();

  // ---- Options, menus, bank transfers, help, screen captures (main_form_options.cpp) ----
  TPanel* PanelControl = nullptr;
  TLUXLabel* LUXLabelOptions = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* Menu51 = nullptr;
  TMenuItem* MitemUltrafast = nullptr;
  TMenuItem* MitemWC = nullptr;
  TMenuItem* MitemPJ1 = nullptr;
  TMenuItem* DisallowFeatures1 = nullptr;
  // The option panel slid in (left 0, top 45, 496 high) or out (left -380, top 81, 50 high: only
  // its caption shows).
  void SlideOptionsPanel(bool in);
  // The option panel, when it is slid in (opened on purpose), brought back over what was just
  // brought to the front: the reels, the jackpot's bar and message, the feature's labels.
  void KeepOptionPanelOnTop();
  // The options object's controls on this window.
  TWindowOptionControls& OptionControls() { return *optionControls_; }
  // Start-up: the menu bar on screens at least 1024 wide; the option controls shown and enabled,
  // the options object made and the side settings file read; every option applied.
  void AttachMenuBarAtStart();
  void SetUpOptions();
  void ApplyOptionsAtStart();

  void CheckSoundsClick(TObject* sender);
  void CheckMusicClick(TObject* sender);
  void CheckFMusicClick(TObject* sender);
  void CheckGreetingsClick(TObject* sender);
  void CheckSpinBeepClick(TObject* sender);
  void CheckScatterSoundClick(TObject* sender);
  void CheckSoundMaxiClick(TObject* sender);
  void CheckWCClick(TObject* sender);
  void CheckUFClick(TObject* sender);
  void CheckShowMenuClick(TObject* sender);
  void CheckForceFullScreenClick(TObject* sender);
  void FMGCheckAPOffFeatureClick(TObject* sender);
  void CheckShowMenuBarChange(TObject* sender);
  void CheckShowWinsDollarsClick(TObject* sender);
  void CheckRunWindowClick(TObject* sender);
  void CheckPJ1Change(TObject* sender);
  void TrackBarRSChange(TObject* sender);
  void TrackBarTPLChange(TObject* sender);
  void SpinButton1UpClick(TObject* sender);
  void SpinButton1DownClick(TObject* sender);
  void SpinButton2UpClick(TObject* sender);
  void SpinButton2DownClick(TObject* sender);
  void LabelFeatureTimerClick(TObject* sender);
  void Button3Click(TObject* sender);
  void Button4Click(TObject* sender);
  void Button5Click(TObject* sender);
  void Button11Click(TObject* sender);
  void Button12Click(TObject* sender);
  void Button14Click(TObject* sender);
  void ButtonSendHSClick(TObject* sender);
  void PanelControlClick(TObject* sender);
  void Panel2Click(TObject* sender);
  void RDontClick(TObject* sender);
  void ComboRouletteClick(TObject* sender);
  void ComboRouletteChange(TObject* sender);
  void Button6Click(TObject* sender);
  // The roulette group's ways into the statistics window: "S&how Roulette Stats", the wheel's
  // picture and the flat button under it open the statistics page, "Sh&ow Roulette Chart" the
  // draws chart; each refills the roulette grid first unless a quiet spin runs.
  void Button7Click(TObject* sender);
  void Button8Click(TObject* sender);
  void SpeedButton1Click(TObject* sender);
  void Image1Click(TObject* sender);
  // "&Repair game" and Shift+F9: the settings value deleted, the player told when it was.
  void AutoRepair();

  // Menu bar.
  void StartAutoplay1Click(TObject* sender);
  void PauseGame1Click(TObject* sender);
  void FastBankexcesscredits1Click(TObject* sender);
  void Exit1Click(TObject* sender);
  void GameHistoryandSettings1Click(TObject* sender);
  void TakeaScreenshot1Click(TObject* sender);
  void RouletteStatistics1Click(TObject* sender);
  void Viewmytop10highscores1Click(TObject* sender);
  void MitemUltrafastClick(TObject* sender);
  void MitemWCClick(TObject* sender);
  void MitemFastbarsClick(TObject* sender);
  void MinimizeGameWindow1Click(TObject* sender);
  void HideGameMenus1Click(TObject* sender);
  void MitemPJ1Click(TObject* sender);
  void MitemSendmyhighscores1Click(TObject* sender);
  void ViewmyHighscores1Click(TObject* sender);
  void Help1Click(TObject* sender);
  void AboutZelmora2Click(TObject* sender);
  void FastCash2Click(TObject* sender);
  void MenuPayoutClick(TObject* sender);
  void MenuHSAchieved1Click(TObject* sender);
  // The owner menu.
  void DisallowFeatures1Click(TObject* sender);
  void ShowLastWin1Click(TObject* sender);
  void ShowGameType1Click(TObject* sender);
  void ShowFeatureType1Click(TObject* sender);
  void ShowFeatureStatus1Click(TObject* sender);
  void GenerateDrumvale2Click(TObject* sender);

  // Clears the click flag and waits, flipping the backdrop, until a backdrop click sets it again
  // or the program closes.
  void WaitforDXClick();
  // The browser window "Site Explorer" on an address (autoplay is switched off first).
  void VisitSite(const std::string& address);
  // A capture of the window as the player sees it, with a line about the game, saved as a JPEG
  // file in the data folder's "Screenshots" folder (made when missing). Nothing while the window
  // is minimised or the statistics window shows. Answers the file written, empty for none.
  std::string TakeScreenShot(double win);

 protected:
  void DoCreate() override;
  void WndProc(TMessage& message) override;

 private:
  void LoadPictures();
  // The restore events come while a drawing component is still rebuilding and cannot draw yet:
  // they ask for the redraw, which runs once the rebuild is over.
  void RequestRedraw(WPARAM screens);
  void RunRequestedRedraw(WPARAM screens);
  void ApplyWindowMode();
  // The window given these bounds, and made smaller by what the skin's frame adds where that
  // would take it past the screen's edge.
  void PlaceWithinScreen(int left, int top, int width, int height);
  void KeepWindowOnScreen();
  // `LabelFree` just above the reel display and `LabelMultiplier` at its left edge.
  void PlaceFeatureLabelsOverReels();
  void DrawButtonPanel();
  void PressPanelButton(std::int32_t button);
  void DeclareJackpotParts();
  // Start-up: the jackpot client made (the single object `JackpotClient`) on this window's screen.
  void CreateJackpotClient();
  void DestroyJackpotClient();
  // Whether nothing else holds the reel display (a won jackpot's pick game waits until then).
  bool ReelDisplayFree();

  void DeclareOptionParts();

  class Hooks;
  std::unique_ptr<Hooks> hooks_;
  class HighScoreScreens;
  std::unique_ptr<HighScoreScreens> highScoreScreens_;
  std::unique_ptr<TWindowOptionControls> optionControls_;
  bool ownsGameOptions_ = false;
  std::unique_ptr<TGambleScreens> gambleScreens_;
  TWindowMode windowMode_;
  TGameInterfaceStruct buttonPanel_;
  std::unique_ptr<TStatisticsScreens> statisticsScreens_;
  TLaterScreens* laterScreens_ = nullptr;
  std::int32_t buttonPanelHeight_ = 0;
  bool closed_ = false;
  bool profileLoaded_ = false;
  bool startAborted_ = false;
  bool ownsAudioPlayer_ = false;
  bool ownsGamble_ = false;
  bool ownsWinHistory_ = false;
  bool ownsFeatureEngine_ = false;
  bool ownsHighScores_ = false;
  class JackpotServices;
  std::unique_ptr<TJackpotScreens> jackpotScreens_;
  std::unique_ptr<TJackpotServices> jackpotServices_;
  bool ownsJackpotClient_ = false;
};

extern TFormMainGame* FormMainGame;

// How start-up reports a fatal problem (an error box) and ends the program at once (without
// saving anything); tests put their own in place (a HaltProgram that returns leaves the window
// made but not built, with StartAborted set).
extern void (*StartUpErrorBox)(const std::string& text);
extern void (*HaltProgram)(int exitCode);
// The second command-line argument ("/32" may stand there).
extern std::string (*SecondCommandLineArgument)();
// Writes "Start-up: <stage>" to the debug channel (WINEDEBUG=+debugstr shows it), so that where a
// start stopped can be told.
void ReportStartStage(const std::string& stage);
// The main window's message boxes to the player (MessageBoxA with the application's title);
// tests put their own in place.
extern int (*PlayerMessageBox)(const std::string& text, UINT flags);
// Starts the program again with the arguments (after the run-in-window option changed); answers
// 0 when it started, else the system's error code of why not. Tests put a launcher of their own
// in place.
extern DWORD (*RestartProgram)(const std::string& arguments);
