/*
 * Draws pictures, surfaces and plain colours as textured quads on the Direct3D 7 device of a
 * TCustomDXDraw. Draw, DrawSurfaceRect and FillRect first ask CanUse, then get a texture, work out
 * its coordinates and end in DrawQuad, which sets the blend mode and sends four vertices. Picture
 * and colour textures stay in a TD2DTextures cache under a text key, while a surface's texture
 * lives for one draw. BeginScene and EndScene may enclose many draws; without them a quad opens a
 * scene of its own. Failures inside a draw are not thrown to the caller but reported through
 * DrawFailed, which sets the process-wide flag to skip the next flip.
 */
#include "dx/d2d.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <exception>

#include "dx/dib.h"
#include "dx/direct3d_texture.h"
#include "dx/directdraw_surface.h"
#include "dx/dx_texture_image.h"
#include "dx/dxdraw.h"
#include "dx/picture_collection.h"
#include "dx/picture_collection_layout.h"

namespace {

// Not owned: SetCurrentD2D stores the pointer, and the destructor of the object it points to
// clears it, so that D2DFor does not meet a dead object.
TD2D* current = nullptr;
// Shared by the whole process, not kept per TD2D: a failed draw and a changed render target both
// set it.
bool skipNextFlip = false;

// Makes the cache's keys independent of case. The cast to unsigned char is needed because tolower
// is undefined for negative char values other than EOF.
std::string Lower(const std::string& Text) {
  std::string Result = Text;
  for (char& C : Result) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return Result;
}

// A power of two has a single bit set, so clearing the lowest one leaves 0: 64 & 63 is 0, but 100
// & 99 is 96. Zero and negative values are refused first.
bool IsPowerOfTwo(int Value) { return Value > 0 && (Value & (Value - 1)) == 0; }

// A draw that fails is dropped: the frame is not presented, and the reason goes to the debug
// channel.
void DrawFailed(const char* What, const char* Reason) {
  OutputDebugStringA((std::string("Direct3D drawing: ") + What + ": " + Reason).c_str());
  SetD2DSkipNextFlip(true);
}

// Black rows, then Picture's rows in the top-left corner (both at the same bit count).
void CopyOntoSquare(TDIB& Picture, TDIB& Square) {
  for (int Y = 0; Y < Square.Height(); ++Y)
    std::memset(Square.ScanLine(Y), 0, static_cast<size_t>(Square.WidthBytes()));
  // Counts the pixels' bytes without any padding at the row's end. Square must be at least as wide
  // and as high as Picture, or the copy runs past its rows.
  const size_t RowBytes = static_cast<size_t>(Picture.Width()) * static_cast<size_t>(Picture.BitCount() / 8);
  for (int Y = 0; Y < Picture.Height(); ++Y) std::memcpy(Square.ScanLine(Y), Picture.ScanLine(Y), RowBytes);
}

// The surface's pixels as an RGB texture image, in the top-left corner of a square of Side
// pixels (Side 0: the surface's own size). False for a surface that is not RGB or cannot be
// locked.
bool ImageOfSurface(TDirectDrawSurface& Surface, int Side, TDXTextureImage& Image) {
  const DDPIXELFORMAT& Format = Surface.SurfaceDesc().ddpfPixelFormat;
  const int BitCount = Surface.BitCount();
  // The format is tested before anything is allocated or locked. Palette surfaces are refused
  // because their pixels are indices, which the channel masks cannot describe.
  if (!(Format.dwFlags & DDPF_RGB) || (Format.dwFlags & PaletteIndexedFlags) ||
      (BitCount != 16 && BitCount != 24 && BitCount != 32))
    return false;
  const int Width = Side ? Side : Surface.Width();
  const int Height = Side ? Side : Surface.Height();
  Image.SetSize(DXTRGBImage, Width, Height, BitCount);
  Image.SetChannelMasks(Format.dwRBitMask, Format.dwGBitMask, Format.dwBBitMask, 0);
  DDSURFACEDESC Locked;
  if (!Surface.Lock(nullptr, Locked)) return false;
  const size_t RowBytes = static_cast<size_t>(Surface.Width()) * static_cast<size_t>(BitCount / 8);
  // Copied row by row, because the locked surface's pitch may be larger than the bytes of a row. A
  // Side other than 0 must be no smaller than the surface's width and height.
  for (int Y = 0; Y < Surface.Height(); ++Y)
    std::memcpy(Image.ScanLine(Y), static_cast<std::uint8_t*>(Locked.lpSurface) + static_cast<ptrdiff_t>(Y) * Locked.lPitch,
                RowBytes);
  Surface.Unlock();
  return true;
}

// The framework colour of a device pixel of the surface's RGB format.
TColor ColorOfPixel(const DDPIXELFORMAT& Format, DWORD Pixel) {
  const DWORD Masks[3] = {Format.dwRBitMask, Format.dwGBitMask, Format.dwBBitMask};
  DWORD Channels[3];
  for (int C = 0; C < 3; ++C) {
    const TDXTextureImageChannel Channel = DescribeChannel(Masks[C]);
    // A mask of BitCount ones; shifting a 32-bit value by 32 would be undefined, hence the
    // separate case. For a 5-bit channel the run is (1 << 5) - 1 = 31, and the value goes to
    // WidenChannel together with its width of 5.
    const DWORD Run = Channel.BitCount >= 32 ? 0xFFFFFFFFu : (1u << Channel.BitCount) - 1;
    Channels[C] = WidenChannel(((Pixel & Channel.Mask) >> Channel.Shift) & Run, Channel.BitCount);
  }
  return static_cast<TColor>(RGB(Channels[0], Channels[1], Channels[2]));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Texture cache

TD2DTextures::TD2DTextures() = default;
TD2DTextures::~TD2DTextures() { Clear(); }

TD2DTextures::TTextureRec* TD2DTextures::Find(const std::string& Name) {
  const auto It = byName_.find(Lower(Name));
  return It == byName_.end() ? nullptr : It->second;
}

TD2DTextures::TTextureRec& TD2DTextures::Add(const std::string& Name, std::unique_ptr<TDirect3DTexture2> Texture,
                                             float ScaleU, float ScaleV) {
  // A full cache is emptied as a whole, not entry by entry. Each record pointer obtained earlier
  // is then dead, so callers use a record at once and do not keep it across another Add.
  if (Count() >= MaxTextures) Clear();
  auto Rec = std::make_unique<TTextureRec>();
  Rec->Texture = std::move(Texture);
  Rec->ScaleU = ScaleU;
  Rec->ScaleV = ScaleV;
  Rec->Name = Name;
  // The record lives on the heap, so this reference stays valid when the unique_ptr moves into the
  // list and when the list grows.
  TTextureRec& Added = *Rec;
  // A name already present would now lead to the new record, with the old one staying in the list
  // until Clear. PictureTexture and ColorTexture call Find first, so they do not add a key twice.
  byName_[Lower(Name)] = &Added;
  textures_.push_back(std::move(Rec));
  return Added;
}

void TD2DTextures::Clear() {
  // The index goes first: its plain pointers would otherwise outlive the records, which are freed
  // when Old leaves scope.
  byName_.clear();
  // Taken off the list first: a texture being freed may reach the cache again.
  std::vector<std::unique_ptr<TTextureRec>> Old;
  Old.swap(textures_);
}

// Gives the side of the square a picture must be placed on, or 0 when both sides are powers of two
// and it can be used as it is. 64 x 32 gives 0; 100 x 60 doubles 1 up to 128, the first power of
// two that covers both sides.
int D2DTextureSide(int Width, int Height) {
  if (IsPowerOfTwo(Width) && IsPowerOfTwo(Height)) return 0;
  int Side = 1;
  while (Side < Width || Side < Height) Side *= 2;
  return Side;
}

// ---------------------------------------------------------------------------------------------
// Process-wide state

TD2D* CurrentD2D() { return current; }
void SetCurrentD2D(TD2D* Value) { current = Value; }
bool D2DSkipNextFlip() { return skipNextFlip; }
void SetD2DSkipNextFlip(bool Value) { skipNextFlip = Value; }

// Gives the current TD2D if Surface is the very surface it draws to and drawing is possible now,
// otherwise null. CanUse is asked last because it may change the object's state.
TD2D* D2DFor(TDirectDrawSurface* Surface) {
  TD2D* D2D = current;
  if (!Surface || !D2D || D2D->DXDraw()->Surface() != Surface) return nullptr;
  return D2D->CanUse() ? D2D : nullptr;
}

// ---------------------------------------------------------------------------------------------
// TD2D

TD2D::TD2D(TCustomDXDraw* DXDraw) : dxDraw_(DXDraw) {
  std::memset(vertices_, 0, sizeof vertices_);
  for (D3DTLVERTEX& V : vertices_) {
    V.color = 0xFFFFFFFF;
    V.rhw = 1.0f;
  }
  // An early start when the options already allow it. The result is provisional: CanUse checks the
  // options and the back surface again before each draw.
  const TDXDrawOptions Options = dxDraw_->Options();
  if (Options.Contains(do3D) && Options.Contains(doDirectX7Mode) && Options.Contains(doHardware)) Enable();
}

TD2D::~TD2D() {
  // The textures go while their device is still there.
  textures_.reset();
  if (current == this) current = nullptr;
}

IDirect3DDevice7* TD2D::Device() const { return dxDraw_->D3DDevice7(); }

// Creates the cache once and keeps it when the object is disabled and enabled again. The device
// may not exist yet, in which case the filter is left for a later call.
void TD2D::Enable() {
  enabled_ = true;
  if (!textures_) textures_ = std::make_unique<TD2DTextures>();
  if (Device()) ApplyTextureFilter();
}

bool TD2D::UsableWith(bool Do3D, bool DirectX7Mode, bool Hardware, int BackSurfaceBitCount) {
  return Do3D && DirectX7Mode && Hardware && (BackSurfaceBitCount == 16 || BackSurfaceBitCount == 32);
}

// More than a query: it brings enabled_, bitCount_ and the device caps up to date with the options
// and the surface of this moment. Drawing methods call it first, also because passing through
// Enable is what creates textures_.
bool TD2D::CanUse() {
  const TDXDrawOptions Options = dxDraw_->Options();
  const bool Rule = Options.Contains(do3D) && Options.Contains(doDirectX7Mode) && Options.Contains(doHardware);
  if (Rule && !enabled_) Enable();
  if (!Rule) enabled_ = false;
  TDirectDrawSurface* Back = dxDraw_->Surface();
  // Without a back surface the bit count is 0, which UsableWith refuses like 24, so the object is
  // disabled until a 16 or 32 bit surface is there.
  bitCount_ = Back && Back->UncheckedIDDSurface() ? Back->BitCount() : 0;
  // Rule already combines the three options, so the other two arguments are simply true.
  if (!UsableWith(Rule, true, true, bitCount_)) enabled_ = false;
  if (enabled_ && Device() && !capsRead_) {
    std::memset(&caps_, 0, sizeof caps_);
    // The flag is set by success alone, so a failed GetCaps is tried again at the next call.
    capsRead_ = Device()->GetCaps(&caps_) == D3D_OK;
  }
  return enabled_;
}

void TD2D::ApplyTextureFilter() {
  IDirect3DDevice7* D = Device();
  if (!D) return;
  D->SetTextureStageState(0, D3DTSS_MAGFILTER, textureFilter_ ? D3DTFG_LINEAR : D3DTFG_POINT);
  D->SetTextureStageState(0, D3DTSS_MINFILTER, textureFilter_ ? D3DTFN_LINEAR : D3DTFN_POINT);
}

// The value is kept even while disabled; Enable applies it once there is a device.
void TD2D::SetTextureFilter(bool Value) {
  textureFilter_ = Value;
  if (enabled_) ApplyTextureFilter();
}

void TD2D::BeginScene() {
  // A second call within a scene does nothing, so calls do not nest: the first EndScene closes the
  // scene. If the device refuses, inScene_ stays false and DrawQuad opens its own scene for each
  // quad.
  if (inScene_ || !CanUse() || !Device()) return;
  inScene_ = Device()->BeginScene() == D3D_OK;
}

void TD2D::EndScene() {
  if (!inScene_) return;
  inScene_ = false;
  if (Device()) Device()->EndScene();
}

void TD2D::SetRenderTarget() {
  IDirect3DDevice7* D = Device();
  TDirectDrawSurface* Back = dxDraw_->Surface();
  if (!D || !Back || !Back->IDDSurface7()) return;
  // With the flag left true, BeginScene would do nothing and DrawQuad would draw without opening a
  // scene.
  inScene_ = false;
  // The first frame after a surface change is not presented.
  if (D->SetRenderTarget(Back->IDDSurface7(), 0) == D3D_OK) SetD2DSkipNextFlip(true);
  ApplyTextureFilter();
}

// Sets the device's blending and gives the four vertices the colour that carries Alpha, so it must
// run before DrawPrimitive. The caller makes sure there is a device. Alpha is limited to 0..255,
// since a larger value would spill into the neighbouring channels.
void TD2D::SetBlendMode(TD2DBlendMode Mode, int Alpha) {
  IDirect3DDevice7* D = Device();
  const DWORD A = static_cast<DWORD>(std::clamp(Alpha, 0, 255));
  DWORD Colour = 0xFFFFFFFF;
  // Textures without a colour key are not affected by it; keyed ones leave their key colour out
  // in every mode, whatever was drawn before.
  D->SetRenderState(D3DRENDERSTATE_COLORKEYENABLE, TRUE);
  D->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
  switch (Mode) {
    // The picture replaces what is there: blending is off, the vertices stay white and Alpha has
    // no effect.
    case d2dCopy:
      D->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, FALSE);
      D->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
      break;
    case d2dAlpha:
      D->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
      D->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_SRCALPHA);
      D->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCALPHA);
      // Multiplies the texture's alpha by the vertex alpha; by default the stage takes the
      // texture's alone and Alpha would be lost. An Alpha of 128 gives the vertex colour
      // 0x80FFFFFF, about half picture and half background.
      D->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
      Colour = (A << 24) | 0x00FFFFFF;
      break;
    case d2dAdd:
      D->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
      D->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ONE);
      D->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_ONE);
      // ONE/ONE blending ignores alpha, so the strength goes into the colour channels and dims the
      // texture before it is added: 128 gives 0xFF808080, adding about half of each channel.
      Colour = 0xFF000000 | (A << 16) | (A << 8) | A;
      break;
    case d2dSubtract:
      D->SetRenderState(D3DRENDERSTATE_ALPHABLENDENABLE, TRUE);
      D->SetRenderState(D3DRENDERSTATE_SRCBLEND, D3DBLEND_ZERO);
      // Leaves background x (1 - source): white at Alpha 255 turns the background black, black
      // leaves it alone, and a lower Alpha weakens the effect by dimming the source.
      D->SetRenderState(D3DRENDERSTATE_DESTBLEND, D3DBLEND_INVSRCCOLOR);
      Colour = 0xFF000000 | (A << 16) | (A << 8) | A;
      break;
  }
  for (D3DTLVERTEX& V : vertices_) V.color = Colour;
}

