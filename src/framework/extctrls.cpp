// The panel, the image and the bevel.
#include "framework/extctrls.h"

#include <algorithm>

#include "framework/graphics.h"

// The names stand in the order of the values of TPanelBevel, from bvNone at 0 to bvSpace at 3.
// Forms store these names, so enum and list must change together.
const TEnumInfo PanelBevelEnumInfo{"TPanelBevel", {"bvNone", "bvLowered", "bvRaised", "bvSpace"}};
const TEnumInfo BevelShapeEnumInfo{
    "TBevelShape", {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"}};
const TEnumInfo BevelStyleEnumInfo{"TBevelStyle", {"bsLowered", "bsRaised"}};

// Each pass draws one ring a pixel thick and then steps inwards. For the rectangle 0,0,10,10 and
// width 1 the lines run at 0 and 9, and the caller gets back 1,1,9,9, ready for the next ring or
// the fill.
void Frame3D(TCanvas* canvas, RECT& rect, TColor topColor, TColor bottomColor, int width) {
  canvas->Pen()->SetWidth(1);
  canvas->Pen()->SetStyle(psSolid);
  --rect.bottom;
  --rect.right;
  for (int i = 0; i < width; ++i) {
    canvas->Pen()->SetColor(topColor);
    canvas->Polyline({POINT{rect.left, rect.bottom}, POINT{rect.left, rect.top}, POINT{rect.right, rect.top}});
    canvas->Pen()->SetColor(bottomColor);
    // GDI leaves out the last point of a polyline, so the line aims one pixel beyond the left edge
    // to paint the bottom left corner as well.
    canvas->Polyline({POINT{rect.right, rect.top}, POINT{rect.right, rect.bottom}, POINT{rect.left - 1, rect.bottom}});
    InflateRect(&rect, -1, -1);
  }
  ++rect.bottom;
  ++rect.right;
}

// ---------------------------------------------------------------------------------------------
// TPanel

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque,
                                csDoubleClicks, csReplicatable});
  SetBoundsFields(0, 0, 185, 41);
}

// The defaults repeat the initial values of the fields. The writer leaves out a property that
// equals its default, so a new panel must already hold that value or a stored form would read back
// differently.
void TPanel::DeclareProperties(TPropertyList& props) {
  props.Enum("Alignment", &TPanel::Alignment, &TPanel::SetAlignment, AlignmentEnumInfo).Default(taCenter);
  props.Enum("BevelInner", &TPanel::BevelInner, &TPanel::SetBevelInner, PanelBevelEnumInfo).Default(bvNone);
  props.Enum("BevelOuter", &TPanel::BevelOuter, &TPanel::SetBevelOuter, PanelBevelEnumInfo).Default(bvRaised);
  props.Integer("BevelWidth", &TPanel::BevelWidth, &TPanel::SetBevelWidth).Default(1);
  props.Integer("BorderWidth", &TPanel::BorderWidth, &TPanel::SetBorderWidth);
  props.Enum("BorderStyle", &TPanel::BorderStyle, &TPanel::SetBorderStyle, FormBorderStyleEnumInfo).Default(bsNone);
}

void TPanel::SetAlignment(TAlignment value) {
  alignment_ = value;
  Invalidate();
}

