/*
 * Picks and sets a display mode, falling back to a substitute when the exact request fails.
 * ChangeToDisplayMode drives the search through the caller's SetMode, and
 * FindSubstituteDisplayMode filters the list with Acceptable. The search relies on the order
 * SortDisplayModes gives, because a later match of equal size replaces an earlier one.
 */
#include "dx/display_modes_search.h"

#include <algorithm>
#include <climits>

bool IsDisplayBitCount(int BitCount) {
  return BitCount == 8 || BitCount == 16 || BitCount == 24 || BitCount == 32;
}

void SortDisplayModes(std::vector<TDisplayModeSize>& Modes) {
  std::stable_sort(Modes.begin(), Modes.end(), [](const TDisplayModeSize& A, const TDisplayModeSize& B) {
    if (A.Width != B.Width) return A.Width < B.Width;
    if (A.Height != B.Height) return A.Height < B.Height;
    return A.BitCount < B.BitCount;
  });
}

namespace {

bool Acceptable(const TDisplayModeSize& Mode, const TDisplayModeSize& Request,
                const TDisplayModeRules& Rules, bool SameRatio) {
  if (SameRatio) {
    // Ratios compare exactly; a mode of height 0 can never match a real request.
    if (Mode.Height == 0 || Request.Height == 0) return false;
    // Equal ratios divide to the same value: 640x480 matches 800x600, while 1280x1024 (1.25) does
    // not.
    const long double ModeRatio = static_cast<long double>(Mode.Width) / Mode.Height;
    const long double WantedRatio = static_cast<long double>(Request.Width) / Request.Height;
    if (ModeRatio != WantedRatio) return false;
  }
  if (Rules.FixedSize) {
    if (Mode.Width != Request.Width || Mode.Height != Request.Height) return false;
  } else {
    if (Mode.Width < Request.Width || Mode.Height < Request.Height) return false;
  }
  if (Rules.FixedBitCount) {
    // A 16-bit request refuses an 8-bit mode but takes 24 or 32; an 8-bit request takes any of
    // them.
    if (Mode.BitCount != Request.BitCount) return false;
  } else if (Mode.BitCount <= 8 || Request.BitCount <= 8) {
    // Palette modes may only go up in depth; between true-colour modes any depth will do.
    if (Mode.BitCount < Request.BitCount) return false;
  }
  return true;
}

}  // namespace

bool FindSubstituteDisplayMode(const std::vector<TDisplayModeSize>& Modes,
                               const TDisplayModeSize& Request, const TDisplayModeRules& Rules,
                               bool SameRatio, TDisplayModeSize& Found) {
  // The huge starting size lets the first acceptable mode through the size test below.
  TDisplayModeSize Best{INT_MAX, INT_MAX, Request.BitCount};
  bool Any = false;
  for (const TDisplayModeSize& Mode : Modes) {
    // Equal sizes pass on purpose, so depth climbs. For 600x400x16 with both rules off, 640x480 at
    // 16 bits is taken, then replaced by 640x480 at 32.
    if (Mode.Width > Best.Width || Mode.Height > Best.Height) continue;
    if (!Acceptable(Mode, Request, Rules, SameRatio)) continue;
    Best = Mode;
    Any = true;
  }
  if (!Any) return false;
  // This pass returns to the requested depth, 16 in that example. Acceptable needn't run again, as
  // the size has passed and an equal depth meets either depth rule.
  if (Best.BitCount != Request.BitCount) {
    for (const TDisplayModeSize& Mode : Modes) {
      if (Mode.Width == Best.Width && Mode.Height == Best.Height && Mode.BitCount == Request.BitCount) {
        Best.BitCount = Request.BitCount;
        break;
      }
    }
  }
  Found = Best;
  return true;
}

bool ChangeToDisplayMode(const std::vector<TDisplayModeSize>& SortedModes, const TDisplayModeSize& Request,
                         const TDisplayModeRules& Rules, bool FixedRatio,
                         const std::function<bool(const TDisplayModeSize&)>& SetMode) {
  if (Request.Width < 1 || Request.Height < 1 || !IsDisplayBitCount(Request.BitCount)) return false;
  if (SetMode(Request)) return true;
  TDisplayModeSize Found;
  if (FixedRatio && FindSubstituteDisplayMode(SortedModes, Request, Rules, true, Found) && SetMode(Found))
    return true;
  // Also reached when SetMode refused the same-ratio substitute.
  if (!FindSubstituteDisplayMode(SortedModes, Request, Rules, false, Found)) return false;
  return SetMode(Found);
}
