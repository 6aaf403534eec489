// TDirect3DTexture2: a Direct3D texture made from a picture or a texture image, on the device of a
// drawing component. The texture follows the component through a notify handler: it is loaded
// when the back surface is made, freed when it goes, and reloaded when the component restores its
// surfaces.
//
// Loading chooses among the device's texture formats: a palette format only for a palette image
// whose bit count fits; otherwise the RGB format whose red, green, blue and alpha widths are
// nearest to the image's (smallest sum of squared differences; an image with alpha takes only
// formats with alpha when there are any). The texture gets the image's mip levels (those of
// halving sizes), its pixels converted, and with transparency the colour key of the transparent
// colour in the texture's format.
#pragma once

#include "dx/direct3d_headers.h"

#include <memory>
#include <vector>

#include "dx/directx_base.h"
#include "dx/dx_texture_image.h"
#include "dx/dxdraw.h"
#include "framework/graphics.h"

FRAMEWORK_EXCEPTION(EDirect3DTextureError, EDirectXError);

class TDirect3DTexture2 {
 public:
  // From a TDIB, another TGraphic or a TPicture (the last two copied into a new TDIB); the
  // texture image is built from the picture (palette image for 8 bits or fewer). Anything else
  // raises Exception "Can not load graphic". OwnsGraphic: the texture frees Graphic (a texture
  // that cannot be made leaves it to the caller).
  TDirect3DTexture2(TPersistent* Graphic, TCustomDXDraw* DXDraw, bool OwnsGraphic);
  // From a texture image, used unchanged; OwnsImage: the texture frees it.
  TDirect3DTexture2(TDXTextureImage* Image, TCustomDXDraw* DXDraw, bool OwnsImage);
  virtual ~TDirect3DTexture2();
  TDirect3DTexture2(const TDirect3DTexture2&) = delete;
  TDirect3DTexture2& operator=(const TDirect3DTexture2&) = delete;

  TCustomDXDraw* DXDraw() const { return dxDraw_; }
  TDXTextureImage* Image() const { return image_; }
  // The texture surface; nullptr while not loaded.
  TDirectDrawSurface* Surface() const { return surface_.get(); }
  // The pixel format chosen at the last load.
  const DDPIXELFORMAT& Format() const { return format_; }

  // From the image at creation; writing them while loaded sets or removes the colour key.
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value);
  // A framework colour.
  TColor TransparentColor() const { return transparentColor_; }
  void SetTransparentColor(TColor Value);

  // Makes the texture surface again when it is missing or was released, and fills a lost one
  // again.
  void Restore();

  // The choice among texture formats (see above); -1 when none fits.
  static int ChooseFormat(const std::vector<DDPIXELFORMAT>& Formats, const TDXTextureImage& Image);
  // A pixel of the colour in an RGB format (each channel's top bits put through its mask).
  static DWORD PackColor(const DDPIXELFORMAT& Format, const TDXTColor& Color);

 protected:
  // Frees the texture surface; the destructor's release.
  virtual void Release();

 private:
  void Bind(TCustomDXDraw* DXDraw);
  void Notified(TDXDrawNotifyType NotifyType);
  void Load();
  void FillSurface();
  void ApplyColorKey();
  std::vector<DDPIXELFORMAT> DeviceFormats() const;

  TCustomDXDraw* dxDraw_ = nullptr;
  TPersistent* graphic_ = nullptr;
  bool ownsGraphic_ = false;
  TDXTextureImage* image_ = nullptr;
  bool ownsImage_ = false;
  std::unique_ptr<TDirectDrawSurface> surface_;
  bool transparent_ = false;
  TColor transparentColor_ = 0;
  bool mustReload_ = false;
  DDPIXELFORMAT format_{};
  int mipLevels_ = 1;
};
