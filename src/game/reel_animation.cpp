#include "game/reel_animation.h"

#include <windows.h>

#include <cstdlib>

#include "game/game_hooks.h"
#include "game/image_locations.h"
#include "game/reel_strips.h"
#include "game/sound_effects.h"
#include "game/symbols.h"

namespace {

constexpr std::int32_t kCellHeight = 140;
constexpr std::int32_t kCellPitch = 143;  // cell width 138 and the 5-pixel gap
constexpr std::int32_t kAnticipationTravel = 1400;  // ten cells

// The state of one run of the frame loop.
struct TReelLoop {
  TReelFlags spin;
  OneBased<bool, kMaxReels> stopped;
  std::int32_t scatterReels = 0;
  TReelAnimationResult* result = nullptr;
  // The program is closing: the frames still run, so that every reel ends where the drawn
  // spin would have stopped it, but nothing is drawn, played or flipped any more.
  bool quiet = false;
};

// The reels the loop looks at: 1..5, and 6 with six reels.
std::int32_t AnimatedReels() { return Game.ReelCount >= 6 ? 6 : 5; }

std::int32_t StripSymbol(std::int32_t reel, std::int32_t position) {
  return ReelStrips[reel][GetNextImage(position)];
}

// Counts the reel as a scatter reel when one of its visible positions holds a scatter.
void ScatterSound(TReelLoop& loop, std::int32_t reel) {
  const std::int32_t stop = ReelStates[reel].StopPosition;
  for (int row = 1; row <= RowCount; ++row) {
    if (StripSymbol(reel, stop + row) == kScatter) {
      ++loop.scatterReels;
      return;
    }
  }
}

// A reel whose travel has run out, for one row pass of a frame: its first frame plays the stop
// sounds and may stretch the later reels; then it creeps up into its cell and stops there.
void DrawSpinningReel(TReelLoop& loop, std::int32_t reel, std::int32_t rowPass) {
  TReelState& state = ReelStates[reel];
  bool moving = false;
  if (rowPass == 1 && state.StopState == -1) {
    ScatterSound(loop, reel);
    loop.result->StopOrder.push_back(reel);
    loop.result->TravelAtStop[reel] = state.Travel;
    if (reel >= 2 && loop.scatterReels >= 2 && !Game.FeatureActive) {
      if (!loop.quiet) {
        PlaySoundByCheck("scatterin", 0,
                         Game.ScatterSound == 1 && !Game.Ultrafast && reel < Game.ReelCount);
      }
      for (int later = reel + 1; later <= AnimatedReels(); ++later) {
        ReelStates[later].Travel += kAnticipationTravel;
      }
    }
    if (!loop.quiet) {
      PlaySoundByName("Spin", 0);
      Hooks().PlayJackpotCashSound();
    }
  }
  state.StopState = 1;

  const std::int32_t d = kCellHeight - std::abs(state.PixelOffset) % kCellHeight;
  moving = d >= 1 && d <= kCellHeight - 1 && d != ReelStep;
  if (moving && rowPass == 1) state.PixelOffset -= 1;
  if (!Game.Ultrafast && !loop.quiet) {
    Hooks().DrawReelPicture(StripSymbol(reel, state.StopPosition + rowPass - 1), 0,
                            (reel - 1) * kCellPitch,
                            state.PixelOffset + (rowPass - 2) * kCellHeight);
  }
  if (!moving) {
    loop.stopped[reel] = true;
    state.Travel = 0;
  }
}

bool AllStopped(const TReelLoop& loop) {
  for (int reel = 1; reel <= 6; ++reel) {
    if (!loop.stopped[reel]) return false;
  }
  return true;
}

}  // namespace

std::int32_t DrawPassesPerFrame(std::int32_t screenWidth) {
  std::int32_t passes = 1;
  if (Game.ReelSpeed == 1) {
    passes = 6;
    if (RowCount == 4) passes = 2;
    if (screenWidth > 800) {
      passes = 3;
      if (RowCount == 4) passes = 1;
    }
    if (screenWidth == 800 && RowCount == 4 && !Game.PlayJackpots) passes = 3;
  }
  return passes;
}

