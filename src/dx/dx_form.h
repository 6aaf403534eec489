// The base class of the game's main window: a form with its own taskbar button (the
// application's hidden window carries none while any such form lives) that minimises itself
// rather than the application window.
#pragma once

#include "framework/forms.h"

class TDXForm : public TForm {
  DECLARE_CLASS(TDXForm, TForm)
 public:
  explicit TDXForm(TComponent* AOwner);
  ~TDXForm() override;

  void WndProc(TMessage& Message) override;

  // Number of TDXForm objects alive.
  static int LiveCount();

 protected:
  void CreateParams(TCreateParams& Params) override;
};
