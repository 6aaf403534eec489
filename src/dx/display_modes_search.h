// The choice of a substitute display mode when the exact one cannot be set.
//
// Plain data in, plain data out, so that the rules can be checked against any list of modes
// without a display driver.
#pragma once

#include <functional>
#include <vector>

struct TDisplayModeSize {
  int Width = 0;
  int Height = 0;
  int BitCount = 0;
};

struct TDisplayModeRules {
  bool FixedBitCount = false;  // a substitute must have exactly the requested bit count
  bool FixedSize = true;       // a substitute must have exactly the requested width and height
};

// True for the bit counts a display mode may be asked for: 8, 16, 24 and 32.
bool IsDisplayBitCount(int BitCount);

// Orders modes by width, then height, then bit count, all ascending.
void SortDisplayModes(std::vector<TDisplayModeSize>& Modes);

// Searches the sorted Modes for the best acceptable substitute of Request. With SameRatio only
// modes whose width-to-height ratio equals the request's exactly are considered. The smallest
// acceptable size wins; at that size the highest acceptable bit count, unless a mode of that
// size has exactly the requested bit count. Returns false when no mode is acceptable.
bool FindSubstituteDisplayMode(const std::vector<TDisplayModeSize>& Modes,
                               const TDisplayModeSize& Request, const TDisplayModeRules& Rules,
                               bool SameRatio, TDisplayModeSize& Found);

// The whole switch to a requested mode: nothing for a size below 1 or a bit count that is not
// 8, 16, 24 or 32; else the exact mode through SetMode; else, with FixedRatio, the best
// substitute of the same shape; else the best substitute of any shape. SetMode makes one
// attempt and tells whether it worked.
bool ChangeToDisplayMode(const std::vector<TDisplayModeSize>& SortedModes, const TDisplayModeSize& Request,
                         const TDisplayModeRules& Rules, bool FixedRatio,
                         const std::function<bool(const TDisplayModeSize&)>& SetMode);
