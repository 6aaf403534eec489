// The blender's specialised span routines for the requests that matter for speed: constant
// fills, raw and converting copies, and alpha blends of a texture or a constant colour over the
// destination, each instantiated for the pixel layouts the display uses (5-6-5, 5-5-5, 24-bit and
// 32-bit 8-8-8 with or without alpha). They compute exactly what the general routine computes.
#pragma once

#include <cstdint>

#include "dx/dxr_machine.h"

struct FastSpan;
using FastSpanFunction = void (*)(const FastSpan& span, std::uint8_t* dest, const std::uint8_t* sourceRow,
                                  std::uint32_t x, int count);

struct FastSpan {
  FastSpanFunction run = nullptr;
  int texture = -1;             // texture read along the span (its row is passed as sourceRow), or -1
  std::int32_t dx = 0;          // texture step per pixel, 16.16
  std::uint32_t key = 0;        // colour key of the texture
  std::uint32_t keyMask = 0;    // bits of a texel compared with the key
  std::uint32_t fill = 0;       // encoded colour of a fill
  std::int32_t color[4] = {};   // constant source channels (red, green, blue, alpha), 0..255
};

// The specialised routine for a compiled tree, or one with run == nullptr when none fits.
FastSpan SelectFastSpan(const TDXRMachine& machine, const TDXRNode* root);
