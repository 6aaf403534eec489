// TD2D: draws pictures, surfaces and colours onto a drawing component's back surface as textured
// rectangles through its Direct3D 7 device, in place of DirectDraw blits.
//
// A TD2D is usable when the component's Options hold do3D, doDirectX7Mode and doHardware and its
// back surface has 16 or 32 bits per pixel; it draws only when the component also has a Direct3D
// 7 device. Each component owns its TD2D; one of them is the process-wide current one, through
// which the surfaces hand their drawing over (TDirectDrawSurface, the picture items). A failing
// draw raises nothing: it sets the process-wide flag that makes the next Flip present nothing.
//
// Textures are cached by name: a picture item's under its list and name, a solid colour's under
// "$" and the colour in decimal. A picture whose sides are not powers of two is copied onto a
// black square of the smallest power of two holding both sides, and the texture coordinates are
// scaled to the picture's part of it.
#pragma once

#include "dx/direct3d_headers.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/graphics.h"

class TCustomDXDraw;
class TDirect3DTexture2;
class TDirectDrawSurface;
class TPictureCollectionItem;

// How the drawn rectangle meets what is already there.
enum TD2DBlendMode {
  d2dCopy,      // replaces it (the colour key leaves pixels out)
  d2dAlpha,     // blends with Alpha
  d2dAdd,       // adds, scaled by Alpha
  d2dSubtract,  // subtracts, scaled by Alpha
};

// The texture cache: at most MaxTextures textures; adding one more empties it first.
class TD2DTextures {
 public:
  static constexpr int MaxTextures = 2048;

  struct TTextureRec {
    std::unique_ptr<TDirect3DTexture2> Texture;
    float ScaleU = 1.0f;  // the picture's share of the texture's width
    float ScaleV = 1.0f;
    std::string Name;
  };

  TD2DTextures();
  ~TD2DTextures();
  int Count() const { return static_cast<int>(textures_.size()); }
  // The texture cached under Name (letter case ignored), or nullptr.
  TTextureRec* Find(const std::string& Name);
  TTextureRec& Add(const std::string& Name, std::unique_ptr<TDirect3DTexture2> Texture, float ScaleU, float ScaleV);
  // Frees every texture.
  void Clear();

 private:
  std::vector<std::unique_ptr<TTextureRec>> textures_;
  std::unordered_map<std::string, TTextureRec*> byName_;
};

// The side of the square texture a picture is copied onto: the smallest power of two at least as
// large as both sides; 0 when both sides already are powers of two (the picture is used as it is).
int D2DTextureSide(int Width, int Height);

class TD2D {
 public:
  // Resets the quad, sets the texture filter flag and enables itself by the component's Options.
  explicit TD2D(TCustomDXDraw* DXDraw);
  ~TD2D();
  TD2D(const TD2D&) = delete;
  TD2D& operator=(const TD2D&) = delete;

  TCustomDXDraw* DXDraw() const { return dxDraw_; }

  // Re-evaluates the rules above; reads the device's capabilities once a device is there.
  bool CanUse();
  // Also true while the component has no device: the rule on Options and bit count alone.
  static bool UsableWith(bool Do3D, bool DirectX7Mode, bool Hardware, int BackSurfaceBitCount);

  void BeginScene();
  void EndScene();
  bool InScene() const { return inScene_; }

  // A picture item's cell into DestRect.
  void Draw(const RECT& DestRect, TPictureCollectionItem* Item, int PatternIndex, int Alpha, TD2DBlendMode Mode);
  // A whole surface, or a part of it (reversed edges mirror), into DestRect; with Transparent the
  // surface's colour key leaves pixels out.
  void DrawSurface(const RECT& DestRect, TDirectDrawSurface* Source, bool Transparent, int Alpha, TD2DBlendMode Mode);
  void DrawSurfaceRect(const RECT& DestRect, const RECT& SrcRect, TDirectDrawSurface* Source, bool Transparent,
                       int Alpha, TD2DBlendMode Mode);
  // A colour (red in the low byte) over a rectangle.
  void FillRect(const RECT& Rect, COLORREF Color, int Alpha, TD2DBlendMode Mode);

  // The back surface became the device's render target again (after each surface change).
  void SetRenderTarget();

  // The texture cache; nullptr while the TD2D is not enabled.
  TD2DTextures* Textures() const { return textures_.get(); }
  bool TextureFilter() const { return textureFilter_; }
  // Linear filtering of stage 0 while set, point sampling otherwise.
  void SetTextureFilter(bool Value);

  // The quad of the last draw: four transformed, lit vertices (left-top, right-top, left-bottom,
  // right-bottom).
  const D3DTLVERTEX* Vertices() const { return vertices_; }
  bool CapsRead() const { return capsRead_; }
  const D3DDEVICEDESC7& DeviceCaps() const { return caps_; }

 private:
  IDirect3DDevice7* Device() const;
  void Enable();
  void ApplyTextureFilter();
  void SetBlendMode(TD2DBlendMode Mode, int Alpha);
  // Draws the quad with the texture: (U0, V0) at the rectangle's left-top corner, (U1, V1) at its
  // right-bottom one.
  void DrawQuad(const RECT& DestRect, TDirect3DTexture2* Texture, float U0, float V0, float U1, float V1,
                TD2DBlendMode Mode, int Alpha);
  TD2DTextures::TTextureRec* PictureTexture(TPictureCollectionItem* Item);
  TD2DTextures::TTextureRec* ColorTexture(COLORREF Color);

  TCustomDXDraw* dxDraw_;
  bool enabled_ = false;
  int bitCount_ = 0;
  bool inScene_ = false;
  D3DTLVERTEX vertices_[4];
  std::unique_ptr<TD2DTextures> textures_;
  D3DDEVICEDESC7 caps_{};
  bool capsRead_ = false;
  bool textureFilter_ = true;
};

// The process-wide current TD2D (not owned; cleared when it is freed).
TD2D* CurrentD2D();
void SetCurrentD2D(TD2D* Value);
// The TD2D that takes over drawing onto Surface: the current one, when it is usable and Surface
// is its component's back surface; else nullptr.
TD2D* D2DFor(TDirectDrawSurface* Surface);

// Set when a draw or the render-target change failed or the surface changed: the next Flip
// presents nothing, and clears it.
bool D2DSkipNextFlip();
void SetD2DSkipNextFlip(bool Value);
