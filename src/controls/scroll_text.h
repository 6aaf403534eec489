// TLUXScrollText: a windowless control that moves its lines of text across its area, one step
// per timer tick: up, down, left or right; as a block of lines (marquee) or as one running line
// (ticker); looping, bouncing back (the direction reverses after each pass) or running once.
// Inside a line "<b>" and "</b>" switch bold on and off (the state carries to the next line).
// The jackpot's service message crosses the bar below the reels in one of these.
//
// States. Idle (Scroll false, position 0, timer off) and scrolling (Scroll true, timer on). Start
// enters scrolling (a running scroll is stopped first, so OnStop fires before OnStart); Stop
// leaves it, as do the end of a single pass and every change of Direction, ScrollStyle,
// ScrollMode, Steps, Interval, TimerMode or Transparent. One pass draws the positions
// 0 .. Steps + 1: at 0 the text lies just outside the side it enters from, at Steps + 1 just
// beyond the other.
//
// Frames. Each frame is composed in an off-screen bitmap (the background: Color, or for a
// transparent control the picture behind it, from a background provider or captured from the
// screen) and copied onto the control in one piece, so the text does not flicker.
//
// Timers (TimerMode). tmNormal: a private framework timer; tmGlobalTimer: the application's
// shared pool; tmHiTimer: a multimedia timer; tmThreaded: a worker thread that waits between
// ticks. Every kind ticks on the user-interface thread: the worker thread only hands its ticks
// over to the user-interface thread and never touches a window, and it is stopped and joined
// whenever the timer changes and before the control is freed.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/caption_effects.h"
#include "controls/graphic_control_bases.h"
#include "framework/classes.h"
#include "framework/stdctrls.h"
#include "framework/threads.h"

class TLUXTimer;
class TLUXHiTimer;
class TStringList;

enum TLUXScrollDirection { sdBottomToTop, sdLeftToRight, sdRightToLeft, sdTopToBottom };
enum TLUXScrollStyle { ssLoop, ssLoopReverse, ssOnce };
enum TLUXScrollMode { smMarquee, smTicker };
enum TLUXTimerMode { tmNormal, tmGlobalTimer, tmHiTimer, tmThreaded };
extern const TEnumInfo LUXScrollDirectionInfo;
extern const TEnumInfo LUXScrollStyleInfo;
extern const TEnumInfo LUXScrollModeInfo;
extern const TEnumInfo LUXTimerModeInfo;

// One piece of a line drawn in one weight.
struct TLUXTextRun {
  std::string Text;
  bool Bold = false;
};
// Cuts a line into runs at its "<b>" and "</b>" tags. `bold` is the state at the line's start
// and, afterwards, at its end (a tag at the end acts on the next line).
std::vector<TLUXTextRun> SplitBoldRuns(const std::string& line, bool& bold);

class TLUXScrollText : public TLUXGraphicControl {
  DECLARE_CLASS(TLUXScrollText, TLUXGraphicControl)
 public:
  // 200 x 20, opaque; one line, the class name; idle with a disabled private timer.
  explicit TLUXScrollText(TComponent* owner);
  // Stops, and stops and joins a worker thread, before anything else goes.
  ~TLUXScrollText() override;

