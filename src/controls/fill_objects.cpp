/*
 * Holds what to fill with and draws it on a canvas. The base class keeps the pattern bitmap, the
 * list picture, the gradient, the style and the tile mode; the derived class adds a brush,
 * placement and options, and does the drawing. Style decides which of these sources is used, and
 * the emptiness, palette and transparency queries switch on it in parallel with Fill, so a new
 * style has to be handled in each of them. Changes in the owned objects are passed on through
 * DoChange.
 */
#include "controls/fill_objects.h"

#include "controls/bitmap_drawing.h"
#include "controls/gdi_scopes.h"
#include "controls/system_procedures.h"
#include "controls/window_placement.h"

const TEnumInfo LUXFillOptionInfo{"TLUXFillOption", {"foFillInner", "foQuickDraw", "foGrUseBitmap"}};

// ---------------------------------------------------------------------------------------------
// TLUXShapeFill

TLUXShapeFill::TLUXShapeFill() { Init(); }

TLUXShapeFill::TLUXShapeFill(TLUXFillStyle style) : style_(style) { Init(); }

// Shared by both constructors. The list bitmap gets no handler, so replacing the list picture
// raises no change from here; the caller has to see to the repaint.
void TLUXShapeFill::Init() {
  bitmap_ = std::make_unique<TBitmap>();
  gradient_ = std::make_unique<TLUXGradient>();
  listBitmap_ = std::make_unique<TBitmap>();
  bitmap_->OnChange = [this](TObject* sender) { DoChange(sender); };
  gradient_->OnChange = [this](TObject* sender) { DoChange(sender); };
}

TLUXShapeFill::~TLUXShapeFill() {
  bitmap_->OnChange = nullptr;
  gradient_->OnChange = nullptr;
}

void TLUXShapeFill::DeclareProperties(TPropertyList& props) {
  props.Object("Bitmap", &TLUXShapeFill::Bitmap, &TLUXShapeFill::SetBitmap);
  props.Object("Gradient", &TLUXShapeFill::Gradient, &TLUXShapeFill::SetGradient);
  props.Enum("Style", &TLUXShapeFill::Style, &TLUXShapeFill::SetStyle, LUXFillStyleInfo).Default(sfBrush);
  props.Enum("TileMode", &TLUXShapeFill::TileMode, &TLUXShapeFill::SetTileMode, LUXTileModeInfo).Default(tmTile);
}

void TLUXShapeFill::SetStyle(TLUXFillStyle value) {
  if (style_ == value) return;
  style_ = value;
  Change();
}

void TLUXShapeFill::SetTileMode(TLUXTileMode value) {
  if (tileMode_ == value) return;
  tileMode_ = value;
  Change();
}

// The picture is copied and the caller keeps its own. Null drops the held image but keeps the
// bitmap object, so listBitmap_ itself is never null.
void TLUXShapeFill::SetListBitmap(TBitmap* bitmap) {
  if (bitmap)
    listBitmap_->Assign(bitmap);
  else
    listBitmap_->SetHandle(nullptr);
}

// Only the bitmap styles depend on content; a brush, pattern or gradient counts as a fill whatever
// it holds.
bool TLUXShapeFill::IsEmptyFill() const {
  switch (style_) {
    case sfNone: return true;
    case sfBitmap: return bitmap_->Empty();
    case sfBitmapList: return listBitmap_->Empty();
    default: return false;
  }
}

HPALETTE TLUXShapeFill::FillPalette() const {
  switch (style_) {
    case sfBrushBitmap:
    case sfBitmap: return bitmap_->Palette();
    case sfBitmapList: return listBitmap_->Palette();
    case sfGradient: return gradient_->Palette();
    default: return nullptr;
  }
}

// Each assignment here can raise its own change, which is why both callers run it inside
// WithinLUXUpdate.
void TLUXShapeFill::CopyShapeFill(const TLUXShapeFill& source) {
  bitmap_->Assign(source.bitmap_.get());
  listBitmap_->Assign(source.listBitmap_.get());
  gradient_->Assign(source.gradient_.get());
  SetStyle(source.style_);
  SetTileMode(source.tileMode_);
}

