/*
 * Keeps named pictures divided into pattern cells and draws single cells onto DirectDraw surfaces.
 * Each item owns its source picture and a cache of surfaces and cells made from it; Restore only
 * marks the cache as owed, and the first use that needs it builds it. The three drawing methods
 * share one path: DrawablePattern finds the cell, then Direct3DPath decides between TD2D and a
 * plain surface draw. The collection can also merge the palettes of its pictures into one colour
 * table.
 */
#include "dx/picture_collection.h"

#include <algorithm>
#include <cstring>

#include "dx/d2d.h"
#include "dx/dib.h"
#include "dx/dx_messages.h"
#include "dx/picture_collection_layout.h"
#include "framework/format.h"
#include "framework/guarded.h"

namespace {
// Stored forms find the component by its class name.
[[maybe_unused]] const bool registered = (RegisterClass(TDXImageList::StaticClass()), true);
}  // namespace

// ---------------------------------------------------------------------------------------------
// TPictureCollectionItem

TPictureCollectionItem::TPictureCollectionItem(TCollection* Collection)
    : THashCollectionItem(Collection), picture_(new TPicture) {}

TPictureCollectionItem::~TPictureCollectionItem() {
  // Deletes the surfaces, which the item owns just as it owns the picture.
  Finalize();
  delete picture_;
}

void TPictureCollectionItem::DeclareProperties(TPropertyList& Props) {
  Props.Integer("PatternHeight", &TPictureCollectionItem::PatternHeight, &TPictureCollectionItem::SetPatternHeight)
      .NoDefault();
  Props.Integer("PatternWidth", &TPictureCollectionItem::PatternWidth, &TPictureCollectionItem::SetPatternWidth)
      .NoDefault();
  Props.Object("Picture", &TPictureCollectionItem::Picture, &TPictureCollectionItem::SetPicture);
  Props.Integer("SkipHeight", &TPictureCollectionItem::SkipHeight, &TPictureCollectionItem::SetSkipHeight);
  Props.Integer("SkipWidth", &TPictureCollectionItem::SkipWidth, &TPictureCollectionItem::SetSkipWidth);
  Props.Boolean("SystemMemory", &TPictureCollectionItem::SystemMemory, &TPictureCollectionItem::SetSystemMemory)
      .NoDefault();
  Props.Boolean("Transparent", &TPictureCollectionItem::Transparent, &TPictureCollectionItem::SetTransparent)
      .NoDefault();
  // A colour, stored by its name where it has one ("clFuchsia"), like every colour property.
  Props.Integer("TransparentColor", &TPictureCollectionItem::TransparentColor,
                &TPictureCollectionItem::SetTransparentColor)
      .NoDefault()
      .Idents(IdentToColor, ColorToIdent);
}

// The cast is unchecked, so these items must be created only in a TPictureCollection.
TPictureCollection* TPictureCollectionItem::PictureCollection() const {
  return static_cast<TPictureCollection*>(Collection());
}

// A graphic without any area counts as no picture, which keeps zero sizes away from the layout
// code.
bool TPictureCollectionItem::HasPicture() const {
  const TGraphic* graphic = picture_->Graphic();
  return graphic && !graphic->Empty() && graphic->Width() > 0 && graphic->Height() > 0;
}

// The width of one cell: a picture 128 wide with a PatternWidth of 32 reports 32, and with a
// PatternWidth of 0 the full 128.
int TPictureCollectionItem::Width() const { return patternWidth_ > 0 ? patternWidth_ : picture_->Width(); }

int TPictureCollectionItem::Height() const { return patternHeight_ > 0 ? patternHeight_ : picture_->Height(); }

namespace {
// PatternCount and BuildSurfaces both take their numbers from here, so the count given before
// building rests on the same input as the cells built later.
TPictureLayoutInput LayoutInput(const TPictureCollectionItem& item) {
  TPictureLayoutInput input;
  input.PictureWidth = item.Picture()->Width();
  input.PictureHeight = item.Picture()->Height();
  input.PatternWidth = item.PatternWidth();
  input.PatternHeight = item.PatternHeight();
  input.SkipWidth = item.SkipWidth();
  input.SkipHeight = item.SkipHeight();
  input.SystemMemory = item.SystemMemory();
  return input;
}
}  // namespace

int TPictureCollectionItem::PatternCount() const {
  // Owed surfaces (none yet) will give the cells the picture gives now: counted without
  // building them.
  if (!surfaces_.empty()) return static_cast<int>(patterns_.size());
  if (!HasPicture()) return 0;
  return PatternCountOf(LayoutInput(*this));
}

