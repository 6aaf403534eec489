// The gamble's screens on the main window's two drawing surfaces: the card double-up on the reel
// display, the roulette board that takes the reel display over the whole window (its wheel, chip,
// drawn-number marker and result flashing), and the drawing routines other screens share: the
// four text routines (plain text on the backdrop or the reel display, shadow text, outlined
// text), a picture sliding in over a snapshot of the screen, and a two-part picture closing in
// from both sides.
//
// Pictures are found by name, letter case ignored, in the reel display's image list (`DXReel1`:
// "DRB", "ImageHSP") or the backdrop's (`DXMenu`: the roulette pictures, "Temp"). A picture
// missing from its list is not drawn; a drawing component that cannot draw draws nothing.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "framework/graphics.h"
#include "records/gamble_services.h"

class TComponent;
class TControl;
class TDirectDrawSurface;
class TDXDraw;
class TPictureCollectionItem;

class TGambleScreens final : public TGambleScreen {
 public:
  // The backdrop `DXDraw` and the reel display `DXDraw1` with their image lists, and the feature
  // label `LabelFree` (not owned; any may be nullptr).
  TGambleScreens(TDXDraw* designScreen, TDXDraw* reelDisplay, TComponent* designPictures, TComponent* reelPictures,
                 TControl* featureLabel = nullptr);

  // ---- TGambleScreen ---------------------------------------------------------------------------
  void ReelSurfaceSize(std::int32_t& width, std::int32_t& height) override;
  std::int32_t CardFrameHeight() override;
  void ClearReelSurface() override;
  void DrawCardScreen(const TCardScreenView& view) override;
  void DrawCardHistory(const TGambleGeometry& geometry, const std::string& history) override;
  void DrawCard(const TGambleGeometry& geometry, std::int32_t card) override;
  void DrawCardResult(const TGambleGeometry& geometry, bool won) override;
  bool HasRouletteWheel() override;
  void ShowRouletteSurface() override;
  void DrawRouletteBoard(const TRouletteBoardView& view) override;
  void DrawChip(const TGambleRect& spot) override;
  std::int32_t WheelPatternCount() override;
  void DrawWheelPattern(std::int32_t pattern) override;
  void DrawDrawnNumber(std::int32_t drawn) override;
  void DrawResultFlash(std::int32_t frame, std::int32_t drawn, const TGambleRect& drawnSpot,
                       const TGambleRect& betSpot) override;
  void LeaveRouletteSurface() override;
  // The option panel's automatic-gamble controls, through the options object.
  void ShowGambleSettings(std::int32_t cardChoice, std::int32_t rouletteChoice, bool rouletteOn) override;
  // The statistics window's roulette grid and charts (through the statistics display).
  void RefreshRouletteStatistics(const TGambleHistory& history) override;

  // ---- The text routines ---------------------------------------------------------------------
  // Shadow text on the reel display.
  void DrawShadowText(const std::string& text, const std::string& fontName, int size, int x, int y, TColor colour,
                      TColor shadow, bool bold, bool italic);
  // Outlined text on `surface` (nothing without one).
  void DrawOutlinedText(const std::string& text, const std::string& fontName, int size, int x, int y, TColor colour,
                        TColor outline, bool bold, bool italic, TDirectDrawSurface* surface);
  // One-colour text on the backdrop and on the reel display; the spare colour is not used.
  void DrawBackdropText(const std::string& text, const std::string& fontName, int size, int x, int y, TColor colour,
                        TColor spare, bool bold, bool italic);
  void DrawPlainText(const std::string& text, const std::string& fontName, int size, int x, int y, TColor colour,
                     TColor spare, bool bold, bool italic);

  // ---- Picture animations on the backdrop --------------------------------------------------------
  // Slides the picture in from above the backdrop until it stands centred (or, with `stopEarly`,
  // until it has just come into view), over a snapshot of the screen: with `copyReel` the reel
  // display is first copied onto the backdrop, with `darken` (and not in ultrafast mode) the
  // snapshot is dimmed, and with `clear` each frame starts from black. Stops the count-up and the
  // flashing; puts the feature label and the reel display behind the backdrop.
  void SlideInImageOverScreen(const std::string& name, std::int32_t spare, bool stopEarly, bool clear, bool darken,
                              bool copyReel);
  // Copies the reel display onto the backdrop, then moves the picture's two patterns in from the
  // left and right edges by `step` pixels a frame until they meet, flipping `target` each frame.
  void DrawImageSequence(const std::string& name, std::int32_t step, std::int32_t spare, TDXDraw* target);

  TDirectDrawSurface* ReelSurface() const;
  TDirectDrawSurface* DesignSurface() const;

 private:
  TPictureCollectionItem* ReelPicture(const std::string& name) const;
  TPictureCollectionItem* DesignPicture(const std::string& name) const;
  void DrawCentred(TPictureCollectionItem* picture, const TGambleRect& rect, int pattern);
  void DrawRecentResults(const TRouletteBoardView& view);
  // The reel display's place on the backdrop, in design pixels.
  RECT ReelDisplayOnBackdrop() const;
  void CopyReelsOntoBackdrop();
  void FlipDesignScreen();

  TDXDraw* designScreen_;
  TDXDraw* reelDisplay_;
  TComponent* designPictures_;
  TComponent* reelPictures_;
  TControl* featureLabel_;
  // Where the card screen's series text ends (0 before it is drawn): the history row keeps clear of it.
  int seriesTextRight_ = 0;
};
