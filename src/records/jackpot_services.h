// What the jackpot client asks of the program around it, in two small interfaces owned by the
// client:
//
// - `TJackpotScreen`: the controls of the main window that show the jackpot (the bar `PanelKV`
//   with its four meters and captions, the busy light, the close box, the scrolling message, the
//   pick game's instruction and countdown, the two timers) and the drawing of the pick game and
//   the cheque on the reel display. The main window fills it in; the unfilled screen shows and
//   draws nothing.
// - `TJackpotServices`: time, waits, voice, the game's settings that the client reads or switches,
//   and the poll itself. By default these are the game's own; tests put a clock and recorders in
//   their place, so that the scheduling and a whole pick game run without real time passing.
#pragma once

#include <cstdint>
#include <string>

#include "framework/color_value.h"
#include "records/jackpot_poll.h"

class TJackpotScreen {
 public:
  virtual ~TJackpotScreen() = default;

  // ---- The jackpot bar ------------------------------------------------------------------------
  virtual void ShowJackpotPanel(bool /*visible*/) {}
  virtual bool JackpotPanelVisible() { return false; }
  // The LED meter of level 0..3 (`Jackpot1`..`Jackpot4`): its text.
  virtual void SetMeterText(std::int32_t /*level*/, const std::string& /*text*/) {}
  // The meter stops repainting (its LED renderer's begin-update) until the next spin's
  // `EndMeterUpdates`, which ends the update of all four.
  virtual void BeginMeterUpdate(std::int32_t /*level*/) {}
  virtual void EndMeterUpdates() {}
  // The meters' horizontal and vertical segment sizes (wide screens; each meter keeps room for
  // as many characters as before), and the bar moved up.
  virtual void SetMeterSegmentSize(std::int32_t /*size*/) {}
  virtual void MoveJackpotPanelUp(std::int32_t /*pixels*/) {}
  // The caption beside a meter (`LabelJ1`..`LabelJ4`).
  virtual void SetLevelCaption(std::int32_t /*level*/, const std::string& /*caption*/) {}
  // The small red busy light `Panel1`.
  virtual void ShowBusyLight(bool /*visible*/) {}
  // The close box `PanelCloseKV` takes clicks or not.
  virtual void SetCloseBoxEnabled(bool /*enabled*/) {}
  // `TimerKV` on or off.
  virtual void SetJackpotTimerEnabled(bool /*enabled*/) {}

  // ---- The service's message ------------------------------------------------------------------
  // Whether the scrolling text `LUXScrollText1` still runs.
  virtual bool ScrollingTextRunning() { return false; }
  // `PanelScroll` laid over the bottom of the reel display and shown (unless the text runs), the
  // text's background `colour` and its `textColour`, its lines replaced by the message, scrolling
  // started.
  virtual void ShowScrollingText(const std::string& /*message*/, TColor /*colour*/, TColor /*textColour*/) {}
  // A message that waits for the reels to be free is not run (the jackpot was switched off).
  virtual void DropWaitingMessage() {}

  // ---- The pick game --------------------------------------------------------------------------
  // The instruction `PanelKVB`: its caption, and shown just below the reel display or hidden.
  virtual void SetPickInstruction(const std::string& /*caption*/) {}
  virtual void ShowPickInstruction(bool /*visible*/) {}
  // The countdown label `LabelCountdown`: placed inside the reel display's bottom-left corner and
  // shown with `text`; its text; hidden.
  virtual void ShowCountdown(const std::string& /*text*/) {}
  virtual void SetCountdownText(const std::string& /*text*/) {}
  virtual void HideCountdown() {}
  // `TimerCount` (one second) on or off.
  virtual void SetCountdownTimerEnabled(bool /*enabled*/) {}
  // Mouse input of the reel display `DXDraw1` and of the backdrop `DXDraw`.
  virtual void SetReelInputEnabled(bool /*enabled*/) {}
  virtual void SetBackdropInputEnabled(bool /*enabled*/) {}
  // Whether nothing else holds the reel display now (the pay table, the gamble, the top ten):
  // a won jackpot's pick game waits until then.
  virtual bool PickGameMayStart() { return true; }

  // ---- Drawing on the reel display ------------------------------------------------------------
  // The index of a picture of the reel image list (0 when it is not there), and its whole width.
  virtual std::int32_t ReelPictureIndex(const std::string& /*name*/) { return 0; }
  virtual std::int32_t ReelPictureWidth(const std::string& /*name*/) { return 0; }
  // Pattern `pattern` of the named picture at (x, y) on the back surface.
  virtual void DrawReelPicture(const std::string& /*name*/, std::int32_t /*pattern*/, std::int32_t /*x*/,
                               std::int32_t /*y*/) {}
  virtual void FlipReelDisplay() {}
  // The whole back surface darkened with black at `alpha`.
  virtual void DimReelDisplay(std::int32_t /*alpha*/) {}
  // The cheque: the back surface cleared, "ZLCheque" stretched over it, `amount` written outlined
  // in "Arial" 24 at (width / 2 - 110, height / 2 - 30). Not flipped.
  virtual void DrawCheque(const std::string& /*amount*/) {}
  // The reels drawn again and flipped (`InitScreen`).
  virtual void RedrawReels() {}

  // ---- The screen the game runs on ------------------------------------------------------------
  virtual std::int32_t ScreenWidth() { return 800; }
  virtual bool RunsInWindow() { return true; }
};

// Nothing shown or drawn: the client works, but no one sees it.
class UnfilledJackpotScreen final : public TJackpotScreen {};

class TJackpotServices {
 public:
  virtual ~TJackpotServices() = default;

  // Milliseconds of a clock that never goes back (the game clock: the system's 64-bit tick count
  // in the program).
  virtual std::uint64_t Now();
  // The game's modal waits.
  virtual void Wait(std::uint32_t ms);
  virtual void ForceWait(std::uint32_t ms);
  // Lets pending messages run.
  virtual void ProcessMessages();
  // Whether the game stands between spins (game/hand_over.h): no spin, quiet spin, feature, modal
  // wait or game action under way. A poll's result is applied only then.
  virtual bool BetweenSpins();
  // A music or voice file played once, and the songs and stings stopped (the audio player).
  virtual void PlayFile(const std::string& fileName);
  virtual void StopAllMusic();

  // The host of the game's server, with an optional ":port".
  virtual std::string ServerHost();
  // The installation identifiers sent as GRC and H.
  virtual std::string InstallationId();
  virtual std::string SecondInstallationId();
  // Ultrafast mode and the jackpot service switched through the options (the game state's flag
  // is set; the window mirrors and saves it).
  virtual void SetUltrafast(bool on);
  virtual void SetJackpotService(bool on);

  // The poll on the worker thread (it must touch nothing of the user-interface thread).
  virtual TPollResult Poll(const TPollRequest& request, TNMHTTP& http);
};
