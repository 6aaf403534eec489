// The windows' side of the option setters: every control the setters name is looked up by name
// on each of the program's forms (the main window and, once it exists, the statistics window),
// so that one call shows an option wherever a control of that name stands.
//
// A setter's write never runs the control's click handler: the handlers call the setters, and a
// write that ran them again would store the option a second time (and invert the three inverting
// options back). The option boxes keep that apart themselves (a written Checked fires OnChange,
// never OnClick); the slider's, radio buttons' and menu items' handlers are held back while the
// setter writes.
#pragma once

#include <string>

#include "game/game_options.h"

class TComponent;
class TFormMainGame;

class TWindowOptionControls : public TOptionControls {
 public:
  explicit TWindowOptionControls(TFormMainGame& form) : form_(form) {}

  void ShowChecked(const std::string& name, bool checked) override;
  void ShowPosition(const std::string& name, std::int32_t position) override;
  void ShowText(const std::string& name, const std::string& text) override;
  void ShowVisible(const std::string& name, bool visible) override;
  void ShowEnabled(const std::string& name, bool enabled) override;
  void SlideOptionsPanel(bool in) override;
  void AttachMenuBar(bool attached) override;
  std::int32_t ScreenWidth() override;
  void Inform(const std::string& text) override;
  bool ReelPictureAvailable(const std::string& name) override;
  void RedrawPayTableAmounts() override;
  void ShowJackpotPanel(bool visible) override;
  void StartJackpotTimer() override;

 private:
  template <class F>
  void ForEachNamed(const std::string& name, F apply);
  TFormMainGame& form_;
};

// Writes an option box's, radio button's or menu item's checked state without running its click
// handler; other components are left alone. True when the component took the state.
bool SetCheckedQuietly(TComponent* component, bool checked);