// A bevel that appears or goes changes FrameWidth, so the aligned controls are laid out anew
// before the repaint.
void TPanel::SetBevelInner(TPanelBevel value) {
  bevelInner_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetBevelOuter(TPanelBevel value) {
  bevelOuter_ = value;
  Realign();
  Invalidate();
}

void TPanel::SetBevelWidth(int value) {
  bevelWidth_ = std::max(1, value);
  Realign();
  Invalidate();
}

void TPanel::SetBorderWidth(int value) {
  borderWidth_ = std::max(0, value);
  Realign();
  Invalidate();
}

// The border is a window style that CreateParams sets, so a change needs a new window. The early
// return spares that when the value stays the same.
void TPanel::SetBorderStyle(TBorderStyle value) {
  if (borderStyle_ == value) return;
  borderStyle_ = value;
  RecreateWnd();
}

void TPanel::CreateParams(TCreateParams& params) {
  TCustomControl::CreateParams(params);
  params.Style |= WS_CLIPCHILDREN;
  if (borderStyle_ == bsSingle) params.ExStyle |= WS_EX_CLIENTEDGE;
  params.WindowClass.style &= ~static_cast<UINT>(CS_HREDRAW | CS_VREDRAW);
}

// Must agree with the insets made in Paint. bvSpace counts like a drawn bevel: a border of 2 with
// both bevels present and a bevel width of 1 gives 4.
int TPanel::FrameWidth() const {
  int width = borderWidth_;
  if (bevelOuter_ != bvNone) width += bevelWidth_;
  if (bevelInner_ != bvNone) width += bevelWidth_;
  return width;
}

void TPanel::AlignControls(TControl* control, RECT& rect) {
  int frame = FrameWidth();
  InflateRect(&rect, -frame, -frame);
  // A panel smaller than its frame would give an inverted rectangle: 6 wide with a frame of 4
  // leaves left 4 and right 2, so right is raised to 4.
  rect.right = std::max(rect.left, rect.right);
  rect.bottom = std::max(rect.top, rect.bottom);
  TCustomControl::AlignControls(control, rect);
}

void TPanel::WndProc(TMessage& message) {
  if (message.Msg == CM_TEXTCHANGED || message.Msg == CM_COLORCHANGED) Invalidate();
  TCustomControl::WndProc(message);
}

// Works from the outside in: outer bevel, border, inner bevel, fill, caption. The bevels and the
// border shrink rect, so the next step draws inside what is left.
void TPanel::Paint() {
  TCanvas* canvas = Canvas();
  RECT rect = ClientRect();
  auto colors = [](TPanelBevel bevel, TColor& top, TColor& bottom) {
    top = bevel == bvLowered ? clBtnShadow : clBtnHighlight;
    bottom = bevel == bvLowered ? clBtnHighlight : clBtnShadow;
  };
  TColor top, bottom;
  if (bevelOuter_ != bvNone && bevelOuter_ != bvSpace) {
    colors(bevelOuter_, top, bottom);
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  } else if (bevelOuter_ == bvSpace) {
    InflateRect(&rect, -bevelWidth_, -bevelWidth_);
  }
  canvas->Brush()->SetStyle(bsSolid);
  canvas->Brush()->SetColor(Color());
  if (borderWidth_ > 0) {
    RECT border = rect;
    canvas->FrameRect(border);
    for (int i = 1; i < borderWidth_; ++i) {
      InflateRect(&border, -1, -1);
      canvas->FrameRect(border);
    }
    InflateRect(&rect, -borderWidth_, -borderWidth_);
  }
  if (bevelInner_ != bvNone && bevelInner_ != bvSpace) {
    colors(bevelInner_, top, bottom);
    Frame3D(canvas, rect, top, bottom, bevelWidth_);
  } else if (bevelInner_ == bvSpace) {
    InflateRect(&rect, -bevelWidth_, -bevelWidth_);
  }
  canvas->Brush()->SetColor(Color());
  canvas->FillRect(rect);
  std::string text = Caption();
  if (text.empty()) return;
  canvas->Brush()->SetStyle(bsClear);
  canvas->TextWidth(std::string());  // selects the font
  HDC dc = canvas->Handle();
  SetBkMode(dc, TRANSPARENT);
  UINT flags = DT_VCENTER | DT_SINGLELINE | (alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

// ---------------------------------------------------------------------------------------------
// TImage

TImage::TImage(TComponent* owner) : TGraphicControl(owner), picture_(new TPicture) {
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csReplicatable});
  SetBoundsFields(0, 0, 105, 105);
  picture_->OnChange = [this](TObject*) { PictureChanged(); };
}

// picture_ is destroyed after this body has run. Clearing the handler first keeps a late change
// notice from calling into an image that is already being torn down.
TImage::~TImage() { picture_->OnChange = nullptr; }

void TImage::DeclareProperties(TPropertyList& props) {
  props.Object("Picture", &TImage::Picture, &TImage::SetPicture);
  props.Boolean("Stretch", &TImage::Stretch, &TImage::SetStretch);
  props.Boolean("Center", &TImage::Center, &TImage::SetCenter);
  props.Boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent);
}

