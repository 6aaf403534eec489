// The spin button over the system's up-down control.
#include "framework/spin_button.h"

#include <commctrl.h>

namespace {

[[maybe_unused]] const bool registered = (RegisterClass(TSpinButton::StaticClass()), true);

// The control keeps a position; it stays in the middle of a range so that both arrows always
// report, and every change is refused so that it stays there.
constexpr int kRange = 100;

}  // namespace

TSpinButton::TSpinButton(TComponent* owner) : TWinControl(owner) {
  SetBoundsFields(0, 0, 20, 25);
  SetTabStop(true);
}

void TSpinButton::DeclareProperties(TPropertyList& props) {
  DeclareTabStopDefault(props, true);
  props.Event("OnUpClick", &TSpinButton::OnUpClick);
  props.Event("OnDownClick", &TSpinButton::OnDownClick);
}

void TSpinButton::CreateParams(TCreateParams& params) {
  INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&init);
  TWinControl::CreateParams(params);
  CreateSubClass(params, UPDOWN_CLASSA);
  params.Style |= UDS_ARROWKEYS | (TabStop() ? WS_TABSTOP : 0);
}

void TSpinButton::CreateWnd() {
  TWinControl::CreateWnd();
  SendMessageA(WindowHandle(), UDM_SETRANGE32, 0, kRange);
  SendMessageA(WindowHandle(), UDM_SETPOS32, 0, kRange / 2);
}

void TSpinButton::WndProc(TMessage& message) {
  if (message.Msg == CN_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(message.LParam);
    if (header->code == static_cast<UINT>(UDN_DELTAPOS)) {
      auto* change = reinterpret_cast<NMUPDOWN*>(message.LParam);
      if (change->iDelta > 0)
        OnUpClick(this);
      else if (change->iDelta < 0)
        OnDownClick(this);
      message.Result = 1;
      return;
    }
  }
  TWinControl::WndProc(message);
}
