/*
 * Draws the card double-up, the roulette board and two picture animations onto the surfaces of the
 * reel display and the backdrop. The drawing methods fetch their surface and pictures anew, and a
 * null from either leaves that drawing out. The gamble's own methods on the reel display do not
 * flip it, so the caller decides when a finished frame is shown, while the two animations run
 * their own loops and flip at each step. DrawCardScreen has to run before DrawCardHistory, because
 * it measures the text that the history row keeps clear of. Pictures cut into patterns carry their
 * pattern width as shared state, which CardFrameHeight and WheelPatternCount set for the later
 * drawing calls.
 */
#include "records/window/gamble_screens.h"

#include <algorithm>

#include "dx/dib.h"
#include "dx/directdraw_surface.h"
#include "dx/directdraw_surface_canvas.h"
#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "framework/scope_guards.h"
#include "game/game_hooks.h"
#include "game/game_options.h"
#include "game/game_state.h"
#include "game/game_timers.h"
#include "records/roulette_rules.h"
#include "records/win_history.h"
#include "records/window/surface_text.h"

namespace {

// A null list or one of another class fails the cast and gives nullptr. IndexOf is asked first, so
// Find runs only for a name the list holds.
TPictureCollectionItem* PictureOf(TComponent* list, const std::string& name) {
  auto* images = dynamic_cast<TCustomDXImageList*>(list);
  if (!images || images->Items()->IndexOf(name) < 0) return nullptr;
  return images->Items()->Find(name);
}

void DrawPicture(TPictureCollectionItem* picture, TDirectDrawSurface* surface, int x, int y, int pattern) {
  if (picture && surface) picture->Draw(surface, x, y, pattern);
}

// RECT wants edges, not sizes: x 10 with width 40 gives the right edge 50.
void StretchPicture(TPictureCollectionItem* picture, TDirectDrawSurface* surface, int x, int y, int width, int height,
                    int pattern) {
  if (picture && surface) picture->StretchDraw(surface, RECT{x, y, x + width, y + height}, pattern);
}

void FillRectangle(TDirectDrawSurface* surface, int x, int y, int width, int height, TColor colour) {
  if (surface) surface->FillRect(RECT{x, y, x + width, y + height}, surface->DeviceColor(colour));
}

const TSurfaceFont kTitleFont{"Arial", 28, true, false};
const TSurfaceFont kChooseFont{"Arial", 16, true, false};
const TSurfaceFont kSmallOutlineFont{"Arial", 12, true, false};
// The room between the series text and the card history row.
constexpr int kHistoryGap = 8;
const TSurfaceFont kQuestionFont{"Arial", 130, true, false};
const TSurfaceFont kOfferFont{"Arial", 20, true, false};
const TSurfaceFont kResultFont{"Arial", 40, true, false};
const TSurfaceFont kRecentFont{"Verdana", 10, true, false};
const TSurfaceFont kWinLineFont{"Verdana", 12, false, false};
const TSurfaceFont kHintFont{"Verdana", 10, false, false};
const TSurfaceFont kMarkerFont{"Verdana", 50, false, false};
const TSurfaceFont kZeroFont{"Verdana", 19, true, false};

// The back follows the six choice cards, patterns 0 to 5, in the "DRB" picture.
constexpr int kCardBackPattern = 6;
constexpr int kWheelPatternWidth = 295;

}  // namespace

TGambleScreens::TGambleScreens(TDXDraw* designScreen, TDXDraw* reelDisplay, TComponent* designPictures,
                               TComponent* reelPictures, TControl* featureLabel)
    : designScreen_(designScreen),
      reelDisplay_(reelDisplay),
      designPictures_(designPictures),
      reelPictures_(reelPictures),
      featureLabel_(featureLabel) {}

// CanDraw is asked at each call and the surface is not kept in a member, so a display that cannot
// draw for a while simply misses those drawings.
TDirectDrawSurface* TGambleScreens::ReelSurface() const {
  return reelDisplay_ && reelDisplay_->CanDraw() ? reelDisplay_->Surface() : nullptr;
}

TDirectDrawSurface* TGambleScreens::DesignSurface() const {
  return designScreen_ && designScreen_->CanDraw() ? designScreen_->Surface() : nullptr;
}

