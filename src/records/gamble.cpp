/*
 * Plays a pending win on the card double-up or the roulette wheel, with Game.SpinWin as both stake
 * and result. Public entries check that no gamble is under way, hold a TUnderWay, and hand over to
 * PlayCard or PlayChip, which do not check again. A play draws its outcome, writes it to SpinWin
 * and saves the profile before showing it, then paces the display with waits. ProgramClosing is
 * tested after those waits, because messages handled meanwhile may have closed the program.
 * AcceptsInput, WheelBusy and ScreenKind decide what a click may do.
 */
#include "records/gamble.h"

#include <windows.h>

#include <cmath>
#include <exception>

#include "framework/format.h"
#include "framework/guarded.h"
#include "framework/random.h"
#include "game/data_files.h"
#include "game/game_hooks.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "game/hand_over.h"
#include "game/sound_effects.h"
#include "game/win_count_up.h"
#include "records/card_rules.h"
#include "records/roulette_rules.h"

TGamble* Gamble = nullptr;

std::string GambleHistoryPath() { return DataFilePath(kGambleHistorySuffix); }

namespace {

// Stand in when the constructor gets null pointers. TGamble keeps references, so these must live
// as long as the program.
UnfilledGambleScreen unfilledScreen;
TGambleServices gameServices;

// Holds the quiet-spin flag for the length of a play: no spin (key, button or autoplay) starts
// inside one of its waits.
class QuietPlay {
 public:
  // The earlier value is kept and put back, not simply 0, so a flag that was already set before
  // the play survives it.
  QuietPlay() : before_(Game.QuietSpin) { Game.QuietSpin = 1; }
  ~QuietPlay() { Game.QuietSpin = before_; }
  QuietPlay(const QuietPlay&) = delete;
  QuietPlay& operator=(const QuietPlay&) = delete;

 private:
  std::uint8_t before_;
};

// Entries 1..14 of both recent lists move one place down (entry 15 drops off); the result
// becomes entry 1.
void ShiftInRecentResult(TGambleHistory& history, std::int32_t drawn, std::int32_t spot) {
  // Runs from the last entry towards the first so that each value is copied before it is
  // overwritten; the other direction would spread entry 1 over the whole list.
  for (int k = kRecentResults; k >= 2; --k) {
    history.RecentDrawn[k] = history.RecentDrawn[k - 1];
    history.RecentSpots[k] = history.RecentSpots[k - 1];
  }
  history.RecentDrawn[1] = drawn;
  history.RecentSpots[1] = spot;
}

}  // namespace

TGamble::TGamble(TGambleScreen* screen, TGambleServices* services)
    : screen_(screen ? *screen : unfilledScreen), services_(services ? *services : gameServices) {
  LoadHistory();
  FillRouletteHistoryGrid();
}

// ---- History -----------------------------------------------------------------------------------

void TGamble::LoadHistory() {
  const std::string path = GambleHistoryPath();
  std::vector<std::uint8_t> bytes;
  if (file_.Read(path, bytes)) {
    std::vector<std::string> problems;
    // Read into a separate object, so History still holds its fresh values if any problem is
    // found.
    const TGambleHistory read = GambleHistoryFromBytes(bytes, problems);
    // A damaged history is set aside whole and a fresh one started: a value that could still be
    // read from it is no more trustworthy than the ones that could not.
    if (problems.empty()) {
      History = read;
    } else {
      file_.SetAsideForValues(path, problems, THistoryFile::TDamagedValues::NewHistoryStarted);
    }
  }
  ShowStoredChoices();
}

bool TGamble::SaveHistory() {
  return file_.Save(GambleHistoryPath(), GambleHistoryToBytes(History),
                    [&](const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
                      return services_.WriteHistoryFile(path, bytes, error);
                    });
}

void TGamble::PushRecentResult(std::int32_t drawn, std::int32_t spot) {
  ShiftInRecentResult(History, drawn, spot);
  SaveHistory();
}

void TGamble::RecordRoulettePlay() {
  ShiftInPlay(services_.Now());
  SaveHistory();
  FillRouletteHistoryGrid();
}

