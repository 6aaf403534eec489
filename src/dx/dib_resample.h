// Filtered resampling of a TDIB: the picture-level side of resample_filters.h. TDIB::Resize is
// implemented here too.
#pragma once

class TDIB;

// Fills Dest, at the size it already has, from Source through Filter (0..6) with a kernel of
// half-width Radius. Dest becomes 24-bit; Source is left as it is (a copy of another bit count
// is converted). An empty Source raises Exception "Source bitmap too small" and leaves Dest as
// it was; an empty Dest gets nothing. A filter number outside 0..6 raises Exception.
void Resample(TDIB& Source, TDIB& Dest, int Filter, float Radius);