TPictureCollectionItem* TGambleScreens::ReelPicture(const std::string& name) const {
  return PictureOf(reelPictures_, name);
}

TPictureCollectionItem* TGambleScreens::DesignPicture(const std::string& name) const {
  return PictureOf(designPictures_, name);
}

void TGambleScreens::DrawCentred(TPictureCollectionItem* picture, const TGambleRect& rect, int pattern) {
  if (!picture) return;
  std::int32_t x = 0;
  std::int32_t y = 0;
  CentreOn(rect, picture->Width(), picture->Height(), x, y);
  DrawPicture(picture, ReelSurface(), x, y, pattern);
}

// ---- The reel display ----------------------------------------------------------------------------

void TGambleScreens::ReelSurfaceSize(std::int32_t& width, std::int32_t& height) {
  width = reelDisplay_ ? reelDisplay_->SurfaceWidth() : 0;
  height = reelDisplay_ ? reelDisplay_->SurfaceHeight() : 0;
}

// Setting the pattern width changes the shared picture for good. The card drawing methods address
// "DRB" by pattern number without setting a width themselves, so they rely on the one set here.
// Without the picture the height is 0, which the caller must expect.
std::int32_t TGambleScreens::CardFrameHeight() {
  TPictureCollectionItem* cards = ReelPicture("DRB");
  if (!cards) return 0;
  cards->SetPatternWidth(kCardFrameWidth);
  return cards->Height();
}

void TGambleScreens::ClearReelSurface() {
  if (TDirectDrawSurface* surface = ReelSurface()) surface->Fill(0);
}

// ---- The card screen -------------------------------------------------------------------------------

void TGambleScreens::DrawCardScreen(const TCardScreenView& view) {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  const TGambleGeometry& g = view.Geometry;
  const int w = g.SurfaceWidth;
  const int h = g.SurfaceHeight;
  DrawSurfaceShadowText(surface, "GAMBLE YOUR WIN", kTitleFont, 170, 4, kTextYellow, kTextRed);
  DrawSurfaceOutlinedText(surface, "CHOOSE COLOUR", kChooseFont, 30, 80, kTextWhite, kTextBlack);
  DrawSurfaceOutlinedText(surface, "CHOOSE SUIT", kChooseFont, w + 10 - 4 * g.FrameWidth, 80, kTextWhite, kTextBlack);
  // The caption's top is 27 pixels above that of the history row, which DrawCardHistory puts at
  // the surface height less a frame height plus 17.
  DrawSurfaceOutlinedText(surface, "WIN HISTORY >>>", kSmallOutlineFont, w / 2 - 50, h - g.FrameHeight - 10,
                          kTextYellow, kTextRed);
  DrawSurfaceOutlinedText(surface, view.SeriesText, kSmallOutlineFont, 10, h - 40, kTextYellow, kTextRed);
  // Its outline reaches a pixel past the text.
  seriesTextRight_ = 10 + SurfaceTextWidth(surface, view.SeriesText, kSmallOutlineFont) + 1;

  // The frame around the screen.
  {
    // The guard ends with this block, ahead of the texts and pictures below. A DirectDraw surface
    // stays locked while its device context is held, so a canvas still open would stand in the way
    // of their blits.
    const TRelease<TCanvas> canvas(surface->Canvas());
    // With a filled brush RoundRect would paint over the texts already drawn; clear, it leaves
    // just the white line.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetColor(kTextWhite);
    canvas->RoundRect(1, 1, w - 1, h - 2, 0, 0);
  }

  // The question mark behind the card back.
  DrawSurfaceOutlinedText(surface, "?", kQuestionFont, w / 2 - 50, h / 2 - 150, kTextBlack, kTextBlack);
  TPictureCollectionItem* cards = ReelPicture("DRB");
  // DrawCard uses this same rectangle, so a card turned up covers the back exactly; change both
  // together. The fixed corner centres the card when a frame is 68 by 98.
  StretchPicture(cards, surface, w / 2 - 68, h / 2 - 98, 2 * g.FrameWidth, 2 * g.FrameHeight, kCardBackPattern);

  DrawSurfaceOutlinedText(surface, view.ColourOffer, kOfferFont, g.FrameWidth + 30, 200, kTextWhite, kTextRed);
  DrawSurfaceOutlinedText(surface, view.SuitOffer, kOfferFont, w - 10 - 4 * g.FrameWidth, 200, kTextWhite, kTextRed);

  // The six choices, each showing its own card: the suits 0..3, black 4, red 5.
  if (view.Buttons) {
    // One number picks both the rectangle and the pattern, so the order of the buttons must stay
    // that of the patterns in "DRB".
    for (int choice = 0; choice < kCardButtonsLaidOut; ++choice) {
      const TGambleRect& button = (*view.Buttons)[static_cast<std::size_t>(choice)];
      DrawPicture(cards, surface, button.X1, button.Y1, choice);
    }
  }
}

