/*
 * Turns a picture or a texture image into a Direct3D texture surface and keeps that surface in
 * step with the drawing component. The constructors settle on one image and register a handler;
 * from then on the component's notifications drive loading, releasing and restoring. A load lists
 * the device's formats, picks one, creates the surface chain, converts the pixels level by level
 * and sets the colour key. The chosen format and level count are stored first because filling and
 * keying read them, and a reload flag stays set until a load has run to its end.
 */
#include "dx/direct3d_texture.h"

#include <algorithm>
#include <cstring>

#include "dx/dib.h"
#include "dx/directdraw.h"
#include "dx/directdraw_surface.h"
#include "dx/dx_messages.h"
#include "dx/dx_texture_image_loaders.h"
#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

constexpr DWORD PaletteFormatFlags = DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 | DDPF_PALETTEINDEXED4 |
                                     DDPF_PALETTEINDEXED8 | DDPF_PALETTEINDEXEDTO8;

// The index bits of a palette format (only 4- and 8-bit palettes are filled); 0 for others.
int PaletteBits(const DDPIXELFORMAT& Format) {
  if (Format.dwFlags & DDPF_PALETTEINDEXED8) return 8;
  if (Format.dwFlags & DDPF_PALETTEINDEXED4) return 4;
  return 0;
}

// Palette formats can carry DDPF_RGB as well, so that flag alone does not prove that the colour
// masks are usable.
bool IsRGBFormat(const DDPIXELFORMAT& Format) {
  return (Format.dwFlags & DDPF_RGB) && !(Format.dwFlags & PaletteFormatFlags);
}

DWORD AlphaMask(const DDPIXELFORMAT& Format) {
  return (Format.dwFlags & DDPF_ALPHAPIXELS) ? Format.dwRGBAlphaBitMask : 0;
}

// Context is the vector that DeviceFormats passes in. The format is copied since the pointer is
// lent only for the call, and D3DENUMRET_OK asks for the next one.
HRESULT CALLBACK CollectFormat(DDPIXELFORMAT* Format, void* Context) {
  static_cast<std::vector<DDPIXELFORMAT>*>(Context)->push_back(*Format);
  return D3DENUMRET_OK;
}

[[noreturn]] void RaiseCannotInitialize() {
  throw EDirect3DTextureError(Format(dxmsg::SCannotInitialized, {dxmsg::STexture}));
}

// The image of a mip level: level 0 is the image itself.
const TDXTextureImage* LevelImage(const TDXTextureImage& Image, int Level) {
  return Level == 0 ? &Image : Image.SubImage(TDXTextureImageKind::MipLevel, Level - 1);
}

// The image's own mip levels that halve its size one after another, counting the image.
int UsableMipLevels(const TDXTextureImage& Image) {
  // Sub-image Levels - 1 is the next level to test, the same numbering LevelImage uses. A 64x16
  // image with sub-images 32x8, 16x4 and 8x8 gives 3, because 8x2 was due after 16x4.
  int Levels = 1;
  int Width = Image.Width(), Height = Image.Height();
  while (const TDXTextureImage* Next = Image.SubImage(TDXTextureImageKind::MipLevel, Levels - 1)) {
    Width = Width > 1 ? Width / 2 : 1;
    Height = Height > 1 ? Height / 2 : 1;
    if (Next->Empty() || Next->Width() != Width || Next->Height() != Height) break;
    ++Levels;
  }
  return Levels;
}

