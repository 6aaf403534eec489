/*
 * Refills a reel's strip in place while leaving the cells on show alone. RandomizeReel first
 * replaces leftover picture numbers, takes the limits from the game state, counts the kept cells,
 * redraws the others outside a feature, and finally writes the symbols of the running feature
 * stage. The counts taken from the kept cells are carried into the redraw, so both share one limit
 * per symbol.
 */
#include "game/strip_rebuild.h"

#include "framework/random.h"
#include "game/bonus_feature.h"
#include "game/reel_strips.h"
#include "game/symbols.h"

namespace {

// Base limits per symbol 1..13. Table B differs only in allowing a third wild.
constexpr std::int32_t kLimitsA[13] = {11, 11, 11, 7, 7, 5, 6, 6, 2, 9, 9, 11, 8};
constexpr std::int32_t kLimitsB[13] = {11, 11, 11, 7, 7, 5, 6, 6, 3, 9, 9, 11, 8};

// Stage 3 gives reel 1 wilds at fixed positions only: every fourth from 1 to 53, then these.
constexpr std::int32_t kStage3ExtraWilds[] = {56, 59, 62, 65};
// Stages 1 and 2 put a "Bonusheart" at these positions.
constexpr std::int32_t kBonusheartPositions[] = {10, 30, 50};

bool IsMultipleOf(std::int32_t value, std::int32_t divisor) { return value % divisor == 0; }

// Both passes draw 1..12, so symbol 13 is never filled in here, and neither limits nor neighbours
// are looked at.
void ReplaceWithRandomSymbols(TReelStrip& strip, std::int32_t aboveOrEqual) {
  TRandomRun draws;
  for (std::int32_t& entry : strip.Symbols) {
    if (entry >= aboveOrEqual) entry = draws.Draw(12) + 1;
  }
  for (std::int32_t& entry : strip.Symbols) {
    if (entry <= 0) entry = draws.Draw(12) + 1;
  }
}

bool Acceptable(const TReelStrip& strip, int position, std::int32_t symbol,
                const TSymbolLimits& limits, const TSymbolLimits& counts) {
  // A limit of 0 bars the symbol from the redraw altogether.
  if (counts[symbol] >= limits[symbol]) return false;
  if (symbol == strip[GetNextImage(position + 1)]) return false;
  if (symbol == strip[GetNextImage(position + 2)]) return false;
  // Position 1 has nothing before it that was redrawn in this pass, so it is tested only against
  // the two entries that follow.
  if (position == 1) return true;
  return symbol != strip[GetNextImage(position - 1)] && symbol != strip[GetNextImage(position - 2)];
}

void PlaceFeatureSymbols(std::int32_t reel, TReelStrip& strip) {
  const std::int32_t stage = FeatureStage();
  const std::int32_t nextReel = FeatureNextReelToTurn();
  if (stage == 3 && reel == 1) {
    for (std::int32_t& entry : strip.Symbols) {
      // Old wilds go first, so that the strip ends with just the 18 placed below: 14 at 1, 5, ...
      // 53 and the 4 extra ones.
      if (entry == kWildcard) entry = kTeddy;
    }
    for (int position = 1; position <= 53; position += 4) strip[position] = kWildcard;
    for (std::int32_t position : kStage3ExtraWilds) strip[position] = kWildcard;
  }
  if (stage == 2 && reel == nextReel) {
    // Reel 2 gets position 64, reel 3 position 62. The 64-bit arithmetic keeps an extreme reel
    // number from overflowing before the range test.
    const std::int64_t position = 68 - 2 * static_cast<std::int64_t>(reel);
    if (position >= 1 && position <= kStripLength) strip[static_cast<int>(position)] = kQuintessaSymbol;
  }
  if (stage == 1 || (stage == 2 && reel <= nextReel)) {
    for (std::int32_t position : kBonusheartPositions) strip[position] = kBonusheartSymbol;
  }
}

}  // namespace

