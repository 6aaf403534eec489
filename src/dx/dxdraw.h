// The drawing-surface component: a windowed control that owns a DirectDraw object, a primary
// surface clipped to its window, the back surface Surface into which every frame is drawn, a
// palette, and the driver that presents the back surface (copied into the window, or flipped in
// full screen).
//
// It initialises itself when its form is first shown, is torn down when a move or size drag of
// the form starts and rebuilt when it ends, restores lost surfaces, and tells registered clients
// (the image lists) about each step through notify handlers, called from the last registered to
// the first.
//
// With do3D in its Options it also makes Direct3D objects on the back surface, and its TD2D then
// draws pictures through Direct3D (d2d.h); the game's components never ask for it.
#pragma once

#include <windows.h>
#include <ddraw.h>

#include <functional>
#include <memory>
#include <vector>

#include "dx/control_subclass.h"
#include "dx/directdraw.h"
#include "dx/directdraw_clipper.h"
#include "dx/directdraw_palette.h"
#include "dx/directdraw_surface.h"
#include "dx/dxdraw_direct3d.h"
#include "dx/dxdraw_display.h"
#include "framework/controls.h"
#include "framework/forms.h"

FRAMEWORK_EXCEPTION(EDXDrawError, EDirectDrawError);

enum TDXDrawOption {
  doFullScreen,
  doNoWindowChange,
  doAllowReboot,
  doWaitVBlank,
  doAllowPalette256,
  doSystemMemory,
  doStretch,
  doCenter,
  doFlip,
  do3D,
  doDirectX7Mode,
  doRetainedMode,
  doHardware,
  doSelectDriver,
  doZBuffer
};
using TDXDrawOptions = TSet<TDXDrawOption>;
extern const TEnumInfo DXDrawOptionInfo;

enum TDXDrawNotifyType {
  dnDestroying,
  dnInitializing,
  dnInitialize,
  dnInitializeSurface,
  dnFinalize,
  dnFinalizeSurface,
  dnRestore,
  dnSetSurfaceSize
};

class TCustomDXDraw;
class TD2D;

// A registered client: the object that registered and its handler. A client registers one
// handler; registering again for the same object replaces it.
using TDXDrawNotifyEvent = std::function<void(TCustomDXDraw* Sender, TDXDrawNotifyType NotifyType)>;

// Presents the back surface; made at Initialize, freed at Finalize (it frees DDraw).
class TDXDrawDriver {
 public:
  // Makes the component's DDraw (the primary display driver unless full screen on hardware asks
  // for the chosen driver).
  explicit TDXDrawDriver(TCustomDXDraw* DXDraw);
  // Finalize, then free the component's DDraw.
  virtual ~TDXDrawDriver();
  virtual void Finalize();
  virtual void Flip() = 0;
  virtual void Initialize() = 0;
  // Resizes the back surface; false when the driver cannot.
  virtual bool SetSize(int Width, int Height);

 protected:
  TCustomDXDraw* dxDraw_;
};

// Windowed: the back surface is copied into the control's window on the primary surface.
class TDXDrawDriverBlt : public TDXDrawDriver {
 public:
  using TDXDrawDriver::TDXDrawDriver;
  void Flip() override;
  void Initialize() override;
  bool SetSize(int Width, int Height) override;

  // Where Flip puts the back surface, in screen coordinates: stretched over the control, or at
  // its own size at the control's corner, moved to the centre with doCenter.
  static RECT FlipDestination(POINT ControlCorner, int ControlWidth, int ControlHeight, int SurfaceWidth,
                              int SurfaceHeight, TDXDrawOptions Options);

 private:
  void MakeBackSurface();
};

// Full screen: a primary surface with one back buffer, flipped.
class TDXDrawDriverFlip : public TDXDrawDriver {
 public:
  using TDXDrawDriver::TDXDrawDriver;
  void Flip() override;
  void Initialize() override;
};

class TCustomDXDraw : public TCustomControl {
  DECLARE_CLASS(TCustomDXDraw, TCustomControl)
 public:
  explicit TCustomDXDraw(TComponent* Owner);
  ~TCustomDXDraw() override;
  static void DeclareProperties(TPropertyList& Props);

  // Builds everything; raises on failure (and is then finalised).
  void Initialize();
  // Tears everything down; harmless when not initialised.
  void Finalize();
  // Presents the back surface.
  void Flip();
  // Initialised, not busy, with a back surface, and the surfaces are not lost (or restored).
  bool CanDraw();
  // Restores lost surfaces and replays the restore events.
  void Restore();
  // Initialised and not busy, with a primary surface; lost surfaces are restored first.
  bool CheckSurfaces();

  bool Initialized() const { return initialized_; }
  bool AutoInitialize() const { return autoInitialize_; }
  void SetAutoInitialize(bool Value) { autoInitialize_ = Value; }
  // AutoSize (the control's own flag): the back surface takes the control's size; switching it
  // on resizes the surface at once.
  void SetAutoSize(bool Value) override;

  TDXDrawOptions Options() const { return options_; }
  void SetOptions(TDXDrawOptions Value);
  TDXDrawOptions EffectiveOptions() const { return effectiveOptions_; }

  // The back surface's size when it exists, else the size it will get.
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  void SetSurfaceWidth(int Value);
  void SetSurfaceHeight(int Value);
  void SetSize(int Width, int Height);
  void SetBounds(int Left, int Top, int Width, int Height) override;

  // A driver GUID (copied into the component) or one of DirectDraw's special values (stored as
  // the pointer itself).
  GUID* Driver() const { return driver_; }
  void SetDriver(GUID* Value);