void SetReelContents() {
  for (int reel = 1; reel <= Game.ReelCount && reel <= kMaxReels; ++reel) {
    for (int row = 1; row <= RowCount && row <= kMaxRows; ++row) {
      const std::int32_t cell = (row - 1) * Game.ReelCount + reel;
      if (!ReelGrid.Contains(cell)) continue;
      ReelGrid[cell] = StripSymbol(reel, ReelStates[reel].StopPosition + row);
      ImageLocations.Cells[cell].LastSymbol = ReelGrid[cell];
    }
  }
}

TReelAnimationResult NDR(const TReelFlags& spin) {
  TReelAnimationResult result;
  TReelLoop loop;
  loop.spin = spin;
  loop.result = &result;
  GameHooks& hooks = Hooks();

  const std::int32_t step = Game.Ultrafast ? kCellHeight : (ReelStep > 0 ? ReelStep : 20);
  // Only reel speed 1 draws more than once a frame; only then does the screen's width matter.
  const std::int32_t passes = Game.ReelSpeed == 1 ? DrawPassesPerFrame(GetSystemMetrics(SM_CXSCREEN)) : 1;
  const std::int32_t reels = AnimatedReels();
  for (int reel = 1; reel <= kMaxReels; ++reel) {
    loop.stopped[reel] = reel > reels || !spin[reel];
    ReelStates[reel].PixelOffset = 0;
    ReelStates[reel].StopState = -1;
  }
  std::int32_t travelled = 0;  // T, common to all reels
  std::int32_t offset = 0;     // o

  while (!AllStopped(loop)) {
    if (ProgramClosing && !loop.quiet) {
      loop.quiet = true;
      result.Interrupted = true;
    }
    // Only every step-th pass of the loop is a frame; the passes between frames change nothing
    // (no message runs in them), so the loop goes from frame to frame.
    if (!loop.quiet) hooks.BeginReelScene();

    if (offset + step > kCellHeight) {
      offset -= kCellHeight;
      for (int reel = 1; reel <= reels; ++reel) {
        TReelState& state = ReelStates[reel];
        if (!spin[reel] || travelled > state.Travel) continue;
        state.StopPosition = state.StopPosition == 0 ? kStripLength - 1 : state.StopPosition - 1;
      }
    }
    SetReelContents();

    for (int drawPass = 0; drawPass < passes; ++drawPass) {
      for (int rowPass = 1; rowPass <= RowCount + 1; ++rowPass) {
        for (int reel = 1; reel <= reels; ++reel) {
          if (!spin[reel]) continue;
          const TReelState& state = ReelStates[reel];
          if (travelled <= state.Travel) {
            if (loop.quiet) continue;
            hooks.DrawReelPicture(StripSymbol(reel, state.StopPosition + rowPass - 1), 0,
                                  (reel - 1) * kCellPitch, offset + (rowPass - 2) * kCellHeight);
          } else {
            DrawSpinningReel(loop, reel, rowPass);
          }
        }
      }
    }

    ++result.Frames;
    if (!loop.quiet) {
      hooks.EndReelScene();
      if (!Game.Ultrafast && Game.ReelSpeed > 0 && result.Frames % Game.ReelSpeed == 0) {
        hooks.FlipReelDisplay();
      }
      hooks.ProcessMessages();
    }

    for (int reel = 1; reel <= reels; ++reel) {
      TReelState& state = ReelStates[reel];
      if (!spin[reel] || travelled > state.Travel - Game.ReelSpeed) continue;
      state.PixelOffset += step;
      if (state.PixelOffset + step > kCellHeight) state.PixelOffset -= kCellHeight;
    }
    offset += step;
    travelled += step;
  }
  result.ScatterReels = loop.scatterReels;
  return result;
}
