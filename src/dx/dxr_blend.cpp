/*
 * Draws stretched copies and solid fills by clipping the target rectangle, loading the shared
 * render machine with a small blend tree, and running one span per visible row. Both drawing
 * functions reset that one machine and leave their own surfaces and tree in it afterwards, so two
 * draws must not overlap in time. The MMX setting is stored apart from the machine and does not
 * influence drawing here.
 */
#include "dx/dxr_blend.h"

#include <climits>

namespace {

bool ProcessorHasMMX() {
#if defined(__i386__) || defined(__x86_64__)
  return __builtin_cpu_supports("mmx");
#else
  return false;
#endif
}

// Seeded from the processor on first use and returned by reference, so that SetRenderOption can
// overwrite it.
bool& MMXSetting() {
  static bool useMMX = ProcessorHasMMX();
  return useMMX;
}

bool Empty(const TDXRRect& r) { return r.Left >= r.Right || r.Top >= r.Bottom; }

// Clamps to 0..255 and puts the value in the high byte of a 16-bit channel: 255 becomes 0xFF00,
// and so does 300.
std::uint16_t ChannelValue(std::int64_t v) {
  if (v < 0) v = 0;
  if (v > 255) v = 255;
  return static_cast<std::uint16_t>(v << 8);
}

}  // namespace

TDXRMachine& GetRenderMachine() {
  static TDXRMachine machine;
  return machine;
}

void SetRenderOption(std::uint32_t Option, std::uint32_t Value) {
  if (Option == DXR_OPTION_MMX) MMXSetting() = Value != 0 && ProcessorHasMMX();
}

bool RenderUsesMMX() { return MMXSetting(); }

void BlendCopyRect(TDXRSurface& Dest, const TDXRSurface& Src, const TDXRRect& DestRect, const TDXRRect& SrcRect,
                   int Blend, int Alpha, bool ColorKeyEnable, std::uint32_t ColorKey) {
  if (Empty(DestRect) || Empty(SrcRect)) return;
  // The source rectangle is never clipped; one that sticks out of Src cancels the draw.
  if (SrcRect.Left < 0 || SrcRect.Top < 0 || SrcRect.Right > Src.Width || SrcRect.Bottom > Src.Height) return;

  // Clipping against the destination; the cut columns and rows move the source start.
  TDXRRect clip = DestRect;
  std::int64_t skipX = 0, skipY = 0;
  if (clip.Left < 0) {
    skipX = -static_cast<std::int64_t>(clip.Left);
    clip.Left = 0;
  }
  if (clip.Right > Dest.Width) clip.Right = Dest.Width;
  if (clip.Top < 0) {
    skipY = -static_cast<std::int64_t>(clip.Top);
    clip.Top = 0;
  }
  if (clip.Bottom > Dest.Height) clip.Bottom = Dest.Height;
  if (clip.Right < 1 || clip.Bottom < 1 || Empty(clip)) return;

  const std::int64_t destWidth = static_cast<std::int64_t>(DestRect.Right) - DestRect.Left;
  const std::int64_t destHeight = static_cast<std::int64_t>(DestRect.Bottom) - DestRect.Top;
  // The steps come from the unclipped sizes, so clipping does not change the scale. 32 source
  // columns over 64 destination columns give 32768, half a texel per pixel.
  const std::int64_t dx = BlendMulDiv(static_cast<std::int64_t>(SrcRect.Right) - SrcRect.Left, 65536, destWidth);
  const std::int64_t dy = BlendMulDiv(static_cast<std::int64_t>(SrcRect.Bottom) - SrcRect.Top, 65536, destHeight);

  // With DestRect.Left at -10 and a step of 32768, sx begins 327680 / 65536 = 5 texels into the
  // source rectangle.
  std::int64_t sx = skipX * dx + static_cast<std::int64_t>(SrcRect.Left) * 65536;
  std::int64_t sy = skipY * dy + static_cast<std::int64_t>(SrcRect.Top) * 65536;
  const std::int64_t width = static_cast<std::int64_t>(clip.Right) - clip.Left;
  const std::int64_t height = static_cast<std::int64_t>(clip.Bottom) - clip.Top;
  if (sx < 0 || sy < 0) return;
  if ((width * dx + sx) >> 16 > Src.Width || (height * dy + sy) >> 16 > Src.Height) return;
  // The texture coordinates are 16.16 values of 32 bits.
  if (width * dx + sx > INT32_MAX || height * dy + sy > INT32_MAX || dx > INT32_MAX || dy > INT32_MAX) return;

  TDXRMachine& m = GetRenderMachine();
  // Initialize wipes the textures, the destination and the nodes, so it has to come before the
  // settings below, and CompilePipeline after them because it reads them.
  m.Initialize();
  m.Destination = &Dest;
  TDXRTexture& t = m.Textures[0];
  t.Surface = &Src;
  t.X = static_cast<std::int32_t>(sx);
  t.Y = static_cast<std::int32_t>(sy);
  t.DX = static_cast<std::int32_t>(dx);
  t.DY = 0;
  t.Filter = DXR_FILTER_NEAREST;
  t.Addressing = DXR_ADDRESS_DIRECT;
  t.ColorKeyEnabled = ColorKeyEnable;
  t.ColorKey = ColorKey;
  const std::uint16_t a = ChannelValue(Alpha);
  t.Default = TDXRColor{a, a, a, a};
  m.CompilePipeline(m.MakeBlendNode(Blend, m.MakeTextureNode(0), m.MakeDestinationNode()));

  for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
    m.SpanX = clip.Left;
    m.SpanY = y;
    // Only the row changes between spans. RunSpan works on copies of the coordinates, so t.X still
    // holds the left edge for the next row.
    t.Y = static_cast<std::int32_t>(sy);
    m.RunSpan(static_cast<int>(width));
    sy += dy;
  }
}

void BlendFillRect(TDXRSurface& Dest, const TDXRRect& Rect, int Blend, std::uint32_t Color) {
  if (Empty(Rect)) return;
  TDXRRect clip = Rect;
  if (clip.Left < 0) clip.Left = 0;
  if (clip.Top < 0) clip.Top = 0;
  if (clip.Right > Dest.Width) clip.Right = Dest.Width;
  if (clip.Bottom > Dest.Height) clip.Bottom = Dest.Height;
  if (Empty(clip)) return;

  TDXRMachine& m = GetRenderMachine();
  m.Initialize();
  m.Destination = &Dest;
  // The lowest byte of Color is red, so 0x800000FF is red 255 with alpha 128.
  TDXRNode* color = m.MakeConstantNode(ChannelValue(Color & 0xFF), ChannelValue((Color >> 8) & 0xFF),
                                       ChannelValue((Color >> 16) & 0xFF), ChannelValue(Color >> 24));
  m.CompilePipeline(m.MakeBlendNode(Blend, color, m.MakeDestinationNode()));
  for (std::int32_t y = clip.Top; y < clip.Bottom; ++y) {
    m.SpanX = clip.Left;
    m.SpanY = y;
    m.RunSpan(clip.Right - clip.Left);
  }
}