// The common end of all draws. It expects a device and a texture, which the callers have checked.
// DestRect is in pixels of the render target, and U and V are fractions of the texture.
void TD2D::DrawQuad(const RECT& DestRect, TDirect3DTexture2* Texture, float U0, float V0, float U1, float V1,
                    TD2DBlendMode Mode, int Alpha) {
  IDirect3DDevice7* D = Device();
  if (!Texture->Surface() || !Texture->Surface()->IDDSurface7()) {
    DrawFailed("texture", "it has no surface on this device");
    return;
  }
  // Direct3D draws inside a scene only. A scene opened here is closed here again; one opened
  // through BeginScene is left open for the next draws.
  const bool OwnScene = !inScene_;
  if (OwnScene && D->BeginScene() != D3D_OK) {
    DrawFailed("scene", "BeginScene failed");
    return;
  }
  SetBlendMode(Mode, Alpha);
  // Pixel centres lie on whole coordinates: half a pixel back puts each texel on its pixel.
  const float Left = static_cast<float>(DestRect.left) - 0.5f, Top = static_cast<float>(DestRect.top) - 0.5f;
  const float Right = static_cast<float>(DestRect.right) - 0.5f, Bottom = static_cast<float>(DestRect.bottom) - 0.5f;
  // Top left, top right, bottom left, bottom right: the order in which a triangle strip of four
  // vertices makes two triangles that fill the rectangle. The texture coordinates below follow the
  // same order.
  const float X[4] = {Left, Right, Left, Right}, Y[4] = {Top, Top, Bottom, Bottom};
  const float U[4] = {U0, U1, U0, U1}, V[4] = {V0, V0, V1, V1};
  for (int I = 0; I < 4; ++I) {
    vertices_[I].sx = X[I];
    vertices_[I].sy = Y[I];
    vertices_[I].sz = 0.0f;
    vertices_[I].rhw = 1.0f;
    vertices_[I].specular = 0;
    vertices_[I].tu = U[I];
    vertices_[I].tv = V[I];
  }
  HRESULT Result = D->SetTexture(0, Texture->Surface()->IDDSurface7());
  if (Result == D3D_OK) Result = D->DrawPrimitive(D3DPT_TRIANGLESTRIP, D3DFVF_TLVERTEX, vertices_, 4, D3DDP_WAIT);
  // The device lets go of the texture, which the cache may free at any time.
  D->SetTexture(0, nullptr);
  if (OwnScene) D->EndScene();
  if (Result != D3D_OK) DrawFailed("quad", "DrawPrimitive failed");
}