// Copies into the image's own picture instead of taking over the caller's object, so the OnChange
// handler stays attached. Null and the image's own picture are ignored.
void TImage::SetPicture(TPicture* picture) {
  if (picture && picture != picture_.get()) picture_->Assign(picture);
}

void TImage::SetStretch(bool value) {
  stretch_ = value;
  Invalidate();
}

void TImage::SetCenter(bool value) {
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value) {
  transparent_ = value;
  // Without a graphic the flag is only remembered; PictureChanged applies it when one arrives.
  if (TGraphic* g = picture_->Graphic()) g->SetTransparent(value);
  Invalidate();
}

void TImage::SetAutoSize(bool value) {
  TGraphicControl::SetAutoSize(value);
  if (value) AdjustSize();
}

void TImage::AdjustSize() {
  if (!AutoSize() || picture_->Width() <= 0 || picture_->Height() <= 0) return;
  SetBounds(Left(), Top(), picture_->Width(), picture_->Height());
}

void TImage::PictureChanged() {
  // Only true is passed on, so a graphic that is transparent by itself keeps that while the
  // image's flag is off.
  if (TGraphic* g = picture_->Graphic())
    if (transparent_ != g->Transparent() && transparent_) g->SetTransparent(true);
  AdjustSize();
  Invalidate();
}

void TImage::Paint() {
  TGraphic* graphic = picture_->Graphic();
  if (!graphic || graphic->Empty()) return;
  RECT r;
  if (stretch_) {
    r = ClientRect();
  } else {
    // Half of the spare room: 105 wide with a picture of 25 starts at 40. A picture of 205 starts
    // at -50, so its middle is what shows.
    int x = center_ ? (Width() - graphic->Width()) / 2 : 0;
    int y = center_ ? (Height() - graphic->Height()) / 2 : 0;
    r = RECT{x, y, x + graphic->Width(), y + graphic->Height()};
  }
  Canvas()->StretchDraw(r, graphic);
}

// ---------------------------------------------------------------------------------------------
// TBevel

TBevel::TBevel(TComponent* owner) : TGraphicControl(owner) {
  SetControlStyle(TControlStyle{csReplicatable});
  SetBoundsFields(0, 0, 50, 50);
}

void TBevel::DeclareProperties(TPropertyList& props) {
  props.Enum("Shape", &TBevel::Shape, &TBevel::SetShape, BevelShapeEnumInfo).Default(bsBox);
  props.Enum("Style", &TBevel::Style, &TBevel::SetStyle, BevelStyleEnumInfo).Default(bsLowered);
}

void TBevel::SetShape(TBevelShape value) {
  shape_ = value;
  Invalidate();
}

void TBevel::SetStyle(TBevelStyle value) {
  style_ = value;
  Invalidate();
}

void TBevel::Paint() {
  TCanvas* canvas = Canvas();
  TColor first = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
  int w = Width(), h = Height();
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    canvas->Pen()->SetColor(color);
    canvas->MoveTo(x1, y1);
    canvas->LineTo(x2, y2);
  };
  RECT r = ClientRect();
  switch (shape_) {
    case bsBox: Frame3D(canvas, r, first, second, 1); break;
    // Two frames of one colour each, a pixel apart, give an etched line. At 50 by 50 the inner
    // call draws at 1 and 49, the outer one afterwards at 0 and 48, so its colour wins where they
    // cross.
    case bsFrame: {
      RECT inner = r;
      ++inner.left;
      ++inner.top;
      Frame3D(canvas, inner, second, second, 1);
      RECT outer = r;
      --outer.right;
      --outer.bottom;
      Frame3D(canvas, outer, first, first, 1);
      break;
    }
    // LineTo leaves out its end point, so ending at w or h paints up to the last pixel, w - 1 or h
    // - 1.
    case bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}
