/*
 * Turns paylines, button positions and the pay table into data ready for drawing: colours, points,
 * cells, hit tests and formatted rows. RegisterPaylineButtons must run before PaylineButtonAt is
 * of use, as until then every button sits at 0, 0. Points and cells are worked out afresh on each
 * call and so follow the shape entered last, while the amounts come through SymbolPay and follow
 * the payout scaling.
 */
#include "game/payline_display.h"

#include <cmath>

#include "framework/format.h"
#include "game/game_state.h"
#include "game/pay_table.h"

OneBased<TPaylineButton, 25> PaylineButtons;

namespace {

struct ColourRun {
  std::int32_t Colour;
  std::int32_t Lines[4];
};

constexpr ColourRun kColours[] = {
    {0xFF6666, {1, 18}},     {0x9966CC, {2, 4, 23, 24}}, {0x996699, {3}},          {0x6666CC, {5, 19}},
    {0x999966, {6, 17, 21}}, {0xCC9933, {7}},            {0x999999, {8}},          {0xCC6699, {9}},
    {0x666666, {10}},        {0x6699CC, {11, 13, 16}},   {0xCC9966, {12}},         {0x993366, {14}},
    {0x669999, {15, 20}},    {0xCC9900, {22}},           {0xCCCC66, {25}},
};
constexpr std::int32_t kMirroredLineColour = 0x00FFFF;

// Lines 1..13 on the left at x 20, lines 14..25 on the right at x 747.
constexpr std::int32_t kButtonTops[25] = {310, 149, 470, 257, 363, 175, 202, 443, 390, 416, 230, 335, 284,
                                          230, 443, 175, 202, 416, 335, 149, 284, 363, 257, 390, 470};

constexpr std::int32_t kRowY[kMaxRows] = {70, 212, 354, 496};

}  // namespace

std::int32_t PayLineColour(std::int32_t line) {
  // These are the mirrored copies that EnterPayLine makes, and they share one colour.
  if (line >= 26 && line <= kPayLineCount) return kMirroredLineColour;
  for (const ColourRun& run : kColours) {
    for (std::int32_t member : run.Lines) {
      if (member != 0 && member == line) return run.Colour;
    }
  }
  return 0;
}

std::vector<POINT> PayLinePoints(std::int32_t line) {
  std::vector<POINT> points;
  if (!Game.PayLines.Contains(line) || Game.ReelCount < 1) return points;
  const TPayLine& payLine = Game.PayLines[line];
  for (int reel = 1; reel <= Game.ReelCount && reel <= kMaxReels; ++reel) {
    // Reel 3 gives 2 x 138 + 15 - 1 + 70 = 360. Reel 1 is set apart because the formula would put
    // it at 74.
    const std::int32_t x = reel == 1 ? 70 : (reel - 1) * 138 + 5 * reel - 1 + 70;
    const std::int32_t cell = payLine.Cells[reel];
    // Cells are numbered along the rows: with 5 reels, cell 8 gives 7 / 5 + 1 = row 2. An unset
    // cell counts as row 1, so the polyline keeps one point per reel.
    const std::int32_t row = cell >= 1 ? (cell - 1) / Game.ReelCount + 1 : 1;
    const std::int32_t y = row >= 1 && row <= kMaxRows ? kRowY[row - 1] : kRowY[0];
    points.push_back(POINT{x, y});
  }
  return points;
}

std::int32_t LastShownPayLine() { return RowCount == 4 ? 30 : 20; }

void RegisterPaylineButtons() {
  for (int line = 1; line <= 25; ++line) {
    PaylineButtons[line] = TPaylineButton{line <= 13 ? kLeftPaylineButtonX : kRightPaylineButtonX, kButtonTops[line - 1]};
  }
  // ActivateAllPayLines sets these colours back to 0, so they last only until its next call.
  for (int line = 1; line <= kPayLineCount; ++line) Game.PayLines[line].Colour = PayLineColour(line);
}

std::int32_t PaylineButtonAt(std::int32_t x, std::int32_t y) {
  for (int line = 1; line <= 25; ++line) {
    const TPaylineButton& b = PaylineButtons[line];
    // With the edges excluded, a left button at X -1 answers for x 0..22 and a right one at 776
    // for x 777..799.
    if (x > b.X && x < b.X + kPaylineButtonWidth && y > b.Y && y < b.Y + kPaylineButtonHeight) return line;
  }
  return 0;
}

std::vector<std::int32_t> PayLineCells(std::int32_t line) {
  std::vector<std::int32_t> cells;
  if (!Game.PayLines.Contains(line)) return cells;
  for (int reel = 1; reel <= Game.ReelCount && reel <= kMaxReels; ++reel) {
    const std::int32_t cell = Game.PayLines[line].Cells[reel];
    // Unlike in PayLinePoints, an unset cell is dropped here, so the list can be shorter than the
    // reel count.
    if (cell >= 1 && cell <= kMaxCells) cells.push_back(cell);
  }
  return cells;
}

std::vector<TPayBlockRow> PayBlockRows(std::int32_t x, std::int32_t y, std::int32_t symbol) {
  std::vector<TPayBlockRow> rows;
  for (std::int32_t count = Game.ReelCount; count >= 2; --count) {
    const std::int32_t pay = SymbolPay(symbol, count);
    // The row's height comes from its count, so a count without pay leaves a gap instead of moving
    // the others. With y 106, five of a kind stands at 117 and two of a kind at 165.
    if (pay <= 0) continue;
    const double money = std::fabs(static_cast<double>(pay) * Game.BetPerLine * Game.CreditValue.ToDouble());
    rows.push_back({count, std::to_string(count) + "  " + Format("%-.2m", {money}), x - 3, y + 59 - (count - 2) * 16});
  }
  return rows;
}

const std::vector<TPayBlockPlace>& PayTableBlocks() {
  // The Eight's block stands in the right-hand column under the King's and the Ten's, where the
  // pay-table picture has its box (seven pixels further right it stood out of line).
  static const std::vector<TPayBlockPlace> blocks = {
      {9, 218, 106}, {6, 404, 106}, {4, 591, 106}, {1, 122, 217},  {7, 310, 217}, {2, 498, 217},
      {3, 686, 217}, {11, 122, 328}, {8, 122, 437}, {10, 686, 328}, {12, 686, 437},
  };
  return blocks;
}

const std::vector<TPayBlockPlace>& PayTableAmountBlocks() {
  static const std::vector<TPayBlockPlace> blocks = {
      {9, 299, 109}, {6, 515, 105}, {4, 131, 215},  {13, 131, 302}, {7, 131, 393},
      {11, 131, 477}, {5, 650, 215}, {10, 672, 301}, {2, 672, 390},  {12, 672, 478},
  };
  return blocks;
}
