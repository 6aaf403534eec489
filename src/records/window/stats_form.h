// The statistics and management window `TFormGStats`, the "Game Management Console": made once at
// start-up from its stored form and shown on demand on one of its pages (`OpenBank`):
//
//  - "Game Statistics": the figures of the run and of all runs, the bank (borrow, bank the
//    credits, reset), the player's name, the score upload, and the chart of the run's return
//    over the last 2000 spins;
//  - "Game Options": every option as a check box, the payout-mode slider, the jackpot pick
//    game's timer, the autoplay shut-off level and the game font;
//  - "Roulette Stats": the grid of the last 1000 roulette plays and a bar chart per bet kind;
//  - "Roulette Draws Chart": the numbers drawn in the last 20 to 1000 plays;
//  - "Keyboard Shortcuts": the game's keys.
//
// It is the statistics display of the win history: the history works out the figures and the
// charts' points, the window shows them. Its amounts change only through the rules of
// records/console_rules.h; every entry box may be cancelled without changing anything.
#pragma once

#include <cstdint>
#include <string>

#include "framework/comctrls.h"
#include "framework/forms.h"
#include "records/win_history.h"

class TBarSeries;
class TButton;
class TChart;
class TCheckBox;
class TComboBox;
class TEdit;
class TGroupBox;
class TLabel;
class TLUXCheckBox;
class TLineSeries;
class TMemo;
class TPointSeries;
class TSkinData;
class TSpinButton;
class TStringGrid;

// What the window needs of the main window: it fills this in and installs it. The unfilled host
// has no roulette wheel, lays nothing out and sends no scores.
class TConsoleHost {
 public:
  virtual ~TConsoleHost() = default;
  // The backdrop's image list holds the roulette wheel ("Rtwheelnew").
  virtual bool HasRouletteWheel() { return false; }
  // The main window laid out again after the window closed (its resize handler).
  virtual void LayOutMainWindow() {}
  // The score upload.
  virtual void SendBestScore() {}
};
TConsoleHost& ConsoleHost();
// Installs `host` (not owned); nullptr puts the unfilled one back.
void InstallConsoleHost(TConsoleHost* host);

class TFormGStats : public TForm, public TStatisticsDisplay {
  DECLARE_CLASS(TFormGStats, TForm)
 public:
  // Reads the stored form "TFORMGSTATS", runs FormCreate and becomes the statistics display.
  explicit TFormGStats(TComponent* owner);
  ~TFormGStats() override;

  // ---- Pages and the figures of "Game Statistics" ----
  TPageControl* PageControlMain = nullptr;
  TTabSheet* TabStats = nullptr;
  TTabSheet* TabOptions = nullptr;
  TTabSheet* Tabroulette = nullptr;
  TTabSheet* TabRouletteChart = nullptr;
  TTabSheet* TabShortcuts = nullptr;
  TGroupBox* GroupStats = nullptr;
  TLabel* Labelruntime = nullptr;
  TEdit* EditLastFeature = nullptr;
  TEdit* EditDoubleUpsWon = nullptr;
  TEdit* EditDoubleUpsLost = nullptr;
  TEdit* EditPlayerName = nullptr;
  TEdit* Edit1 = nullptr;
  TEdit* EditLargestWin = nullptr;
  TEdit* EditLargestFeatureWin = nullptr;
  TEdit* EditBankBalance = nullptr;
  TEdit* EditKitty = nullptr;
  TEdit* Credbet = nullptr;
  TEdit* EditSessionWinLoss = nullptr;
  TEdit* EditHistoryWinLoss = nullptr;
  TEdit* EditAutoplaycutoff = nullptr;
  TLabel* LabelHistoricalReturn = nullptr;
  TLabel* AVReturn = nullptr;
  TEdit* EditFeaturesAwarded = nullptr;
  TButton* B1 = nullptr;
  TButton* B2 = nullptr;
  TButton* B3 = nullptr;
  TButton* B4 = nullptr;
  TButton* ButtonSendScoresGMC = nullptr;
  TChart* Chart1 = nullptr;
  // The window's own skin (its stored-form part, read before the creation handler).
  TSkinData* SkinData1 = nullptr;
  TLineSeries* Series1 = nullptr;
  TPointSeries* Series2 = nullptr;
  TCheckBox* Check3D = nullptr;
  TButton* Button16 = nullptr;

