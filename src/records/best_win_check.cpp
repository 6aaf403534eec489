/*
 * Judges the rounded spin win against the record that Game.FeatureActive selects, working on the
 * shared Game state. A raised record is stored and sealed before the caption is updated. Only a
 * win above both records goes on to the menu, settings and voice steps.
 */
#include "records/best_win_check.h"

#include "framework/rounding.h"
#include "game/common_data.h"
#include "game/game_state.h"
#include "game/main_caption.h"
#include "game/music_player.h"
#include "game/player_profile.h"
#include "game/spin_sequence.h"
#include "records/high_score_window.h"
#include "records/high_scores.h"
#include "records/score_digests.h"

namespace {

// Seals a raised record and tags it with the current token.
template <class Text>
void SealRecord(double win, std::int32_t& bet, Text& checksum, std::int32_t& token, Text& tokenText) {
  bet = Game.BetPerLine;
  checksum = BestWinChecksum(win);
  // Without a score table the record gets token 0 and an empty text.
  token = HighScores ? HighScores->TokenNumber() : 0;
  tokenText = HighScores ? HighScores->TokenText() : std::string();
}

// The shut-off level follows the best feature win; autoplay stops.
void MoveAutoplayShutoff() {
  Game.AutoplayShutoff = Game.BestFeatureWin;
  HighScoreWindow().RefreshConsoleStatistics();
  SPP();
  if (Game.Autoplay) AutoPlay();
}

}  // namespace

void CHS() {
  // Written back, so later readers of Game.SpinWin see the same whole amount.
  Game.SpinWin = static_cast<double>(Round(Game.SpinWin));
  const double win = Game.SpinWin;
  if (HighScores) HighScores->OfferScore(win);

  bool newRecord = false;
  if (!Game.FeatureActive) {
    if (win > Game.BestWin) {
      // With BestWin 1000 and BestFeatureWin 5000, a win of 3000 raises BestWin but is not
      // announced.
      newRecord = win > Game.BestFeatureWin;
      Game.BestWin = win;
      SealRecord(win, Game.BestWinBet, Game.BestWinHash, Game.BestWinToken, Game.BestWinTokenText);
      if (Game.BestWin > Game.BestFeatureWin) {
        UpdateMainCap();
        // Stricter than the feature branch, which needs only a level above 0.
        if (Game.AutoCutoff && Game.AutoplayShutoff > 50000 && win > 500000) MoveAutoplayShutoff();
      }
    }
  } else if (win > Game.BestFeatureWin) {
    newRecord = win > Game.BestWin;
    Game.BestFeatureWin = win;
    SealRecord(win, Game.BestFeatureWinBet, Game.BestFeatureWinHash, Game.BestFeatureWinToken,
               Game.BestFeatureWinTokenText);
    UpdateMainCap();
    if (Game.AutoCutoff && Game.AutoplayShutoff > 0) MoveAutoplayShutoff();
  }

  if (!newRecord) return;
  HighScoreWindow().ShowBestScoreMenu(true);
  if (CommonData) {
    CommonData->NewBestWinToUpload = 1;
    CommonData->Save();
  }
  if (Game.Greetings && Game.FreeGamesLeft == 0 && win > 500000 && AudioPlayer) AudioPlayer->PlayFile(kNewHighScoreVoice);
}
