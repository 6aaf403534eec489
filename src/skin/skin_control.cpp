/*
 * Connects a skin object to a control or bare window and routes its messages. A framework control
 * is hooked, a bare window subclassed, and both lead to SkinWndProc, which calls BeforeMessage,
 * the previous handler and then AfterMessage. Derived classes change the look by overriding these
 * and Draw, which is reached through PaintNow after native painting or PaintMessage in place of
 * it. Attaching also enters the object in the form's ControlSkins list, and the destructor takes
 * it out.
 */
#include "skin/skin_control.h"

#include <algorithm>

#include "framework/graphics.h"
#include "framework/guarded.h"
#include "skin/skin_data.h"
#include "skin/skin_messages.h"
#include "skin/skin_render.h"
#include "skin/skinned_form.h"

// True means the object was already listed; a new entry and a null argument both return false.
bool RegisterControlSkin(TSkinnedForm* form, TSkinControl* object) {
  if (!form || !object) return false;
  auto& list = form->ControlSkins;
  if (std::find(list.begin(), list.end(), object) != list.end()) return true;
  list.push_back(object);
  return false;
}

void RemoveControlSkin(TSkinnedForm* form, TSkinControl* object) {
  if (!form) return;
  auto& list = form->ControlSkins;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it == object) {
      // A reverse iterator's base points one element further on, so it is advanced first to erase
      // the element just found.
      list.erase(std::next(it).base());
      return;
    }
  }
}

TSkinControl* FindControlSkinByHandle(TSkinnedForm* form, HWND window) {
  // The null check matters because objects without a window have a null Handle and would match.
  if (!form || !window) return nullptr;
  for (TSkinControl* object : form->ControlSkins)
    if (object->Handle == window) return object;
  return nullptr;
}

TSkinControl::TSkinControl(TComponent* owner) : TComponent(owner) {}

TSkinControl::~TSkinControl() {
  State = kStateDestroying;
  // The hook and the subclass go first so that no message reaches an object being torn down; then
  // the form drops its pointers to it.
  UnhookControl();
  subclass_.Remove();
  if (SkinForm && SkinForm->HoverControl == this) SkinForm->HoverControl = nullptr;
  RemoveControlSkin(SkinForm, this);
}

const TSkinModel& TSkinControl::Skin() const { return SkinData->Skin(); }

COLORREF TSkinControl::FaceColour() const { return SkinColourToRGB(Skin().ButtonFace); }

COLORREF TSkinControl::ParentColour() const {
  TWinControl* parent = nullptr;
  if (Control) parent = Control->Parent();
  else if (GraphicControl) parent = GraphicControl->Parent();
  else if (Handle) parent = FindControl(GetParent(Handle));
  if (parent) return ColorToRGB(parent->Color());
  return FaceColour();
}

DWORD TSkinControl::Style() const { return static_cast<DWORD>(GetWindowLongA(Handle, GWL_STYLE)); }
DWORD TSkinControl::ExStyle() const { return static_cast<DWORD>(GetWindowLongA(Handle, GWL_EXSTYLE)); }

std::u16string TSkinControl::WindowText() const {
  const int length = GetWindowTextLengthW(Handle);
  if (length <= 0) return std::u16string();
  // One extra character holds the terminator, which the resize below removes along with any space
  // not filled.
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int got = GetWindowTextW(Handle, reinterpret_cast<LPWSTR>(&text[0]), length + 1);
  text.resize(static_cast<std::size_t>(std::max(got, 0)));
  return text;
}