void TLUXShapeFill::Assign(TPersistent* source) {
  // The cast also accepts a derived fill object, of which only the shared part is copied.
  if (auto* fill = dynamic_cast<TLUXShapeFill*>(source)) {
    if (fill == this) return;
    WithinLUXUpdate(*this, true, [&] { CopyShapeFill(*fill); });
    return;
  }
  TLUXObject::Assign(source);
}

// ---------------------------------------------------------------------------------------------
// TLUXFillObject

TLUXFillObject::TLUXFillObject() : TLUXShapeFill(sfNone), brush_(new TBrush) {
  brush_->OnChange = [this](TObject* sender) { DoChange(sender); };
}

// Runs before the base destructor, which then detaches the bitmap and the gradient.
TLUXFillObject::~TLUXFillObject() { brush_->OnChange = nullptr; }

void TLUXFillObject::DeclareProperties(TPropertyList& props) {
  props.Enum("Alignment", &TLUXFillObject::Alignment, &TLUXFillObject::SetAlignment, LUXAlignmentInfo)
      .Default(agTopLeft);
  props.Object("Brush", &TLUXFillObject::Brush, &TLUXFillObject::SetBrush);
  props.Integer("OffsetX", &TLUXFillObject::OffsetX, &TLUXFillObject::SetOffsetX).Default(0);
  props.Integer("OffsetY", &TLUXFillObject::OffsetY, &TLUXFillObject::SetOffsetY).Default(0);
  props.Set("Options", &TLUXFillObject::Options, &TLUXFillObject::SetOptions, LUXFillOptionInfo)
      .Default(static_cast<int64_t>(TLUXFillOptions{foFillInner, foGrUseBitmap}.Bits()));
  // The fill object starts with no fill; the style's stored default says so.
  props.Enum("Style", &TLUXFillObject::Style, &TLUXFillObject::SetStyle, LUXFillStyleInfo).Default(sfNone);
}

// Alignment and offsets are read only in the tmNone branch of Fill, so their setters report a
// change only when this holds.
bool TLUXFillObject::ShowsPlacedBitmap() const {
  return (Style() == sfBitmap || Style() == sfBitmapList) && TileMode() == tmNone;
}

void TLUXFillObject::SetAlignment(TLUXAlignment value) {
  if (alignment_ == value) return;
  alignment_ = value;
  if (ShowsPlacedBitmap()) Change();
}

// Index 0 means the horizontal offset, any other value the vertical one.
void TLUXFillObject::SetOffset(int index, int32_t value) {
  int32_t& field = index == 0 ? offsetX_ : offsetY_;
  if (field == value) return;
  field = value;
  if (ShowsPlacedBitmap()) Change();
}

void TLUXFillObject::SetOptions(TLUXFillOptions value) {
  if (options_ == value) return;
  options_ = value;
  Change();
}

// Paints the area a picture may leave uncovered. It leaves the canvas brush solid in the given
// colour.
void TLUXFillObject::BackgroundStep(TCanvas* canvas, const RECT& rect, TColor color) const {
  if (!options_.Contains(foFillInner)) return;
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(color);
  canvas->FillRect(rect);
}

