// Drawing objects of the framework: colours, pens, brushes, fonts, the canvas over a device
// context, and the graphic classes (bitmap, icon, JPEG picture) with the picture that holds any
// of them.
//
//  - Colours are framework colour values (TColor): blue-green-red order ($0000FF is red), or a
//    system colour (the high bit set, the low byte a COLOR_xxx index) that ColorToRGB resolves.
//  - TPen, TBrush and TFont describe a GDI object and make its handle on demand; a change
//    drops the handle and fires OnChange. A canvas listens and selects the new object the next
//    time it draws.
//  - TCanvas draws on a device context. A plain canvas is given its context (SetHandle); the
//    canvases of bitmaps and controls, and those of other components (a DirectDraw surface),
//    make theirs in CreateHandle the first time drawing needs one, and give it back in Release.
//  - TGraphic is the base of every picture class. Graphic classes register under their class
//    name (and optionally a file extension and a clipboard format) so that stored picture data,
//    which begins with the class name ("TDIB", "TJPEGImage", "TBitmap"), and picture files find
//    the class that reads them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes.h"
#include "framework/exceptions.h"

class TStream;
class TControl;
class TBitmap;

FRAMEWORK_EXCEPTION(EInvalidGraphic, Exception);
FRAMEWORK_EXCEPTION(EInvalidGraphicOperation, Exception);

// ---------------------------------------------------------------------------------------------
// Colours

using TColor = int32_t;

constexpr TColor SystemColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index)); }

constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The RGB value of a colour: system colours through GetSysColor; clNone as black and
// clDefault as the window colour.
COLORREF ColorToRGB(TColor color);
// Colour names as stored forms write them ("clBtnFace", "clRed"); other values as "$00BBGGRR".
bool ColorToIdent(TColor color, std::string& ident);
bool IdentToColor(const std::string& ident, TColor& color);
std::string ColorToString(TColor color);
// Accepts a colour name or a number (decimal or "$" hexadecimal); EConvertError otherwise.
TColor StringToColor(const std::string& text);

// ---------------------------------------------------------------------------------------------
// Pen, brush and font

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
  pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };

extern const TEnumInfo PenStyleInfo;
extern const TEnumInfo PenModeInfo;
extern const TEnumInfo BrushStyleInfo;
extern const TEnumInfo FontStyleInfo;
extern const TEnumInfo FontPitchInfo;

// Base of the pen, brush and font: a GDI object made on demand.
class TGraphicsObject : public TPersistent {
  DECLARE_CLASS(TGraphicsObject, TPersistent)
 public:
  TGraphicsObject() = default;
  ~TGraphicsObject() override;

  TNotifyEvent OnChange;

  // The GDI object; made on first use, dropped when a property changes.
  HGDIOBJ ObjectHandle() const;
  bool HandleAllocated() const { return handle_ != nullptr; }

 protected:
  virtual HGDIOBJ MakeHandle() const = 0;
  // Drops the handle and tells the listeners.
  void Changed();
  // Takes a handle made elsewhere (a font with escapement); it is deleted with the object.
  void AdoptHandle(HGDIOBJ handle);

 private:
  mutable HGDIOBJ handle_ = nullptr;
};

class TPen : public TGraphicsObject {
  DECLARE_CLASS(TPen, TGraphicsObject)
 public:
  TPen() = default;
  static void DeclareProperties(TPropertyList& props);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);
  HPEN Handle() const { return static_cast<HPEN>(ObjectHandle()); }

  void Assign(TPersistent* source) override;

 protected:
  HGDIOBJ MakeHandle() const override;

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
  DECLARE_CLASS(TBrush, TGraphicsObject)
 public:
  TBrush() = default;
  ~TBrush() override;
  static void DeclareProperties(TPropertyList& props);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  // A pattern bitmap (not owned; the brush keeps a copy of its pixels). nullptr for none.
  TBitmap* Bitmap() const { return bitmap_; }
  void SetBitmap(TBitmap* bitmap);
  HBRUSH Handle() const { return static_cast<HBRUSH>(ObjectHandle()); }

  void Assign(TPersistent* source) override;

 protected:
  HGDIOBJ MakeHandle() const override;

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  TBitmap* bitmap_ = nullptr;
  mutable HBITMAP pattern_ = nullptr;
};