  // ---- "Game Options" ----
  TLUXCheckBox* CheckSoundsG = nullptr;
  TLUXCheckBox* CheckMusicG = nullptr;
  TLUXCheckBox* CheckFMusicG = nullptr;
  TLUXCheckBox* CheckGreetingsG = nullptr;
  TLUXCheckBox* CheckSpinBeepG = nullptr;
  TLUXCheckBox* CheckScatterSoundG = nullptr;
  TLUXCheckBox* CheckSoundMaxiG = nullptr;
  TLUXCheckBox* Check_UltrafastG = nullptr;
  TLUXCheckBox* Check_WincounteronG = nullptr;
  TLUXCheckBox* CheckAPOffFeature = nullptr;
  TLUXCheckBox* CheckAnimateSunDisk = nullptr;
  TLUXCheckBox* CheckAdvancedPlay = nullptr;
  TLUXCheckBox* CheckRunWindowG = nullptr;
  TCheckBox* Check_DoAutoCutoff = nullptr;
  TTrackBar* TrackBarTPL2 = nullptr;
  TLabel* LabelFeatureTimerG = nullptr;
  TSpinButton* SpinButton2 = nullptr;
  TButton* Button15 = nullptr;
  TButton* Button9 = nullptr;
  TButton* Button13 = nullptr;
  TComboBox* Fontcombo = nullptr;
  TButton* Button17 = nullptr;

  // ---- The roulette pages and the shortcuts ----
  TStringGrid* SGR = nullptr;
  TChart* ChartExact = nullptr;
  TChart* ChartRB = nullptr;
  TChart* ChartEO = nullptr;
  TChart* Chart12s = nullptr;
  TChart* Chart1to18 = nullptr;
  TChart* ChartRoulette = nullptr;
  TLineSeries* LineSeries2 = nullptr;
  TPointSeries* PointSeries1 = nullptr;
  TPointSeries* Series3 = nullptr;
  TGroupBox* GroupBox8 = nullptr;
  TMemo* MemoHints = nullptr;
  TButton* ButtonClose = nullptr;

  // Shows the window on the page of that caption ("Game Statistics", "Game Options", "Roulette
  // Stats", "Roulette Draws Chart", "Keyboard Shortcuts"): the figures and charts drawn anew,
  // centred on the screen the first time, brought to the front.
  void OpenBank(const std::string& page);
  // The page of that caption; nullptr when there is none.
  TTabSheet* PageOfCaption(const std::string& caption) const;

  // ---- Handlers of the stored form ----
  void FormCreate(TObject* sender);
  void FormActivate(TObject* sender);
  void FormClose(TObject* sender, TCloseAction& action);
  void PageControlMainChange(TObject* sender);
  void B1Click(TObject* sender);
  void B2Click(TObject* sender);
  void B3Click(TObject* sender);
  void B4Click(TObject* sender);
  void ButtonSendScoresGMCClick(TObject* sender);
  void Check3DClick(TObject* sender);
  void Button16Click(TObject* sender);
  // The option boxes pass their state to their setters, which show it on both windows again;
  // those writes fire the boxes' OnChange, never these OnClick handlers.
  void CheckSoundsGClick(TObject* sender);
  void CheckMusicGClick(TObject* sender);
  void CheckFMusicGClick(TObject* sender);
  void CheckGreetingsGClick(TObject* sender);
  void CheckSpinBeepGClick(TObject* sender);
  void CheckScatterSoundGClick(TObject* sender);
  void CheckSoundMaxiGClick(TObject* sender);
  void CheckRunWindowGClick(TObject* sender);
  void Check_UltrafastGClick(TObject* sender);
  void CheckAnimateSunDiskClick(TObject* sender);
  void Check_WincounteronClick(TObject* sender);
  void CheckAPOffFeatureChange(TObject* sender);
  void ButtonAllSoundsOffClick(TObject* sender);
  void ButtonAllSoundsOnClick(TObject* sender);
  void TrackBarTPL2Change(TObject* sender);
  void CheckAdvancedPlayClick(TObject* sender);
  void SpinButton2UpClick(TObject* sender);
  void SpinButton2DownClick(TObject* sender);
  void Button15Click(TObject* sender);
  void Button9Click(TObject* sender);
  void Button13Click(TObject* sender);
  void Check_DoAutoCutoffClick(TObject* sender);
  void FontcomboDrawItem(TWinControl* control, int index, RECT rect, TOwnerDrawState state);
  void Button17Click(TObject* sender);
  void ButtonShowDrawsClick(TObject* sender);
  void ButtonCloseClick(TObject* sender);

  // ---- TStatisticsDisplay ----
  void ShowStatistics(const TStatisticsTexts& texts) override;
  void ShowWinHistory(const TWinHistoryChart& chart) override;
  void ShowRouletteDraws(const TRouletteDrawsChart& chart) override;
  void ShowRouletteStatistics(const TGambleHistory& history) override;
  bool DisplayVisible() override;

 protected:
  void DoCreate() override;

 private:
  void DeclareParts();
  void FillShortcuts();
  void FillFonts();
  // The figures shown again, the profile saved and the credits redrawn, after a bank move.
  void AfterBankMove();
  // The roulette grid filled again, unless a quiet spin runs.
  void RefillRouletteGrid();
  bool centred_ = false;
};

extern TFormGStats* FormGStats;