HFONT TSkinControl::WindowFont() const {
  // WM_GETFONT returns null for a window that uses the system font.
  auto font = reinterpret_cast<HFONT>(SendMessageA(Handle, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT TSkinControl::ControlFont() const {
  if (Control && Control->Font()) return Control->Font()->Handle();
  return WindowFont();
}

// ---------------------------------------------------------------------------------------------
// Attaching

void TSkinControl::HookControl(TControl* control) {
  hook_ = std::make_unique<TWindowHook>(control, [this](TMessage& message, const TWndMethod& next) {
    // Handling a message can send another to the same control, as Draw does with BM_GETSTATE. The
    // outer `next` is therefore kept and put back, also on an exception; otherwise CallPrevious
    // would use a handler that is gone.
    const TWndMethod* outer = next_;
    next_ = &next;
    try {
      SkinWndProc(message);
    } catch (...) {
      next_ = outer;
      throw;
    }
    next_ = outer;
  });
}

void TSkinControl::UnhookControl() { hook_.reset(); }

bool TSkinControl::SubclassWindow(HWND window, bool unicode) {
  return subclass_.Install(window, unicode, [this](UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage message{msg, wParam, lParam, 0};
    SkinWndProc(message);
    return message.Result;
  });
}

void TSkinControl::Register() { RegisterControlSkin(SkinForm, this); }

void TSkinControl::AttachFrameworkControl(TSkinnedForm* form, TSkinData* skin, TCanvas* canvas, bool recolour) {
  if (Attached) return;
  Recolour = recolour;
  SkinData = skin;
  SkinForm = form;
  Canvas = canvas;
  Control = dynamic_cast<TControl*>(Owner());
  auto* windowed = dynamic_cast<TWinControl*>(Control);
  Handle = windowed ? windowed->Handle() : nullptr;
  HookControl(Control);
  Register();
  if (Control && recolour) {
    // The old colour has to be saved before SetColor replaces it; RestoreColour puts it back.
    SavedColor = Control->Color();
    Control->SetColor(skin->Skin().ButtonFace);
  }
  if (Control) Control->Invalidate();
  Attached = true;
  State = kStateAttached;
}

void TSkinControl::AttachHWND(HWND window, TSkinData* skin, TCanvas* canvas, TSkinnedForm* form) {
  if (Attached) return;
  SkinData = skin;
  Canvas = canvas;
  SkinForm = form;
  Handle = window;
  ControlEnabled = true;
  Register();
  Unicode = IsWindowUnicode(window) != FALSE;
  Text = WindowText();
  // A failure is only logged: the object stays registered and attached.
  if (!SubclassWindow(window, Unicode)) SkinLog("A control window could not be subclassed and keeps its own look");
  InvalidateRect(window, nullptr, TRUE);
  Attached = true;
  State = kStateAttached;
}

void TSkinControl::RestoreColour() {
  // A control being destroyed is left alone, since a colour change would act on a half-dismantled
  // object.
  if (Recolour && Control && !Control->ComponentState().Contains(csDestroying)) Control->SetColor(SavedColor);
}

void TSkinControl::Refresh() {
  if (Recolour && Control && SkinData) Control->SetColor(Skin().ButtonFace);
  Repaint();
}

// Framework controls are only invalidated and paint later; a bare window is also updated, so it
// paints before this returns.
void TSkinControl::Repaint() {
  if (GraphicControl) {
    GraphicControl->Invalidate();
  } else if (Control) {
    Control->Invalidate();
  } else if (Handle && IsWindow(Handle)) {
    InvalidateRect(Handle, nullptr, TRUE);
    UpdateWindow(Handle);
  }
}

// ---------------------------------------------------------------------------------------------
// Messages

void TSkinControl::CallPrevious(TMessage& message) {
  // next_ is set only while a framework hook is running, so null means the message came through
  // the subclass.
  if (next_) {
    (*next_)(message);
  } else {
    message.Result = subclass_.CallPrevious(message.Msg, message.WParam, message.LParam);
  }
}

void TSkinControl::SkinWndProc(TMessage& message) {
  Handled = false;
  if (SkinEnabled) {
    // False from BeforeMessage ends the message: neither the previous handler nor AfterMessage
    // sees it.
    if (BeforeMessage(message)) {
      // A control painting on a DC it was handed may leave its own clipping there (an edit clips
      // to its client area); the skin then draws on that DC as it was handed over.
      const HDC handed = message.Msg == WM_PAINT ? reinterpret_cast<HDC>(message.WParam) : nullptr;
      // Does nothing for an ordinary WM_PAINT, whose wParam is null. SaveDC returns 0 on failure,
      // which skips the restore.
      const int saved = handed ? SaveDC(handed) : 0;
      CallPrevious(message);
      if (saved) RestoreDC(handed, saved);
      AfterMessage(message);
    }
    return;
  }
  // While the skin is off, only this message with a positive wParam turns it on again; everything
  // else goes straight through.
  if (message.Msg == WM_SKIN_ENABLE && static_cast<INT_PTR>(message.WParam) > 0) {
    SkinEnabled = true;
    Repaint();
    return;
  }
  CallPrevious(message);
  // BeforeMessage does not run while the skin is off, so the subclass has to be removed here.
  if (message.Msg == WM_NCDESTROY) {
    State = kStateFinished;
    subclass_.Remove();
  }
}

bool TSkinControl::BeforeMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_NCDESTROY:
      // The previous handler must get the message before the subclass is removed. Returning false
      // then keeps SkinWndProc from passing it on a second time.
      CallPrevious(message);
      SkinEnabled = false;
      State = kStateFinished;
      RestoreColour();
      subclass_.Remove();
      return false;
    case WM_SKIN_QUERY:
      message.Result = 1;
      return false;
    default:
      return true;
  }
}

void TSkinControl::AfterMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_PAINT:
      PaintNow(reinterpret_cast<HDC>(message.WParam));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case CM_ENABLEDCHANGED:
      Repaint();
      break;
    case WM_SETFONT:
      if (auto* windowed = dynamic_cast<TWinControl*>(Control)) Handle = windowed->WindowHandle();
      break;
    case WM_SKIN_ENABLE:
      // Any wParam below 1 switches the skin off, and the repaint lets the control show its own
      // look again.
      SkinEnabled = static_cast<INT_PTR>(message.WParam) >= 1;
      if (!SkinEnabled) Repaint();
      break;
    default:
      break;
  }
}

// Covers the whole window including its borders, moved to the origin, which matches the
// coordinates of GetWindowDC.
RECT TSkinControl::ZeroWindowRect() {
  GetWindowRect(Handle, &WindowRect);
  return RECT{0, 0, WindowRect.right - WindowRect.left, WindowRect.bottom - WindowRect.top};
}

void TSkinControl::PaintNow(HDC dc) {
  if (!Handle || !IsWindow(Handle) || !SkinData) return;
  const RECT rect = ZeroWindowRect();
  Guarded("Painting a skinned control", [&] {
    // A DC handed over with the message is used unless xoPaint0 is set; without one, drawing goes
    // to the window's own DC, over what the control has just painted.
    if (dc && !SkinData->Options().Contains(xoPaint0)) {
      Draw(dc, rect);
      return;
    }
    TReleaseDC windowDc(Handle, GetWindowDC(Handle));
    if (windowDc) Draw(windowDc.Get(), rect);
  });
}

void TSkinControl::PaintMessage(TMessage& message) {
  // Used in place of the native painting, so the result is set here. A wParam that is not null is
  // the caller's DC and needs no paint cycle on the window.
  message.Result = 0;
  if (!SkinData) return;
  const RECT rect = ZeroWindowRect();
  Guarded("Painting a skinned control", [&] {
    if (message.WParam) {
      Draw(reinterpret_cast<HDC>(message.WParam), rect);
      return;
    }
    TEndPaint paint(Handle);
    if (paint.Get()) Draw(paint.Get(), rect);
  });
}
