/*
 * Provides tight per-row loops that stand in for the machine's step-by-step evaluation of a blend
 * tree. SelectFastSpan examines an optimised tree, captures the constants a loop needs in a
 * FastSpan, and picks a template instance by source and destination layout. A null run means that
 * nothing fits and the machine must use its general routine. The loops do no bounds checks, so the
 * caller has to prove beforehand that the whole span lies inside both surfaces.
 */
#include "dx/dxr_fast_spans.h"

#include <cstring>

#include "dx/dxr_pixel_ops.h"

namespace {

// ---- Pixel layouts known at compile time. ----

struct Shift {
  // At most one of the two is nonzero: right brings a high field down into a byte, left raises a
  // narrow low field to the top of the byte.
  std::uint32_t right, left;
};

// An empty mask gives 31, which makes ShiftOf return a legal right shift of 23; the masked value
// is zero in any case.
constexpr std::uint32_t LowestBit(std::uint32_t mask) {
  std::uint32_t bit = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++bit;
  }
  return mask ? bit : 31;
}

// Each pass clears the lowest set bit, so the loop runs once per set bit.
constexpr std::uint32_t BitCount(std::uint32_t mask) {
  std::uint32_t n = 0;
  for (; mask; mask &= mask - 1) ++n;
  return n;
}

// The same shifts as MakeColorChannel for an RGB channel.
constexpr Shift ShiftOf(std::uint32_t mask) {
  // For 0xF800 the lowest bit is 11 and there are five bits, so s = 11 - 3 = 8, a right shift. For
  // 0x001F s = 0 - 3 = -3, a left shift of 3.
  const std::int32_t s = static_cast<std::int32_t>(LowestBit(mask)) - (8 - static_cast<std::int32_t>(BitCount(mask)));
  return s >= 0 ? Shift{static_cast<std::uint32_t>(s), 0} : Shift{0, static_cast<std::uint32_t>(-s)};
}

// The field ends up at the top of the byte with zeros below it and is not stretched to the full
// range: a five-bit 31 decodes to 248, not 255.
template <std::uint32_t Mask>
inline std::int32_t Decode(std::uint32_t raw) {
  constexpr Shift s = ShiftOf(Mask);
  return static_cast<std::int32_t>((((raw & Mask) >> s.right) << s.left) & 0xFF);
}

// Reverses Decode by cutting off the low bits without rounding. For mask 0xF800, 255 becomes
// 0xFF00 and the mask leaves 0xF800; the mask also keeps the value out of neighbouring fields.
template <std::uint32_t Mask>
inline std::uint32_t Encode(std::int32_t value) {
  constexpr Shift s = ShiftOf(Mask);
  const std::uint32_t v = static_cast<std::uint32_t>(value);
  return (s.right != 0 ? v << s.right : v >> s.left) & Mask;
}

// Uses memcpy because a pixel address need not be aligned for its type. The three-byte case reads
// just its own bytes, so the last pixel of a row does not read past the row.
template <int Bytes>
inline std::uint32_t Load(const std::uint8_t* p) {
  if constexpr (Bytes == 1) {
    return p[0];
  } else if constexpr (Bytes == 2) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  } else if constexpr (Bytes == 3) {
    return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
  } else {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  }
}

// The three-byte case writes a low word and then one byte; a four-byte write would damage the
// first byte of the next pixel.
template <int Bytes>
inline void Store(std::uint8_t* p, std::uint32_t v) {
  if constexpr (Bytes == 1) {
    p[0] = static_cast<std::uint8_t>(v);
  } else if constexpr (Bytes == 2) {
    const std::uint16_t w = static_cast<std::uint16_t>(v);
    std::memcpy(p, &w, 2);
  } else if constexpr (Bytes == 3) {
    const std::uint16_t w = static_cast<std::uint16_t>(v);
    std::memcpy(p, &w, 2);
    p[2] = static_cast<std::uint8_t>(v >> 16);
  } else {
    std::memcpy(p, &v, 4);
  }
}

template <std::uint32_t R, std::uint32_t G, std::uint32_t B, std::uint32_t A, int BYTES>
struct Layout {
  static constexpr int Bytes = BYTES;
  static constexpr std::uint32_t RMask = R, GMask = G, BMask = B, AMask = A;
  static constexpr bool HasAlpha = A != 0;
  static constexpr std::uint32_t KeyMask = ~A & (BYTES == 4 ? 0x00FFFFFFu : 0xFFFFFFFFu);

