/*
 * Makes the pictures of a button glyph on demand and keeps them as cells in strips shared by
 * glyphs of equal cell size. Draw asks CreateButtonGlyph for a cell; that method maps the face
 * state to the one whose picture serves it, cuts or makes the picture and adds it to a strip
 * obtained from the cache. The cache pointer and the strips' use bits are the shared state.
 * Invalidate hands back the cells first and the strip second, because the cache frees only a strip
 * whose count is zero.
 */
#include "controls/button_glyphs.h"

#include <algorithm>

#include "controls/glyph_drawing.h"

namespace {

TLUXGlyphCache* glyphCache = nullptr;

// The last glyph to go may have freed the cache and cleared the pointer, so a later caller gets a
// new one here.
TLUXGlyphCache* RequireGlyphCache() {
  if (!glyphCache) glyphCache = new TLUXGlyphCache;
  return glyphCache;
}

// A white 24-bit bitmap of the size holding the part of the source (if any) from x on.
void CopyPicture(TBitmap& target, TBitmap* source, int x, int width, int height) {
  target.SetPixelFormat(pf24bit);
  target.SetSize(width, height);
  const HDC dc = target.Canvas()->Handle();
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  // Columns past the source's right edge stay white: with a width of 16, a source 40 wide and x at
  // 32, only 8 columns are copied. An x beyond the source gives a negative count and no copy.
  const int available = source && !source->Empty() ? std::min(width, source->Width() - x) : 0;
  if (available > 0) BitBlt(dc, 0, 0, available, height, source->Canvas()->Handle(), x, 0, SRCCOPY);
  // GDI may batch drawing calls; flushing completes them before the pixels are read directly.
  GdiFlush();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLUXGlyphList

TLUXGlyphList::TLUXGlyphList(int width, int height) : TLUXImageListItem(nullptr) {
  SetWidth(width);
  SetHeight(height);
  SetMasked(true);
}

int TLUXGlyphList::AllocateIndex() {
  int index = 0;
  while (index < ImageCount() && used_.Bits(index)) ++index;
  // The search ran off the end, so no cell is free: with three cells all in use, index is 3 and a
  // white cell is appended.
  if (index == ImageCount()) {
    TBitmap empty;
    CopyPicture(empty, nullptr, 0, Width(), Height());
    index = AddImage(&empty);
  }
  used_.SetBits(index, true);
  return index;
}

int TLUXGlyphList::Add(TBitmap* bitmap, TColor transparentColor) {
  TBitmap cell;
  // Works on a copy in the strip's cell size and 24-bit format, so the caller's bitmap keeps its
  // own size and transparent colour.
  CopyPicture(cell, bitmap, 0, Width(), Height());
  cell.SetTransparentColor(transparentColor);
  const int index = AllocateIndex();
  ReplaceImage(index, &cell);
  ++count_;
  return index;
}

void TLUXGlyphList::Delete(int index) {
  // Giving a cell back twice stops here, so the count drops once per cell.
  if (index < 0 || index >= ImageCount() || !used_.Bits(index)) return;
  // A cell taken by AllocateIndex alone was never counted.
  if (count_ > 0) --count_;
  used_.SetBits(index, false);
}

// ---------------------------------------------------------------------------------------------
// TLUXGlyphCache

TLUXGlyphList* TLUXGlyphCache::GetList(int width, int height) {
  for (TLUXGlyphList* list : lists_)
    if (list->Width() == width && list->Height() == height) return list;
  auto* list = new TLUXGlyphList(width, height);
  lists_.Add(list);
  return list;
}

void TLUXGlyphCache::ReturnList(TLUXGlyphList* list) {
  if (list && list->Count() == 0) lists_.Remove(list);
}

TLUXGlyphCache* LUXGlyphCache() { return glyphCache; }

// ---------------------------------------------------------------------------------------------
// TLUXGlyph

TLUXGlyph::TLUXGlyph() : glyphBitmap_(std::make_unique<TBitmap>()) {
  // -1 marks a state without a cell; 0 would name a real cell of the strip.
  stateIndexes_.fill(-1);
  glyphBitmap_->OnChange = MethodOf(this, &TLUXGlyph::GlyphChanged);
  RequireGlyphCache();
}

TLUXGlyph::~TLUXGlyph() {
  // Unhooked first, so that destroying the bitmap cannot call back into a half-destroyed glyph.
  // The cells go back before the cache is tested for emptiness.
  glyphBitmap_->OnChange = nullptr;
  glyphBitmap_.reset();
  Invalidate();
  if (glyphCache && glyphCache->Empty()) FreeAndNil(glyphCache);
}

void TLUXGlyph::SetGlyph(TBitmap* bitmap) {
  Invalidate();
  glyphBitmap_->Assign(bitmap);
  if (!bitmap || bitmap->Height() < 1) return;
  transparentColor_ = bitmap->TransparentColor();
  // A 64 x 16 bitmap gives 4 pictures, while 96 x 16 gives 6 and so counts as one wide picture. A
  // width that is no multiple of the height leaves the count as it was.
  if (bitmap->Width() > 0 && bitmap->Width() % bitmap->Height() == 0) {
    const int count = bitmap->Width() / bitmap->Height();
    numGlyphs_ = count < 6 ? count : 1;
  }
}

void TLUXGlyph::SetNumGlyphs(int value) {
  value = std::min(value, LUXMaxNumGlyphs);
  if (value <= 0 || value == numGlyphs_) return;
  Invalidate();
  numGlyphs_ = value;
}

void TLUXGlyph::SetUncolored(bool value) {
  if (value == uncolored_) return;
  Invalidate();
  uncolored_ = value;
}

int TLUXGlyph::StateIndex(int state) const {
  if (state < 0 || state >= LUXGlyphStateCount) return -1;
  return stateIndexes_[static_cast<size_t>(state)];
}

void TLUXGlyph::GlyphChanged(TObject*) {
  // The colour and the cells are brought up to date before the owner hears of the change, so a
  // redraw from its handler uses the new bitmap.
  transparentColor_ = glyphBitmap_->TransparentColor();
  Invalidate();
  OnChange(this);
}

void TLUXGlyph::Invalidate() {
  for (int& index : stateIndexes_) {
    if (index != -1 && glyphList_) glyphList_->Delete(index);
    index = -1;
  }
  if (glyphList_ && glyphCache) glyphCache->ReturnList(glyphList_);
  // ReturnList may have freed the strip, so the pointer must not outlive this call.
  glyphList_ = nullptr;
}

int TLUXGlyph::CreateButtonGlyph(int state) {
  // The state whose picture stands for this one.
  int s = std::clamp(state, 0, LUXGlyphStateCount - 1);
  // Both disabled states share picture 1, even when the bitmap has none. Other states beyond the
  // bitmap's count fall back to 0, or for an uncoloured glyph to 4 (from 6) or 2, which keeps them
  // apart from the grey up picture. With one picture, state 3 thus becomes 0, or 2 when
  // uncoloured.
  if (s == 1 || s == 7)
    s = 1;
  else if (s > numGlyphs_ - 1)
    s = !uncolored_ ? 0 : s == 6 ? 4 : 2;
  // Made before, or nothing to make it from.
  int& index = stateIndexes_[static_cast<size_t>(s)];
  // The index is kept under the substitute state, so states with the same picture share one cell
  // and Invalidate gives it back once.
  if (index != -1) return index;
  if (glyphBitmap_->Empty()) return -1;
  // The strip of the cell size.
  const int height = glyphBitmap_->Height();
  // At least one pixel, for a bitmap narrower than its picture count.
  const int width = std::max(1, glyphBitmap_->Width() / numGlyphs_);
  if (!glyphList_) glyphList_ = RequireGlyphCache()->GetList(width, height);
  // The picture: the bitmap's own for the state, or one made from the first.
  TBitmap picture;
  // The up picture of an uncoloured glyph is excluded although the bitmap holds it, because it has
  // to be made grey from the first picture.
  if (s < numGlyphs_ && !(uncolored_ && s == 0)) {
    CopyPicture(picture, glyphBitmap_.get(), s * width, width, height);
  } else {
    TBitmap first;
    CopyPicture(first, glyphBitmap_.get(), 0, width, height);
    first.SetTransparentColor(transparentColor_);
    if (s == 0)
      MakeGrayGlyph(&picture, &first);
    else if (s == 1)
      MakeDisabledGlyph(&picture, &first, 0, 0);
    else
      picture.Assign(&first);
  }
  index = glyphList_->Add(&picture, transparentColor_);
  return index;
}

TLUXGlyphTextRects TLUXGlyph::Draw(TCanvas* canvas, const std::string* caption, TLUXGlyphTextLayout* layout,
                                   TLUX3DCaption* effect, int state, uint16_t layoutFlags, UINT drawTextFlags,
                                   bool wordWrap, bool showAccelChar, const RECT& dest) {
  const int cell = CreateButtonGlyph(state);
  if (cell < 0 || !glyphList_)
    return LayoutGlyphText(canvas, caption, effect, layout, RECT{0, 0, 0, 0}, layoutFlags, drawTextFlags, wordWrap,
                           showAccelChar, nullptr, nullptr, clNone, dest);
  return LayoutGlyphText(canvas, caption, effect, layout, glyphList_->ImageRect(cell), layoutFlags, drawTextFlags,
                         wordWrap, showAccelChar, glyphList_->Strip(), glyphList_->MaskStrip(), transparentColor_,
                         dest);
}