// Finds the item's texture in the cache or makes it from the item's picture. Null means the
// picture is empty; other failures may arrive as exceptions, which Draw catches.
TD2DTextures::TTextureRec* TD2D::PictureTexture(TPictureCollectionItem* Item) {
  TPictureCollection* Collection = Item->PictureCollection();
  if (Item->Name().empty()) {
    // An unnamed item gets a name its list does not use yet, so that its texture can be found.
    for (int N = 1;; ++N) {
      const std::string Name = "Picture" + std::to_string(N);
      if (Collection->IndexOf(Name) < 0) {
        Item->SetName(Name);
        break;
      }
    }
  }
  // Two lists may both have a "Reel": the list is part of the key.
  char Prefix[32];
  std::snprintf(Prefix, sizeof Prefix, "%p/", static_cast<void*>(Collection));
  const std::string Key = Prefix + Item->Name();
  if (TD2DTextures::TTextureRec* Found = textures_->Find(Key)) return Found;

  auto Picture = std::make_unique<TDIB>();
  Picture->Assign(Item->Picture()->Graphic());
  if (Picture->Empty()) return nullptr;
  float ScaleU = 1.0f, ScaleV = 1.0f;
  if (const int Side = D2DTextureSide(Picture->Width(), Picture->Height())) {
    // CopyOntoSquare copies raw bytes, so both images need the same whole-byte layout. 32 bits
    // stay 32, and everything else becomes 24.
    const int Bits = Picture->BitCount() == 32 ? 32 : 24;
    Picture->PixelFormat = PixelFormat888();
    if (Picture->BitCount() != Bits) Picture->SetBitCount(Bits);
    auto Square = std::make_unique<TDIB>();
    Square->SetSize(Side, Side, Bits);
    CopyOntoSquare(*Picture, *Square);
    // The part of the square that the picture covers. 100 x 60 on a side of 128 gives 0.78125 and
    // 0.46875, by which Draw multiplies its coordinates so that the black remainder stays outside
    // the quad.
    ScaleU = static_cast<float>(Picture->Width()) / static_cast<float>(Side);
    ScaleV = static_cast<float>(Picture->Height()) / static_cast<float>(Side);
    Picture = std::move(Square);
  }
  auto Texture = std::make_unique<TDirect3DTexture2>(Picture.get(), dxDraw_, true);
  // Given up only after the constructor has returned, so that the picture still has an owner here
  // if it throws.
  Picture.release();
  Texture->SetTransparentColor(Item->TransparentColor());
  Texture->SetTransparent(Item->Transparent());
  return &textures_->Add(Key, std::move(Texture), ScaleU, ScaleV);
}

