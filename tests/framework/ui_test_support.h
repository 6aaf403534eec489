// Helpers for the tests of controls, forms and menus.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/controls.h"
#include "framework/forms.h"
#include "framework/graphics.h"

namespace ui_test {

// Runs the messages already queued through the application (key handling included).
inline void Drain() { Application->ProcessMessages(); }

// Runs messages until done() answers true; false when that never happened within a generous
// bound (a safety net against hanging, not a measure of speed).
template <class Done>
bool PumpUntil(Done done) {
  for (int i = 0; i < 2000 && !done(); ++i) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    Drain();
  }
  return done();
}

// A windowed control that paints nothing and records what it is told.
class TProbeControl : public TCustomControl {
 public:
  explicit TProbeControl(TComponent* owner) : TCustomControl(owner) {}
  std::vector<std::string>* Log = nullptr;
  std::vector<TMessage> Reflected;
  LRESULT ReflectedResult = 0;
  void WndProc(TMessage& message) override {
    if (message.Msg >= CN_BASE && message.Msg < 0xC000) {
      Reflected.push_back(message);
      message.Result = ReflectedResult;
      return;
    }
    if (Log && message.Msg == CM_MOUSEENTER) Log->push_back("enter " + Name());
    if (Log && message.Msg == CM_MOUSELEAVE) Log->push_back("leave " + Name());
    TCustomControl::WndProc(message);
  }
};

// A windowless control that records what it is told.
class TProbeGraphic : public TGraphicControl {
 public:
  explicit TProbeGraphic(TComponent* owner) : TGraphicControl(owner) {}
  std::vector<std::string>* Log = nullptr;
  int Paints = 0;
  void WndProc(TMessage& message) override {
    if (Log && message.Msg == CM_MOUSEENTER) Log->push_back("enter " + Name());
    if (Log && message.Msg == CM_MOUSELEAVE) Log->push_back("leave " + Name());
    TGraphicControl::WndProc(message);
  }

 protected:
  void Paint() override { ++Paints; }
};

// A 24-bit bitmap to paint a control on and read its pixels back exactly.
inline std::unique_ptr<TBitmap> Bitmap24(int width, int height) {
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetPixelFormat(pf24bit);
  bitmap->SetSize(width, height);
  return bitmap;
}

// A form away from the mouse pointer, so that the real pointer never sends it mouse messages.
// Gives `control` the focus and waits until it holds it. A newly shown window hears of its own
// activation from the X server a moment later, and that may move the focus once more.
inline bool FocusOn(TWinControl* control) {
  return PumpUntil([&] {
    if (!control->Focused()) control->SetFocus();
    Drain();
    return control->Focused();
  });
}

inline void PlaceForm(TForm& form, int width = 300, int height = 200) {
  form.SetBounds(0, 0, width, height);
}

}  // namespace ui_test