// An index out of range gives an empty rectangle, whereas Surfaces throws for one.
RECT TPictureCollectionItem::PatternRects(int Index) const {
  BuildOwedSurfaces();
  if (Index < 0 || Index >= static_cast<int>(patterns_.size())) return RECT{0, 0, 0, 0};
  return patterns_[static_cast<size_t>(Index)].Rect;
}

// Copies the picture and its settings but not the name; the inherited Assign runs only for sources
// that are not picture items.
void TPictureCollectionItem::Assign(TPersistent* Source) {
  TPictureCollectionItem* other = dynamic_cast<TPictureCollectionItem*>(Source);
  if (!other) {
    THashCollectionItem::Assign(Source);
    return;
  }
  if (other == this) return;
  // Remembered now because Finalize clears the flag. Restore at the end initializes the item
  // again, provided the new picture is not empty and the collection is still initialized.
  const bool wasInitialized = initialized_;
  Finalize();
  patternHeight_ = other->patternHeight_;
  patternWidth_ = other->patternWidth_;
  skipHeight_ = other->skipHeight_;
  skipWidth_ = other->skipWidth_;
  systemMemory_ = other->systemMemory_;
  transparent_ = other->transparent_;
  transparentColor_ = other->transparentColor_;
  picture_->Assign(other->picture_);
  if (wasInitialized) Restore();
}

// Only takes over the collection's state; no surfaces are made or owed until Restore.
void TPictureCollectionItem::Initialize() {
  Finalize();
  initialized_ = PictureCollection()->Initialized();
}

void TPictureCollectionItem::Finalize() {
  if (!initialized_) return;
  initialized_ = false;
  surfacesOwed_ = false;
  ClearSurfaces();
}

// Unlike PatternCount, this has to build owed surfaces to know the answer.
int TPictureCollectionItem::SurfaceCount() const {
  BuildOwedSurfaces();
  return static_cast<int>(surfaces_.size());
}

TDirectDrawSurface* TPictureCollectionItem::Surfaces(int Index) const {
  BuildOwedSurfaces();
  return surfaces_.at(static_cast<size_t>(Index));
}

// The cells point at the surfaces, so they go first. The list is swapped out before the deletes,
// so the item never lists a surface that is already gone.
void TPictureCollectionItem::ClearSurfaces() {
  patterns_.clear();
  std::vector<TDirectDrawSurface*> surfaces;
  surfaces.swap(surfaces_);
  for (TDirectDrawSurface* surface : surfaces) delete surface;
}

void TPictureCollectionItem::Restore() {
  // An empty picture is no picture: the item simply has nothing to draw.
  if (!HasPicture()) return;
  // An item that was not initialized with its collection, for example because its picture came
  // later, catches up here.
  if (!initialized_) {
    if (PictureCollection()->Initialized()) Initialize();
    if (!initialized_) return;
  }
  // The old surfaces go at once, but new ones wait for their first use, so several Restore calls
  // in a row build only once.
  ClearSurfaces();
  surfacesOwed_ = true;
  // Textures made from the old pictures are made again on their next use.
  TCustomDXDraw* dxDraw = PictureCollection()->DXDraw();
  if (dxDraw->Options().Contains(do3D) && dxDraw->D2D() && dxDraw->D2D()->Textures())
    dxDraw->D2D()->Textures()->Clear();
}

void TPictureCollectionItem::BuildOwedSurfaces() const {
  // The surfaces are a cache of the picture: building them changes nothing a caller can see.
  if (surfacesOwed_) const_cast<TPictureCollectionItem*>(this)->BuildSurfaces();
}

void TPictureCollectionItem::BuildSurfaces() {
  // Cleared before anything can fail: a picture whose surfaces cannot be built throws once and is
  // not tried again at every draw, only after the next Restore.
  surfacesOwed_ = false;
  if (!initialized_ || !HasPicture() || !PictureCollection()->DXDraw()) return;
  try {
    const TPictureLayout layout = LayOutPicture(LayoutInput(*this));
    TGraphic* graphic = picture_->Graphic();
    TDirectDraw* ddraw = PictureCollection()->DXDraw()->DDraw();
    for (const RECT& region : layout.SurfaceRegions) {
      auto* surface = new TDirectDrawSurface(ddraw);
      // Listed before it is loaded, so that the handler below also deletes a surface whose loading
      // throws.
      surfaces_.push_back(surface);
      surface->SetSystemMemory(systemMemory_);
      surface->LoadFromGraphicRect(graphic, 0, 0, region);
      // Each surface translates the colour itself, as the device value depends on its pixel
      // format.
      surface->SetTransparentColor(surface->DeviceColor(transparentColor_));
    }
    // Surfaces were added in the order of the regions, so a cell's SurfaceIndex picks its surface
    // directly.
    for (const TPictureLayoutPattern& cell : layout.Patterns)
      patterns_.push_back(TPictureCollectionItemPattern{cell.Rect, surfaces_[static_cast<size_t>(cell.SurfaceIndex)]});
  } catch (...) {
    // Leaves either the full cache or none; a partial one would make PatternCount report too few
    // cells.
    ClearSurfaces();
    throw;
  }
}

