// The jackpot client's screen on the main window: the jackpot bar `PanelKV` with its four meters
// `Jackpot1`..`Jackpot4` and captions `LabelJ1`..`LabelJ4`, the close box `PanelCloseKV`, the busy
// light `Panel1`, the pick game's instruction `PanelKVB` and countdown `LabelCountdown`, the
// service's message in `PanelScroll` with `LUXScrollText1`, the timers `TimerKV` and `TimerCount`,
// and the pick game and the cheque drawn on the reel display `DXDraw1`.
//
// The controls are found by name among the main window's components; a control that is missing
// (or not of its kind) is left out. The meters are the control library's LED labels: a meter
// that stops repainting keeps the text it had until the next spin ends the stop. The message is
// the library's scrolling text: it crosses its panel once, and when it stops the panel goes.
//
// Places. The bar stands in the backdrop's band between the top bar and the reel window's frame,
// as high as that band is, whether a start, a poll or the menu shows it: one place on every
// screen. The message runs over the bottom of the reels only while they show the reels: over the
// pick game, the cheque or a gamble it steps aside, and a message that comes then waits; it runs
// whole once the reels are back. What the player opened on purpose (the option panel) is brought
// back over whatever these controls raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/jackpot_services.h"

class TComponent;
class TControl;
class TDirectDrawSurface;
class TLUXLabel;
class TLUXLEDLabel;
class TLUXScrollText;
class TDXDraw;
class TPictureCollectionItem;

class TJackpotScreens final : public TJackpotScreen {
 public:
  // The main window `form`, its backdrop `DXDraw`, reel display `DXDraw1` and the reel image list
  // (not owned).
  TJackpotScreens(TComponent* form, TDXDraw* designScreen, TDXDraw* reelDisplay, TComponent* reelPictures);
  ~TJackpotScreens() override;

  // ---- TJackpotScreen ---------------------------------------------------------------------------
  void ShowJackpotPanel(bool visible) override;
  bool JackpotPanelVisible() override;
  void SetMeterText(std::int32_t level, const std::string& text) override;
  void BeginMeterUpdate(std::int32_t level) override;
  void EndMeterUpdates() override;
  void SetMeterSegmentSize(std::int32_t size) override;
  void MoveJackpotPanelUp(std::int32_t pixels) override;
  void SetLevelCaption(std::int32_t level, const std::string& caption) override;
  void ShowBusyLight(bool visible) override;
  void SetCloseBoxEnabled(bool enabled) override;
  void SetJackpotTimerEnabled(bool enabled) override;
  bool ScrollingTextRunning() override;
  void ShowScrollingText(const std::string& message, TColor colour, TColor textColour) override;
  void DropWaitingMessage() override { waiting_.reset(); }
  void SetPickInstruction(const std::string& caption) override;
  void ShowPickInstruction(bool visible) override;
  void ShowCountdown(const std::string& text) override;
  void SetCountdownText(const std::string& text) override;
  void HideCountdown() override;
  void SetCountdownTimerEnabled(bool enabled) override;
  void SetReelInputEnabled(bool enabled) override;
  void SetBackdropInputEnabled(bool enabled) override;
  std::int32_t ReelPictureIndex(const std::string& name) override;
  std::int32_t ReelPictureWidth(const std::string& name) override;
  void DrawReelPicture(const std::string& name, std::int32_t pattern, std::int32_t x, std::int32_t y) override;
  void FlipReelDisplay() override;
  void DimReelDisplay(std::int32_t alpha) override;
  void DrawCheque(const std::string& amount) override;
  std::int32_t ScreenWidth() override;

  // ---- The main window's own calls ----------------------------------------------------------------
  // The bar in the band above the reel window, as high as the band, its meters and titles fitted
  // to that height; centred over the reel display.
  void PlaceAboveReels();
  // The bar (unless a screen the player opened fills the window) and a running message brought
  // over the reel display, then the panels the player opened over them.
  void RaiseOverReels();
  // The message's strip after the reel display has shown something new: over the reels it runs
  // (a message that waited starts); over anything else it steps aside and its message waits.
  void KeepMessageOverReels();
  // The scrolling text has stopped (`LUXScrollText1Stop`): `PanelScroll` is hidden.
  void ScrollingTextStopped();
  // The meter's text waiting while its meter does not repaint.
  const std::string& HeldMeterText(std::int32_t level) const { return held_[level]; }

  // Set by the main window: whether the game runs in a window, whether nothing else holds the
  // reel display (the pay table, the gamble, the top ten), whether it shows the reels themselves
  // (nothing holds it and neither the pick game nor the cheque is up), its redraw of the reels,
  // and what brings the panels the player opened back over the controls raised here.
  bool Windowed = false;
  // The screen's width as the main window sees it (the system's when unset).
  std::function<std::int32_t()> ScreenWidthNow;
  std::function<bool()> ReelDisplayFree;
  std::function<bool()> ReelsInSight;
  std::function<void()> RedrawReelWindow;
  std::function<void()> RaiseOpenedPanels;
  bool RunsInWindow() override { return Windowed; }
  bool PickGameMayStart() override { return !ReelDisplayFree || ReelDisplayFree(); }
  void RedrawReels() override {
    if (RedrawReelWindow) RedrawReelWindow();
  }

 private:
  TControl* Control(const std::string& name) const;
  TLUXLEDLabel* Meter(std::int32_t level) const;
  TLUXScrollText* ScrollText() const;
  // The titles and meters side by side, the close box and busy light after them, the bar's
  // width to fit.
  void LayOutBar();
  // The meters and titles fitted to a bar of that height, each centred in it.
  void FitBarHeight(int height);
  // A rectangle of the design screen in the window's pixels: its edges inside the design
  // rectangle as it is stretched over the window.
  RECT OnWindow(const RECT& design) const;
  bool MessageMayRun() const { return !ReelsInSight || ReelsInSight(); }
  // The message started on its strip over the bottom of the reels.
  void RunMessage(const std::string& message, TColor colour, TColor textColour);
  void RaiseOpened() {
    if (RaiseOpenedPanels) RaiseOpenedPanels();
  }
  // The width a jackpot title needs for its level's name, with the room before its meter.
  static int TitleWidth(TLUXLabel* title);
  TDirectDrawSurface* ReelSurface() const;
  TPictureCollectionItem* ReelPicture(const std::string& name) const;

  TComponent* form_;
  TDXDraw* designScreen_;
  TDXDraw* reelDisplay_;
  TComponent* reelPictures_;
  bool frozen_[4] = {false, false, false, false};
  std::string held_[4];
  struct Message {
    std::string Text;
    TColor Colour = 0;
    TColor TextColour = 0;
  };
  // The message on the strip now, and one that waits for the reels.
  Message running_;
  std::optional<Message> waiting_;
};