TSymbolLimits ReelSymbolLimits() {
  // A game count of 0 is a multiple of 4 too, and so passes this test.
  const bool tableB =
      IsMultipleOf(Game.GamesPlayed, 4) && !Game.FeatureActive && !Game.QuietSpin;
  TSymbolLimits limits;
  for (int symbol = 1; symbol <= 13; ++symbol) {
    limits[symbol] = tableB ? kLimitsB[symbol - 1] : kLimitsA[symbol - 1];
  }
  if (Game.GameId != kThisGameId) return limits;

  std::int32_t& scatter = limits[kScatter];
  std::int32_t& wild = limits[kWildcard];
  // Later lines overwrite earlier ones: at 20 games the scatter limit becomes 2 and then 3.
  // Outside a feature only payout modes above 3 keep that value, and mode 5 raises it to 4; the
  // lower modes set their own.
  if (IsMultipleOf(Game.GamesPlayed, 4)) scatter = 2;
  if (IsMultipleOf(Game.GamesPlayed, 5)) scatter = 3;
  if (IsMultipleOf(Game.GamesPlayed, 3)) wild = 4;
  if (Game.FeatureActive) {
    scatter = 0;
  } else if (Game.PayoutMode < 2) {
    scatter = 1;
    if (RowCount == 4 && Random(3) == 2) scatter = 2;
  } else if (Game.PayoutMode == 2) {
    scatter = Random(2) == 1 ? 2 : 1;
  } else if (Game.PayoutMode == 3) {
    scatter = 2;
  } else if (Game.PayoutMode == 5) {
    scatter = scatter + 1;
  }
  // This must come last, since stage 3 overrides both the game count and the payout mode.
  if (FeatureStage() == 3) {
    scatter = 0;
    wild = 30;
  }
  return limits;
}

// Entries not yet reached still hold their old symbols and take part in the neighbour tests, but
// they are not in `counts`. A position given up keeps its old symbol.
void RedrawStripPositions(TReelStrip& strip, const TSymbolLimits& limits, TSymbolLimits& counts,
                          TStripRebuild& rebuild) {
  TRandomRun draws;
  for (int position = 1; position <= kStripLength; ++position) {
    if (rebuild.Draws >= kStripDrawBudget) continue;
    for (;;) {
      const std::int32_t symbol = draws.Draw(13) + 1;
      ++rebuild.Draws;
      if (Acceptable(strip, position, symbol, limits, counts)) {
        // A kept position also draws until a symbol fits and then discards it, so it uses up
        // generator draws and budget without changing the strip.
        if (!rebuild.Kept[position]) {
          strip[position] = symbol;
          ++counts[symbol];
          rebuild.Redrawn[position] = true;
        }
        break;
      }
      if (rebuild.Draws > kStripDrawBudget) break;
    }
  }
}

TStripRebuild RandomizeReel(std::int32_t reel, TReelStrip& strip) {
  TStripRebuild rebuild;
  ReplaceWithRandomSymbols(strip, 15);
  rebuild.Limits = ReelSymbolLimits();

  TSymbolLimits counts;
  const std::int32_t stop = ReelStates.Contains(reel) ? ReelStates[reel].StopPosition : 0;
  // With 3 rows this keeps four positions, k = 0..3.
  for (int k = 0; k <= RowCount; ++k) {
    const std::int32_t position = GetNextImage(stop + k);
    rebuild.Kept[position] = true;
    // A kept value outside 1..13 is left to the repair below and counts for no symbol.
    if (IsSymbol(strip[position])) ++counts[strip[position]];
  }

  // During a feature the strip is only repaired and given its stage symbols.
  if (!Game.FeatureActive) RedrawStripPositions(strip, rebuild.Limits, counts, rebuild);

  ReplaceWithRandomSymbols(strip, 14);
  // Placing comes after the repair, which would otherwise replace 21 and 23 with ordinary symbols.
  PlaceFeatureSymbols(reel, strip);
  return rebuild;
}

TStripRebuild RandomizeReel(std::int32_t reel) {
  if (!ReelStrips.Contains(reel)) return TStripRebuild();
  return RandomizeReel(reel, ReelStrips[reel]);
}

void RandomizeAllReels() {
  for (int reel = 1; reel <= ReelsInPlay(); ++reel) RandomizeReel(reel, ReelStrips[reel]);
}