// Takes the play from AmountGambled, FinalWin, BetSpot and Drawn, so all four must be set before
// the call. It does not save; the caller does, which lets several changes to the history share one
// save.
void TGamble::ShiftInPlay(const TDateTime& when) {
  for (int k = kRecordedPlays; k >= 2; --k) {
    History.Amounts[k] = History.Amounts[k - 1];
    History.FinalWins[k] = History.FinalWins[k - 1];
    History.Spots[k] = History.Spots[k - 1];
    History.Drawn[k] = History.Drawn[k - 1];
    History.Dates[k] = History.Dates[k - 1];
  }
  History.Amounts[1] = AmountGambled;
  History.FinalWins[1] = FinalWin;
  History.Spots[1] = BetSpot;
  History.Drawn[1] = Drawn;
  History.Dates[1] = DateToStr(when) + " " + TimeToStr(when);
}

void TGamble::SetAutoDoubleupChoice(std::int32_t choice) {
  // Anything that is not a guess is stored as -1, which AutoGambleAfterWin takes as no automatic
  // double-up.
  History.AutoCardChoice = cards::IsGuess(choice) ? choice : -1;
  SaveHistory();
}

void TGamble::SetAutoRoulette(std::int32_t index, bool on) {
  // An index outside the list is moved to its nearest end: -3 becomes 0, and kChoiceCount becomes
  // kChoiceCount - 1.
  History.AutoRouletteChoice = index < 0 ? 0 : index >= roulette::kChoiceCount ? roulette::kChoiceCount - 1 : index;
  History.AutoRoulette = on ? 1 : 0;
  SaveHistory();
}

void TGamble::FillRouletteHistoryGrid() {
  // Its failure must not stop the gamble.
  Guarded("Gamble: refreshing the roulette statistics", [&] { screen_.RefreshRouletteStatistics(History); });
}

void TGamble::ShowStoredChoices() {
  screen_.ShowGambleSettings(History.AutoCardChoice, History.AutoRouletteChoice, History.AutoRoulette == 1);
}

// ---- Opening a gamble ----------------------------------------------------------------------------

bool TGamble::CanOpen() const {
  // GambledThisWin is part of the test, so a win whose gamble screen was opened and left without a
  // play cannot be gambled a second time.
  return !UnderWay() && !Game.GambledThisWin && !Game.FeatureActive && Game.SpinWin > 0;
}

void TGamble::ButtonDoubleUpClick() {
  if (!CanOpen()) return;
  Game.GambledThisWin = 1;
  services_.StopMusic();
  // The band over the reels still says what ended before the gamble ("Feature Complete"); the
  // card screen takes it away as the roulette board does. The automatic double-up keeps its own
  // words there.
  Hooks().SetFeatureLabelVisible(false);
  ResetCardGamble();
  ShowCardGamble();
}

void TGamble::StartGamble() {
  // A play under way keeps its wheel and board as they are.
  if (UnderWay()) return;
  // With WheelBusy cleared, the board shows its hint line and takes spot clicks.
  WheelBusy = 0;
  History.Board = 1;
  if (!CanOpen()) return;
  services_.StopMusic();
  Game.GambledThisWin = 1;
  std::int32_t height = 0;
  screen_.ReelSurfaceSize(SavedSurfaceWidth, height);
  ShowNewRouletteBoard(true, true);
}

void TGamble::AutoGambleAfterWin() {
  if (!(Game.SpinWin > 0) || UnderWay()) return;
  // Roulette goes first: with both automatic choices stored, the card choice is used only when the
  // screen has no roulette wheel.
  if (History.AutoRoulette && screen_.HasRouletteWheel()) {
    AutoRoulette();
  } else if (History.AutoCardChoice >= 0) {
    AutoDoubleup();
  }
}