// Draws up to 14 half-size cards, the first character leftmost. The row's first card stands at
// left + halfWidth, which is why halfWidth is taken off the limit set by the series text. With
// frame width 70, CentreX 320 and a text ending at 150, left is the larger of 40 and 150 + 8 - 35
// = 123, so the first card starts at 158, 8 pixels after the text.
void TGambleScreens::DrawCardHistory(const TGambleGeometry& g, const std::string& history) {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  const int halfWidth = g.FrameWidth / 2;
  const int halfHeight = g.FrameHeight / 2;
  // Centred under the card, unless the series text ("GAMBLES WON: 12") on its left would run
  // under its first cards: then the row starts just after that text.
  const int left = std::max(g.CentreX - 4 * g.FrameWidth, seriesTextRight_ + kHistoryGap - halfWidth);
  const int top = g.SurfaceHeight - g.FrameHeight + 17;
  // The row is drawn anew over black: the card pictures have transparent corners.
  FillRectangle(surface, left + halfWidth, top, halfWidth * 14, halfHeight, kTextBlack);
  TPictureCollectionItem* cards = ReelPicture("DRB");
  for (int k = 1; k <= 14 && k <= static_cast<int>(history.size()); ++k) {
    const char digit = history[static_cast<std::size_t>(k - 1)];
    // Another character leaves its place black; the cards after it keep their places, since k
    // still advances.
    if (digit < '0' || digit > '3') continue;
    StretchPicture(cards, surface, left + halfWidth * k, top, halfWidth, halfHeight, digit - '0');
  }
}

void TGambleScreens::DrawCard(const TGambleGeometry& g, std::int32_t card) {
  StretchPicture(ReelPicture("DRB"), ReelSurface(), g.SurfaceWidth / 2 - 68, g.SurfaceHeight / 2 - 98,
                 2 * g.FrameWidth, 2 * g.FrameHeight, card);
}

void TGambleScreens::DrawCardResult(const TGambleGeometry& g, bool won) {
  DrawSurfaceOutlinedText(ReelSurface(), won ? "GAMBLE WON!" : "GAMBLE LOST!", kResultFont, g.SurfaceWidth / 2 - 200,
                          g.SurfaceHeight - g.FrameHeight - 90, won ? kTextYellow : kTextWhite, kTextRed);
}

// ---- The roulette board ---------------------------------------------------------------------------

bool TGambleScreens::HasRouletteWheel() {
  auto* images = dynamic_cast<TCustomDXImageList*>(designPictures_);
  return images && images->Items()->IndexOf("RtwheelNew") >= 1;
}

void TGambleScreens::ShowRouletteSurface() {
  if (!reelDisplay_) return;
  // The board is laid out in fixed numbers for an 800 by 600 surface, such as the result rows at y
  // 543 and 570, so the size is set before anything is drawn.
  reelDisplay_->SetSize(800, 600);
  reelDisplay_->SetAlign(alClient);
  // The board fills the window, over the jackpot's bar and message too: the player opened it.
  reelDisplay_->BringToFront();
}

void TGambleScreens::DrawRouletteBoard(const TRouletteBoardView& view) {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  // The background goes first because it covers what was there; a chip, the wheel or the marker
  // drawn before this call would be lost.
  DrawPicture(DesignPicture("RTBackNew"), surface, 0, 0, 0);
  DrawRecentResults(view);
  if (view.HighScorePossible) DrawPicture(ReelPicture("ImageHSP"), surface, 358, 2, 0);
  DrawSurfaceShadowText(surface, view.WinLine, kWinLineFont, 445, 58, kTextWhite, kTextBlack);
  if (!view.HintLine.empty()) DrawSurfaceText(surface, view.HintLine, kHintFont, 415, 95, kTextWhite);
}

