// The blender's per-pixel arithmetic, shared by the general routine and the specialised spans so
// that both compute exactly the same values: loading and storing pixels, decoding and encoding
// them through a surface's channels (with optional dithering), texture sampling and the blend
// operations.
#pragma once

#include <cstdint>
#include <cstring>

#include "dx/dxr_machine.h"
#include "dx/dxr_surface.h"

// Four 8-bit channels red, green, blue, alpha (0..255).
struct DXRPixel {
  std::int32_t c[4];
};

inline std::uint32_t LoadPixel(const std::uint8_t* p, std::uint32_t bitCount) {
  switch (bitCount) {
    case 8:
      return p[0];
    case 16: {
      std::uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 24:
      return p[0] | (p[1] << 8) | (static_cast<std::uint32_t>(p[2]) << 16);
    case 32: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default:
      return 0;
  }
}

inline void StorePixel(std::uint8_t* p, std::uint32_t bitCount, std::uint32_t v) {
  switch (bitCount) {
    case 8:
      p[0] = static_cast<std::uint8_t>(v);
      break;
    case 16: {
      const std::uint16_t w = static_cast<std::uint16_t>(v);
      std::memcpy(p, &w, 2);
      break;
    }
    case 24: {
      const std::uint16_t w = static_cast<std::uint16_t>(v);
      std::memcpy(p, &w, 2);
      p[2] = static_cast<std::uint8_t>(v >> 16);
      break;
    }
    case 32:
      std::memcpy(p, &v, 4);
      break;
    default:
      break;
  }
}

// Decodes a raw pixel. Channels the surface lacks come from `defaults`. An indexed pixel gives
// its palette colour, or, written to an indexed destination, the index itself in red, green and
// blue, so that copies between indexed surfaces keep their indexes.
inline DXRPixel DecodeSurfacePixel(const TDXRSurface& s, std::uint32_t raw, const DXRPixel& defaults,
                                   bool destIndexed) {
  DXRPixel p = defaults;
  if (s.ColorType == DXR_COLORTYPE_INDEXED) {
    if (s.Index.Mask) {
      const std::uint32_t index = ((raw & s.Index.Mask) >> s.Index.RightShift) & 0xFF;
      if (destIndexed) {
        p.c[0] = p.c[1] = p.c[2] = static_cast<std::int32_t>(index);
      } else {
        p.c[0] = s.Palette[index].Red;
        p.c[1] = s.Palette[index].Green;
        p.c[2] = s.Palette[index].Blue;
      }
    }
  } else {
    if (s.Red.Mask) p.c[0] = static_cast<std::int32_t>(DecodeColorChannel(s.Red, raw));
    if (s.Green.Mask) p.c[1] = static_cast<std::int32_t>(DecodeColorChannel(s.Green, raw));
    if (s.Blue.Mask) p.c[2] = static_cast<std::int32_t>(DecodeColorChannel(s.Blue, raw));
  }
  if (s.Alpha.Mask) p.c[3] = static_cast<std::int32_t>(DecodeColorChannel(s.Alpha, raw));
  return p;
}

// Ordered dithering: a channel of n bits (n < 8) is raised by one step of 2^(8 - n), clamped at
// 255, when the matrix entry of its two bits below the kept ones (f) and of the position
// p = 2 (x mod 2) + (y mod 2) is 1.
inline std::int32_t DitherChannel(std::int32_t v, std::uint32_t bits, std::int32_t x, std::int32_t y) {
  if (bits == 0 || bits >= 8) return v;
  static constexpr std::uint8_t kMatrix[4][4] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 1, 0}};
  const std::int32_t f = bits <= 6 ? (v >> (6 - bits)) & 3 : (v << 1) & 3;
  const std::int32_t p = 2 * (x & 1) + (y & 1);
  if (kMatrix[f][p]) {
    v += 1 << (8 - bits);
    if (v > 255) v = 255;
  }
  return v;
}