class TFont : public TGraphicsObject {
  DECLARE_CLASS(TFont, TGraphicsObject)
 public:
  TFont();
  static void DeclareProperties(TPropertyList& props);

  // Name, Size (points), Height (pixels; negative: character height, as LOGFONT's lfHeight),
  // Color, Style, Pitch, Charset.
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name);
  int Size() const;
  void SetSize(int points);
  int Height() const { return height_; }
  void SetHeight(int height);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  int Charset() const { return charset_; }
  void SetCharset(int charset);
  // Pixels per inch at which Size converts to Height (the screen's, read once).
  int PixelsPerInch() const { return pixelsPerInch_; }

  HFONT Handle() const { return static_cast<HFONT>(ObjectHandle()); }
  // Takes a font made with CreateFontIndirect (for an escapement or other LOGFONT fields the
  // properties do not cover): its name, height, style and charset become the properties and the
  // handle itself is used until a property changes. The font deletes it.
  void SetHandle(HFONT font);

  void Assign(TPersistent* source) override;

 protected:
  HGDIOBJ MakeHandle() const override;

 private:
  std::string name_;
  int height_;
  TColor color_ = clWindowText;
  TFontStyles style_;
  TFontPitch pitch_ = fpDefault;
  int charset_ = DEFAULT_CHARSET;
  int pixelsPerInch_;
};

// ---------------------------------------------------------------------------------------------
// Canvas

// The screen's pixels per inch (LOGPIXELSY), read once.
int ScreenPixelsPerInch();

class TGraphic;

class TCanvas : public TPersistent {
  DECLARE_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context; a canvas that makes its own (CreateHandle) does so here. Raises
  // EInvalidOperation "Canvas does not allow drawing" when there is none.
  HDC Handle();
  // Uses a device context given by the caller (0 lets go of the current one: the canvas selects
  // its original objects back first).
  void SetHandle(HDC dc);
  bool HandleAllocated() const { return dc_ != nullptr; }
  // Gives the device context back: a plain canvas just forgets it; canvases that made their
  // context return it to where it came from. The next drawing call takes a new one. Releasing a
  // canvas without a context does nothing.
  virtual void Release();