void TGambleScreens::DrawRecentResults(const TRouletteBoardView& view) {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface || !view.History) return;
  TPictureCollectionItem* markers = DesignPicture("RTRedblackNEW");
  const int halfWidth = view.Geometry.FrameWidth / 2;
  const int halfHeight = view.Geometry.FrameHeight / 2;
  auto drawEntry = [&](int k, std::int32_t code, int y) {
    // With a frame width of 70, entry 1 stands at x 185 and entry 2 at 220, each 27 wide, which
    // leaves 8 pixels between them.
    const int x = 150 + k * halfWidth;
    StretchPicture(markers, surface, x, y, halfWidth - 8, halfHeight - 8, roulette::ColourPattern(code));
    // A single character is indented by 8 to sit in the middle of its marker, two characters by 2.
    // Zero is tested by its own code, so it gets the wider indent too.
    const int offset = (code < 10 || code == roulette::kZero) ? 8 : 2;
    DrawSurfaceShadowText(surface, roulette::DrawnText(code), kRecentFont, x + offset, y + 2, kTextWhite, kTextBlack);
  };
  for (int k = kRecentResults; k >= 1; --k) {
    // An empty entry (no play yet) shows nothing; bets show only when they were on a number.
    const std::int32_t drawn = view.History->RecentDrawn[k];
    // A result and the bet of the same play share k and so the same x, the bet 27 pixels below.
    // Each is tested by itself, so one can show without the other.
    if (roulette::IsDrawnCode(drawn)) drawEntry(k, drawn, 543);
    const std::int32_t bet = view.History->RecentSpots[k];
    if (roulette::IsNumberBet(bet)) drawEntry(k, bet, 570);
  }
}

void TGambleScreens::DrawChip(const TGambleRect& spot) { DrawCentred(DesignPicture("RChip"), spot, 0); }

std::int32_t TGambleScreens::WheelPatternCount() {
  TPictureCollectionItem* wheel = DesignPicture("RTWheelNew");
  if (!wheel) return 0;
  // The width comes before the count, which depends on it. DrawWheelPattern relies on it as well,
  // so this method belongs before the first wheel frame.
  wheel->SetPatternWidth(kWheelPatternWidth);
  return wheel->PatternCount();
}

// The pattern is not checked here: the caller keeps it from 0 to below WheelPatternCount.
void TGambleScreens::DrawWheelPattern(std::int32_t pattern) {
  DrawPicture(DesignPicture("RTWheelNew"), ReelSurface(), 2, 200, pattern);
}

// The marker lies within the wheel's area, so it must be drawn after the wheel pattern or be
// covered by it.
void TGambleScreens::DrawDrawnNumber(std::int32_t drawn) {
  TDirectDrawSurface* surface = ReelSurface();
  DrawPicture(DesignPicture("RTNewRedblack"), surface, 38, 221, roulette::ColourPattern(drawn));
  DrawSurfaceShadowText(surface, roulette::MarkerText(drawn), kMarkerFont, 105, 295, kTextWhite, kTextBlack);
}

// Draws one frame of the flashing: two nested rectangles whose blue and white swap with each
// frame, odd frames having white outside. The caller advances the frame number and flips.
void TGambleScreens::DrawResultFlash(std::int32_t frame, std::int32_t drawn, const TGambleRect& r,
                                     const TGambleRect& betSpot) {
  TDirectDrawSurface* surface = ReelSurface();
  if (!surface) return;
  const TColor outer = frame % 2 ? kTextWhite : kTextBlue;
  const TColor inner = frame % 2 ? kTextBlue : kTextWhite;
  // For a spot from x 100 to 140 the outer fill covers 99 to 138 and the inner 101 to 137, leaving
  // a rim of two pixels on the left and one on the right.
  FillRectangle(surface, r.X1 - 1, r.Y1 - 1, r.X2 - r.X1, r.Y2 - r.Y1, outer);
  FillRectangle(surface, r.X1 + 1, r.Y1 + 1, r.X2 - r.X1 - 3, r.Y2 - r.Y1 - 3, inner);
  // The fills have wiped the spot, so its content is put back: text for the two zeros, the centred
  // selector picture for the other numbers.
  if (drawn == roulette::kZero || drawn == roulette::kDoubleZero) {
    DrawSurfaceShadowText(surface, roulette::DrawnText(drawn), kZeroFont, r.X1 + 4, r.Y1 + 12, kTextWhite, kTextBlack);
  } else {
    DrawCentred(DesignPicture("RTSelector"), r, 0);
  }
  // The bet may lie on the drawn spot, where the fills would hide its chip, so the chip is drawn
  // again after them in each frame.
  DrawChip(betSpot);
  DrawDrawnNumber(drawn);
}