  static void DeclareProperties(TPropertyList& props);

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment value);
  TLUXScrollDirection Direction() const { return direction_; }
  void SetDirection(TLUXScrollDirection value);
  TLUX3DCaption* Font3D() const { return font3D_.get(); }
  void SetFont3D(TLUX3DCaption* value);
  // Milliseconds per step.
  uint16_t Interval() const { return interval_; }
  void SetInterval(uint16_t value);
  TStrings* Lines() const;
  void SetLines(TStrings* value);
  // Start makes a hidden control visible.
  bool MakeVisible() const { return makeVisible_; }
  void SetMakeVisible(bool value);
  bool Scroll() const { return scroll_; }
  // True starts from position 0, false stops (an unchanged value does nothing).
  void SetScroll(bool value);
  TLUXScrollStyle ScrollStyle() const { return scrollStyle_; }
  void SetScrollStyle(TLUXScrollStyle value);
  TLUXScrollMode ScrollMode() const { return scrollMode_; }
  void SetScrollMode(TLUXScrollMode value);
  // At least 1 (smaller values are ignored).
  int32_t Steps() const { return steps_; }
  void SetSteps(int32_t value);
  bool ScrollTransparent() const { return transparentCopy_; }
  void SetScrollTransparent(bool value);
  TLUXTimerMode TimerMode() const { return timerMode_; }
  void SetTimerMode(TLUXTimerMode value);
  // Reaches the worker thread at the next Start.
  TThreadPriority ThreadPriority() const { return threadPriority_; }
  void SetThreadPriority(TThreadPriority value) { threadPriority_ = value; }

  // Nothing while loading, without lines, or hidden without MakeVisible; otherwise scrolling from
  // the given step (0 when outside 0 .. Steps - 1), its frame drawn at once.
  void Start(int32_t firstStep);
  void Stop();
  // One timer tick: the next step's frame, then the pass's end (looping, reversing or stopping).
  void Tick();

  int32_t Counter() const { return counter_; }
  int32_t TextWidth() const { return textWidth_; }
  int32_t TextHeight() const { return textHeight_; }
  int32_t LineHeight() const { return lineHeight_; }
  // The text's top-left corner for the current step, in area pixels.
  POINT StartPoint() const;
  // The timers of the current mode (the other is nullptr).
  TLUXTimer* ClientTimer() const { return clientTimer_.get(); }
  TLUXHiTimer* HiTimer() const { return hiTimer_.get(); }

  void RepaintRequest() override;
  // Measures the text again first when the sender is the font, Font3D or the lines.
  void RepaintRequestFrom(TObject* sender);
  bool PaintsNothing() override;
  void BackUpdate() override;
  void BoundsChanged(uint8_t flags) override;
  void Invalidate() override;
  void Loaded() override;
  void WndProc(TMessage& message) override;

  TNotifyEvent OnStart;
  TNotifyEvent OnScroll;
  TNotifyEvent OnStop;

 protected:
  void Paint() override;

 private:
  void MeasureText();
  void CreateTimer();
  void FreeTimer();
  void EnableTimer(bool enabled);
  // The frame of the current step onto the canvas (the control's own, or a paint's).
  void DrawFrame(TCanvas* canvas);
  // The frame onto the control now, outside a paint.
  void DrawFrameNow();
  void DrawRuns(TCanvas* canvas, const std::vector<TLUXTextRun>& runs, int left, const RECT& lineRect);
  int RunsWidth(TCanvas* canvas, const std::vector<TLUXTextRun>& runs, int left, const RECT& lineRect);
  void SelectWeight(TCanvas* canvas, bool bold);

  TAlignment alignment_ = taCenter;
  std::unique_ptr<TBitmap> background_;
  TLUXScrollDirection direction_ = sdBottomToTop;
  std::unique_ptr<TLUX3DCaption> font3D_;
  uint16_t interval_ = 100;
  std::unique_ptr<TStringList> lines_;
  bool makeVisible_ = true;
  bool captureNeeded_ = false;
  bool scroll_ = false;
  TLUXScrollStyle scrollStyle_ = ssLoop;
  TLUXScrollMode scrollMode_ = smMarquee;
  std::unique_ptr<TLUXTimer> clientTimer_;
  bool transparentCopy_ = false;
  int32_t steps_ = 100;
  int32_t areaWidth_ = 0;
  int32_t areaHeight_ = 0;
  int32_t textHeight_ = 0;
  int32_t textWidth_ = 0;
  int32_t lineHeight_ = 0;
  int32_t counter_ = 0;
  TLUXTimerMode timerMode_ = tmNormal;
  std::unique_ptr<TLUXHiTimer> hiTimer_;
  TThreadPriority threadPriority_ = tpNormal;
  std::string tickerText_;
};