  TDXDrawDisplay* Display() const { return display_.get(); }
  void SetDisplay(TDXDrawDisplay* Value) { display_->Assign(Value); }

  TDirectDraw* DDraw() const { return ddraw_; }
  TDirectDrawClipper* Clipper() const { return clipper_; }
  TDirectDrawPalette* Palette() const { return palette_; }
  TDirectDrawSurface* Primary() const { return primary_; }
  TDirectDrawSurface* Surface() const { return surface_; }

  // 256 colours applied to the palette after each restore, and before the restore events.
  RGBQUAD ColorTable[256];
  RGBQUAD DefaultColorTable[256];
  void SetColorTable(const RGBQUAD* Table);
  void UpdatePalette();

  // With do3D in Options, the TD2D's scene begins or ends; otherwise nothing.
  void BeginScene();
  void EndScene();

  // The Direct3D objects (nil while absent) and the TD2D (owned; nil after Finalize until the
  // next Initialize makes one).
  IDirect3D* D3D() const { return direct3D_.D3D; }
  IDirect3D2* D3D2() const { return direct3D_.D3D2; }
  IDirect3D3* D3D3() const { return direct3D_.D3D3; }
  IDirect3D7* D3D7() const { return direct3D_.D3D7; }
  IDirect3DDevice* D3DDevice() const { return direct3D_.D3DDevice; }
  IDirect3DDevice2* D3DDevice2() const { return direct3D_.D3DDevice2; }
  IDirect3DDevice3* D3DDevice3() const { return direct3D_.D3DDevice3; }
  IDirect3DDevice7* D3DDevice7() const { return direct3D_.D3DDevice7; }
  TDirectDrawSurface* ZBuffer() const { return direct3D_.ZBuffer; }
  TD2D* D2D() const { return d2d_.get(); }

  // The full-screen choice of a 3D-capable driver (made while the driver object is built when
  // Options hold doFullScreen, do3D and doHardware but not doSystemMemory): with doSelectDriver it
  // sets Driver; with the display's bit count not fixed it may change Display.BitCount. Raises
  // EDXDrawError "3D device not found".
  void SelectDirect3DDriver();

  void AddNotifyHandler(const void* Client, TDXDrawNotifyEvent Handler);
  void RemoveNotifyHandler(const void* Client);

  // The vertical-blank wait used before presenting: DirectDraw's own, then the next tick of the
  // display's refresh period (DirectDraw's wait may return at once).
  void WaitForVerticalBlank();

  // Hooks the form the control now sits on (none at design time).
  void SetParent(TWinControl* Parent) override;
  bool PaletteChanged(bool Foreground) override;
  void WndProc(TMessage& Message) override;

  TNotifyEvent OnFinalize;
  TNotifyEvent OnFinalizeSurface;
  TNotifyEvent OnInitialize;
  TNotifyEvent OnInitializeSurface;
  TNotifyEvent OnInitializing;
  TNotifyEvent OnRestoreSurface;

 protected:
  void Loaded() override;
  void Paint() override;
  virtual void DoFinalize();
  virtual void DoFinalizeSurface();
  virtual void DoInitialize();
  virtual void DoInitializeSurface();
  virtual void DoInitializing();
  virtual void DoRestoreSurface();

 private:
  friend class TDXDrawDriver;
  friend class TDXDrawDriverBlt;
  friend class TDXDrawDriverFlip;
  struct NotifyEntry {
    const void* Client;
    TDXDrawNotifyEvent Handler;
  };

  void Notify(TDXDrawNotifyType NotifyType);
  void FormWndProc(TMessage& Message, const TWndMethod& Previous);
  void HookForm();
  void UnhookForm();
  void FlipToGDISurface();
  void MakePaletteEntries(const RGBQUAD* Table, bool AllowPalette256, PALETTEENTRY* Entries) const;
  HWND CooperativeWindow();
  void SetCooperativeLevel();
  // The Direct3D objects on the back surface, and what they make of EffectiveOptions.
  void MakeDirect3DObjects();
  void MakeD2D();
  void FreeD2D();

  bool autoInitialize_ = true;
  bool initializeEventFired_ = false;
  bool surfaceEventFired_ = false;
  TCustomForm* form_ = nullptr;
  std::vector<NotifyEntry> notifyList_;
  bool initialized_ = false;
  bool initializationAttempted_ = false;
  bool started_ = false;
  bool busy_ = false;
  std::unique_ptr<TControlSubClass> formHook_;
  TDXDrawOptions effectiveOptions_;
  TDXDrawOptions options_;
  int restoreSuppression_ = 0;
  TDXDrawDriver* driverObject_ = nullptr;
  GUID* driver_ = nullptr;
  GUID driverGuid_{};
  std::unique_ptr<TDXDrawDisplay> display_;
  TDirectDraw* ddraw_ = nullptr;
  TDirectDrawClipper* clipper_ = nullptr;
  TDirectDrawPalette* palette_ = nullptr;
  TDirectDrawSurface* primary_ = nullptr;
  TDirectDrawSurface* surface_ = nullptr;
  int surfaceWidth_ = 640;
  int surfaceHeight_ = 480;
  TDXDrawDirect3D direct3D_;
  bool direct3DDriverSelected_ = false;
  std::unique_ptr<TD2D> d2d_;
};

class TDXDraw : public TCustomDXDraw {
  DECLARE_CLASS(TDXDraw, TCustomDXDraw)
 public:
  explicit TDXDraw(TComponent* Owner) : TCustomDXDraw(Owner) {}
};
