// A form for the tests that store a form with DirectX components and their lists and read it
// back.
#pragma once

#include "framework/forms.h"

namespace dxtest {

class TStoringTestForm : public TForm {
  DECLARE_CLASS(TStoringTestForm, TForm)
 public:
  explicit TStoringTestForm(TComponent* owner) : TForm(owner) {}
};

}  // namespace dxtest
