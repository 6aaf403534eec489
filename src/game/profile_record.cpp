/*
 * Moves the game state into a byte record and back by sending one list of offsets and `Game`
 * fields through either a writer or a reader, so both directions agree on the layout. Values with
 * rules of their own, such as the pending win and its gambled mark, are handled after that list. A
 * loaded record goes through ProfileValueProblem before TransferDyneToGame, which overwrites
 * `Game` without refusing anything.
 */
#include "game/profile_record.h"

#include <cmath>
#include <cstdint>

#include "game/game_state.h"
#include "game/value_ranges.h"

namespace {

// The credits, bank, bet, staked and net offsets are named because ProfileValueProblem reads the
// same bytes straight from the record, before anything reaches `Game`.
constexpr std::size_t kVersionAt = 2003;
constexpr std::size_t kMarkerAt = 2060;
constexpr std::size_t kCreditsAt = 2128;
constexpr std::size_t kBankAt = 2079;
constexpr std::size_t kBetPerLineAt = 2136;
constexpr std::size_t kTotalStakedAt = 7198;
constexpr std::size_t kLifetimeNetAt = 7206;

// The fields of the record that map to the game state, except the marker, the version text
// (written only), the autoplay shut-off level (with its own rule) and the pending win, which
// are handled apart.
template <class Fields>
void VisitMappedFields(Fields& fields) {
  // Fields are packed without alignment: the int at 7193 ends at 7197, where a single byte sits,
  // and the next double starts at 7198. Moving or widening one field would overlap its neighbour
  // and misread existing profiles.
  fields.Text(2064, Game.CardHistory);
  fields.Float(kBankAt, Game.Bank);
  fields.Int(2087, Game.CarriedG);
  fields.Int(2091, Game.CarriedH);
  fields.Int(2095, Game.CarriedF);
  fields.Int(2099, Game.FeaturesTriggered);
  fields.Int(2103, Game.GamesPlayed);
  fields.Text(2107, Game.PlayerName);
  fields.Float(kCreditsAt, Game.Credits);
  fields.Int(kBetPerLineAt, Game.BetPerLine);
  fields.Int(2140, Game.ReelSpeed);
  fields.Int(2144, Game.WinCounter);
  fields.Int(2148, Game.Music);
  fields.Int(2152, Game.FeatureMusic);
  fields.Int(2156, Game.Greetings);
  fields.Int(7145, Game.Sounds);
  fields.Int(7149, Game.SpinBeep);
  fields.Int(7153, Game.ScatterSound);
  fields.Int(7169, Game.RunInWindow);
  fields.Int(7173, Game.Ultrafast);
  fields.Int(7177, Game.CarriedC);
  fields.Int(7181, Game.CarriedD);
  fields.Int(7185, Game.BestWinBet);
  fields.Int(7189, Game.BestFeatureWinBet);
  fields.Int(7193, Game.GamesAtLastFeature);
  fields.Byte(kProfileCarriedFlagAt, Game.CarriedFlag);
  fields.Float(kTotalStakedAt, Game.TotalStaked);
  fields.Float(kLifetimeNetAt, Game.LifetimeNet);
  fields.Float(7214, Game.CarriedE);
  fields.Float(7222, Game.BestWin);
  fields.Float(7230, Game.BestFeatureWin);
  fields.Text(7238, Game.BestWinHash);
  fields.Text(7289, Game.BestFeatureWinHash);
  fields.Int(7340, Game.BestWinToken);
  fields.Int(7344, Game.BestFeatureWinToken);
  fields.Text(7348, Game.BestWinTokenText);
  fields.Text(7399, Game.BestFeatureWinTokenText);
  fields.Text(7450, Game.CarriedText1);
  fields.Text(7501, Game.CarriedText2);
  fields.Text(7560, Game.ProgramPath);
  fields.Int(8062, Game.CarriedA);
  fields.Int(8066, Game.AutoCutoff);
  fields.Int(8070, Game.CarriedB);
  fields.Int(kProfileFeatureTimerAt, Game.FeatureTimer);
  fields.Int(8082, Game.JackpotSounds);
  fields.Int(8086, Game.UploadTag);
  fields.Byte(8138, Game.PlayJackpots);
}

// Takes values, so saving leaves `Game` unchanged; its method names must match FieldReader's for
// the shared list to compile with both.
struct FieldWriter {
  RecordBuffer& record;
  void Int(std::size_t at, std::int32_t value) { record.PutI32(at, value); }
  void Byte(std::size_t at, std::uint8_t value) { record.PutU8(at, value); }
  void Float(std::size_t at, double value) { record.PutF64(at, value); }
  // `Capacity` is deduced from the `Game` field's type, so resizing that FixedString also changes
  // what is stored in the record.
  template <std::size_t Capacity>
  void Text(std::size_t at, const FixedString<Capacity>& text) {
    record.PutShortString(at, Capacity, text.str());
  }
};

// Takes references, so the same list assigns into `Game` here.
struct FieldReader {
  const RecordBuffer& record;
  void Int(std::size_t at, std::int32_t& value) { value = record.GetI32(at); }
  void Byte(std::size_t at, std::uint8_t& value) { value = record.GetU8(at); }
  void Float(std::size_t at, double& value) { value = record.GetF64(at); }
  template <std::size_t Capacity>
  void Text(std::size_t at, FixedString<Capacity>& text) {
    text = record.GetShortString(at, Capacity);
  }
};

// The finite test matters for positive infinity, which would pass `amount > 0`; NaN fails both
// tests.
bool IsPendingWin(double amount) { return std::isfinite(amount) && amount > 0; }

constexpr std::uint8_t kGambled = 1;

}  // namespace

