// What the main window's keys, buttons, clicks and menus open that comes with later work: the
// statistics window, the two gambles and their automatic choices, the local top ten, the score
// upload and the online ranking, the about box and the jackpot pick game. The unfilled set does
// nothing at all.
#pragma once

#include <cstdint>
#include <string>

class TLaterScreens {
 public:
  virtual ~TLaterScreens() = default;
  virtual void ShowStatistics(const std::string& /*page*/) {}
  virtual void StartCardGamble() {}
  virtual void StartRouletteGamble() {}
  virtual void ShowTopTen() {}
  virtual bool TopTenShown() { return false; }
  virtual void CloseTopTen() {}
  virtual void SendBestScore() {}
  virtual void SkipFeature() {}
  // The online ranking page.
  virtual void ShowOnlineHighScores() {}
  // The gamble's automatic choices: the card guessed (-1 none), the roulette spot and whether
  // automatic roulette is on.
  virtual void SetAutoDoubleupChoice(std::int32_t /*choice*/) {}
  virtual void SetAutoRoulette(std::int32_t /*index*/, bool /*on*/) {}
  virtual void ShowAbout() {}
  // The owner's test of the jackpot pick game.
  virtual void GenerateJackpotGame() {}
  // Whether the gamble screen takes clicks on the reel display, and such a click.
  virtual bool GambleAcceptsInput() { return false; }
  virtual void GambleMouseDown(std::int32_t /*x*/, std::int32_t /*y*/) {}
  virtual void RefreshConsoleStatistics() {}
};

// Not filled in yet: every call does nothing.
class UnfilledLaterScreens final : public TLaterScreens {};