  // Every mask and the bit count must agree. A 16-bit surface with a one-bit alpha mask, for
  // instance, matches none of the layouts below and is left to the general routine.
  static bool Matches(const TDXRSurface& s) {
    return s.ColorType == DXR_COLORTYPE_RGB && s.BitCount == 8u * BYTES && s.Red.Mask == R && s.Green.Mask == G &&
           s.Blue.Mask == B && s.Alpha.Mask == A;
  }
};

using Rgb565 = Layout<0xF800, 0x07E0, 0x001F, 0, 2>;
using Rgb555 = Layout<0x7C00, 0x03E0, 0x001F, 0, 2>;
using Rgb888 = Layout<0xFF0000, 0xFF00, 0xFF, 0, 3>;
using Xrgb8888 = Layout<0xFF0000, 0xFF00, 0xFF, 0, 4>;
using Argb8888 = Layout<0xFF0000, 0xFF00, 0xFF, 0xFF000000u, 4>;

// ---- Kernels. ----

template <int Bytes>
void FillKernel(const FastSpan& f, std::uint8_t* dest, const std::uint8_t*, std::uint32_t, int count) {
  if constexpr (Bytes == 1) {
    // For one-byte pixels the encoded colour is itself the byte pattern.
    std::memset(dest, static_cast<int>(f.fill & 0xFF), static_cast<std::size_t>(count));
  } else if constexpr (Bytes == 2) {
    const std::uint16_t v = static_cast<std::uint16_t>(f.fill);
    std::uint16_t* p = reinterpret_cast<std::uint16_t*>(dest);
    for (int i = 0; i < count; ++i) std::memcpy(p + i, &v, 2);
  } else if constexpr (Bytes == 4) {
    for (int i = 0; i < count; ++i) std::memcpy(dest + 4 * i, &f.fill, 4);
  } else {
    for (int i = 0; i < count; ++i) Store<Bytes>(dest + Bytes * i, f.fill);
  }
}

// Moves the texel's bits without decoding them, so bits outside the channel masks are copied too.
// The start x and the step are 16.16 values.
template <int SB, int DB, bool Keyed>
void RawCopyKernel(const FastSpan& f, std::uint8_t* dest, const std::uint8_t* row, std::uint32_t x, int count) {
  if constexpr (SB == DB && !Keyed) {
    // A step of exactly one texel with equal pixel sizes and no key makes the span one contiguous
    // block.
    if (f.dx == 65536) {
      std::memcpy(dest, row + static_cast<std::size_t>(x >> 16) * SB, static_cast<std::size_t>(count) * SB);
      return;
    }
  }
  // The step is added as unsigned, so a negative dx wraps around and walks leftwards through the
  // row.
  for (int i = 0; i < count; ++i, x += static_cast<std::uint32_t>(f.dx), dest += DB) {
    // Dropping the fraction is the nearest sampling: with dx 32768, x runs 0, 32768, 65536 and
    // reads texels 0, 0, 1.
    const std::uint32_t raw = Load<SB>(row + static_cast<std::size_t>(x >> 16) * SB);
    // The loop header still advances x and dest after continue, so a keyed texel leaves its
    // destination pixel as it was and the rest of the span stays aligned.
    if (Keyed && (raw & f.keyMask) == f.key) continue;
    Store<DB>(dest, raw);
  }
}

// Takes each colour channel through an 8-bit value, from the source layout to the destination
// layout. Since the masks are template arguments, the shifts are constants inside the loop.
template <class S, class D, bool Keyed>
void ConvertKernel(const FastSpan& f, std::uint8_t* dest, const std::uint8_t* row, std::uint32_t x, int count) {
  for (int i = 0; i < count; ++i, x += static_cast<std::uint32_t>(f.dx), dest += D::Bytes) {
    const std::uint32_t raw = Load<S::Bytes>(row + static_cast<std::size_t>(x >> 16) * S::Bytes);
    if (Keyed && (raw & f.keyMask) == f.key) continue;
    std::uint32_t out = Encode<D::RMask>(Decode<S::RMask>(raw)) | Encode<D::GMask>(Decode<S::GMask>(raw)) |
                        Encode<D::BMask>(Decode<S::BMask>(raw));
    // A source without alpha supplies the texture's default alpha, captured by SetTexture. A
    // destination without alpha skips this entirely.
    if constexpr (D::HasAlpha) out |= Encode<D::AMask>(S::HasAlpha ? Decode<S::AMask>(raw) : f.color[3]);
    Store<D::Bytes>(dest, out);
  }
}