void TransferGameToDyne(TTeleDyne& record) {
  // Bytes outside the fields written here keep what the caller put there: the first filler covers
  // 4 to 1808 and ends just before the gambled mark at 1809.
  FieldWriter writer{record.Record};
  VisitMappedFields(writer);
  record.Record.PutShortString(kVersionAt, 20, Game.Version.str());
  record.Record.PutI32(kMarkerAt, kProfileMarker);
  record.Record.PutF64(kProfileAutoplayShutoffAt, ValidAutoplayShutoff(Game.AutoplayShutoff));
  // One test decides both fields, so a mark is never stored without its win: a gambled win of 250
  // stores 250 and 1, while a win of 0 stores 0 and 0 even if GambledThisWin is still set.
  const bool pending = IsPendingWin(Game.SpinWin);
  record.Record.PutF64(kPendingWinAt, pending ? Game.SpinWin : 0);
  record.Record.PutU8(kGambledMarkAt, pending && Game.GambledThisWin ? kGambled : 0);
}

void TransferDyneToGame(const TTeleDyne& record) {
  FieldReader reader{record.Record};
  VisitMappedFields(reader);
  Game.ProfileMarker = record.Record.GetI32(kMarkerAt);
  Game.AutoplayShutoff = ValidAutoplayShutoff(record.Record.GetF64(kProfileAutoplayShutoffAt));
  const double pending = record.Record.GetF64(kPendingWinAt);
  Game.SpinWin = IsPendingWin(pending) ? pending : 0;
  Game.ShownWin = Game.SpinWin;
  // Depends on SpinWin having been set above. The conditional applies to the whole `&&`
  // expression, so a mark of 7 beside a win of 250 gives 0.
  Game.GambledThisWin = Game.SpinWin > 0 && record.Record.GetU8(kGambledMarkAt) == kGambled ? 1 : 0;
  // Runs last because the field list copies the stored numbers unchecked.
  BringGameValuesIntoRange();
}

std::string ProfileValueProblem(const TTeleDyne& record) {
  const RecordBuffer& r = record.Record;
  const struct {
    std::size_t at;
    const char* name;
  } amounts[] = {{kCreditsAt, "credits"},
                 {kBankAt, "bank balance"},
                 {kTotalStakedAt, "total staked"},
                 {kLifetimeNetAt, "lifetime result"}};
  // The first bad amount in table order is the one reported; negative amounts pass.
  for (const auto& amount : amounts) {
    if (!std::isfinite(r.GetF64(amount.at))) return std::string("its ") + amount.name + " is not a number";
  }
  const double pending = r.GetF64(kPendingWinAt);
  // Must come before the comparisons, since NaN is neither below 0 nor above the limit and would
  // slip through both.
  if (!std::isfinite(pending)) return "its pending win is not a number";
  if (pending < 0) return "its pending win is negative";
  if (pending > kLargestPendingWin) return "its pending win is larger than any win the game can pay";
  const std::int32_t bet = r.GetI32(kBetPerLineAt);
  // 0 passes because LoadPlayerProfile turns it into 1 after loading.
  if (bet != 0 && (bet < kMinBetPerLine || bet > kMaxBetPerLine))
    return "its bet per line of " + std::to_string(bet) + " is outside 1 to 800";
  return std::string();
}