  TFont* Font() const { return font_.get(); }
  void SetFont(TFont* font) { font_->Assign(font); }
  TPen* Pen() const { return pen_.get(); }
  void SetPen(TPen* pen) { pen_->Assign(pen); }
  TBrush* Brush() const { return brush_.get(); }
  void SetBrush(TBrush* brush) { brush_->Assign(brush); }
  // Raster operation of Draw, StretchDraw and CopyRect (SRCCOPY by default).
  DWORD CopyMode() const { return copyMode_; }
  void SetCopyMode(DWORD mode) { copyMode_ = mode; }
  POINT PenPos();
  void SetPenPos(POINT position) { MoveTo(position.x, position.y); }
  // ExtTextOut options of TextOut and TextRect (ETO_xxx), 0 by default.
  int TextFlags() const { return textFlags_; }
  void SetTextFlags(int flags) { textFlags_ = flags; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  void Polyline(const std::vector<POINT>& points);
  void Polygon(const std::vector<POINT>& points);
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const RECT& rect) { Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const RECT& rect) { Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
  // With the brush only (no outline).
  void FillRect(const RECT& rect);
  // A one-pixel frame in the brush's colour.
  void FrameRect(const RECT& rect);
  void DrawFocusRect(const RECT& rect);

  void TextOut(int x, int y, const std::string& text);
  // Text clipped to the rectangle (and its background filled unless the brush is clear).
  void TextRect(const RECT& rect, int x, int y, const std::string& text);
  SIZE TextExtent(const std::string& text);
  int TextWidth(const std::string& text) { return TextExtent(text).cx; }
  int TextHeight(const std::string& text) { return TextExtent(text).cy; }

  TColor Pixels(int x, int y);
  void SetPixels(int x, int y, TColor color);

  // Draws a graphic at its own size, or stretched into the rectangle.
  void Draw(int x, int y, TGraphic* graphic);
  void StretchDraw(const RECT& rect, TGraphic* graphic);
  // Copies (stretching when the sizes differ) a rectangle of another canvas with CopyMode.
  void CopyRect(const RECT& dest, TCanvas* source, const RECT& sourceRect);
  // Copies a rectangle of a bitmap, leaving the pixels of colour `transparent` out (the
  // destination shows through there).
  void BrushCopy(const RECT& dest, TBitmap* bitmap, const RECT& sourceRect, TColor transparent);

  RECT ClipRect();

  // Serialises drawing from several threads; Lock may be nested.
  void Lock();
  void Unlock();
  bool TryLock();
  int LockCount() const { return lockCount_; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Called when drawing needs a device context and the canvas has none; a descendant makes or
  // fetches one and calls SetHandle. The base does nothing.
  virtual void CreateHandle() {}
  void Changing();
  void Changed();
  // Makes sure there is a context with the current font, pen and brush selected.
  void RequireHandle();
  void RequireFont();
  void RequirePen();
  void RequireBrush();

 private:
  void DeselectHandles();
  void FontChanged(TObject*);
  void PenChanged(TObject*);
  void BrushChanged(TObject*);

  HDC dc_ = nullptr;
  std::unique_ptr<TFont> font_;
  std::unique_ptr<TPen> pen_;
  std::unique_ptr<TBrush> brush_;
  bool fontValid_ = false, penValid_ = false, brushValid_ = false;
  HGDIOBJ oldFont_ = nullptr, oldPen_ = nullptr, oldBrush_ = nullptr;
  DWORD copyMode_ = SRCCOPY;
  int textFlags_ = 0;
  POINT penPos_{0, 0};
  CRITICAL_SECTION lock_;
  int lockCount_ = 0;
};

// The canvas of a control: the window's device context for a windowed control, the parent's
// (with the origin moved to the control) for a graphic control. Released after each paint.
class TControlCanvas : public TCanvas {
  DECLARE_CLASS(TControlCanvas, TCanvas)
 public:
  TControlCanvas() = default;
  ~TControlCanvas() override;

  TControl* Control() const { return control_; }
  void SetControl(TControl* control);
  // Gives back a context the canvas took itself (GetDC); one handed over with SetHandle (the
  // context of a paint message) is only forgotten.
  void Release() override;

 protected:
  void CreateHandle() override;

 private:
  TControl* control_ = nullptr;
  HWND window_ = nullptr;
  HDC ownDc_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Graphics

class TGraphic : public TPersistent {
  DECLARE_CLASS(TGraphic, TPersistent)
 public:
  TGraphic() = default;

  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void SetWidth(int width) = 0;
  virtual void SetHeight(int height) = 0;
  virtual HPALETTE Palette() const { return nullptr; }
  virtual void SetPalette(HPALETTE) {}
  virtual bool Transparent() const { return transparent_; }
  virtual void SetTransparent(bool transparent);
  bool Modified() const { return modified_; }
  // Setting it fires OnChange.
  void SetModified(bool modified);
  bool PaletteModified() const { return paletteModified_; }
  void SetPaletteModified(bool modified) { paletteModified_ = modified; }

  // Draws the graphic stretched into the rectangle of the canvas.
  virtual void Draw(TCanvas* canvas, const RECT& rect) = 0;

  // The graphic's file format (a BMP file for bitmaps, a JPEG file for JPEG pictures).
  virtual void LoadFromStream(TStream& stream) = 0;
  virtual void SaveToStream(TStream& stream) = 0;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);
  // Clipboard blocks (CF_DIB, CF_BITMAP ...); the base raises EInvalidGraphic "Unsupported
  // clipboard format".
  virtual void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
  virtual void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette);

  // The graphic's own bytes inside stored picture data ("Data" of a picture, after the class
  // name). The base writes and reads the file format; bitmaps and JPEG pictures put a 32-bit
  // length before it.
  virtual void ReadData(TStream& stream);
  virtual void WriteData(TStream& stream);
  // Whether two graphics hold the same picture (the same class and the same stored bytes).
  virtual bool Equals(TGraphic* other);

  // Stores the graphic as the binary property "Data" when it is not empty.
  void DefineProperties(TFiler* filer) override;

  TNotifyEvent OnChange;

 protected:
  virtual void Changed(TObject* sender);

 private:
  bool modified_ = false;
  bool transparent_ = false;
  bool paletteModified_ = false;
};

using TGraphicClass = TClass;

// ---------------------------------------------------------------------------------------------
// Bitmap

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
enum TBitmapHandleType { bmDIB, bmDDB };

extern const TEnumInfo PixelFormatInfo;
extern const TEnumInfo TransparentModeInfo;

// A bitmap held as a DIB section (so its rows can be reached through ScanLine and GDI can draw
// on it at once). pfDevice, the format of a new bitmap, is the screen's bit depth.
class TBitmap : public TGraphic {
  DECLARE_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  ~TBitmap() override;