void TGamble::AutoRoulette() {
  if (UnderWay()) return;
  const TGameAction action;  // no hand-over while the play is half done
  // Set before the board is drawn: it hides the hint line and blocks board clicks, although
  // InitScreenGeometry turns AcceptsInput on.
  WheelBusy = 1;
  if (!CanOpen()) return;
  // Must come after CanOpen, which refuses while a gamble is under way and would otherwise refuse
  // this one.
  const TUnderWay underWay(*this);
  Game.GambledThisWin = 1;
  UpdateFeatureLabel("AutoRoulette in Progress", true);
  ShowNewRouletteBoard(false, true);
  // Needs the board drawn first, since that drawing computes Hint. PlayChip is called directly
  // because PlaceChip would refuse under the TUnderWay held here.
  PlayChip(roulette::AutoRouletteSpot(History.AutoRouletteChoice, Hint));
  if (ProgramClosing) return;
  Hooks().PrepScreen();
  Hooks().InitScreen(true);
  UpdateFeatureLabel("Auto Roulette Complete", true);
}

// Plays one card with the stored guess and stops, won or lost; a won card is not staked again.
// That the win is above 0 is checked by AutoGambleAfterWin, not here.
void TGamble::AutoDoubleup() {
  if (UnderWay() || !cards::IsGuess(History.AutoCardChoice)) return;
  const TGameAction action;
  const TUnderWay underWay(*this);
  // The automatic play is the only one on this win, whatever it gives: marked before it starts,
  // the win can be gambled neither during its waits nor after them.
  Game.GambledThisWin = 1;
  UpdateFeatureLabel("AutoDoubleup in Progress", true);
  screen_.ClearReelSurface();
  ResetCardGamble();
  ShowCardGamble();
  Hooks().SetReelDisplayEnabled(false);
  PlayCard(History.AutoCardChoice);
  if (ProgramClosing) return;
  // Needed after a won card, because PlayCard ends by calling ShowCardGamble, which enables the
  // display again.
  Hooks().SetReelDisplayEnabled(false);
  services_.Wait(2000);
  if (ProgramClosing) return;
  // The card screen a won play shows again takes no clicks.
  AcceptsInput = 0;
  Hooks().SetReelDisplayEnabled(true);
  Hooks().PrepScreen();
  Hooks().InitScreen(true);
  UpdateFeatureLabel("Auto Doubleup Complete", true);
}

// ---- Plays -------------------------------------------------------------------------------------------

bool TGamble::TakesClicks() const { return AcceptsInput && Game.GambledThisWin && !Game.SpinInProgress; }

void TGamble::GambleMouseDown(std::int32_t x, std::int32_t y) {
  if (!TakesClicks()) return;
  if (ScreenKind == kCardScreen) {
    const std::int32_t choice = CardButtonAt(CardButtons, x, y);
    if (choice >= 0) ChooseCard(choice);
  } else if (ScreenKind == kRouletteScreen && !WheelBusy) {
    const std::int32_t spot = SpotAt(Spots, x, y);
    if (spot > 0) {
      PlaceChip(spot);
    } else if (LeavesBoard(x, y)) {
      LeaveRouletteBoard();
    }
  }
}

// The way in for a player's guess. TUnderWay lasts until PlayCard returns, waits included, so the
// next card of a series can be chosen only after the current one has been fully shown.
bool TGamble::ChooseCard(std::int32_t guess) {
  if (UnderWay() || !cards::IsGuess(guess)) return false;
  const TUnderWay underWay(*this);
  return PlayCard(guess);
}