// Returns false for a null canvas, for sfNone and for an empty picture, even though the last may
// still have had its background painted.
bool TLUXFillObject::Fill(TCanvas* canvas, const RECT& rect, TColor color) {
  if (!canvas) return false;
  switch (Style()) {
    case sfNone: return false;
    case sfBrushBitmap: {
      if (Bitmap()->Empty()) return true;
      TBitmap pattern;
      TBitmap* source = Bitmap();
      if (!IsWinNT()) {
        // The Windows 95 family takes no pattern brush larger than 8 x 8.
        pattern.Assign(Bitmap());
        // Resizing is done on the copy, so the stored bitmap keeps its full size.
        pattern.SetSize(8, 8);
        source = &pattern;
      }
      HBRUSH brush = CreatePatternBrush(source->Handle());
      if (brush) {
        FillRect(canvas->Handle(), &rect, brush);
        DeleteObject(brush);
      }
      return true;
    }
    case sfBrush: {
      // The canvas gets a copy of the brush, and the fill below uses the canvas brush's handle.
      canvas->Brush()->Assign(brush_.get());
      const HDC dc = canvas->Handle();
      if (brush_->Style() != bsSolid) {
        // Hatch gaps show the control's colour.
        SetBkColor(dc, ColorToRGB(color));
        // In transparent mode GDI would leave the gaps of a hatch unpainted and ignore the
        // background colour.
        SetBkMode(dc, OPAQUE);
      }
      if (brush_->Style() != bsClear) FillRect(dc, &rect, canvas->Brush()->Handle());
      return true;
    }
    case sfBitmap:
    case sfBitmapList: {
      TBitmap* source = Style() == sfBitmap ? Bitmap() : ListBitmap();
      if (source->Empty()) {
        BackgroundStep(canvas, rect, color);
        return false;
      }
      uint16_t flags = options_.Contains(foQuickDraw) ? 0 : LUXDrawPalette;
      const TColor key = source->TransparentColor();
      switch (TileMode()) {
        case tmNone: {
          BackgroundStep(canvas, rect, color);
          RECT placed = AlignRect(alignment_, RECT{0, 0, source->Width(), source->Height()}, rect);
          // The offset applies after alignment: a picture aligned to (5, 5, 25, 15) with offsets 3
          // and -2 lands at (8, 3, 28, 13). It may thus leave the rectangle, where the clip set by
          // FillClipped cuts it off.
          OffsetRect(&placed, offsetX_, offsetY_);
          DrawBitmapEx(canvas, placed, source, key, flags);
          break;
        }
        case tmCenter:
          BackgroundStep(canvas, rect, color);
          DrawBitmapEx(canvas, rect, source, key, flags | LUXDrawCenter);
          break;
        // Stretching and tiling span the whole rectangle, so they take no background step.
        case tmStretch: DrawBitmapEx(canvas, rect, source, key, flags | LUXDrawStretch); break;
        case tmTile: DrawBitmapEx(canvas, rect, source, key, flags | LUXDrawTile); break;
      }
      return true;
    }
    case sfGradient: {
      uint16_t flags = options_.Contains(foGrUseBitmap) ? LUXDrawOffscreen : 0;
      if (Gradient()->PaletteRealize()) flags |= LUXDrawPalette;
      DrawGradient(canvas, rect, Gradient()->Style(), Gradient()->Palette(), flags, Gradient()->Colors());
      return true;
    }
  }
  return false;
}

bool TLUXFillObject::FillClipped(TCanvas* canvas, const RECT& rect, uint32_t offset, TColor color) {
  if (!canvas) return false;
  // A gradient drawn with LUXDrawOffscreen goes straight to Fill, without the clip or the origin.
  if (Style() == sfGradient && options_.Contains(foGrUseBitmap)) return Fill(canvas, rect, color);
  // Going through int16_t restores the sign of each half: 0xFFEC000A gives x 10 and y -20.
  const POINT origin{static_cast<int16_t>(offset & 0xFFFF), static_cast<int16_t>(offset >> 16)};
  // The clip object has to stay alive until Fill has returned.
  TLUXClipToRect clip(canvas->Handle(), rect, &origin);
  return Fill(canvas, rect, color);
}

// Tells whether the fill can leave parts of its rectangle unpainted; TLUXFill sets its own
// transparency from this. With foFillInner on, a centred or placed picture has its surroundings
// painted and so counts as opaque.
bool TLUXFillObject::IsTransparentFill() const {
  const bool inner = options_.Contains(foFillInner);
  switch (Style()) {
    case sfNone: return true;
    case sfBrush: return brush_->Style() != bsSolid && !inner;
    case sfBitmap:
    case sfBitmapList: return (TileMode() == tmNone || TileMode() == tmCenter) && !inner;
    default: return false;
  }
}

void TLUXFillObject::Assign(TPersistent* source) {
  if (auto* fill = dynamic_cast<TLUXFillObject*>(source)) {
    if (fill == this) return;
    WithinLUXUpdate(*this, true, [&] {
      brush_->Assign(fill->brush_.get());
      // Written directly rather than through SetOptions, so this line raises no change itself and
      // relies on the surrounding update.
      options_ = fill->options_;
      CopyShapeFill(*fill);
    });
    return;
  }
  // A source that is only a TLUXShapeFill still gives its shared part, and the brush and options
  // here stay as they were.
  TLUXShapeFill::Assign(source);
}
