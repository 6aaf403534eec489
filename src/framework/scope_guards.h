// Owners of the Win32 resources that must be given back: device contexts, GDI objects and
// their selection into a device context, kernel handles, registry keys, mapped views, locked
// global memory and COM interfaces. Each gives back what it holds when it goes, also when an
// exception passes, so that no code between taking and giving back can leak. They keep the
// names of the calls that give back; none of them copies, the single-value ones move.
#pragma once

#include <windows.h>

// One value given back by Traits::Free when the owner goes or takes another; Traits::Empty()
// holds nothing.
template <class Value, class Traits>
class TOwned {
 public:
  TOwned() = default;
  explicit TOwned(Value value) : value_(value) {}
  ~TOwned() { Reset(); }
  TOwned(const TOwned&) = delete;
  TOwned& operator=(const TOwned&) = delete;
  TOwned(TOwned&& other) noexcept : value_(other.Detach()) {}
  TOwned& operator=(TOwned&& other) noexcept {
    if (this != &other) Reset(other.Detach());
    return *this;
  }

  Value Get() const { return value_; }
  bool Valid() const { return !Traits::IsEmpty(value_); }
  explicit operator bool() const { return Valid(); }
  // Gives the value up without giving it back: the caller owns it now.
  Value Detach() {
    const Value value = value_;
    value_ = Traits::Empty();
    return value;
  }
  // Gives back what it holds and holds `value` instead.
  void Reset(Value value = Traits::Empty()) {
    if (Valid()) Traits::Free(value_);
    value_ = value;
  }

 private:
  Value value_ = Traits::Empty();
};

namespace scope_guards {

template <class Handle>
struct DeleteObjectTraits {
  static Handle Empty() { return nullptr; }
  static bool IsEmpty(Handle handle) { return handle == nullptr; }
  static void Free(Handle handle) { DeleteObject(handle); }
};
struct DeleteDCTraits {
  static HDC Empty() { return nullptr; }
  static bool IsEmpty(HDC dc) { return dc == nullptr; }
  static void Free(HDC dc) { DeleteDC(dc); }
};
// Both null and INVALID_HANDLE_VALUE stand for no handle (CreateFile answers the latter).
struct CloseHandleTraits {
  static HANDLE Empty() { return nullptr; }
  static bool IsEmpty(HANDLE handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }
  static void Free(HANDLE handle) { CloseHandle(handle); }
};
struct FindCloseTraits {
  static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
  static bool IsEmpty(HANDLE handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }
  static void Free(HANDLE handle) { FindClose(handle); }
};
struct RegCloseKeyTraits {
  static HKEY Empty() { return nullptr; }
  static bool IsEmpty(HKEY key) { return key == nullptr; }
  static void Free(HKEY key) { RegCloseKey(key); }
};
struct UnmapViewOfFileTraits {
  static void* Empty() { return nullptr; }
  static bool IsEmpty(void* view) { return view == nullptr; }
  static void Free(void* view) { UnmapViewOfFile(view); }
};

}  // namespace scope_guards

// A pen, brush, font, bitmap, region or palette, freed with DeleteObject.
template <class Handle>
using TGdiObject = TOwned<Handle, scope_guards::DeleteObjectTraits<Handle>>;
// A device context made with CreateCompatibleDC (or CreateDC), freed with DeleteDC.
using TDeleteDC = TOwned<HDC, scope_guards::DeleteDCTraits>;
// A kernel handle (file, mapping, event, thread, process), closed with CloseHandle.
using TCloseHandle = TOwned<HANDLE, scope_guards::CloseHandleTraits>;
// A search started by FindFirstFile, ended with FindClose.
using TFindClose = TOwned<HANDLE, scope_guards::FindCloseTraits>;
// A registry key opened or created, closed with RegCloseKey.
using TRegCloseKey = TOwned<HKEY, scope_guards::RegCloseKeyTraits>;
// A view mapped with MapViewOfFile, unmapped with UnmapViewOfFile.
using TUnmapViewOfFile = TOwned<void*, scope_guards::UnmapViewOfFileTraits>;