// A 16 x 16 texture of one colour, cached under "$" and the decimal value, so red (255) is "$255".
// The sign keeps colours apart from picture keys, which start with a list's address.
TD2DTextures::TTextureRec* TD2D::ColorTexture(COLORREF Color) {
  const std::string Key = "$" + std::to_string(Color);
  if (TD2DTextures::TTextureRec* Found = textures_->Find(Key)) return Found;
  auto Picture = std::make_unique<TDIB>();
  Picture->SetSize(16, 16, 24);
  for (int Y = 0; Y < 16; ++Y)
    for (int X = 0; X < 16; ++X) Picture->SetPixels(X, Y, Color & 0xFFFFFF);
  auto Texture = std::make_unique<TDirect3DTexture2>(Picture.get(), dxDraw_, true);
  Picture.release();
  return &textures_->Add(Key, std::move(Texture), 1.0f, 1.0f);
}

// Draws one cell of the item's picture, stretched to DestRect. An index outside the layout's
// patterns draws nothing and is not treated as a failure, so the frame is still presented.
void TD2D::Draw(const RECT& DestRect, TPictureCollectionItem* Item, int PatternIndex, int Alpha, TD2DBlendMode Mode) {
  if (!Item || !CanUse() || !Device()) return;
  try {
    TPictureLayoutInput Input;
    Input.PictureWidth = Item->Picture()->Width();
    Input.PictureHeight = Item->Picture()->Height();
    Input.PatternWidth = Item->PatternWidth();
    Input.PatternHeight = Item->PatternHeight();
    Input.SkipWidth = Item->SkipWidth();
    Input.SkipHeight = Item->SkipHeight();
    Input.SystemMemory = true;  // one surface: the cells in the picture's own coordinates
    const TPictureLayout Layout = LayOutPicture(Input);
    if (PatternIndex < 0 || PatternIndex >= static_cast<int>(Layout.Patterns.size())) return;
    TD2DTextures::TTextureRec* Rec = PictureTexture(Item);
    if (!Rec) return;
    const RECT& Cell = Layout.Patterns[static_cast<size_t>(PatternIndex)].Rect;
    const float W = static_cast<float>(Input.PictureWidth), H = static_cast<float>(Input.PictureHeight);
    // Cell edges become fractions of the picture and are then scaled to its share of the texture.
    // In a picture 100 wide on a 128 square, a cell from 50 to 100 runs from 0.5 x 0.78125 =
    // 0.390625 to 0.78125.
    DrawQuad(DestRect, Rec->Texture.get(), Cell.left / W * Rec->ScaleU, Cell.top / H * Rec->ScaleV,
             Cell.right / W * Rec->ScaleU, Cell.bottom / H * Rec->ScaleV, Mode, Alpha);
  } catch (const std::exception& Error) {
    DrawFailed("picture", Error.what());
  }
}