  bool Empty() const override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetWidth(int width) override;
  void SetHeight(int height) override;
  // Changes both at once; the pixels that stay inside are kept.
  void SetSize(int width, int height);
  HPALETTE Palette() const override;
  void SetPalette(HPALETTE palette) override;

  TPixelFormat PixelFormat() const { return pixelFormat_; }
  // Converts the pixels to the new format (through GDI, nearest colours for palettes).
  void SetPixelFormat(TPixelFormat format);
  // The bits per pixel of the DIB section (1, 4, 8, 16, 24 or 32).
  int BitCount() const;
  bool Monochrome() const { return pixelFormat_ == pf1bit; }
  // True makes a 1-bit black-and-white bitmap; false the screen's format.
  void SetMonochrome(bool monochrome);
  TBitmapHandleType HandleType() const { return bmDIB; }

  // The colour left out when the bitmap is drawn transparent: with tmAuto the pixel at the
  // bottom-left corner, with tmFixed the colour set.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode);

  // Row y (0 is the top row) of the pixels. Raises EInvalidGraphicOperation "Scan line index out
  // of range" outside 0..Height-1. Drawing done through the canvas is flushed first.
  void* ScanLine(int row);
  // Bytes from one row to the next (rows are 32-bit aligned).
  int RowBytes() const;

  TCanvas* Canvas();
  HBITMAP Handle() const { return bitmap_; }
  // Takes a bitmap handle (a DDB is converted to a DIB section); the bitmap deletes it.
  void SetHandle(HBITMAP handle);
  // Gives up the handle: the caller owns it and the bitmap becomes empty.
  HBITMAP ReleaseHandle();
  // Frees the GDI resources of an idle canvas (the memory context), keeping the pixels.
  void Dormant();

  void Draw(TCanvas* canvas, const RECT& rect) override;
  void LoadFromStream(TStream& stream) override;
  void SaveToStream(TStream& stream) override;
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette) override;
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette) override;
  void ReadData(TStream& stream) override;
  void WriteData(TStream& stream) override;
  // Loads a bitmap resource of a module (RT_BITMAP).
  void LoadFromResourceName(HINSTANCE instance, const std::string& name);
  // Reads a packed DIB (BITMAPINFOHEADER or BITMAPCOREHEADER, palette or masks, pixels) from
  // memory. Raises EInvalidGraphic "Bitmap image is not valid" for a damaged or truncated one.
  void LoadFromPackedDIB(const uint8_t* data, size_t size);

  void Assign(TPersistent* source) override;

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  friend class TBitmapCanvas;
  // Makes a new DIB section (pixels cleared to white, or copied from the old one where they
  // overlap when keep is set).
  void Rebuild(int width, int height, TPixelFormat format, bool keep, const RGBQUAD* palette = nullptr,
               int paletteSize = 0);
  // Reads a packed DIB whose pixels start at bitsOffset (-1: right after the colour table).
  void LoadDIB(const uint8_t* data, size_t size, int64_t bitsOffset);
  void FreeContext();
  HDC MemoryDC();
  void Flush() const;

  int width_ = 0;
  int height_ = 0;
  TPixelFormat pixelFormat_ = pfDevice;
  int bitCount_ = 0;
  HBITMAP bitmap_ = nullptr;
  void* bits_ = nullptr;
  HDC memDc_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  mutable HPALETTE palette_ = nullptr;
  TColor transparentColor_ = clDefault;
  TTransparentMode transparentMode_ = tmAuto;
  std::unique_ptr<TCanvas> canvas_;
};

