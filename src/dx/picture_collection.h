// Named pictures turned into DirectDraw surfaces of the drawing component they are bound to.
//
// A picture may be cut into a grid of equally sized cells (patterns), each drawn by index; the
// cells are cut when the surfaces are built, so drawing one is a single blit. Pictures are found
// by name without regard to case. A restore of the drawing component frees an item's surfaces
// and owes it new ones, built from the picture as it then is at the item's first use (a draw, or
// a look at its surfaces or cells): a list of many pictures costs at start only what the first
// screen draws. Drawing before the first restore does nothing.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "dx/directdraw_surface.h"
#include "dx/dx_item_collection.h"
#include "dx/dx_list_component.h"
#include "dx/dxdraw.h"
#include "dx/hash_collection.h"
#include "framework/classes.h"
#include "framework/graphics.h"

FRAMEWORK_EXCEPTION(EPictureCollectionError, Exception);

class TPictureCollection;
class TD2D;

// One cell: its rectangle inside the surface that holds it (not owned).
struct TPictureCollectionItemPattern {
  RECT Rect{};
  TDirectDrawSurface* Surface = nullptr;
};

class TPictureCollectionItem : public THashCollectionItem {
  DECLARE_CLASS(TPictureCollectionItem, THashCollectionItem)
 public:
  explicit TPictureCollectionItem(TCollection* Collection);
  ~TPictureCollectionItem() override;
  static void DeclareProperties(TPropertyList& Props);

  // From another item: every setting and the picture, not the name; rebuilt when this item had
  // surfaces. Other sources: the inherited copy of the name.
  void Assign(TPersistent* Source) override;

  // The cell at (X, Y) on Dest, plain, scaled into DestRect, or blended with Alpha 0..255.
  // Nothing before the surfaces exist or for an index out of range.
  void Draw(TDirectDrawSurface* Dest, int X, int Y, int PatternIndex);
  void StretchDraw(TDirectDrawSurface* Dest, const RECT& DestRect, int PatternIndex);
  void DrawAlpha(TDirectDrawSurface* Dest, const RECT& DestRect, int PatternIndex, int Alpha);

  void Initialize();
  void Finalize();
  // Frees the surfaces and cells; new ones are built from the picture at the first use.
  void Restore();

  TPictureCollection* PictureCollection() const;
  bool Initialized() const { return initialized_; }
  // The cell size: the pattern size when above 0, else the picture's.
  int Width() const;
  int Height() const;
  // The cells built, or before that the cells the picture will give; 0 without a picture.
  int PatternCount() const;
  // A cell's rectangle inside its surface; (0, 0, 0, 0) for an index out of range.
  RECT PatternRects(int Index) const;
  // True when the picture holds a graphic with pixels (an empty graphic counts as none).
  bool HasPicture() const;

  TPicture* Picture() const { return picture_; }
  void SetPicture(TPicture* Value) { picture_->Assign(Value); }
  int PatternHeight() const { return patternHeight_; }
  void SetPatternHeight(int Value) { patternHeight_ = Value; }
  int PatternWidth() const { return patternWidth_; }
  void SetPatternWidth(int Value) { patternWidth_ = Value; }
  int SkipHeight() const { return skipHeight_; }
  void SetSkipHeight(int Value) { skipHeight_ = Value; }
  int SkipWidth() const { return skipWidth_; }
  void SetSkipWidth(int Value) { skipWidth_ = Value; }
  bool SystemMemory() const { return systemMemory_; }
  void SetSystemMemory(bool Value) { systemMemory_ = Value; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool Value) { transparent_ = Value; }
  TColor TransparentColor() const { return transparentColor_; }
  // Also gives every surface of the item the new colour key.
  void SetTransparentColor(TColor Value);

  // Both build the surfaces a restore owes first.
  int SurfaceCount() const;
  TDirectDrawSurface* Surfaces(int Index) const;

 private:
  // Builds the surfaces and cells a restore owes; a build that fails leaves none (nothing is
  // drawn until the next restore) and raises.
  void BuildOwedSurfaces() const;
  void BuildSurfaces();
  // The pattern to draw, or nullptr when nothing may be drawn.
  const TPictureCollectionItemPattern* DrawablePattern(int PatternIndex) const;
  // The TD2D that draws onto Dest when the bound component asks for 3D; DrawNothing when it asks
  // for 3D but Dest is not the current TD2D's back surface.
  TD2D* Direct3DPath(TDirectDrawSurface* Dest, bool& DrawNothing) const;
  void ClearSurfaces();

  TPicture* picture_;
  bool initialized_ = false;
  // A restore freed the surfaces; the first use builds them.
  bool surfacesOwed_ = false;
  int patternHeight_ = 0;
  int patternWidth_ = 0;
  std::vector<TPictureCollectionItemPattern> patterns_;
  int skipHeight_ = 0;
  int skipWidth_ = 0;
  std::vector<TDirectDrawSurface*> surfaces_;
  bool systemMemory_ = false;
  bool transparent_ = true;
  TColor transparentColor_ = 0;
};

using TPictureCollectionBase = TDXItemCollection<TPictureCollectionItem, TCustomDXDraw>;

class TPictureCollection : public TPictureCollectionBase {
  DECLARE_CLASS(TPictureCollection, TPictureCollectionBase)
 public:
  explicit TPictureCollection(TPersistent* Owner) : TPictureCollectionBase(Owner) {}

  // The item of that name, letter case ignored; EPictureCollectionError "Image '%s' not found".
  TPictureCollectionItem* Find(const std::string& Name) const;

  // Binds to an initialised drawing component ("TPictureCollection cannot be initialized"
  // otherwise) and readies every item.
  void Initialize(TCustomDXDraw* DXDraw);
  TCustomDXDraw* DXDraw() const { return Source(); }

  // The 16 static colours, then the palette colours of the pictures, each once, while room lasts.
  void BuildColorTable();
  RGBQUAD ColorTable[256]{};
};

using TDXImageListBase = TDXListComponent<TPictureCollection, TCustomDXDraw, TDXDrawNotifyType>;

class TCustomDXImageList : public TDXImageListBase {
  DECLARE_CLASS(TCustomDXImageList, TDXImageListBase)
 public:
  explicit TCustomDXImageList(TComponent* Owner);

  TCustomDXDraw* DXDraw() const { return Source(); }
  // Binds to a drawing component; the pictures follow its state from then on.
  void SetDXDraw(TCustomDXDraw* Value) { SetSource(Value); }
  TPictureCollection* Items() const { return ListItems(); }
  void SetItems(TPictureCollection* Value) { ListItems()->Assign(Value); }
};

class TDXImageList : public TCustomDXImageList {
  DECLARE_CLASS(TDXImageList, TCustomDXImageList)
 public:
  explicit TDXImageList(TComponent* Owner) : TCustomDXImageList(Owner) {}
  static void DeclareProperties(TPropertyList& Props);
};