// Alpha blend of source channels over one destination pixel: red and green in pair form; blue
// (and alpha) in pair form only when the destination has alpha, else blue in single form.
template <class D>
inline std::uint32_t AlphaOver(std::int32_t sr, std::int32_t sg, std::int32_t sb, std::int32_t sa, std::int32_t a,
                               std::uint32_t draw) {
  const std::int32_t dr = Decode<D::RMask>(draw), dg = Decode<D::GMask>(draw), db = Decode<D::BMask>(draw);
  std::uint32_t out = Encode<D::RMask>(AlphaChannel<true>(sr, dr, a)) | Encode<D::GMask>(AlphaChannel<true>(sg, dg, a));
  // The pair flags have to mirror BlendStepFor in the machine, where blue and alpha are paired
  // just when alpha is needed; a different choice here could make the fast and general routines
  // disagree.
  if constexpr (D::HasAlpha) {
    out |= Encode<D::BMask>(AlphaChannel<true>(sb, db, a));
    out |= Encode<D::AMask>(AlphaChannel<true>(sa, Decode<D::AMask>(draw), a));
  } else {
    out |= Encode<D::BMask>(AlphaChannel<false>(sb, db, a));
  }
  return out;
}

// Alpha comes from the texel when the source layout has it, else from the texture's default. The
// same value serves as the blend weight and as the source's alpha channel.
template <class S, class D, bool Keyed>
void AlphaTextureKernel(const FastSpan& f, std::uint8_t* dest, const std::uint8_t* row, std::uint32_t x,
                        int count) {
  for (int i = 0; i < count; ++i, x += static_cast<std::uint32_t>(f.dx), dest += D::Bytes) {
    const std::uint32_t raw = Load<S::Bytes>(row + static_cast<std::size_t>(x >> 16) * S::Bytes);
    if (Keyed && (raw & f.keyMask) == f.key) continue;
    const std::int32_t a = S::HasAlpha ? Decode<S::AMask>(raw) : f.color[3];
    Store<D::Bytes>(dest, AlphaOver<D>(Decode<S::RMask>(raw), Decode<S::GMask>(raw), Decode<S::BMask>(raw), a, a,
                                       Load<D::Bytes>(dest)));
  }
}

// Like AlphaTextureKernel with a fixed source colour, so the channels are fetched once before the
// loop and only the destination is read per pixel.
template <class D>
void AlphaFillKernel(const FastSpan& f, std::uint8_t* dest, const std::uint8_t*, std::uint32_t, int count) {
  const std::int32_t r = f.color[0], g = f.color[1], b = f.color[2], a = f.color[3];
  for (int i = 0; i < count; ++i, dest += D::Bytes)
    Store<D::Bytes>(dest, AlphaOver<D>(r, g, b, a, a, Load<D::Bytes>(dest)));
}

// ---- Selection. ----

enum LayoutId { L565, L555, L888, LX8888, LA8888, LayoutCount, LNone = -1 };

// The layouts differ in bit count or masks, so at most one can match and the order of the tests is
// free. LNone falls into the default cases of the tables below, which return null.
int LayoutOf(const TDXRSurface& s) {
  if (Rgb565::Matches(s)) return L565;
  if (Rgb555::Matches(s)) return L555;
  if (Rgb888::Matches(s)) return L888;
  if (Xrgb8888::Matches(s)) return LX8888;
  if (Argb8888::Matches(s)) return LA8888;
  return LNone;
}

