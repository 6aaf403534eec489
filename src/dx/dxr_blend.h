// The software blender's entry operations: a stretched, optionally colour-keyed copy or blend of
// a source rectangle into a destination rectangle, and a blended fill. Each call builds a blend
// tree (source, destination, operation), compiles it into a span routine for the two pixel
// formats and runs that routine once per destination row. Pure C++ (no Win32): the surfaces
// are described by TDXRSurface, filled from locked DirectDraw surfaces by dxr_lock.h.
#pragma once

#include <cstdint>

#include "dx/dxr_machine.h"
#include "dx/dxr_surface.h"

struct TDXRRect {
  std::int32_t Left, Top, Right, Bottom;
};

// The blender of the process, made on first use.
TDXRMachine& GetRenderMachine();

enum : std::uint32_t { DXR_OPTION_MMX = 1 };
// Option 1 switches the use of MMX on (only where the processor has it) or off. The span
// routines are the same C++ either way and give the same pixels; the setting is kept so that
// callers can ask for it.
void SetRenderOption(std::uint32_t Option, std::uint32_t Value);
bool RenderUsesMMX();

// Draws SrcRect of Src stretched into DestRect of Dest with blend code Blend (1 copy, 10 alpha,
// or any operation 0..16 of the span machine). Alpha (0..255) stands for every channel the
// source lacks. With ColorKeyEnable, source pixels whose raw value (alpha bits, and for 32 bits
// also bits 24-31, masked away) equals ColorKey leave the destination as it is. Nothing is drawn
// for empty or fully clipped rectangles, a source rectangle outside Src, or stepping that would
// read past Src.
void BlendCopyRect(TDXRSurface& Dest, const TDXRSurface& Src, const TDXRRect& DestRect, const TDXRRect& SrcRect,
                   int Blend, int Alpha, bool ColorKeyEnable, std::uint32_t ColorKey);

// Blends the colour Color (red in bits 0-7, green 8-15, blue 16-23, alpha 24-31) over Rect of
// Dest with blend code Blend.
void BlendFillRect(TDXRSurface& Dest, const TDXRRect& Rect, int Blend, std::uint32_t Color);

// 16.16 step (A x B) div C with a 64-bit product, truncated (not Win32's rounding MulDiv).
inline std::int64_t BlendMulDiv(std::int64_t A, std::int64_t B, std::int64_t C) { return C == 0 ? 0 : A * B / C; }
