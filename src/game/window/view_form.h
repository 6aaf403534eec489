// The image-viewer window `TFormView` ("Zelmora Image Viewer"), made at start-up after the main
// window; its one live control, `Button3` ("&Close"), closes it.
#pragma once

#include "framework/forms.h"

class TButton;

class TFormView : public TForm {
  DECLARE_CLASS(TFormView, TForm)
 public:
  // Reads the stored form "TFORMVIEW".
  explicit TFormView(TComponent* owner);
  ~TFormView() override;

  TButton* Button3 = nullptr;
  void Button3Click(TObject* sender);
};

extern TFormView* FormView;