bool TGamble::PlayCard(std::int32_t guess) {
  const TGameAction action;
  // Input is off from the first moment: a second click cannot start a second play.
  AcceptsInput = 0;
  const QuietPlay quiet;
  PlaySoundByName("Spin", 0);
  Guess = guess;
  Card = Random(4);
  const bool won = cards::GuessWins(guess, Card);
  if (won) {
    SeriesWins += 1;
    // The whole win is staked each time: 500 on a suit guess paying x 4 becomes 2000, and that is
    // the stake of the next card.
    Game.SpinWin *= cards::GuessMultiplier(guess);
  } else {
    Game.SpinWin = 0;
    Game.ShownWin = 0;
  }
  Game.CardHistory = cards::PushCardHistory(Game.CardHistory, Card);
  // Saved before messages are processed below, so a close during the display finds the outcome
  // already in the profile.
  services_.SaveProfile();
  DrawCardHistory();
  Hooks().ProcessMessages();
  if (ProgramClosing) return won;
  screen_.DrawCard(Geometry, Card);
  if (won) {
    Hooks().SetReelDisplayEnabled(false);
    UpdatePayout(Game.SpinWin);
    // SeriesWins was raised above, so this holds for the first won card of a series and not for
    // later ones.
    if (SeriesWins < 2) Hooks().CHS();
    screen_.DrawCardResult(Geometry, true);
    Hooks().FlipReelDisplay();
    PlaySoundPitch("Congrats", 0, 35800);
    services_.Wait(1000);
    if (ProgramClosing) return won;
    screen_.ClearReelSurface();
    FlashTimer.SetEnabled(false);
    // A won card leaves the series open: clicks are taken again and the card screen is redrawn
    // with offers based on the new win.
    AcceptsInput = 1;
    ShowCardGamble();
  } else {
    UpdatePayout(Game.SpinWin);
    AcceptsInput = 0;
    screen_.DrawCardResult(Geometry, false);
    Hooks().FlipReelDisplay();
    PlaySoundByName("Bounce", 0);
    Hooks().SetReelDisplayEnabled(false);
    services_.Wait(1000);
    if (ProgramClosing) return won;
    Hooks().PrepScreen();
    Hooks().InitScreen(true);
  }
  return won;
}

void TGamble::PlaceChip(std::int32_t spot) {
  if (UnderWay() || !roulette::IsSpot(spot)) return;
  const TUnderWay underWay(*this);
  PlayChip(spot);
}

void TGamble::PlayChip(std::int32_t spot) {
  if (!roulette::IsSpot(spot)) return;
  const TGameAction action;
  WheelBusy = 1;
  AcceptsInput = 0;
  Hooks().SetReelDisplayEnabled(false);
  const QuietPlay quiet;
  PlaySoundByName("Spin", 0);
  BetSpot = spot;
  // The stake is kept apart because SpinWin changes at the draw, while the board goes on showing
  // the stake until the result is paid.
  AmountGambled = Game.SpinWin;
  FinalWin = Game.SpinWin;
  RedrawRouletteBoard(AmountGambled);
  screen_.DrawChip(Spots[static_cast<std::size_t>(spot)]);
  // A close before the number is drawn leaves the win as it was.
  if (!SpinRouletteWheel(10)) return;
  Drawn = roulette::DrawRouletteNumber();
  SettleRoulettePlay();
  // Ends the showing state on every way out, including a close during the call-out or the
  // flashing. Otherwise later hints would keep using the old list.
  struct ShownPlay {
    bool& showing;
    ~ShownPlay() { showing = false; }
  } shown{showingPlay_};
  DrawDrawnNumber(true);
  CallOut();
  if (ProgramClosing || !ShowSpinResult()) return;
  PayRouletteResult();
}

// The outcome settled at the draw: the win and the profile, then the whole play in the history,
// each in one save, before the player has seen any of it.
void TGamble::SettleRoulettePlay() {
  const std::int32_t multiplier = roulette::EvaluateRouletteBet(BetSpot, Drawn);
  playWon_ = multiplier > 0;
  if (playWon_) {
    // A multiplier of 2 on a stake of 300 gives 600. The multiplier is applied to the stake and
    // replaces the win; the stake is not added on top.
    Game.SpinWin = multiplier * AmountGambled;
  } else {
    Game.SpinWin = 0;
    Game.ShownWin = 0;
  }
  FinalWin = Game.SpinWin;
  services_.SaveProfile();

  // Must be copied before ShiftInPlay puts the new number on the list, or the next redraw would
  // base its hint on a result not yet shown.
  drawnBeforePlay_ = History.Drawn;
  showingPlay_ = true;
  // The unsaved helper is used instead of PushRecentResult, so the file is not written with the
  // recent lists ahead of the counters and the play record.
  ShiftInRecentResult(History, Drawn, BetSpot);
  roulette::CountPlay(History.Counters, BetSpot, Drawn, playWon_);
  ShiftInPlay(services_.Now());
  SaveHistory();
}

