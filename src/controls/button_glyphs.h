// Button glyphs: one bitmap holding up to five equally wide pictures side by side, one per button
// state, and the picture of each face state (button_faces.h) kept ready in a shared strip.
//
//  - TLUXGlyphList: a masked image strip of cells of one size; cells are taken and given back,
//    and a cell given back is reused before the strip grows.
//  - TLUXGlyphCache: the library's one set of strips, a strip per cell size shared by every
//    glyph of that size. It is made by the first glyph (or the first picture request) and freed
//    when a glyph goes and no strip is left; a strip is freed when its last cell is given back.
//  - TLUXGlyph: the pictures of one button. The picture of a state is made on first request:
//    taken from the bitmap when it holds one for the state, otherwise made from the first
//    picture (an embossed copy for the disabled look, a grey copy for the up look of an
//    uncoloured glyph, the picture itself for the rest). A new bitmap, count or colouring gives
//    the cells back.
//
// Indices into a strip or a bitmap are kept inside it: a state beyond the last face state counts
// as the last, a picture is never read beyond the bitmap's width, and a cell outside the strip is
// never touched.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>

#include "controls/glyph_caption_layout.h"
#include "controls/graphics_types.h"
#include "controls/list_items.h"
#include "framework/classes.h"
#include "framework/graphics.h"

// The face states a glyph keeps a picture for: 0 .. 8.
constexpr int LUXGlyphStateCount = 9;
// The most pictures a glyph bitmap holds.
constexpr int LUXMaxNumGlyphs = 5;

class TLUXGlyphList : public TLUXImageListItem {
  DECLARE_CLASS(TLUXGlyphList, TLUXImageListItem)
 public:
  // A masked strip of width x height cells.
  TLUXGlyphList(int width, int height);

  // Cells in use.
  int Count() const { return count_; }
  bool CellUsed(int index) const { return used_.Bits(index); }
  // The first free cell, the strip growing by an empty cell when none is free; the cell is in use
  // afterwards.
  int AllocateIndex();
  // A cell holding the bitmap (its top-left cell-sized part), transparent where it shows the
  // colour.
  int Add(TBitmap* bitmap, TColor transparentColor);
  // Gives the cell back (nothing for a cell not in use); its picture stays until the cell is
  // taken again.
  void Delete(int index);

 private:
  int count_ = 0;
  TBits used_;
};

class TLUXGlyphCache : public TObject {
  DECLARE_CLASS(TLUXGlyphCache, TObject)
 public:
  TLUXGlyphCache() = default;

  // The strip of that cell size, made (masked) when there is none.
  TLUXGlyphList* GetList(int width, int height);
  // A strip with no cell in use is freed; others stay.
  void ReturnList(TLUXGlyphList* list);
  bool Empty() const { return lists_.Count() == 0; }
  int ListCount() const { return lists_.Count(); }

 private:
  TObjectList<TLUXGlyphList> lists_;
};

// The library's glyph cache, or nullptr while there is none.
TLUXGlyphCache* LUXGlyphCache();

class TLUXGlyph : public TObject {
  DECLARE_CLASS(TLUXGlyph, TObject)
 public:
  TLUXGlyph();
  ~TLUXGlyph() override;

  TBitmap* Glyph() const { return glyphBitmap_.get(); }
  // Copies the bitmap. A bitmap at least one pixel high gives the transparent colour, and one
  // whose width is a whole number n (1..5) of its height gives NumGlyphs n (6 or more: 1).
  void SetGlyph(TBitmap* bitmap);
  int NumGlyphs() const { return numGlyphs_; }
  // 0 and the current value are ignored; more than 5 counts as 5.
  void SetNumGlyphs(int value);
  // The up picture grey and the hot one coloured (flat uncoloured button styles).
  bool Uncolored() const { return uncolored_; }
  void SetUncolored(bool value);
  TColor TransparentColor() const { return transparentColor_; }
  TLUXGlyphList* GlyphList() const { return glyphList_; }
  // The strip cell of the state's picture, or -1 when not made yet.
  int StateIndex(int state) const;

  // Gives every cell back to the strip and the strip back to the cache.
  void Invalidate();
  // The strip cell of the state's picture, made when needed; -1 for an empty bitmap.
  int CreateButtonGlyph(int state);
  // The state's picture with the caption (nullptr: none) through LayoutGlyphText; the caption
  // alone when the bitmap is empty.
  TLUXGlyphTextRects Draw(TCanvas* canvas, const std::string* caption, TLUXGlyphTextLayout* layout,
                          TLUX3DCaption* effect, int state, uint16_t layoutFlags, UINT drawTextFlags, bool wordWrap,
                          bool showAccelChar, const RECT& dest);

  TNotifyEvent OnChange;

 private:
  void GlyphChanged(TObject* sender);

  std::unique_ptr<TBitmap> glyphBitmap_;
  std::array<int, LUXGlyphStateCount> stateIndexes_;
  TLUXGlyphList* glyphList_ = nullptr;
  int numGlyphs_ = 1;
  bool uncolored_ = false;
  TColor transparentColor_ = clWhite;
};
