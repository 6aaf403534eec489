// What the main window's keys, buttons, clicks and menus open that comes with later work: the
// statistics window, the about box, the jackpot pick game and its meters. The unfilled set does
// nothing at all.
#pragma once

#include <cstdint>
#include <string>

class TLaterScreens {
 public:
  virtual ~TLaterScreens() = default;
  virtual void ShowStatistics(const std::string& /*page*/) {}
  virtual void SkipFeature() {}
  virtual void ShowAbout() {}
  // The owner's test of the jackpot pick game.
  virtual void GenerateJackpotGame() {}
  virtual void RefreshConsoleStatistics() {}
  // The jackpot meters `PanelKV` placed just above the reel display, whose top is given
  // (its top := that - its height - 3).
  virtual void PlaceJackpotPanel(std::int32_t /*reelDisplayTop*/) {}
};

// Not filled in yet: every call does nothing.
class UnfilledLaterScreens final : public TLaterScreens {};