// Turns two layout ids known at run time into template arguments through two nested switches,
// first the source and then the destination, and lastly the key flag. Every combination is
// instantiated, so a new layout needs a case in both switches as well as an id and a test in
// LayoutOf.
template <template <class, class, bool> class Kernel>
struct PairTable {
  template <class S, class D>
  static FastSpanFunction Pick(bool keyed) {
    return keyed ? &Kernel<S, D, true>::Run : &Kernel<S, D, false>::Run;
  }
  template <class S>
  static FastSpanFunction ForDest(int d, bool keyed) {
    switch (d) {
      case L565: return Pick<S, Rgb565>(keyed);
      case L555: return Pick<S, Rgb555>(keyed);
      case L888: return Pick<S, Rgb888>(keyed);
      case LX8888: return Pick<S, Xrgb8888>(keyed);
      case LA8888: return Pick<S, Argb8888>(keyed);
      default: return nullptr;
    }
  }
  static FastSpanFunction For(int s, int d, bool keyed) {
    switch (s) {
      case L565: return ForDest<Rgb565>(d, keyed);
      case L555: return ForDest<Rgb555>(d, keyed);
      case L888: return ForDest<Rgb888>(d, keyed);
      case LX8888: return ForDest<Xrgb8888>(d, keyed);
      case LA8888: return ForDest<Argb8888>(d, keyed);
      default: return nullptr;
    }
  }
};

// A class around the function template, because PairTable's template parameter accepts class
// templates only. AlphaTexture exists for the same reason.
template <class S, class D, bool Keyed>
struct Convert {
  static void Run(const FastSpan& f, std::uint8_t* d, const std::uint8_t* r, std::uint32_t x, int n) {
    ConvertKernel<S, D, Keyed>(f, d, r, x, n);
  }
};

template <class S, class D, bool Keyed>
struct AlphaTexture {
  static void Run(const FastSpan& f, std::uint8_t* d, const std::uint8_t* r, std::uint32_t x, int n) {
    AlphaTextureKernel<S, D, Keyed>(f, d, r, x, n);
  }
};

template <int SB, bool Keyed>
FastSpanFunction RawCopyForDest(std::uint32_t destBytes) {
  switch (destBytes) {
    case 1: return &RawCopyKernel<SB, 1, Keyed>;
    case 2: return &RawCopyKernel<SB, 2, Keyed>;
    case 3: return &RawCopyKernel<SB, 3, Keyed>;
    case 4: return &RawCopyKernel<SB, 4, Keyed>;
    default: return nullptr;
  }
}

// Needs only the pixel sizes and no known layout, so whole-byte formats outside the layout list
// can be copied as well.
template <bool Keyed>
FastSpanFunction RawCopyFor(std::uint32_t sourceBytes, std::uint32_t destBytes) {
  switch (sourceBytes) {
    case 1: return RawCopyForDest<1, Keyed>(destBytes);
    case 2: return RawCopyForDest<2, Keyed>(destBytes);
    case 3: return RawCopyForDest<3, Keyed>(destBytes);
    case 4: return RawCopyForDest<4, Keyed>(destBytes);
    default: return nullptr;
  }
}

FastSpanFunction FillFor(std::uint32_t destBytes) {
  switch (destBytes) {
    case 1: return &FillKernel<1>;
    case 2: return &FillKernel<2>;
    case 3: return &FillKernel<3>;
    case 4: return &FillKernel<4>;
    default: return nullptr;
  }
}

FastSpanFunction AlphaFillFor(int d) {
  switch (d) {
    case L565: return &AlphaFillKernel<Rgb565>;
    case L555: return &AlphaFillKernel<Rgb555>;
    case L888: return &AlphaFillKernel<Rgb888>;
    case LX8888: return &AlphaFillKernel<Xrgb8888>;
    case LA8888: return &AlphaFillKernel<Argb8888>;
    default: return nullptr;
  }
}

// A texture read texel by texel along one row: nearest sampling, direct addressing, no step
// down the texture, a source of whole bytes per pixel.
bool PlainTexture(const TDXRTexture& t) {
  // These conditions are what the loops assume: a single source row for the whole span, no
  // filtering, and texels that start on byte boundaries.
  return t.Surface != nullptr && (t.Filter & 1) == 0 && t.Addressing == DXR_ADDRESS_DIRECT && t.DY == 0 &&
         t.Surface->BitCount >= 8;
}