// Ends the full-window alignment and blanks the surface. The 800 by 600 size and the earlier
// bounds are not put back here, so the caller has to set them.
void TGambleScreens::LeaveRouletteSurface() {
  if (!reelDisplay_) return;
  reelDisplay_->SetAlign(alNone);
  ClearReelSurface();
}

// ---- The text routines ---------------------------------------------------------------------------

void TGambleScreens::DrawShadowText(const std::string& text, const std::string& fontName, int size, int x, int y,
                                    TColor colour, TColor shadow, bool bold, bool italic) {
  DrawSurfaceShadowText(ReelSurface(), text, TSurfaceFont{fontName, size, bold, italic}, x, y, colour, shadow);
}

void TGambleScreens::DrawOutlinedText(const std::string& text, const std::string& fontName, int size, int x, int y,
                                      TColor colour, TColor outline, bool bold, bool italic,
                                      TDirectDrawSurface* surface) {
  DrawSurfaceOutlinedText(surface, text, TSurfaceFont{fontName, size, bold, italic}, x, y, colour, outline);
}

void TGambleScreens::DrawBackdropText(const std::string& text, const std::string& fontName, int size, int x, int y,
                                      TColor colour, TColor, bool bold, bool italic) {
  DrawSurfaceText(DesignSurface(), text, TSurfaceFont{fontName, size, bold, italic}, x, y, colour);
}

void TGambleScreens::DrawPlainText(const std::string& text, const std::string& fontName, int size, int x, int y,
                                   TColor colour, TColor, bool bold, bool italic) {
  DrawSurfaceText(ReelSurface(), text, TSurfaceFont{fontName, size, bold, italic}, x, y, colour);
}

// ---- Picture animations on the backdrop -------------------------------------------------------------

RECT TGambleScreens::ReelDisplayOnBackdrop() const {
  // Both components are used without a null check: CopyReelsOntoBackdrop calls this only when both
  // have a surface. A width or height of 0 gives the factor 1 instead of a division by zero. On a
  // backdrop 1600 wide the factor is 0.5, so a reel display 300 pixels from its left edge lands at
  // 150.
  const double fx = designScreen_->Width() > 0 ? 800.0 / designScreen_->Width() : 1.0;
  const double fy = designScreen_->Height() > 0 ? 600.0 / designScreen_->Height() : 1.0;
  const int left = reelDisplay_->Left() - designScreen_->Left();
  const int top = reelDisplay_->Top() - designScreen_->Top();
  // Adding 0.5 before the cast rounds to the nearest pixel. Each edge is scaled as a whole, rather
  // than adding a rounded width to a rounded left.
  return RECT{static_cast<LONG>(left * fx + 0.5), static_cast<LONG>(top * fy + 0.5),
              static_cast<LONG>((left + reelDisplay_->Width()) * fx + 0.5),
              static_cast<LONG>((top + reelDisplay_->Height()) * fy + 0.5)};
}

void TGambleScreens::CopyReelsOntoBackdrop() {
  TDirectDrawSurface* backdrop = DesignSurface();
  TDirectDrawSurface* reels = ReelSurface();
  if (backdrop && reels) backdrop->StretchDrawWhole(ReelDisplayOnBackdrop(), reels, false);
}

void TGambleScreens::FlipDesignScreen() {
  if (designScreen_ && designScreen_->CanDraw()) designScreen_->Flip();
}