void TGamble::CallOut() {
  if (!Game.Greetings) return;
  const std::vector<std::string> files = roulette::CallOutFiles(Drawn);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i > 0) {
      // The gap falls between two voice files, not before the first or after the last: three files
      // take two gaps of 420 ms.
      services_.ForceWait(420);
      if (ProgramClosing) return;
    }
    services_.PlayVoice(files[i]);
  }
}

void TGamble::PayRouletteResult() {
  Hooks().SetReelDisplayEnabled(false);
  AcceptsInput = 0;
  if (playWon_) {
    PlaySoundByName("Congrats", 0);
    RedrawRouletteBoard(Game.SpinWin);
    DrawDrawnNumber(false);
    Hooks().CHS();
  } else {
    RedrawRouletteBoard(Game.SpinWin);
    DrawDrawnNumber(false);
    Hooks().FlipReelDisplay();
    PlaySoundByName("Bounce", 0);
  }
  Hooks().FlipReelDisplay();
  Hooks().SetReelDisplayEnabled(true);
  // From here on the play counts as shown, so a redraw during the wait below takes its hint from
  // the full list.
  showingPlay_ = false;
  FillRouletteHistoryGrid();
  services_.Wait(2200);
  if (ProgramClosing) return;
  // Cleared only after the wait, so the finished board takes no spot clicks while it is still on
  // display.
  WheelBusy = 0;
  LeaveGambleScreen();
}

void TGamble::LeaveRouletteBoard() {
  AcceptsInput = 0;
  LeaveGambleScreen();
}

// Back to the reels. SpinWin is left as the play made it, or untouched when the board was left
// without one, and is shown as the payout. GambledThisWin stays set.
void TGamble::LeaveGambleScreen() {
  screen_.LeaveRouletteSurface();
  Hooks().PrepScreen();
  Hooks().InitScreen(true);
  UpdatePayout(Game.SpinWin);
}

// ---- Screens -----------------------------------------------------------------------------------------

void TGamble::ResetCardGamble() {
  const QuietPlay quiet;
  SeriesWins = 0;
  InitScreenGeometry(true);
  ScreenKind = kCardScreen;
}

void TGamble::TakeGeometry() {
  std::int32_t width = 0;
  std::int32_t height = 0;
  screen_.ReelSurfaceSize(width, height);
  Geometry = MakeGambleGeometry(width, height, screen_.CardFrameHeight());
  GeometryStored = 1;
}

void TGamble::InitScreenGeometry(bool clear) {
  // Taken at every opening, not once per run: the reel surface changes size with the machine's
  // shape, and the buttons and hit tests must follow it.
  TakeGeometry();
  if (clear) {
    FlashTimer.SetEnabled(false);
    screen_.ClearReelSurface();
  }
  // Input is on after every call, whatever the caller wants; a play must clear AcceptsInput
  // afterwards, as PlayChip does.
  AcceptsInput = 1;
}

// Draws the card screen for the next guess, both at the opening and after a won card. Card and
// Guess go back to their values for nothing drawn and nothing chosen.
void TGamble::ShowCardGamble() {
  Game.ShownWin = Game.SpinWin;
  Hooks().SetReelDisplayEnabled(true);
  Card = -1;
  Guess = -2;
  TakeGeometry();
  LayoutCardButtons(Geometry, CardButtons);
  TCardScreenView view;
  view.Geometry = Geometry;
  view.SeriesText = "GAMBLES WON: " + std::to_string(SeriesWins);
  // A win of 250 offers 500 for the colour and 1000 for the suit.
  view.ColourOffer = Format("%-.0n", {2 * std::fabs(Game.SpinWin)});
  view.SuitOffer = Format("%-.0n", {4 * std::fabs(Game.SpinWin)});
  view.Buttons = &CardButtons;
  view.CardHistory = Game.CardHistory.str();
  // The screen first: the history row keeps clear of the series text it writes.
  screen_.DrawCardScreen(view);
  DrawCardHistory();
  Hooks().FlipReelDisplay();
}

void TGamble::DrawCardHistory() { screen_.DrawCardHistory(Geometry, Game.CardHistory.str()); }

