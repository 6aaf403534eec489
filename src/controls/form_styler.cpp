/*
 * Draws the owner form's title bar over the one the system has drawn. WndProc lets the system
 * handle a non-client paint or activation change first, then calls PaintCaption, which takes the
 * layout from CaptionRects, fills the bar with a gradient or through OnPaint, and adds the text
 * through PaintText or OnCaptionPaint. HookIfEnabled and Unhook frame this: between them
 * savedCaption_ can hold the real caption while captionHidden_ makes WndProc report a blank. The
 * painting_ flag keeps PaintCaption from entering itself.
 */
#include "controls/form_styler.h"

#include <algorithm>
#include <cstring>

#include "controls/effect_text.h"
#include "controls/gdi_scopes.h"
#include "controls/gradient_drawing.h"
#include "controls/graphics_types.h"
#include "controls/system_procedures.h"
#include "controls/theme_library.h"
#include "framework/forms.h"
#include "framework/scope_guards.h"

const TEnumInfo LUXPaintModeInfo{"TLUXPaintMode", {"pcNone", "pcControl", "pcOwnerDraw"}};
// The names stand in the order of the enum's values, so a new option needs its name at the same
// position.
const TEnumInfo LUXFormStyleOptionInfo{"TLUXFormStyleOption",
                                       {"fsAdjustRect", "fsUseDefaultFont", "fsUseFontColor", "fsInactiveGradient",
                                        "fsDrawCaptionEvent", "fsUseFormCaption", "fsCheckSystemGradient"}};

namespace {

[[maybe_unused]] const bool registered = (RegisterClass(TLUXFormStyler::StaticClass()), true);

bool ThemeDrawsGradientCaptions() {
  const TLUXThemeLibrary& theme = ThemeLibrary();
  return ThemeLibraryLoaded() && theme.IsThemeActive && theme.IsThemeActive();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Caption layout

void CaptionRects(HWND window, RECT& caption, RECT& text, uint8_t& flags) {
  // Flags are only added to the caller's value, so it must be initialised before the call. The
  // window's screen position serves only to get its width; both results count from the window's
  // own corner.
  RECT bounds{};
  GetWindowRect(window, &bounds);
  const DWORD style = static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE));
  const bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  const bool iconic = IsIconic(window) != FALSE;
  if (tool) flags |= LUXCaptionToolWindow;
  if (iconic) flags |= LUXCaptionIconic;

  // The frame as the system lays it out for this style (the caption itself taken out).
  RECT frame{0, 0, 0, 0};
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so clearing the latter keeps the caption's
  // height out of frame.top.
  AdjustWindowRectEx(&frame, (style & ~static_cast<DWORD>(WS_DLGFRAME | WS_VSCROLL | WS_HSCROLL)) | WS_BORDER, FALSE,
                     exStyle);
  // An empty rectangle grows outwards by the frame: 4 pixels of frame give frame.left = -4 and so
  // frameX = 4.
  int frameX = -frame.left, frameY = -frame.top;
  // WS_CAPTION has two bits, so both are compared; a plain border alone would pass a simple
  // nonzero test. The fixed frame is a lower limit here because WS_DLGFRAME was left out of the
  // calculation above.
  if ((style & WS_CAPTION) == WS_CAPTION && !(style & WS_THICKFRAME)) {
    frameX = std::max(frameX, GetSystemMetrics(SM_CXFIXEDFRAME));
    frameY = std::max(frameY, GetSystemMetrics(SM_CYFIXEDFRAME));
  }
  const int captionHeight = GetSystemMetrics(tool ? SM_CYSMCAPTION : SM_CYCAPTION);
  const int width = bounds.right - bounds.left;
  // With a frame of 4, a width of 300 and a caption height of 23 this gives left 4, top 4, right
  // 296, bottom 26.
  caption = RECT{frameX, frameY, width - frameX, frameY + captionHeight - 1};
  text = caption;