// Converts every level of the image into the texture's chain of surfaces (IDirectDrawSurface7
// or IDirectDrawSurface4, which lock alike).
template <class ISurface>
void FillChain(ISurface* Top, const TDXTextureImage& Image, int Levels, const DDPIXELFORMAT& Format) {
  // TRelease drops a reference for the surface it holds, so Top gets one more here and the
  // caller's own stays intact.
  Top->AddRef();
  TRelease<ISurface> Level(Top);
  for (int L = 0; L < Levels && Level; ++L) {
    const TDXTextureImage* Source = LevelImage(Image, L);
    DDSURFACEDESC2 Locked;
    std::memset(&Locked, 0, sizeof Locked);
    Locked.dwSize = sizeof Locked;
    if (Source && Level->Lock(nullptr, &Locked, DDLOCK_WAIT, nullptr) == DD_OK) {
      const int Bits = PaletteBits(Format) ? PaletteBits(Format) : static_cast<int>(Format.dwRGBBitCount);
      const int Width = std::min<int>(Source->Width(), static_cast<int>(Locked.dwWidth));
      const int Height = std::min<int>(Source->Height(), static_cast<int>(Locked.dwHeight));
      for (int Y = 0; Y < Height; ++Y) {
        auto* Row = static_cast<std::uint8_t*>(Locked.lpSurface) + static_cast<std::ptrdiff_t>(Y) * Locked.lPitch;
        for (int X = 0; X < Width; ++X) {
          // Indices go in unconverted, since FillSurface gives the surface the image's own
          // palette; other formats get the colour packed through their masks.
          const DWORD Value = PaletteBits(Format) ? (Source->Pixel(X, Y) & Source->IndexMask)
                                                  : TDirect3DTexture2::PackColor(Format, Source->PixelColor(X, Y));
          WriteTexturePixel(Row, X, Bits, Value);
        }
      }
      Level->Unlock(nullptr);
    }
    DDSCAPS2 Caps;
    std::memset(&Caps, 0, sizeof Caps);
    Caps.dwCaps = DDSCAPS_TEXTURE | DDSCAPS_MIPMAP;
    ISurface* Next = nullptr;
    // The attached surface comes with a reference, which Level takes over below as it lets go of
    // the current one. A failure leaves Next null and so ends the loop.
    if (L + 1 < Levels && Level->GetAttachedSurface(&Caps, &Next) != DD_OK) Next = nullptr;
    Level.Reset(Next);
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TDirect3DTexture2::TDirect3DTexture2(TPersistent* Graphic, TCustomDXDraw* DXDraw, bool OwnsGraphic) {
  TDIB* Picture = dynamic_cast<TDIB*>(Graphic);
  std::unique_ptr<TDIB> Copy;
  if (!Picture) {
    if (!dynamic_cast<TGraphic*>(Graphic) && !dynamic_cast<TPicture*>(Graphic))
      throw Exception(dxmsg::SCannotLoadGraphic);
    Copy = std::make_unique<TDIB>();
    Copy->Assign(Graphic);
    Picture = Copy.get();
  }
  auto Image = std::make_unique<TDXTextureImage>();
  DXTextureImageFromDIB(*Picture, *Image);
  // The members are set only after the conversion has succeeded: a throw before this point frees
  // the half-built image through its unique_ptr and leaves the graphic with the caller.
  graphic_ = Graphic;
  ownsGraphic_ = OwnsGraphic;
  image_ = Image.release();
  ownsImage_ = true;
  transparent_ = image_->Transparent;
  transparentColor_ = static_cast<TColor>(image_->TransparentColor);
  Bind(DXDraw);
}

TDirect3DTexture2::TDirect3DTexture2(TDXTextureImage* Image, TCustomDXDraw* DXDraw, bool OwnsImage) {
  if (!Image) throw Exception(dxmsg::SCannotLoadGraphic);
  image_ = Image;
  ownsImage_ = OwnsImage;
  transparent_ = image_->Transparent;
  transparentColor_ = static_cast<TColor>(image_->TransparentColor);
  Bind(DXDraw);
}

// The handler goes first so that no notification reaches a texture being torn down. Release runs
// this class's version here, since any derived part is already gone.
TDirect3DTexture2::~TDirect3DTexture2() {
  if (dxDraw_) dxDraw_->RemoveNotifyHandler(this);
  dxDraw_ = nullptr;
  Release();
  if (ownsImage_) delete image_;
  if (ownsGraphic_) delete graphic_;
}

void TDirect3DTexture2::Bind(TCustomDXDraw* DXDraw) {
  dxDraw_ = DXDraw;
  if (!dxDraw_) return;
  try {
    // Registering replays the component's state: an initialised component loads the texture now.
    dxDraw_->AddNotifyHandler(this, [this](TCustomDXDraw*, TDXDrawNotifyType Type) { Notified(Type); });
  } catch (...) {
    // A constructor that throws gets no destructor call, so the cleanup is done here. An owned
    // image is deleted even if the caller passed it in, while the graphic is merely forgotten and
    // stays the caller's.
    dxDraw_->RemoveNotifyHandler(this);
    dxDraw_ = nullptr;
    Release();
    if (ownsImage_) delete image_;
    image_ = nullptr;
    graphic_ = nullptr;
    throw;
  }
}

void TDirect3DTexture2::Notified(TDXDrawNotifyType NotifyType) {
  switch (NotifyType) {
    case dnDestroying:
      // Cleared so that the destructor does not call RemoveNotifyHandler on a component that is
      // going away, and a later Restore returns at once.
      dxDraw_ = nullptr;
      Release();
      break;
    case dnInitializeSurface:
      Load();
      break;
    case dnFinalizeSurface:
      Release();
      break;
    case dnRestore:
      Restore();
      break;
    default:
      break;
  }
}

void TDirect3DTexture2::Release() {
  surface_.reset();
  mustReload_ = true;
}

std::vector<DDPIXELFORMAT> TDirect3DTexture2::DeviceFormats() const {
  std::vector<DDPIXELFORMAT> Formats;
  if (IDirect3DDevice7* Device = dxDraw_->D3DDevice7())
    Device->EnumTextureFormats(CollectFormat, &Formats);
  else if (IDirect3DDevice3* Device3 = dxDraw_->D3DDevice3())
    Device3->EnumTextureFormats(CollectFormat, &Formats);
  return Formats;
}

int TDirect3DTexture2::ChooseFormat(const std::vector<DDPIXELFORMAT>& Formats, const TDXTextureImage& Image) {
  if (Image.ImageType() == DXTPaletteImage) {
    // The first palette format wide enough wins, in the device's order: an 8-bit image passes over
    // a 4-bit format, a 4-bit one accepts either. With none wide enough the image competes for an
    // RGB format below.
    for (size_t I = 0; I < Formats.size(); ++I)
      if (PaletteBits(Formats[I]) >= Image.BitCount()) return static_cast<int>(I);
  }
  int Wanted[4] = {8, 8, 8, 0};
  if (Image.ImageType() == DXTRGBImage)
    for (int C = 0; C < 4; ++C) Wanted[C] = Image.Channel(C).BitCount;
  if (Image.SubImageCount(TDXTextureImageKind::AlphaImage) > 0) Wanted[3] = 8;
  bool OnlyWithAlpha = false;
  // Formats without alpha are ruled out only if the device offers an RGB format with it, so the
  // choice does not fail for want of alpha.
  if (Wanted[3] > 0)
    for (const DDPIXELFORMAT& F : Formats)
      if (IsRGBFormat(F) && AlphaMask(F)) OnlyWithAlpha = true;
  int Best = -1;
  long BestDistance = 0;
  for (size_t I = 0; I < Formats.size(); ++I) {
    const DDPIXELFORMAT& F = Formats[I];
    if (!IsRGBFormat(F) || (OnlyWithAlpha && !AlphaMask(F))) continue;
    const DWORD Masks[4] = {F.dwRBitMask, F.dwGBitMask, F.dwBBitMask, AlphaMask(F)};
    long Distance = 0;
    // For wanted widths 8, 8, 8, 0 a 5-6-5 format scores 9 + 4 + 9 + 0 = 22 and a 5-5-5 one 27, so
    // 5-6-5 wins. On a tie the earlier format stays.
    for (int C = 0; C < 4; ++C) {
      const long D = DescribeChannel(Masks[C]).BitCount - Wanted[C];
      Distance += D * D;
    }
    if (Best < 0 || Distance < BestDistance) {
      Best = static_cast<int>(I);
      BestDistance = Distance;
    }
  }
  return Best;
}

DWORD TDirect3DTexture2::PackColor(const DDPIXELFORMAT& Format, const TDXTColor& Color) {
  const DWORD Masks[4] = {Format.dwRBitMask, Format.dwGBitMask, Format.dwBBitMask, AlphaMask(Format)};
  const std::uint8_t Values[4] = {Color.Red, Color.Green, Color.Blue, Color.Alpha};
  DWORD Pixel = 0;
  for (int C = 0; C < 4; ++C) {
    const TDXTextureImageChannel Channel = DescribeChannel(Masks[C]);
    if (Channel.BitCount == 0) continue;
    // In a 5-6-5 format red 255 narrows to 31 and moves up 11 bits to 0xF800, green 128 narrows to
    // 32 and moves up 5 to 0x0400, so with blue 0 the pixel is 0xFC00.
    Pixel |= (NarrowChannel(Values[C], Channel.BitCount) << Channel.Shift) & Channel.Mask;
  }
  return Pixel;
}

void TDirect3DTexture2::Load() {
  // The old surface goes first, so each early return below leaves the texture unloaded and marked
  // for reload.
  Release();
  if (!dxDraw_ || !image_ || image_->Empty() || !dxDraw_->DDraw()) return;
  if (!dxDraw_->D3DDevice7() && !dxDraw_->D3DDevice3()) return;
  const std::vector<DDPIXELFORMAT> Formats = DeviceFormats();
  const int Chosen = ChooseFormat(Formats, *image_);
  if (Chosen < 0) RaiseCannotInitialize();
  format_ = Formats[static_cast<size_t>(Chosen)];
  mipLevels_ = UsableMipLevels(*image_);

  DDSURFACEDESC2 Desc;
  std::memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  Desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
  Desc.dwWidth = image_->Width();
  Desc.dwHeight = image_->Height();
  Desc.ddpfPixelFormat = format_;
  Desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  // DDSCAPS_COMPLEX makes the one CreateSurface call build all the levels as attached surfaces,
  // which FillChain then walks.
  if (mipLevels_ > 1) {
    Desc.dwFlags |= DDSD_MIPMAPCOUNT;
    Desc.dwMipMapCount = mipLevels_;
    Desc.ddsCaps.dwCaps |= DDSCAPS_MIPMAP | DDSCAPS_COMPLEX;
  }
  // A hardware device keeps its textures where the driver likes; a software one reads them from
  // system memory.
  if (dxDraw_->EffectiveOptions().Contains(doHardware))
    Desc.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
  else
    Desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;

  TDirectDraw* DDraw = dxDraw_->DDraw();
  auto Made = std::make_unique<TDirectDrawSurface>(DDraw);
  if (IDirectDraw7* Draw7 = DDraw->UncheckedIDraw7()) {
    TRelease<IDirectDrawSurface7> Surface;
    if (Draw7->CreateSurface(&Desc, Surface.Receive(), nullptr) != DD_OK || !Surface) RaiseCannotInitialize();
    Made->SetIDDSurface7(Surface.Get());  // which takes a reference of its own
  } else {
    TRelease<IDirectDrawSurface4> Surface;
    if (DDraw->IDraw4()->CreateSurface(&Desc, Surface.Receive(), nullptr) != DD_OK || !Surface) RaiseCannotInitialize();
    Made->SetIDDSurface4(Surface.Get());
  }
  if (!Made->UncheckedIDDSurface()) RaiseCannotInitialize();
  surface_ = std::move(Made);
  FillSurface();
  ApplyColorKey();
  mustReload_ = false;
}

void TDirect3DTexture2::FillSurface() {
  if (!surface_) return;
  if (PaletteBits(format_)) {
    // A palette texture carries the image's palette.
    PALETTEENTRY Entries[256];
    for (int I = 0; I < 256; ++I)
      Entries[I] = PALETTEENTRY{image_->Palette[I].rgbRed, image_->Palette[I].rgbGreen, image_->Palette[I].rgbBlue, 0};
    TRelease<IDirectDrawPalette> Palette;
    // A 4-bit palette takes only the first 16 entries; DDPCAPS_ALLOW256 lets an 8-bit one define
    // all 256.
    const DWORD Caps = PaletteBits(format_) == 8 ? (DDPCAPS_8BIT | DDPCAPS_ALLOW256) : DDPCAPS_4BIT;
    if (dxDraw_->DDraw()->IDraw()->CreatePalette(Caps, Entries, Palette.Receive(), nullptr) == DD_OK && Palette)
      surface_->UncheckedIDDSurface()->SetPalette(Palette.Get());
  }
  if (IDirectDrawSurface7* Surface7 = surface_->IDDSurface7())
    FillChain(Surface7, *image_, mipLevels_, format_);
  else if (IDirectDrawSurface4* Surface4 = surface_->IDDSurface4())
    FillChain(Surface4, *image_, mipLevels_, format_);
}

void TDirect3DTexture2::ApplyColorKey() {
  if (!surface_ || !surface_->UncheckedIDDSurface()) return;
  if (!transparent_) {
    // A null key removes the one set earlier, so switching transparency off takes effect on a
    // loaded texture.
    surface_->SetResultCode(surface_->UncheckedIDDSurface()->SetColorKey(DDCKEY_SRCBLT, nullptr));
    return;
  }
  const COLORREF Rgb = ColorToRGB(transparentColor_);
  const TDXTColor Colour{GetRValue(Rgb), GetGValue(Rgb), GetBValue(Rgb), 255};
  // The key must equal the stored pixels, so it is made the way FillChain makes them: an index for
  // a palette format, a packed colour otherwise. Alpha 255 sets the alpha bits where the format
  // has them.
  const DWORD Key = PaletteBits(format_) ? (image_->ColorToPixel(Colour) & image_->IndexMask) : PackColor(format_, Colour);
  surface_->SetTransparentColor(Key);
}

void TDirect3DTexture2::SetTransparent(bool Value) {
  // Kept even while nothing is loaded; ApplyColorKey then does nothing and the next Load applies
  // the value.
  transparent_ = Value;
  ApplyColorKey();
}

void TDirect3DTexture2::SetTransparentColor(TColor Value) {
  transparentColor_ = Value;
  ApplyColorKey();
}

void TDirect3DTexture2::Restore() {
  if (!dxDraw_) return;
  if (!surface_ || !surface_->UncheckedIDDSurface() || mustReload_) {
    Load();
    return;
  }
  if (surface_->UncheckedIDDSurface()->IsLost() == DDERR_SURFACELOST) {
    // Restoring a lost surface brings back its memory but not its contents, so the pixels are
    // written again from the image, which must therefore outlive the load.
    surface_->Restore();
    FillSurface();
    ApplyColorKey();
  }
}
