/*
 * Paints status bars, group boxes, tab sheets and size grips in the skin's colours and images, and
 * recolours plain containers. Messages pass through BeforeMessage, where false means that the
 * message has been dealt with; painting ends in Draw. The status bar is composed in an off-screen
 * bitmap and copied in one step, while the others draw straight into the given device context.
 * TSkinBox paints nothing and takes part only through its attach and restore steps.
 */
#include "skin/skin_boxes.h"

#include "framework/comctrls.h"
#include "framework/graphics.h"
#include "framework/guarded.h"
#include "skin/skin_control_drawing.h"
#include "skin/skin_data.h"
#include "skin/skin_properties.h"
#include "skin/skin_render.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// A one-pixel 3-D frame: `topLeft` on the top and left edges, `bottomRight` on the others.
void Frame3DLine(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  // The bottom and right edges are filled last, so the top-right and bottom-left corner pixels
  // take `bottomRight`.
  FillSolid(dc, RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
  FillSolid(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
  FillSolid(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  FillSolid(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

UINT TextAlignmentOf(TAlignment alignment) {
  switch (alignment) {
    case taRightJustify: return DT_RIGHT;
    case taCenter: return DT_CENTER;
    default: return DT_LEFT;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TSkinStatusBar

int TSkinStatusBar::BevelFrame(int bevel) {
  switch (bevel) {
    case pbLowered: return 1;
    case pbRaised: return 2;
    default: return 3;
  }
}

// Uses the skin's three-frame strip when it has an image, else plain 3-D lines: shadow above and
// light below looks sunken (1), the reverse looks raised (2), and frame 3 gets no lines. A null
// `text` leaves the inside for the owner's own drawing.
void TSkinStatusBar::DrawPanel(HDC dc, const RECT& rect, int frame, const std::u16string* text, UINT alignment,
                               bool enabled) {
  const TDataSkinObject* edges = Skin().StatusBarEdges.get();
  if (edges && !edges->Image.Empty()) {
    DrawSkinPart(dc, rect, 3, frame, *edges);
  } else if (frame == 1) {
    Frame3DLine(dc, rect, SkinColourToRGB(Skin().ButtonShadow), SkinColourToRGB(Skin().ButtonHilight));
  } else if (frame == 2) {
    Frame3DLine(dc, rect, SkinColourToRGB(Skin().ButtonHilight), SkinColourToRGB(Skin().ButtonShadow));
  }
  if (!text) return;
  const RECT inset{rect.left + 2, rect.top, rect.right - 2, rect.bottom};
  DrawControlText(dc, inset, alignment, enabled, text->empty() ? u" " : *text);
}

void TSkinStatusBar::Draw(HDC dc, const RECT& rect) {
  work_.SetSize(Width(rect), Height(rect));
  if (work_.Empty()) return;
  const RECT local{0, 0, Width(rect), Height(rect)};
  auto* bar = dynamic_cast<TStatusBar*>(Control);
  const bool enabled = !(Style() & WS_DISABLED);
  {
    TSkinBitmapDC work(work_);
    const HDC w = work.Handle();
    FillFaceColor(*this, w, local);
    const TSelectObject font(w, ControlFont());
    const TDataSkinObject* edges = Skin().StatusBarEdges.get();
    COLORREF colour = Control && Control->Font() ? ColorToRGB(Control->Font()->Color()) : GetSysColor(COLOR_BTNTEXT);
    // The skin's colour overrides the control's font colour whenever the element exists, even if
    // it has no image.
    if (edges) colour = SkinColourToRGB(edges->NormalColour2);
    const COLORREF oldColour = SetTextColor(w, colour);
    const int count = bar ? bar->Panels()->Count() : 0;
    if (bar && !bar->SimplePanel() && count > 0) {
      for (int i = 0; i < count; ++i) {
        RECT r{};
        if (!SendMessageA(Handle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) continue;
        // The reported rectangle is widened by two pixels, and the last panel runs to the bar's
        // edge: in a bar 200 pixels wide, a last panel reported as 120 to 180 is drawn from 120 to
        // 200.
        r.right += 2;
        if (i == count - 1) r.right = local.right;
        TStatusPanel* panel = bar->Panels()->Items(i);
        const std::u16string text = AnsiToWide(panel->Text());
        DrawPanel(w, r, BevelFrame(panel->Bevel()), panel->Style() == psText ? &text : nullptr,
                  TextAlignmentOf(panel->Alignment()), enabled);
      }
    } else {
      const std::u16string text = GetPropWide(Control, "SimpleText");
      DrawPanel(w, local, 1, &text, DT_LEFT, enabled);
    }
    SetTextColor(w, oldColour);
    const TDataSkinObject* extra = Skin().ExtraImages.get();
    // FrameCount is tested before it divides the width: a 90-pixel strip of 6 frames gives a grip
    // 15 pixels wide, set in the bottom-right corner.
    if ((Style() & SBARS_SIZEGRIP) && extra && !extra->Image.Empty() && extra->FrameCount >= 1) {
      const int fw = extra->Image.Width() / extra->FrameCount;
      const int fh = extra->Image.Height();
      DrawFrameStretched(w, RECT{local.right - fw, local.bottom - fh, local.right, local.bottom}, extra->Image, 5,
                         extra->FrameCount, true);
    }
    BitBlt(dc, rect.left, rect.top, Width(rect), Height(rect), w, 0, 0, SRCCOPY);
  }
  // Runs after the copy to `dc`, which would otherwise cover what the handler draws. The canvas
  // borrows `dc` only for these calls and is given a null handle afterwards.
  if (bar && bar->OnDrawPanel) {
    TCanvas* canvas = bar->Canvas();
    canvas->SetHandle(dc);
    Guarded("A status bar's own panel drawing", [&] {
      for (int i = 0; i < bar->Panels()->Count(); ++i) {
        RECT r{};
        if (!SendMessageA(Handle, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r))) continue;
        InflateRect(&r, -1, -1);
        bar->OnDrawPanel(bar, bar->Panels()->Items(i), r);
      }
    });
    canvas->SetHandle(nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// TSkinGroupBox

void TSkinGroupBox::Draw(HDC dc, const RECT& rect) {
  std::u16string text = WindowText();
  if (text.empty() && Control) text = GetPropWide(Control, "Caption");
  const TSelectObject font(dc, ControlFont());
  // Taken with the caption font already selected. The frame's top edge runs through the middle of
  // the caption line: a height of 14 puts it 14 / 2 - 1 = 6 pixels below the top.
  const int h = ZeroHeight(dc);
  const COLORREF face = FaceColour();
  const RECT ring{rect.left, rect.top + h / 2 - 1, rect.right, rect.bottom};
  FrameSolid(dc, ring, face);
  FrameSolid(dc, RECT{ring.left + 1, ring.top + 1, ring.right - 1, ring.bottom - 1}, face);
  {
    // The pen is declared before its selection, so it is deselected before it is deleted.
    TGdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, SkinColourToRGB(Skin().ButtonShadow)));
    const TSelectObject usePen(dc, pen.Get());
    const TSelectObject noFill(dc, GetStockObject(NULL_BRUSH));
    RoundRect(dc, rect.left + 1, rect.top + h / 2 - 1, rect.right - 1, rect.bottom - 1, 5, 5);
  }
  if (text.empty()) return;
  // The opaque background in the face colour wipes out the frame line behind the caption, which
  // makes the gap. The three settings are put back because the device context belongs to the
  // caller.
  const int mode = SetBkMode(dc, OPAQUE);
  const COLORREF back = SetBkColor(dc, face);
  const COLORREF colour = SetTextColor(
      dc, Control && Control->Font() ? ColorToRGB(Control->Font()->Color()) : SkinColourToRGB(Skin().ButtonText));
  RECT r{rect.left + 8, rect.top, rect.right, rect.bottom};
  DrawTextCompat(dc, text, r, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_EXPANDTABS);
  SetTextColor(dc, colour);
  SetBkColor(dc, back);
  SetBkMode(dc, mode);
}

// ---------------------------------------------------------------------------------------------
// TSkinBox

void TSkinBox::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) {
  if (Attached) return;
  SkinForm = form;
  SkinData = skin;
  Canvas = canvas;
  Recolour = recolour;
  Control = dynamic_cast<TControl*>(Owner());
  if (auto* windowed = dynamic_cast<TWinControl*>(Control)) Handle = windowed->WindowHandle();
  Register();
  if (Control && recolour) {
    // Read before SetColor replaces it, as the old colour could not be found again.
    SavedColor = Control->Color();
    Control->SetColor(skin->Skin().ButtonFace);
  }
  Attached = true;
  State = kStateAttached;
}

void TSkinBox::RestoreColour() {
  // A control being destroyed is not recoloured, but the state moves on either way.
  if (State != kStateDestroying) TSkinControl::RestoreColour();
  State = kStateColoursRestored;
}

// ---------------------------------------------------------------------------------------------
// TSkinBoxH

bool TSkinBoxH::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(Handle, &client);
      FillFaceColor(*this, reinterpret_cast<HDC>(message.WParam), client);
      message.Result = 0;
      return false;
    }
    case WM_CTLCOLORSTATIC:
      // The earlier handler runs first, so its text colour settings stand; only the brush it
      // returned is replaced. The skin keeps ownership of its brush.
      CallPrevious(message);
      if (Skin().ButtonFaceBrush.Get()) message.Result = reinterpret_cast<LRESULT>(Skin().ButtonFaceBrush.Get());
      return false;
    default:
      return TSkinControl::BeforeMessage(message);
  }
}

// ---------------------------------------------------------------------------------------------
// TSkinSizer, TSkinTabSheet

void TSkinSizer::Draw(HDC dc, const RECT& rect) { FillFaceColor(*this, dc, rect); }

bool TSkinTabSheet::BeforeMessage(TMessage& message) {
  if (!TSkinControl::BeforeMessage(message)) return false;
  if (message.Msg == WM_PAINT || message.Msg == WM_PRINT) {
    PaintMessage(message);
    return false;
  }
  return true;
}

void TSkinTabSheet::Draw(HDC dc, const RECT& rect) {
  // The fill comes first, since it would cover the windowless controls.
  FillFaceColor(*this, dc, rect);
  if (auto* sheet = dynamic_cast<TWinControl*>(Control)) sheet->PaintControls(dc, nullptr);
}