  const int border = GetSystemMetrics(SM_CXBORDER);
  const int button = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
  if (style & WS_SYSMENU) {
    if (!iconic) text.right -= button + 2 * border;  // the close button
    // The system shows the window's small icon unless it is a tool window or has the modal
    // dialog frame.
    if (!tool && !(exStyle & WS_EX_DLGMODALFRAME)) {
      flags |= LUXCaptionIcon;
      text.left += GetSystemMetrics(SM_CXSMICON) + 2 * border;
    }
    // Windows shows both buttons, one of them greyed, when only one of the styles is set, so
    // either style costs two widths. With a button of 18 and a border of 1, the close button takes
    // 20 and these take 36, moving the right edge by 56.
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))
      text.right -= 2 * button;
    else if (exStyle & WS_EX_CONTEXTHELP)
      text.right -= button + border;
    if (tool) {
      text.left += 4 * border;
      text.top += 3 * border;
      text.right -= 2 * border;
    }
  } else {
    text.left += 2 * border;
  }
  // Catches a window with a system menu but the modal dialog frame: no icon has moved the left
  // edge, so the text would touch the frame.
  if (text.left == caption.left) text.left += 2 * border;
  // In a narrow window the buttons can take more than the whole width; the text area then becomes
  // empty instead of inverted.
  if (text.right < text.left) text.right = text.left;
}

// ---------------------------------------------------------------------------------------------
// TLUXFormStyler

TLUXFormStyler::TLUXFormStyler(TComponent* owner)
    : TLUXWndProcComponent(owner),
      canvas_(std::make_unique<TCanvas>()),
      font_(std::make_unique<TFont>()),
      font3D_(std::make_unique<TLUX3DCaption>()),
      iconBuffer_(std::make_unique<TBitmap>()) {
  systemGradient_ = IsWin98() || IsWin2000() || ThemeDrawsGradientCaptions();
  SetHookFormItself(true);
  // PaintText uses these two objects only without fsUseDefaultFont, so their changes need no
  // repaint otherwise.
  auto repaint = [this](TObject*) {
    if (!options_.Contains(fsUseDefaultFont)) PaintCaption(false);
  };
  font_->OnChange = repaint;
  font3D_->OnChange = repaint;
}

TLUXFormStyler::~TLUXFormStyler() {
  // Both handlers capture this, so they are removed before the teardown starts.
  font_->OnChange = nullptr;
  font3D_->OnChange = nullptr;
  // Called here because a call from the base destructor would no longer reach this class's
  // override, which gives the caption back.
  Unhook();
}

void TLUXFormStyler::DeclareProperties(TPropertyList& props) {
  DeclarePublishedAbout(props);
  props.Enum("Alignment", &TLUXFormStyler::Alignment, &TLUXFormStyler::SetAlignment, AlignmentEnumInfo)
      .Default(taLeftJustify);
  props.Integer("Colors", &TLUXFormStyler::Colors, &TLUXFormStyler::SetColors).Default(32);
  props.Boolean("Enabled", &TLUXFormStyler::Enabled, &TLUXFormStyler::SetEnabled).Default(true);
  props.Object("Font", &TLUXFormStyler::Font, &TLUXFormStyler::SetFont);
  props.Object("Font3D", &TLUXFormStyler::Font3D, &TLUXFormStyler::SetFont3D);
  props.Set("Options", &TLUXFormStyler::Options, &TLUXFormStyler::SetOptions, LUXFormStyleOptionInfo)
      .Default(static_cast<int64_t>(LUXDefaultFormStyleOptions.Bits()));
  props.Enum("PaintMode", &TLUXFormStyler::PaintMode, &TLUXFormStyler::SetPaintMode, LUXPaintModeInfo)
      .Default(pcControl);
  props.Event("OnPaint", &TLUXFormStyler::OnPaint);
  props.Event("OnCaptionPaint", &TLUXFormStyler::OnCaptionPaint);
}

void TLUXFormStyler::SetAlignment(TAlignment value) {
  if (value == alignment_) return;
  alignment_ = value;
  if (paintMode_ != pcNone) PaintCaption(false);
}

void TLUXFormStyler::SetColors(int value) {
  // Clamped before the comparison, so an out-of-range value that ends up at the current count
  // causes no repaint.
  value = LUXColorCountRange.Clamp(value);
  if (value == colors_) return;
  colors_ = value;
  if (paintMode_ == pcControl) PaintCaption(false);
}

