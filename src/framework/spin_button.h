// The spin button: a pair of arrow buttons that report clicks (OnUpClick, OnDownClick) and hold
// no value of their own. It is the system's up-down control, so that code which paints up-down
// controls (the skin engine) finds a real one; a held button repeats as the system's does.
#pragma once

#include <windows.h>

#include "framework/controls.h"

class TSpinButton : public TWinControl {
  DECLARE_CLASS(TSpinButton, TWinControl)
 public:
  explicit TSpinButton(TComponent* owner);
  static void DeclareProperties(TPropertyList& props);

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
};
