// What the main window's keys, buttons and clicks open that comes with later work: the statistics
// window, the help screen, the local top ten, the score upload, fast cash and the jackpot pick
// game. The unfilled set does nothing at all.
#pragma once

#include <cstdint>
#include <string>

class TLaterScreens {
 public:
  virtual ~TLaterScreens() = default;
  virtual void ShowStatistics(const std::string& /*page*/) {}
  virtual void ShowHelp() {}
  virtual void ShowTopTen() {}
  virtual bool TopTenShown() { return false; }
  virtual void CloseTopTen() {}
  virtual void SendBestScore() {}
  virtual void FastCash() {}
  virtual void SkipFeature() {}
  virtual void RefreshConsoleStatistics() {}
};

// Not filled in yet: every call does nothing.
class UnfilledLaterScreens final : public TLaterScreens {};
