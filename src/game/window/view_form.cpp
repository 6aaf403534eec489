/*
 * Ties the stored form's button to a handler that closes the window.
 */
#include "game/window/view_form.h"

#include "framework/stdctrls.h"

TFormView* FormView = nullptr;

TFormView::TFormView(TComponent* owner) : TForm(owner) {
  DeclareField("Button3", Button3);
  DeclareHandler("Button3Click", &TFormView::Button3Click);
  InitStoredForm("TFORMVIEW");
}

TFormView::~TFormView() {
  // Destroying another instance leaves the global pointer alone.
  if (FormView == this) FormView = nullptr;
}

void TFormView::Button3Click(TObject*) { Close(); }