void TPictureCollectionItem::SetTransparentColor(TColor Value) {
  if (Value == transparentColor_) return;
  // Stored first, so surfaces still owed pick up the new colour when they are built; the loop
  // reaches only those that exist already.
  transparentColor_ = Value;
  // One surface that refuses its key does not keep the others from theirs.
  for (TDirectDrawSurface* surface : surfaces_) {
    Guarded<Exception>("Setting a picture's transparent colour on a surface",
                       [&] { surface->SetTransparentColor(surface->DeviceColor(Value)); });
  }
}

// Null means there is nothing to draw, not an error. The pointer leads into patterns_ and is good
// only until the surfaces are next cleared, so callers use it at once and do not keep it.
const TPictureCollectionItemPattern* TPictureCollectionItem::DrawablePattern(int PatternIndex) const {
  BuildOwedSurfaces();
  if (!initialized_ || PatternIndex < 0 || PatternIndex >= static_cast<int>(patterns_.size())) return nullptr;
  if (!PictureCollection()->DXDraw()) return nullptr;
  return &patterns_[static_cast<size_t>(PatternIndex)];
}

// Has three outcomes: a TD2D to draw with; null with DrawNothing false, for a plain surface draw;
// and null with DrawNothing true, when 3D is asked for but Dest is not the surface it can draw to.
// Callers must test DrawNothing before falling back to the plain draw.
TD2D* TPictureCollectionItem::Direct3DPath(TDirectDrawSurface* Dest, bool& DrawNothing) const {
  DrawNothing = false;
  if (!PictureCollection()->DXDraw()->Options().Contains(do3D)) return nullptr;
  // A list bound to a component that asks for 3D draws through Direct3D, and only onto the back
  // surface of the component whose TD2D is the current one.
  TD2D* d2d = CurrentD2D();
  if (d2d && Dest && d2d->DXDraw()->Surface() == Dest) return d2d;
  DrawNothing = true;
  return nullptr;
}

void TPictureCollectionItem::Draw(TDirectDrawSurface* Dest, int X, int Y, int PatternIndex) {
  const TPictureCollectionItemPattern* pattern = DrawablePattern(PatternIndex);
  if (!pattern || !Dest) return;
  bool drawNothing;
  if (TD2D* d2d = Direct3DPath(Dest, drawNothing)) {
    // TD2D wants a rectangle, so the cell's size is added to the position: X = 10 and a width of
    // 32 give a right edge of 42. The 255 stands where DrawAlpha passes its Alpha.
    d2d->Draw(RECT{X, Y, X + Width(), Y + Height()}, this, PatternIndex, 255, d2dCopy);
    return;
  }
  if (drawNothing) return;
  Dest->Draw(X, Y, pattern->Rect, pattern->Surface, transparent_);
}

void TPictureCollectionItem::StretchDraw(TDirectDrawSurface* Dest, const RECT& DestRect, int PatternIndex) {
  const TPictureCollectionItemPattern* pattern = DrawablePattern(PatternIndex);
  if (!pattern || !Dest) return;
  bool drawNothing;
  if (TD2D* d2d = Direct3DPath(Dest, drawNothing)) {
    d2d->Draw(DestRect, this, PatternIndex, 255, d2dCopy);
    return;
  }
  if (drawNothing) return;
  // The cell's own rectangle is the source, so DestRect alone sets the scale.
  Dest->StretchDraw(DestRect, pattern->Rect, pattern->Surface, transparent_);
}

// Alpha goes on unchanged on both paths; no range is enforced here.
void TPictureCollectionItem::DrawAlpha(TDirectDrawSurface* Dest, const RECT& DestRect, int PatternIndex, int Alpha) {
  const TPictureCollectionItemPattern* pattern = DrawablePattern(PatternIndex);
  if (!pattern || !Dest) return;
  bool drawNothing;
  if (TD2D* d2d = Direct3DPath(Dest, drawNothing)) {
    d2d->Draw(DestRect, this, PatternIndex, Alpha, d2dAlpha);
    return;
  }
  if (drawNothing) return;
  Dest->DrawAlpha(DestRect, pattern->Rect, pattern->Surface, transparent_, Alpha);
}