// ---------------------------------------------------------------------------------------------
// Icon

// An icon read from an icon file (.ico) or made from a handle; drawn with DrawIconEx.
class TIcon : public TGraphic {
  DECLARE_CLASS(TIcon, TGraphic)
 public:
  TIcon() = default;
  ~TIcon() override;

  bool Empty() const override { return icon_ == nullptr; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // An icon's size is the size of its image; setting it raises EInvalidGraphicOperation.
  void SetWidth(int width) override;
  void SetHeight(int height) override;

  HICON Handle() const { return icon_; }
  // Takes an icon handle; the icon destroys it.
  void SetHandle(HICON icon);
  HICON ReleaseHandle();

  void Draw(TCanvas* canvas, const RECT& rect) override;
  // The icon file; the first image (the one closest to the system icon size) is used. Raises
  // EInvalidGraphic "Icon image is not valid" for a damaged file.
  void LoadFromStream(TStream& stream) override;
  // The icon file as read, or one made from the handle (32-bit image and mask).
  void SaveToStream(TStream& stream) override;
  void Assign(TPersistent* source) override;

 private:
  void Reset();
  HICON icon_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> data_;  // the file it was read from, when it was
};

// ---------------------------------------------------------------------------------------------
// Picture

// Holds one graphic of any registered class and stores it as the binary property "Data": the
// class name as one length byte and its characters, then the graphic's own data.
class TPicture : public TPersistent {
  DECLARE_CLASS(TPicture, TPersistent)
 public:
  TPicture() = default;
  ~TPicture() override;

  TGraphic* Graphic() const { return graphic_; }
  // Stores a copy of the graphic (a new instance of its class, Assign-ed); nullptr clears.
  void SetGraphic(TGraphic* graphic);
  // The graphic as a bitmap: when the picture holds something else, it is replaced by an empty
  // bitmap first.
  TBitmap* Bitmap();
  void SetBitmap(TBitmap* bitmap) { SetGraphic(bitmap); }
  TIcon* Icon();
  int Width() const { return graphic_ ? graphic_->Width() : 0; }
  int Height() const { return graphic_ ? graphic_->Height() : 0; }

  // Picks the graphic class by the file's extension. Raises EInvalidGraphic "Unknown picture
  // file extension (.%s)".
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName);
  void LoadFromClipboardFormat(UINT format, HANDLE data, HPALETTE palette);
  void SaveToClipboardFormat(UINT& format, HANDLE& data, HPALETTE& palette);

  void Assign(TPersistent* source) override;

  // The stored form of the picture ("Data"): read replaces the graphic by a new instance of
  // the class named in the data; an unknown class name raises EInvalidGraphic "Unknown picture
  // format '%s'"; an empty stream leaves no graphic.
  void ReadData(TStream& stream);
  void WriteData(TStream& stream);
  void DefineProperties(TFiler* filer) override;

  // Graphic classes. Every class that may appear in stored picture data registers itself
  // (RegisterGraphicClass); a file extension or a clipboard format registers the class as well.
  static void RegisterGraphicClass(TGraphicClass graphicClass);
  static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                 TGraphicClass graphicClass);
  static void RegisterClipboardFormat(UINT format, TGraphicClass graphicClass);
  static void UnregisterGraphicClass(TGraphicClass graphicClass);
  static TGraphicClass FindGraphicClass(const std::string& className);  // nullptr when unknown
  static TGraphicClass GraphicClassForExtension(const std::string& extension);
  static bool SupportsClipboardFormat(UINT format);

  TNotifyEvent OnChange;

 protected:
  void AssignTo(TPersistent* dest) override;

 private:
  void ReplaceGraphic(TGraphic* graphic);  // takes ownership
  void GraphicChanged(TObject* sender);
  TGraphic* graphic_ = nullptr;
};

// Draws a rectangle of a source context stretched into the destination, leaving out the source
// pixels of the transparent colour (the destination shows through there).
void TransparentStretchBlt(HDC dest, const RECT& destRect, HDC source, const RECT& sourceRect, COLORREF transparent);

// Makes a graphic of a registered class (EInvalidGraphic when the class is not a graphic).
TGraphic* NewGraphic(TGraphicClass graphicClass);
