// What the main window's keys, buttons, clicks and menus open that comes with later work: the
// statistics window, the local top ten, the score upload and the online ranking, and the about
// box. The unfilled set does nothing at all.
#pragma once

#include <cstdint>
#include <string>

class TLaterScreens {
 public:
  virtual ~TLaterScreens() = default;
  virtual void ShowStatistics(const std::string& /*page*/) {}
  virtual void ShowTopTen() {}
  virtual bool TopTenShown() { return false; }
  virtual void CloseTopTen() {}
  virtual void SendBestScore() {}
  virtual void SkipFeature() {}
  // The online ranking page.
  virtual void ShowOnlineHighScores() {}
  virtual void ShowAbout() {}
  virtual void RefreshConsoleStatistics() {}
};

// Not filled in yet: every call does nothing.
class UnfilledLaterScreens final : public TLaterScreens {};