// A window's device context (GetDC; the screen's for a null window), given back with ReleaseDC.
class TReleaseDC {
 public:
  explicit TReleaseDC(HWND window) : window_(window), dc_(GetDC(window)) {}
  // Takes a device context the window already gave out (GetDC, GetDCEx, GetWindowDC).
  TReleaseDC(HWND window, HDC dc) : window_(window), dc_(dc) {}
  ~TReleaseDC() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  TReleaseDC(const TReleaseDC&) = delete;
  TReleaseDC& operator=(const TReleaseDC&) = delete;
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  HWND window_;
  HDC dc_;
};

// A device context a DirectDraw surface gave out (Surface::GetDC), given back with its
// ReleaseDC. Empty when the surface refused one; Result() is the surface's answer.
template <class Surface>
class TSurfaceReleaseDC {
 public:
  explicit TSurfaceReleaseDC(Surface* surface) : surface_(surface) {
    if (surface_) result_ = surface_->GetDC(&dc_);
    if (FAILED(result_)) dc_ = nullptr;
  }
  ~TSurfaceReleaseDC() {
    if (dc_) surface_->ReleaseDC(dc_);
  }
  TSurfaceReleaseDC(const TSurfaceReleaseDC&) = delete;
  TSurfaceReleaseDC& operator=(const TSurfaceReleaseDC&) = delete;
  HDC Get() const { return dc_; }
  HRESULT Result() const { return result_; }
  explicit operator bool() const { return dc_ != nullptr; }

 private:
  Surface* surface_;
  HDC dc_ = nullptr;
  HRESULT result_ = E_POINTER;
};

// A window's painting, begun with BeginPaint and ended with EndPaint.
class TEndPaint {
 public:
  explicit TEndPaint(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~TEndPaint() { EndPaint(window_, &paint_); }
  TEndPaint(const TEndPaint&) = delete;
  TEndPaint& operator=(const TEndPaint&) = delete;
  HDC Get() const { return dc_; }
  const PAINTSTRUCT& Paint() const { return paint_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// An object selected into a device context; the object it displaced is selected back.
class TSelectObject {
 public:
  TSelectObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : nullptr) {}
  ~TSelectObject() {
    if (previous_ && previous_ != HGDI_ERROR) SelectObject(dc_, previous_);
  }
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// A palette selected into a device context; the palette it displaced is selected back.
class TSelectPalette {
 public:
  TSelectPalette(HDC dc, HPALETTE palette, BOOL background)
      : dc_(dc), background_(background), previous_(dc && palette ? SelectPalette(dc, palette, background) : nullptr) {}
  ~TSelectPalette() {
    if (previous_) SelectPalette(dc_, previous_, background_);
  }
  TSelectPalette(const TSelectPalette&) = delete;
  TSelectPalette& operator=(const TSelectPalette&) = delete;

 private:
  HDC dc_;
  BOOL background_;
  HPALETTE previous_;
};

// Global memory locked with GlobalLock, unlocked with GlobalUnlock.
class TGlobalUnlock {
 public:
  explicit TGlobalUnlock(HGLOBAL memory) : memory_(memory), data_(memory ? GlobalLock(memory) : nullptr) {}
  ~TGlobalUnlock() {
    if (data_) GlobalUnlock(memory_);
  }
  TGlobalUnlock(const TGlobalUnlock&) = delete;
  TGlobalUnlock& operator=(const TGlobalUnlock&) = delete;
  void* Data() const { return data_; }

 private:
  HGLOBAL memory_;
  void* data_;
};

// Anything given back with its own Release(): a reference to a COM interface, or the device
// context a drawing surface's canvas holds.
template <class T>
class TRelease {
 public:
  TRelease() = default;
  explicit TRelease(T* object) : object_(object) {}
  ~TRelease() { Reset(); }
  TRelease(const TRelease&) = delete;
  TRelease& operator=(const TRelease&) = delete;
  TRelease(TRelease&& other) noexcept : object_(other.Detach()) {}
  TRelease& operator=(TRelease&& other) noexcept {
    if (this != &other) Reset(other.Detach());
    return *this;
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For the calls that hand out a reference through a pointer (QueryInterface, Create...):
  // gives back what it holds first.
  T** Receive() {
    Reset();
    return &object_;
  }
  T* Detach() {
    T* object = object_;
    object_ = nullptr;
    return object;
  }
  void Reset(T* object = nullptr) {
    if (object_) object_->Release();
    object_ = object;
  }

 private:
  T* object_ = nullptr;
};