// Yields the colour when it is the same for the whole span, brought from 16-bit channels down to
// 0..255. Returns false with color untouched for other nodes.
bool ConstantSource(const TDXRMachine& m, const TDXRNode* node, DXRPixel& color) {
  if (node->Kind == DXR_NODE_CONSTANT) {
    color = DXRPixel{{node->Constant.R >> 8, node->Constant.G >> 8, node->Constant.B >> 8, node->Constant.A >> 8}};
    return true;
  }
  // A shaded colour changes after every pixel and so is not constant. The value is captured at
  // compile time, so a colour changed later takes effect in a fast span only after another
  // CompilePipeline.
  if (node->Kind == DXR_NODE_COLOR && !m.Colors[node->Index].Shading) {
    const TDXRColor& c = m.Colors[node->Index].Color;
    color = DXRPixel{{c.R >> 8, c.G >> 8, c.B >> 8, c.A >> 8}};
    return true;
  }
  return false;
}

// The step, key and defaults are frozen here when the tree is compiled, while RunSpan reads the
// texture's X and Y for each span. Callers may therefore move the start between rows, but must
// recompile after changing DX or the key.
void SetTexture(FastSpan& f, const TDXRMachine& m, int index) {
  const TDXRTexture& t = m.Textures[index];
  f.texture = index;
  f.dx = t.DX;
  f.key = t.ColorKey;
  f.keyMask = ColorKeyMask(*t.Surface);
  const DXRPixel defaults = TextureDefaults(t);
  for (int c = 0; c < 4; ++c) f.color[c] = defaults.c[c];
}

}  // namespace

// Tries the cheapest forms first: a constant root, a bare texture, then an alpha blend over the
// destination. It expects the tree as Optimize leaves it, where a plain copy has already shrunk to
// its texture node.
FastSpan SelectFastSpan(const TDXRMachine& m, const TDXRNode* root) {
  FastSpan f;
  // Dithering depends on the pixel position and depth on a second surface; no loop here handles
  // either.
  if (m.Dither || m.Depth.Surface != nullptr || root == nullptr) return f;
  const TDXRSurface& dest = *m.Destination;
  const std::uint32_t destBytes = dest.BitCount / 8;
  const int destLayout = LayoutOf(dest);
  DXRPixel color{};

  if (ConstantSource(m, root, color)) {
    // Encoded once, so that the fill loop only stores. Position and dither do not matter because
    // dithered trees were turned away above.
    f.fill = EncodeSurfacePixel(dest, color, false, 0, 0);
    f.run = FillFor(destBytes);
    return f;
  }

  if (root->Kind == DXR_NODE_TEXTURE) {
    const TDXRTexture& t = m.Textures[root->Index];
    if (!PlainTexture(t)) return f;
    SetTexture(f, m, root->Index);
    if (SameSurfaceFormat(*t.Surface, dest)) {
      f.run = t.ColorKeyEnabled ? RawCopyFor<true>(t.Surface->BitCount / 8, destBytes)
                                : RawCopyFor<false>(t.Surface->BitCount / 8, destBytes);
    } else {
      // An unknown layout on either side gives a null routine.
      f.run = PairTable<Convert>::For(LayoutOf(*t.Surface), destLayout, t.ColorKeyEnabled);
    }
    // Clears the texture index and the other captured values too, so that a FastSpan without a
    // routine is always in its default state.
    if (f.run == nullptr) f = FastSpan{};
    return f;
  }

  // The destination must be the second operand, the one blended over. With the operands the other
  // way round the general routine is used.
  if (root->Kind == DXR_NODE_BLEND && root->Operation == DXR_BLEND_ALPHA && root->Operand1 != nullptr &&
      root->Operand2 != nullptr && root->Operand2->Kind == DXR_NODE_DESTINATION && destLayout != LNone) {
    const TDXRNode* source = root->Operand1;
    if (ConstantSource(m, source, color)) {
      for (int c = 0; c < 4; ++c) f.color[c] = color.c[c];
      // Cannot be null here, since destLayout was checked against LNone above.
      f.run = AlphaFillFor(destLayout);
      return f;
    }
    if (source->Kind == DXR_NODE_TEXTURE && PlainTexture(m.Textures[source->Index])) {
      const TDXRTexture& t = m.Textures[source->Index];
      SetTexture(f, m, source->Index);
      f.run = PairTable<AlphaTexture>::For(LayoutOf(*t.Surface), destLayout, t.ColorKeyEnabled);
      if (f.run == nullptr) f = FastSpan{};
      return f;
    }
  }
  return f;
}