void TLUXFormStyler::SetOptions(TLUXFormStyleOptions value) {
  if (value == options_) return;
  // Compared before options_ is overwritten. Without a hook nothing is hidden here, because
  // HookIfEnabled applies the option when it hooks.
  const bool formCaptionChanged = value.Contains(fsUseFormCaption) != options_.Contains(fsUseFormCaption);
  options_ = value;
  if (formCaptionChanged && Hooked()) HideCaptionFromSystem(!options_.Contains(fsUseFormCaption));
  if (paintMode_ != pcNone)
    PaintCaption(true);
  else
    RedrawFrame();
}

void TLUXFormStyler::SetPaintMode(TLUXPaintMode value) {
  if (value == paintMode_) return;
  paintMode_ = value;
  if (paintMode_ != pcNone)
    PaintCaption(true);
  else
    RedrawFrame();
}

void TLUXFormStyler::RedrawFrame() {
  if (!IsOwnerReady()) return;
  auto* control = dynamic_cast<TWinControl*>(Owner());
  // The system draws the frame as the window's activation stands.
  RedrawWindow(control->WindowHandle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void TLUXFormStyler::HideCaptionFromSystem(bool hide) {
  const HWND window = HookedWindow();
  if (!window || !IsWindow(window) || hide == captionHidden_) return;
  if (hide) {
    // The real caption passes through WndProc, which keeps it and shows the system a blank.
    captionHidden_ = true;
    SetWindowTextA(window, savedCaption_.c_str());
  } else {
    // Cleared before the text is set: SetWindowTextA sends WM_SETTEXT, and with the flag still set
    // WndProc would replace the real caption with a blank again.
    captionHidden_ = false;
    SetWindowTextA(window, savedCaption_.c_str());
  }
}

void TLUXFormStyler::HookIfEnabled() {
  if (!Enabled() || Hooked()) return;
  auto* control = dynamic_cast<TWinControl*>(Owner());
  // Read before the hook and the hiding, since from then on WndProc answers WM_GETTEXT with a
  // blank.
  if (control) savedCaption_ = control->Caption();
  if (!HookOwnerWindow()) return;
  if (!options_.Contains(fsUseFormCaption)) HideCaptionFromSystem(true);
  if (!ComponentState().Contains(csLoading)) PaintCaption(true);
}

void TLUXFormStyler::Unhook() {
  // Window and flag are noted before the base lets go and the flag is cleared; the caption is put
  // back from them afterwards.
  const HWND window = HookedWindow();
  const bool hadHidden = captionHidden_;
  TLUXWndProcComponent::Unhook();
  // Drops the icon copy, so a later hook cannot draw an outdated icon.
  iconBuffer_ = std::make_unique<TBitmap>();
  captionHidden_ = false;
  auto* control = dynamic_cast<TWinControl*>(Owner());
  const bool ownerGoing = !control || control->ComponentState().Contains(csDestroying);
  // Left out when the owner is being destroyed, as its caption no longer matters.
  if (hadHidden && window && IsWindow(window) && !ownerGoing) SetWindowTextA(window, savedCaption_.c_str());
  RedrawFrame();
}

void TLUXFormStyler::WndProc(TMessage& message) {
  if (!Painting()) {
    TLUXWndProcComponent::WndProc(message);
    return;
  }
  const bool paintInactive = options_.Contains(fsInactiveGradient);
  switch (message.Msg) {
    case WM_GETTEXT:
      if (captionHidden_) {
        // WParam is the buffer size including the terminator, so the blank needs 2 bytes. A
        // smaller buffer stays untouched and the answer is 0 characters; otherwise it is 1,
        // matching WM_GETTEXTLENGTH below.
        if (message.WParam >= 2) std::memcpy(reinterpret_cast<char*>(message.LParam), " ", 2);
        message.Result = message.WParam >= 2 ? 1 : 0;
        return;
      }
      break;
    case WM_GETTEXTLENGTH:
      if (captionHidden_) {
        message.Result = 1;
        return;
      }
      break;
    case WM_SETTEXT:
      // A caption set while the system is shown a blank: the styler keeps it and draws it.
      if (captionHidden_) {
        const char* text = reinterpret_cast<const char*>(message.LParam);
        savedCaption_ = text ? text : "";
        // The window itself stores only the blank. The base has then handled the message, so this
        // case returns instead of reaching the call at the end.
        message.LParam = reinterpret_cast<LPARAM>(" ");
        TLUXWndProcComponent::WndProc(message);
        if (active_ || paintInactive) PaintCaption(false);
        return;
      }
      break;
    case WM_NCPAINT:
      // The system draws first and the styler covers it; the other order would leave the system's
      // caption on top. The paint is full because the system's icon has just been drawn and can be
      // copied.
      TLUXWndProcComponent::WndProc(message);
      if (active_ || paintInactive) PaintCaption(true);
      message.Result = 0;
      return;
    case WM_NCACTIVATE:
      // Set before the base call, so a non-client paint arriving during it already uses the new
      // state.
      active_ = message.WParam > 0;
      TLUXWndProcComponent::WndProc(message);
      if (active_ || paintInactive) PaintCaption(false);
      // For a deactivation, a result of 0 would keep Windows from carrying out the change.
      message.Result = 1;
      return;
    default:
      break;
  }
  TLUXWndProcComponent::WndProc(message);
}

// ---- Painting ---------------------------------------------------------------------------------

void TLUXFormStyler::PaintCaption(bool full) {
  // The painting_ test below stops recursion: an OnPaint handler that sets Alignment, for
  // instance, leads back here.
  if (ComponentState().Contains(csDesigning) || !Enabled() || paintMode_ == pcNone) return;
  auto* control = dynamic_cast<TWinControl*>(Owner());
  const HWND window = control ? control->WindowHandle() : nullptr;
  if (!window || !IsWindowVisible(window) || painting_) return;
  if (systemGradient_ && options_.Contains(fsCheckSystemGradient) && GetDisplayColorDepth() > 8) return;
  // In this mode the caption is not hidden and WM_SETTEXT is not intercepted, so the text is
  // fetched anew at each paint.
  if (options_.Contains(fsUseFormCaption)) savedCaption_ = control->Caption();

  painting_ = true;
  // A window device context covers the frame and has its origin at the window's corner, matching
  // the coordinates from CaptionRects.
  const TReleaseDC dc(window, GetWindowDC(window));
  if (!dc) {
    painting_ = false;
    return;
  }
  // Whatever the canvas or a handler changes in the device context is undone by RestoreDC on both
  // ways out, after the canvas has let go of it.
  const int saved = SaveDC(dc.Get());
  canvas_->SetHandle(dc.Get());
  try {
    uint8_t flags = LUXCaptionLayoutBase;
    if (paintMode_ == pcOwnerDraw && options_.Contains(fsAdjustRect)) flags |= LUXCaptionAdjustRect;
    if (FormKind() == fkMDIChild) flags |= LUXCaptionMDIChild;
    RECT caption{}, text{};
    CaptionRects(window, caption, text, flags);
    smallCaption_ = (flags & LUXCaptionToolWindow) != 0;
    const bool gradient = active_ || options_.Contains(fsInactiveGradient);

    if (paintMode_ == pcControl) {
      // The icon area is what CaptionRects took off the text's left side: with a 16-pixel icon and
      // a border of 1 it is 18 wide.
      const RECT iconArea{caption.left, caption.top, text.left, caption.bottom};
      const bool icon = (flags & LUXCaptionIcon) && iconArea.right > iconArea.left;
      // Must come before the gradient, which covers the icon; a partial paint reuses the earlier
      // copy.
      if (full && icon) {
        iconBuffer_->SetPixelFormat(pf24bit);
        iconBuffer_->SetSize(iconArea.right - iconArea.left, iconArea.bottom - iconArea.top);
        BitBlt(iconBuffer_->Canvas()->Handle(), 0, 0, iconBuffer_->Width(), iconBuffer_->Height(), dc.Get(),
               iconArea.left, iconArea.top, SRCCOPY);
      }
      if (gradient) {
        const TColor from = active_ ? clActiveCaption : clInactiveCaption;
        // A system colour index with the high bit set: COLOR_GRADIENTACTIVECAPTION is 27, which
        // gives 0x8000001B.
        const TColor to = static_cast<TColor>(
            0x80000000u | static_cast<unsigned>(active_ ? COLOR_GRADIENTACTIVECAPTION : COLOR_GRADIENTINACTIVECAPTION));
        DrawGradientRect(canvas_.get(), caption, from, to, colors_, gstHorizontal, 0);
        // The system-menu icon, taken from the system's own caption, back over the gradient; what
        // lay around it (the system's caption colour) stays out.
        if (icon && !iconBuffer_->Empty() && iconBuffer_->Width() == iconArea.right - iconArea.left) {
          // Relies on the icon not reaching the copy's top-left corner.
          const TColor key = iconBuffer_->Canvas()->Pixels(0, 0);
          canvas_->BrushCopy(iconArea, iconBuffer_.get(), RECT{0, 0, iconBuffer_->Width(), iconBuffer_->Height()},
                             key);
        }
      }
    } else if (paintMode_ == pcOwnerDraw && OnPaint) {
      const TLUXClipToRect clip(dc.Get(), caption, nullptr);
      OnPaint(this, canvas_.get(), caption);
    }

    // Owner drawing and fsDrawCaptionEvent both leave the text to OnCaptionPaint; without a
    // handler no text is drawn.
    if (!options_.Contains(fsDrawCaptionEvent) && paintMode_ != pcOwnerDraw) {
      // With no gradient the system's caption stays visible and already shows the form's text, so
      // drawing it again would double it.
      const bool systemKeepsText = !gradient && options_.Contains(fsUseFormCaption);
      if (!systemKeepsText) PaintText(dc.Get(), text);
    } else if (OnCaptionPaint) {
      const TLUXClipToRect clip(dc.Get(), text, nullptr);
      OnCaptionPaint(this, canvas_.get(), text);
    }
  } catch (...) {
    canvas_->SetHandle(nullptr);
    RestoreDC(dc.Get(), saved);
    painting_ = false;
    throw;
  }
  canvas_->SetHandle(nullptr);
  RestoreDC(dc.Get(), saved);
  painting_ = false;
}

void TLUXFormStyler::PaintText(HDC dc, const RECT& textRect) {
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  if (alignment_ == taRightJustify) format |= DT_RIGHT;
  if (alignment_ == taCenter) format |= DT_CENTER;

  // An inactive caption takes the system's colour even with fsUseFontColor, and that option counts
  // only without fsUseDefaultFont. Otherwise the system's caption text colour is used, with pure
  // black turned into white.
  COLORREF color;
  if (!active_)
    color = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  else if (options_.Contains(fsUseFontColor) && !options_.Contains(fsUseDefaultFont))
    color = ColorToRGB(font_->Color());
  else
    color = GetSysColor(COLOR_CAPTIONTEXT) == RGB(0, 0, 0) ? RGB(255, 255, 255) : GetSysColor(COLOR_CAPTIONTEXT);
  SetBkMode(dc, TRANSPARENT);

  RECT r = textRect;
  if (options_.Contains(fsUseDefaultFont)) {
    NONCLIENTMETRICSA metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTA font{};
    // If the metrics cannot be read, the stock system font takes their place; either one is made
    // bold below.
    if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
      font = smallCaption_ ? metrics.lfSmCaptionFont : metrics.lfCaptionFont;
    else
      GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font);
    font.lfWeight = FW_BOLD;
    const TGdiObject<HFONT> handle(CreateFontIndirectA(&font));
    const HGDIOBJ previous = SelectObject(dc, handle.Get());
    SetTextColor(dc, color);
    ::DrawTextA(dc, savedCaption_.c_str(), static_cast<int>(savedCaption_.size()), &r, format);
    // Selected back before handle goes out of scope, because a GDI font must not be deleted while
    // it is selected.
    SelectObject(dc, previous);
    return;
  }
  canvas_->Font()->Assign(font_.get());
  // The colour is set on the canvas's copy; setting it on font_ would alter the published property
  // and could trigger its repaint handler.
  canvas_->Font()->SetColor(static_cast<TColor>(color));
  canvas_->Brush()->SetStyle(bsClear);
  DrawFxText(canvas_.get(), savedCaption_, font3D_.get(), nullptr, LUXTextEnabled, format, r);
}