// The win in credits, then its money value in brackets: 400 credits at a credit value of 0.05 are
// followed by 20 as currency.
std::string TGamble::WinLineText(double win) const {
  return FloatToStr(win) + " (" + Format("%2m", {win * Game.CreditValue.ToDouble()}) + ")";
}

TRouletteBoardView TGamble::BoardView(double win, bool withHint) const {
  TRouletteBoardView view;
  view.Geometry = Geometry;
  view.History = &History;
  // Both records must be within reach of 35 times the win: a win of 1000 passes only if neither
  // record is above 35000.
  view.HighScorePossible = win * 35 >= Game.BestWin && win * 35 >= Game.BestFeatureWin;
  view.WinLine = WinLineText(win);
  if (withHint) view.HintLine = "System recommends you choose number " + std::to_string(Hint - 1);
  return view;
}

// `enableInput` decides only whether the reel display is enabled here; AcceptsInput is turned on
// either way by InitScreenGeometry. AutoRoulette therefore relies on WheelBusy to keep clicks out.
void TGamble::ShowNewRouletteBoard(bool enableInput, bool flip) {
  Hooks().SetFeatureLabelVisible(false);
  Game.ShownWin = Game.SpinWin;
  if (enableInput) Hooks().SetReelDisplayEnabled(true);
  ScreenKind = kRouletteScreen;
  InitScreenGeometry(true);
  screen_.ShowRouletteSurface();
  LayoutRouletteSpots(Spots);
  RedrawRouletteBoard(Game.SpinWin);
  if (flip) Hooks().FlipReelDisplay();
}

void TGamble::ComputeHint() { Hint = roulette::NumberHint(showingPlay_ ? drawnBeforePlay_ : History.Drawn); }

void TGamble::RedrawRouletteBoard(double win) {
  // Must precede BoardView, which reads Hint. It runs even when the hint line is hidden, since the
  // automatic roulette needs the value.
  ComputeHint();
  screen_.DrawRouletteBoard(BoardView(win, !WheelBusy));
}

// ScreenKind picks the screen to rebuild; with its starting value of 1 the surface is cleared and
// no gamble screen is drawn.
void TGamble::RedrawGambleScreen() {
  InitScreenGeometry(true);
  if (ScreenKind == kCardScreen) {
    ShowCardGamble();
  } else if (ScreenKind == kRouletteScreen) {
    ShowNewRouletteBoard(true, true);
  }
}

bool TGamble::SpinRouletteWheel(std::uint32_t ms) {
  const std::int32_t turns = roulette::WheelTurns(Game.Ultrafast != 0);
  if (!Game.Ultrafast) PlaySoundByName("RouletteStart", 0);
  const std::int32_t patterns = screen_.WheelPatternCount();
  for (std::int32_t turn = 1; turn <= turns; ++turn) {
    if (turn == turns - 1) PlaySoundByName("RouletteEnd", 0);
    for (std::int32_t pattern = 0; pattern < patterns; ++pattern) {
      screen_.DrawWheelPattern(pattern);
      Hooks().FlipReelDisplay();
      // The wheel slows down turn by turn: with `ms` 10, each frame stays 10 ms in turn 1 and 50
      // ms in turn 5.
      services_.Wait(static_cast<std::uint32_t>(turn) * ms);
      if (ProgramClosing) return false;
    }
  }
  return !ProgramClosing;
}

void TGamble::DrawDrawnNumber(bool flip) {
  screen_.DrawDrawnNumber(Drawn);
  if (flip) Hooks().FlipReelDisplay();
}

bool TGamble::ShowSpinResult() {
  // The win line still shows the stake, not the new SpinWin, so the amount won or lost first
  // appears in PayRouletteResult.
  RedrawRouletteBoard(AmountGambled);
  // Ten frames of 100 ms flash the drawn number and the bet spot for about a second.
  for (std::int32_t frame = 1; frame <= 10; ++frame) {
    screen_.DrawResultFlash(frame, Drawn, Spots[static_cast<std::size_t>(Drawn)],
                            Spots[static_cast<std::size_t>(BetSpot)]);
    Hooks().FlipReelDisplay();
    services_.Wait(100);
    if (ProgramClosing) return false;
  }
  return true;
}
