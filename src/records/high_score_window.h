// What the best-win check, the top ten and the score upload ask of the windows around them. The
// main window fills it in; the unfilled one shows nothing, draws nothing and knows no score
// server, so that the records' logic runs headless in tests.
#pragma once

#include <string>

// One row of the top-ten screen, as the player reads it.
struct TTopTenRow {
  bool Empty = false;  // nothing was won there: no row is drawn
  std::string Date;    // "Date: " and the entry's short date
  bool Best = false;   // the entry is the best win: a "*" beside it
  std::string Amount;  // "Total win: " and the win in dollars
};

class THighScoreWindow {
 public:
  virtual ~THighScoreWindow() = default;

  // ---- Controls --------------------------------------------------------------------------------
  // The menu item `MenuHSAchieved` ("H": a new best win waits to be sent) shown or hidden.
  virtual void ShowBestScoreMenu(bool /*visible*/) {}
  // The controls that send the best score, on both windows and the statistics window's console
  // (`TGameOptions.SetScoreSending` and `ButtonSendScoresGMC`), enabled or disabled.
  virtual void SetScoreSending(bool /*enabled*/) {}
  // The statistics window's console labels (best wins, shut-off level) refreshed.
  virtual void RefreshConsoleStatistics() {}
  // The main window's memo `Memo1` cleared and given the server's reply.
  virtual void ShowReplyText(const std::string& /*reply*/) {}

  // ---- Boxes and pages -------------------------------------------------------------------------
  // An information box, and an error box; both return when the player has closed them.
  virtual void Inform(const std::string& /*text*/) {}
  virtual void ShowError(const std::string& /*text*/) {}
  // The browser window on `address` (a web address or a local file), shown modally.
  virtual void ShowPage(const std::string& /*address*/) {}

  // ---- The score server ------------------------------------------------------------------------
  // The web address of `path` (starting with "/") on the game's server; empty when no server is
  // known, and then nothing is sent.
  virtual std::string ServerUrl(const std::string& /*path*/) { return std::string(); }
  // While the upload waits for the server, the windows keep painting but take no input (a spin
  // or a second upload cannot start under it).
  virtual void BeginServerWait() {}
  virtual void EndServerWait() {}

  // ---- The top-ten screen on the design screen (`DXDraw`) --------------------------------------
  // The design screen brought in front of the reel display.
  virtual void BringBackdropToFront() {}
  // The two halves of the named picture opened from the middle of the design screen, `step`
  // pixels a frame (`TGamble.DrawImageSequence`).
  virtual void OpenPictureFromMiddle(const std::string& /*name*/, int /*step*/) {}
  // The named picture of the design screen's image list drawn at (x, y).
  virtual void DrawBackdropPicture(const std::string& /*name*/, int /*x*/, int /*y*/) {}
  // The row of entry 1..10 of the top ten, in its place on the design screen.
  virtual void DrawTopTenRow(int /*entry*/, const TTopTenRow& /*row*/) {}
  virtual void FlipBackdrop() {}
};

// Not filled in yet: every call does nothing and no score server is known.
class UnfilledHighScoreWindow final : public THighScoreWindow {};

// The window in use.
THighScoreWindow& HighScoreWindow();
// Installs `window` (not owned; it must outlive its use); nullptr puts the unfilled one back.
void InstallHighScoreWindow(THighScoreWindow* window);