// ---------------------------------------------------------------------------------------------
// TPictureCollection

TPictureCollectionItem* TPictureCollection::Find(const std::string& Name) const {
  return FindOrRaise<EPictureCollectionError>(Name, dxmsg::SImageNotFound);
}

void TPictureCollection::Initialize(TCustomDXDraw* DXDraw) {
  // Binding comes first because Initialized is asked about the component just bound; the items are
  // initialized only once that has succeeded.
  Bind(DXDraw);
  if (!Initialized())
    throw EPictureCollectionError(Format(dxmsg::SCannotInitialized, {ClassName()}));
  InitializeItems();
}

// Fills the table afresh. Sixteen fixed colours take places 0..7 and 248..255, which leaves the
// 240 places 8..247 to the pictures' colours, first come, first served in item order.
void TPictureCollection::BuildColorTable() {
  bool used[256] = {};
  std::memset(ColorTable, 0, sizeof ColorTable);
  int count = 0;
  // Takes red, green, blue, while RGBQUAD stores blue first. It does not look for duplicates, so
  // each place may be put only once or count would be too high.
  auto put = [&](int index, BYTE red, BYTE green, BYTE blue) {
    ColorTable[index] = RGBQUAD{blue, green, red, 0};
    used[index] = true;
    ++count;
  };
  put(0, 0, 0, 0);
  put(1, 128, 0, 0);
  put(2, 0, 128, 0);
  put(3, 128, 128, 0);
  put(4, 0, 0, 128);
  put(5, 128, 0, 128);
  put(6, 0, 128, 128);
  put(7, 192, 192, 192);
  put(248, 128, 128, 128);
  put(249, 255, 0, 0);
  put(250, 0, 255, 0);
  put(251, 255, 255, 0);
  put(252, 0, 0, 255);
  put(253, 255, 0, 255);
  put(254, 0, 255, 255);
  put(255, 255, 255, 255);

  // A colour already present is not added again: a picture's white with a zero reserved byte
  // matches place 255. All four bytes are compared. When no place is free the colour is dropped
  // silently.
  auto add = [&](const RGBQUAD& colour) {
    for (int i = 0; i < 256; ++i)
      if (used[i] && std::memcmp(&ColorTable[i], &colour, sizeof colour) == 0) return;
    for (int i = 0; i < 256; ++i)
      if (!used[i]) {
        ColorTable[i] = colour;
        used[i] = true;
        ++count;
        return;
      }
  };

  // Stops early once the table is full, as later pictures could add nothing.
  for (int i = 0; i < Count() && count < 256; ++i) {
    TPictureCollectionItem* item = Items(i);
    if (!item->HasPicture()) continue;
    TGraphic* graphic = item->Picture()->Graphic();
    if (auto* dib = dynamic_cast<TDIB*>(graphic)) {
      // Only pictures of up to 8 bits per pixel refer to their colour table; deeper ones
      // contribute no colours.
      if (dib->BitCount() <= 8)
        for (const TRGBQuad& colour : dib->ColorTable)
          add(RGBQUAD{colour.rgbBlue, colour.rgbGreen, colour.rgbRed, colour.rgbReserved});
    } else if (HPALETTE palette = graphic->Palette()) {
      PALETTEENTRY entries[256] = {};
      // Returns the number of entries fetched, 0 on failure, so the loop below sees only entries
      // that were really filled in.
      const UINT got = GetPaletteEntries(palette, 0, 256, entries);
      for (UINT e = 0; e < got && e < 256; ++e) add(RGBQUAD{entries[e].peBlue, entries[e].peGreen, entries[e].peRed, 0});
    }
  }
}

// ---------------------------------------------------------------------------------------------
// TCustomDXImageList

TCustomDXImageList::TCustomDXImageList(TComponent* Owner)
    : TDXImageListBase(Owner, {dnDestroying, dnInitialize, dnFinalize, dnRestore}) {}

void TDXImageList::DeclareProperties(TPropertyList& Props) {
  // The accessors belong to TCustomDXImageList; this class adds only their declaration as
  // properties.
  Props.Object("DXDraw", &TCustomDXImageList::DXDraw, &TCustomDXImageList::SetDXDraw);
  Props.Object("Items", &TCustomDXImageList::Items, &TCustomDXImageList::SetItems);
}