void TD2D::DrawSurface(const RECT& DestRect, TDirectDrawSurface* Source, bool Transparent, int Alpha,
                       TD2DBlendMode Mode) {
  if (!Source) return;
  DrawSurfaceRect(DestRect, Source->ClientRect(), Source, Transparent, Alpha, Mode);
}

void TD2D::DrawSurfaceRect(const RECT& DestRect, const RECT& SrcRect, TDirectDrawSurface* Source, bool Transparent,
                           int Alpha, TD2DBlendMode Mode) {
  if (!Source || !Source->UncheckedIDDSurface() || !CanUse() || !Device()) return;
  try {
    // A surface changes under its user's hands: its texture is made for this draw only.
    const int Side = D2DTextureSide(Source->Width(), Source->Height());
    auto Image = std::make_unique<TDXTextureImage>();
    if (!ImageOfSurface(*Source, Side, *Image)) {
      DrawFailed("surface", "its pixels cannot be read as RGB");
      return;
    }
    DDCOLORKEY Key{0, 0};
    // A surface without a source colour key is drawn opaque even when Transparent is asked for.
    // The key is a pixel in the surface's own format, so it is turned into a colour first.
    if (Transparent && Source->UncheckedIDDSurface()->GetColorKey(DDCKEY_SRCBLT, &Key) == DD_OK) {
      Image->Transparent = true;
      Image->TransparentColor =
          static_cast<std::uint32_t>(ColorOfPixel(Source->SurfaceDesc().ddpfPixelFormat, Key.dwColorSpaceLowValue));
    }
    // The image's size, not the source's: on a padded square, dividing by its side already leaves
    // the padding out, so no ScaleU or ScaleV is needed. A source 100 wide on 128 ends at 0.78125.
    const float TextureWidth = static_cast<float>(Image->Width()), TextureHeight = static_cast<float>(Image->Height());
    TDirect3DTexture2 Texture(Image.get(), dxDraw_, true);
    Image.release();
    DrawQuad(DestRect, &Texture, SrcRect.left / TextureWidth, SrcRect.top / TextureHeight,
             SrcRect.right / TextureWidth, SrcRect.bottom / TextureHeight, Mode, Alpha);
  } catch (const std::exception& Error) {
    DrawFailed("surface", Error.what());
  }
}

void TD2D::FillRect(const RECT& Rect, COLORREF Color, int Alpha, TD2DBlendMode Mode) {
  if (!CanUse() || !Device()) return;
  try {
    TD2DTextures::TTextureRec* Rec = ColorTexture(Color);
    // The whole texture is stretched over the rectangle. As its texels are all alike, neither the
    // stretching nor the texture filter changes the colour.
    DrawQuad(Rect, Rec->Texture.get(), 0.0f, 0.0f, 1.0f, 1.0f, Mode, Alpha);
  } catch (const std::exception& Error) {
    DrawFailed("colour", Error.what());
  }
}