// Encodes channels into a pixel of the surface's format; bits outside every channel are 0. An
// indexed destination takes the red channel as its index.
inline std::uint32_t EncodeSurfacePixel(const TDXRSurface& d, const DXRPixel& p, bool dither, std::int32_t x,
                                        std::int32_t y) {
  auto channel = [&](const TDXRColorChannel& c, std::int32_t v) -> std::uint32_t {
    if (c.Mask == 0) return 0;
    if (dither) v = DitherChannel(v, c.BitCount, x, y);
    return EncodeColorChannel(c, static_cast<std::uint32_t>(v) & 0xFF);
  };
  std::uint32_t value = 0;
  if (d.ColorType == DXR_COLORTYPE_INDEXED) {
    if (d.Index.Mask) value |= EncodeColorChannel(d.Index, static_cast<std::uint32_t>(p.c[0]) & 0xFF);
  } else {
    value |= channel(d.Red, p.c[0]) | channel(d.Green, p.c[1]) | channel(d.Blue, p.c[2]);
  }
  value |= channel(d.Alpha, p.c[3]);
  return value;
}

inline DXRPixel TextureDefaults(const TDXRTexture& t) {
  return DXRPixel{{t.Default.R >> 8, t.Default.G >> 8, t.Default.B >> 8, t.Default.A >> 8}};
}

// Wrap addressing masks the texel coordinate with the power of two below the size; direct
// addressing uses it as it is, held inside the surface so that a careless caller cannot make
// the blender read outside it.
inline std::int32_t AddressTexel(std::int32_t v, std::uint32_t mask, std::int32_t size, std::uint32_t addressing) {
  if (addressing == DXR_ADDRESS_WRAP) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v) & mask);
  return v < 0 ? 0 : v >= size ? size - 1 : v;
}

// The bits of a raw texel compared with a colour key: all but the alpha bits, and for 32-bit
// texels not bits 24-31 either.
inline std::uint32_t ColorKeyMask(const TDXRSurface& s) {
  return ~s.Alpha.Mask & (s.BitCount == 32 ? 0x00FFFFFFu : 0xFFFFFFFFu);
}

inline DXRPixel SampleTexture(const TDXRTexture& t, std::int32_t x, std::int32_t y, bool destIndexed, bool& skip) {
  const TDXRSurface& s = *t.Surface;
  const std::int32_t X = AddressTexel(x >> 16, s.WidthMask, s.Width, t.Addressing);
  const std::int32_t Y = AddressTexel(y >> 16, s.HeightMask, s.Height, t.Addressing);
  const std::uint32_t raw = ReadSurfacePixel(s, X, Y);
  if (t.ColorKeyEnabled && (raw & ColorKeyMask(s)) == t.ColorKey) skip = true;
  const DXRPixel defaults = TextureDefaults(t);
  if ((t.Filter & 1) == 0) return DecodeSurfacePixel(s, raw, defaults, destIndexed);

  // Bilinear: (X, Y) weighs 255 - fx across and 255 - fy down, its neighbours fx and fy.
  const std::int32_t X1 = AddressTexel((x >> 16) + 1, s.WidthMask, s.Width, t.Addressing);
  const std::int32_t Y1 = AddressTexel((y >> 16) + 1, s.HeightMask, s.Height, t.Addressing);
  const std::int32_t fx = (x >> 8) & 0xFF, fy = (y >> 8) & 0xFF;
  const DXRPixel p00 = DecodeSurfacePixel(s, raw, defaults, destIndexed);
  const DXRPixel p10 = DecodeSurfacePixel(s, ReadSurfacePixel(s, X1, Y), defaults, destIndexed);
  const DXRPixel p01 = DecodeSurfacePixel(s, ReadSurfacePixel(s, X, Y1), defaults, destIndexed);
  const DXRPixel p11 = DecodeSurfacePixel(s, ReadSurfacePixel(s, X1, Y1), defaults, destIndexed);
  DXRPixel out;
  for (int c = 0; c < 4; ++c) {
    const std::int32_t top = p00.c[c] * (255 - fx) + p10.c[c] * fx;
    const std::int32_t bottom = p01.c[c] * (255 - fx) + p11.c[c] * fx;
    out.c[c] = (top * (255 - fy) + bottom * fy) >> 16;
  }
  return out;
}

