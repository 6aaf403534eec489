// What the best-win check, the top ten and the score upload ask of the windows around them. The
// main window fills it in; the unfilled one shows nothing, draws nothing and knows no score
// server, so that the records' logic runs headless in tests.
#pragma once

#include <cstdint>
#include <string>

// A request to the score server in flight, as the wait for it sees it on the user-interface
// thread.
class TServerWait {
 public:
  virtual ~TServerWait() = default;
  // Whether the request has ended (answered, failed or cancelled). A program that is closing
  // cancels it here.
  virtual bool Done() = 0;
  // Waits at most `ms` milliseconds for the request to end or a message to arrive for this
  // thread.
  virtual void Pause(std::uint32_t ms) = 0;
  // How long the request has run, and how long it may run at most, in milliseconds.
  virtual std::uint64_t Elapsed() const = 0;
  virtual std::uint64_t Limit() const = 0;
  // Ends the request at once: it fails as cancelled, and Done soon answers true.
  virtual void Cancel() = 0;
};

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
  // Waits until `wait` is done. Meanwhile the windows keep answering and painting but the game
  // takes no input (a spin or a second upload cannot start under it), and the player may cancel
  // the request. Answers false when the player cancelled it. This one shows nothing and lets the
  // thread's messages run (through the game hooks) between pauses of 100 ms.
  virtual bool WaitForServer(TServerWait& wait);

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
