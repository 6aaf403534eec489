/*
 * Carries option values from the setters to the widgets that show them. A Show call goes through
 * ForEachNamed, which asks each open form for a component of the given name; the callback then
 * picks the write by the component's real type, so a name found nowhere, or on a component of
 * another kind, changes nothing. Click and change handlers that a write could set off are taken
 * off for its duration and put back afterwards. The other calls go to the main form or to a free
 * function.
 */
#include "game/window/option_controls.h"

#include "records/window/jackpot_screen.h"

#include "controls/check_box.h"
#include "framework/comctrls.h"
#include "framework/extctrls.h"
#include "framework/forms.h"
#include "framework/menus.h"
#include "framework/stdctrls.h"
#include "framework/timers.h"
#include "game/window/display_modes.h"
#include "game/window/main_form.h"
#include "game/window/screen_pictures.h"

namespace {

// Runs `write` with the event detached, so that a write in code does not reach the handler.
template <class Event, class Write>
void WithoutEvent(Event& event, Write write) {
  Event saved = event;
  event = nullptr;
  try {
    write();
  } catch (...) {
    // A write that raises must not leave the control without its handler, so the event is put back
    // before the exception travels on.
    event = saved;
    throw;
  }
  event = saved;
}

}  // namespace

bool SetCheckedQuietly(TComponent* component, bool checked) {
  if (auto* box = dynamic_cast<TLUXCustomCheckBox*>(component)) {
    box->SetChecked(checked);  // fires OnChange only
    return true;
  }
  if (auto* radio = dynamic_cast<TRadioButton*>(component)) {
    // Checking one radio button unchecks its neighbours, whose handlers must stay quiet too.
    TWinControl* parent = radio->Parent();
    // Each button is kept with its own handler, since neighbours need not share one.
    std::vector<std::pair<TRadioButton*, TNotifyEvent>> saved;
    if (parent) {
      for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* other = dynamic_cast<TRadioButton*>(parent->Controls(i))) {
          saved.emplace_back(other, other->OnClick);
          other->OnClick = nullptr;
        }
    }
    // When the button is among its parent's controls its handler is already null here, so
    // WithoutEvent saves and restores null, and the loop below puts the real one back. Without a
    // parent, WithoutEvent alone holds the handler back.
    WithoutEvent(radio->OnClick, [&] { radio->SetChecked(checked); });
    for (auto& [other, event] : saved) other->OnClick = event;
    return true;
  }
  if (auto* item = dynamic_cast<TMenuItem*>(component)) {
    item->SetChecked(checked);  // a menu item's check mark runs nothing
    return true;
  }
  return false;
}

template <class F>
void TWindowOptionControls::ForEachNamed(const std::string& name, F apply) {
  for (int i = 0; i < Screen->FormCount(); ++i) {
    // A form without the name is passed over; a form that has it gets the write on the one
    // component found.
    if (TComponent* component = Screen->Forms(i)->FindComponent(name)) apply(component);
  }
}

void TWindowOptionControls::ShowChecked(const std::string& name, bool checked) {
  ForEachNamed(name, [&](TComponent* component) { SetCheckedQuietly(component, checked); });
}

void TWindowOptionControls::ShowPosition(const std::string& name, std::int32_t position) {
  ForEachNamed(name, [&](TComponent* component) {
    // For a track bar the position is a value on its scale, for a combo box the zero-based number
    // of the entry.
    if (auto* bar = dynamic_cast<TTrackBar*>(component)) {
      WithoutEvent(bar->OnChange, [&] { bar->SetPosition(position); });
    } else if (auto* list = dynamic_cast<TComboBox*>(component)) {
      list->SetItemIndex(position);
    }
  });
}

void TWindowOptionControls::ShowText(const std::string& name, const std::string& text) {
  ForEachNamed(name, [&](TComponent* component) {
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetText(text);
  });
}

void TWindowOptionControls::ShowVisible(const std::string& name, bool visible) {
  ForEachNamed(name, [&](TComponent* component) {
    // A menu item is a component but not a TControl, so it needs a test of its own.
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetVisible(visible);
    if (auto* item = dynamic_cast<TMenuItem*>(component)) item->SetVisible(visible);
  });
}

void TWindowOptionControls::ShowEnabled(const std::string& name, bool enabled) {
  ForEachNamed(name, [&](TComponent* component) {
    if (auto* control = dynamic_cast<TControl*>(component)) control->SetEnabled(enabled);
    if (auto* item = dynamic_cast<TMenuItem*>(component)) item->SetEnabled(enabled);
  });
}

void TWindowOptionControls::SlideOptionsPanel(bool in) { form_.SlideOptionsPanel(in); }

void TWindowOptionControls::AttachMenuBar(bool attached) {
  // A null menu takes the bar off the window; MainMenu1 itself stays and can be attached again.
  form_.SetMenu(attached ? form_.MainMenu1 : nullptr);
}

std::int32_t TWindowOptionControls::ScreenWidth() { return GameScreenWidth(); }

void TWindowOptionControls::Inform(const std::string& text) { PlayerMessageBox(text, MB_OK | MB_ICONINFORMATION); }

bool TWindowOptionControls::ReelPictureAvailable(const std::string& name) {
  return screen_pictures::IndexOf(form_.DXReel1, name) > 0;
}

void TWindowOptionControls::RedrawPayTableAmounts() { form_.NewDrawPaytableAmounts(); }

void TWindowOptionControls::ShowJackpotPanel(bool visible) {
  // The jackpot screens decide about the panel when they exist; otherwise it is shown or hidden by
  // name like other controls.
  if (TJackpotScreens* screens = form_.JackpotScreens())
    screens->ShowJackpotPanel(visible);
  else
    ShowVisible("PanelKV", visible);
}

void TWindowOptionControls::StartJackpotTimer() {
  if (form_.TimerKV) form_.TimerKV->SetEnabled(true);
}
