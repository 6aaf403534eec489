// A form for the tests that store a form with DirectX components and their lists and read it
// back.
#pragma once

#include <functional>

#include "framework/forms.h"

namespace dxtest {

class TStoringTestForm : public TForm {
  DECLARE_CLASS(TStoringTestForm, TForm)
 public:
  explicit TStoringTestForm(TComponent* owner) : TForm(owner) {}
  // Stores the non-visual components too (the framework's form stores only its controls).
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override {
    TForm::GetChildren(proc, root);
    for (int i = 0; i < ComponentCount(); ++i)
      if (!Components(i)->HasParent()) proc(Components(i));
  }
};

}  // namespace dxtest