void TGambleScreens::SlideInImageOverScreen(const std::string& name, std::int32_t, bool stopEarly, bool clear,
                                            bool darken, bool copyReel) {
  ::Hooks().ProcessMessages();
  // Both timers stop even when nothing can be drawn afterwards, and they are not started again
  // here; that is left to the caller.
  FlashTimer.SetEnabled(false);
  PayTimer.SetEnabled(false);
  TDirectDrawSurface* backdrop = DesignSurface();
  if (!backdrop) return;
  if (copyReel) CopyReelsOntoBackdrop();
  // Dimming follows the copy of the reels, so that they darken with the rest.
  if (darken && !Game.Ultrafast) backdrop->FillRectAlpha(backdrop->ClientRect(), kTextBlack, 190);
  FlipDesignScreen();
  if (featureLabel_) featureLabel_->SendToBack();
  // With copyReel the reels already stand on the flipped backdrop, so moving the component behind
  // it leaves no hole in the scene.
  if (reelDisplay_) reelDisplay_->SendToBack();

  // The screen as it stands now becomes the picture "Temp", drawn under every frame.
  TPictureCollectionItem* snapshot = DesignPicture("Temp");
  if (snapshot) {
    TDIB dib;
    dib.Assign(backdrop);
    snapshot->Picture()->Assign(&dib);
    // Pattern sizes of 0 make the snapshot one whole pattern, drawn as pattern 0 below. Restore
    // comes last so that it works from the new picture and sizes.
    snapshot->SetPatternWidth(0);
    snapshot->SetPatternHeight(0);
    snapshot->Restore();
  }
  TPictureCollectionItem* picture = DesignPicture(name);
  // By now the timers are stopped, the controls are behind the backdrop and "Temp" is replaced, so
  // a missing picture skips just the sliding.
  if (!picture) return;
  const int width = picture->Width();
  const int height = picture->Height();
  const int screenHeight = backdrop->Height();
  for (int y = -height; y <= screenHeight / 2 - height / 2 && !ProgramClosing; ++y) {
    // Only multiples of 4 are drawn, also above the top edge, as the remainder of a negative
    // multiple is 0 too. A picture 202 high on a screen of 600 may go down to y 199 and stops at
    // 196, up to 3 pixels short of the centre.
    if (y % 4 != 0) continue;
    if (clear) backdrop->Fill(0);
    DrawPicture(snapshot, backdrop, 0, 0, 0);
    DrawPicture(picture, backdrop, (backdrop->Width() - width) / 2, y, 0);
    FlipDesignScreen();
    // Tested after the flip, so the last frame is seen. A picture taller than 8 pixels stops at y
    // -8, the first multiple of 4 above -10.
    if (stopEarly && y + 10 > 0) break;
  }
}

void TGambleScreens::DrawImageSequence(const std::string& name, std::int32_t step, std::int32_t, TDXDraw* target) {
  // A step of 0 would divide by zero in the remainder below.
  if (!target || !target->CanDraw() || step <= 0) return;
  TDirectDrawSurface* surface = target->Surface();
  CopyReelsOntoBackdrop();
  target->Flip();
  TPictureCollectionItem* picture = DesignPicture(name);
  if (!picture) return;
  const int halfWidth = surface->Width() / 2;
  const int height = surface->Height();
  // With a surface 800 wide and a step of 20, c is 382 and i runs to 380. The left part moves from
  // x -382 to -2 and the right part from 764 to 384; each is 400 wide, so they overlap a little at
  // the middle. A step over halfWidth + 2 makes c negative and draws no frame.
  const int c = halfWidth - step + 2;
  for (int i = 0; i <= c && !ProgramClosing; ++i) {
    if (i % step != 0) continue;
    StretchPicture(picture, surface, i - c, 0, halfWidth, height, 0);
    StretchPicture(picture, surface, 2 * c - i, 0, halfWidth, height, 1);
    target->Flip();
  }
}

void TGambleScreens::ShowGambleSettings(std::int32_t cardChoice, std::int32_t rouletteChoice, bool rouletteOn) {
  // Without an options object the choices are dropped, not kept for later.
  if (GameOptions) GameOptions->ShowGambleSettings({cardChoice, rouletteChoice, rouletteOn});
}

void TGambleScreens::RefreshRouletteStatistics(const TGambleHistory& history) {
  StatisticsDisplay().ShowRouletteStatistics(history);
}
