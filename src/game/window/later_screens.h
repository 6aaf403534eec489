// What the main window's keys, buttons, clicks and menus open that comes with later work: the
// statistics window. The unfilled set does nothing at all.
#pragma once

#include <cstdint>
#include <string>

class TLaterScreens {
 public:
  virtual ~TLaterScreens() = default;
  virtual void ShowStatistics(const std::string& /*page*/) {}
  virtual void SkipFeature() {}
  virtual void RefreshConsoleStatistics() {}
};

// Not filled in yet: every call does nothing.
class UnfilledLaterScreens final : public TLaterScreens {};