// The raw texel at (x, y) in 16.16, for copies between surfaces of one format.
inline std::uint32_t RawTexel(const TDXRTexture& t, std::int32_t x, std::int32_t y, bool& skip) {
  const TDXRSurface& s = *t.Surface;
  const std::int32_t X = AddressTexel(x >> 16, s.WidthMask, s.Width, t.Addressing);
  const std::int32_t Y = AddressTexel(y >> 16, s.HeightMask, s.Height, t.Addressing);
  const std::uint32_t raw = ReadSurfacePixel(s, X, Y);
  if (t.ColorKeyEnabled && (raw & ColorKeyMask(s)) == t.ColorKey) skip = true;
  return raw;
}

inline std::int32_t TexelRed(const TDXRTexture& t, std::int32_t X, std::int32_t Y, bool destIndexed) {
  const TDXRSurface& s = *t.Surface;
  X = AddressTexel(X, s.WidthMask, s.Width, t.Addressing);
  Y = AddressTexel(Y, s.HeightMask, s.Height, t.Addressing);
  return DecodeSurfacePixel(s, ReadSurfacePixel(s, X, Y), TextureDefaults(t), destIndexed).c[0];
}

inline std::int32_t Saturate(std::int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; }

// Alpha blend of one channel: the pair form (s a + d (255 - a)) shr 8, or the single form
// d + floor((s - d) a / 256).
template <bool Pair>
inline std::int32_t AlphaChannel(std::int32_t s, std::int32_t d, std::int32_t a) {
  if (Pair) return (s * a + d * (255 - a)) >> 8;
  return d + (((s - d) * a) >> 8);  // arithmetic shift: rounds towards minus infinity
}

// The blend operations. s is operand 1, d operand 2, a operand 1's alpha. Operations 7, 10 and
// 11 take red with green and blue with alpha as pairs: PairRG and PairBA choose the pair forms.
template <int Operation, bool PairRG, bool PairBA>
inline DXRPixel BlendPixels(const DXRPixel& s, const DXRPixel& d) {
  DXRPixel r{};
  const std::int32_t a = s.c[3];
  if constexpr (Operation == 1 || Operation == 12) {
    r = s;
  } else if constexpr (Operation == 2) {
    r = d;
  } else if constexpr (Operation == 3) {
    for (int c = 0; c < 4; ++c) r.c[c] = Saturate(s.c[c] + d.c[c]);
  } else if constexpr (Operation == 4) {
    for (int c = 0; c < 4; ++c) r.c[c] = Saturate(s.c[c] - d.c[c]);
  } else if constexpr (Operation == 5) {
    for (int c = 0; c < 4; ++c) r.c[c] = Saturate(d.c[c] - s.c[c]);
  } else if constexpr (Operation == 6 || Operation == 15) {
    for (int c = 0; c < 4; ++c) r.c[c] = (s.c[c] * d.c[c]) >> 8;
  } else if constexpr (Operation == 7) {
    for (int c = 0; c < 4; ++c) r.c[c] = (s.c[c] * a) >> 8;
  } else if constexpr (Operation == 8) {
    for (int c = 0; c < 4; ++c) r.c[c] = Saturate(((s.c[c] * a) >> 8) + d.c[c]);
  } else if constexpr (Operation == 9) {
    for (int c = 0; c < 4; ++c) r.c[c] = Saturate(d.c[c] - ((s.c[c] * a) >> 8));
  } else if constexpr (Operation == 10 || Operation == 11) {
    const std::int32_t w = Operation == 10 ? a : 255 - a;
    r.c[0] = AlphaChannel<PairRG>(s.c[0], d.c[0], w);
    r.c[1] = AlphaChannel<PairRG>(s.c[1], d.c[1], w);
    r.c[2] = AlphaChannel<PairBA>(s.c[2], d.c[2], w);
    r.c[3] = AlphaChannel<PairBA>(s.c[3], d.c[3], w);
  } else if constexpr (Operation == 13) {
    r = s;
    r.c[3] = d.c[3];
  } else if constexpr (Operation == 14) {
    for (int c = 0; c < 3; ++c) r.c[c] = (s.c[c] * d.c[c]) >> 8;
    r.c[3] = s.c[3];
  } else if constexpr (Operation == 16) {
    for (int c = 0; c < 3; ++c) r.c[c] = Saturate(s.c[c] + d.c[c]);
    r.c[3] = d.c[3];
  }
  return r;
}
