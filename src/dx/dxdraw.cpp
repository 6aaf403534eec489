/*
 * Builds, presents and tears down the DirectDraw objects behind a drawing control. Initialize
 * picks a driver object, whose constructor makes the DirectDraw object and whose Initialize makes
 * the primary surface, back surface, clipper and palette; these are stored in the control, and the
 * driver's destructor frees them. Notify handlers and events report each stage to clients, with
 * flags recording which events have fired so that teardown fires only their counterparts. While
 * busy_ is set, resizing, flipping and restoring do nothing, which keeps handlers from re-entering
 * a half-built or half-freed state. options_ holds what was asked for and effectiveOptions_ what
 * is in force.
 */
#include "dx/dxdraw.h"

#include <algorithm>
#include <cstring>

#include "dx/d2d.h"
#include "dx/dx_messages.h"
#include "dx/dxdraw_vertical_blank.h"
#include "framework/format.h"
#include "framework/graphics.h"
#include "framework/scope_guards.h"

// The names stand in the same order as the enumerators of TDXDrawOption; a new option has to go
// into both lists at the same position.
const TEnumInfo DXDrawOptionInfo{"TDXDrawOption",
                                 {"doFullScreen", "doNoWindowChange", "doAllowReboot", "doWaitVBlank",
                                  "doAllowPalette256", "doSystemMemory", "doStretch", "doCenter", "doFlip", "do3D",
                                  "doDirectX7Mode", "doRetainedMode", "doHardware", "doSelectDriver", "doZBuffer"}};

namespace {

// Runs Cleanup when the scope ends, also by an exception.
template <class F>
class ScopeExit {
 public:
  // The cleanup is stored by value, so a lambda passed in must capture only things that outlive
  // the scope.
  explicit ScopeExit(F Cleanup) : cleanup_(std::move(Cleanup)) {}
  ~ScopeExit() { cleanup_(); }
  // Copying is forbidden because each copy would run the cleanup once more.
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F cleanup_;
};

// DirectDraw rejects a structure whose dwSize is not set, and the zeroed rest means that no effect
// is requested.
DDBLTFX EmptyBltFX() {
  DDBLTFX FX;
  memset(&FX, 0, sizeof FX);
  FX.dwSize = sizeof FX;
  return FX;
}

void ReadSystemPalette(RGBQUAD* Table) {
  PALETTEENTRY Entries[256];
  // Cleared first because the call fills nothing on a display without a palette; the table then
  // comes out black instead of random.
  memset(Entries, 0, sizeof Entries);
  GetSystemPaletteEntries(TReleaseDC(nullptr).Get(), 0, 256, Entries);
  for (int I = 0; I < 256; ++I) {
    // Copied field by field, since RGBQUAD stores blue first and PALETTEENTRY red first.
    Table[I].rgbRed = Entries[I].peRed;
    Table[I].rgbGreen = Entries[I].peGreen;
    Table[I].rgbBlue = Entries[I].peBlue;
    Table[I].rgbReserved = 0;
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Drivers

TDXDrawDriver::TDXDrawDriver(TCustomDXDraw* DXDraw) : dxDraw_(DXDraw) {
  const TDXDrawOptions Options = DXDraw->options_;
  // Cleared for every new driver object, so that MakeDirect3DObjects does not report
  // doSelectDriver from an earlier run.
  DXDraw->direct3DDriverSelected_ = false;
  // This has to come before the DirectDraw object is made: the selection may replace driver_,
  // which is read just below, and may change the display's bit count.
  if (Options.Contains(doFullScreen) && Options.Contains(do3D) && Options.Contains(doHardware) &&
      !Options.Contains(doSystemMemory))
    DXDraw->SelectDirect3DDriver();
  const bool ChosenDriver = Options.Contains(doFullScreen) && Options.Contains(doHardware) &&
                            !Options.Contains(doSystemMemory);
  // A null driver stands for the primary display driver, so a windowed or system-memory control
  // ignores the Driver that was set.
  DXDraw->ddraw_ = new TDirectDraw(ChosenDriver ? DXDraw->driver_ : nullptr, Options.Contains(doDirectX7Mode));
}

TDXDrawDriver::~TDXDrawDriver() {
  // In a destructor the call reaches this class's own Finalize even for a derived driver. The
  // DirectDraw object goes last because everything Finalize frees was made from it.
  Finalize();
  FreeAndNil(dxDraw_->ddraw_);
}

// Frees dependants before what they stand on: the Direct3D objects before the back surface, the
// back surface before the primary. FreeAndNil leaves null pointers in the control, so accessors
// such as Surface() give nil afterwards.
void TDXDrawDriver::Finalize() {
  ReleaseDirect3D(dxDraw_->direct3D_);
  FreeAndNil(dxDraw_->clipper_);
  FreeAndNil(dxDraw_->palette_);
  FreeAndNil(dxDraw_->surface_);
  FreeAndNil(dxDraw_->primary_);
}

// The answer of a driver with a fixed size. The flip driver inherits it, and
// TCustomDXDraw::SetSize then returns without sending dnSetSurfaceSize.
bool TDXDrawDriver::SetSize(int, int) { return false; }

void TDXDrawDriverBlt::Initialize() {
  TCustomDXDraw* C = dxDraw_;
  // Each wrapper is stored in the control before its DirectDraw object is created, so that when
  // creation raises, the control's Finalize finds it and frees it.
  C->primary_ = new TDirectDrawSurface(C->ddraw_);
  DDSURFACEDESC Desc;
  memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  Desc.dwFlags = DDSD_CAPS;
  Desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  if (!C->primary_->CreateSurface(Desc))
    throw EDXDrawError(Format(dxmsg::SCannotMade, {dxmsg::SDirectDrawPrimarySurface}));

  // Still an empty wrapper; MakeBackSurface at the end gives it a real surface, and needs the
  // palette to exist by then.
  C->surface_ = new TDirectDrawSurface(C->ddraw_);

  C->clipper_ = new TDirectDrawClipper(C->ddraw_);
  C->clipper_->SetHandle(C->Handle());
  // The primary surface covers the whole screen. The clipper limits blits to the visible part of
  // the control's window, so that windows lying on top are not painted over.
  C->primary_->SetClipper(C->clipper_);

  const bool Allow256 = C->effectiveOptions_.Contains(doAllowPalette256);
  PALETTEENTRY Entries[256];
  C->MakePaletteEntries(C->ColorTable, Allow256, Entries);
  C->palette_ = new TDirectDrawPalette(C->ddraw_);
  // Without DDPCAPS_ALLOW256 DirectDraw keeps control of the first and last entry of the palette,
  // so the flag must agree with the Allow256 used to build the entries.
  C->palette_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_INITIALIZE | (Allow256 ? DDPCAPS_ALLOW256 : 0), Entries);
  C->primary_->SetPalette(C->palette_);

  MakeBackSurface();
}

// Replaces the surface inside the existing wrapper, so pointers to surface_ stay valid across a
// resize. Both Initialize and SetSize end up here.
void TDXDrawDriverBlt::MakeBackSurface() {
  TCustomDXDraw* C = dxDraw_;
  // The Direct3D objects live on the old back surface.
  ReleaseDirect3D(C->direct3D_);
  C->surface_->SetIDDSurface(nullptr);
  // Removed now and put back below if the surface does not land in video memory; the option then
  // tells where the surface is, not where it was wanted.
  C->effectiveOptions_.Exclude(doSystemMemory);
  DDSURFACEDESC Desc;
  memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  Desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
  // DirectDraw cannot make a surface without area, so a 0 x 0 control gets a 1 x 1 surface.
  Desc.dwWidth = std::max(C->surfaceWidth_, 1);
  Desc.dwHeight = std::max(C->surfaceHeight_, 1);
  Desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  if (C->options_.Contains(doSystemMemory)) Desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
  if (C->effectiveOptions_.Contains(do3D)) Desc.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE;
  // A failed first try, for example for lack of video memory, is repeated in system memory; only a
  // second failure raises.
  if (!C->surface_->CreateSurface(Desc)) {
    Desc.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
    if (!C->surface_->CreateSurface(Desc)) throw EDXDrawError(Format(dxmsg::SCannotMade, {dxmsg::SDirectDrawSurface}));
  }
  if (!(C->surface_->SurfaceDesc().ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY)) C->effectiveOptions_.Include(doSystemMemory);
  C->surface_->SetPalette(C->palette_);
  C->surface_->Fill(0);
  if (C->effectiveOptions_.Contains(do3D)) C->MakeDirect3DObjects();
}

bool TDXDrawDriverBlt::SetSize(int Width, int Height) {
  TCustomDXDraw* C = dxDraw_;
  C->surfaceWidth_ = std::max(Width, 1);
  C->surfaceHeight_ = std::max(Height, 1);
  // While the count is above 0, a client that registers from one of these handlers is not sent
  // dnRestore.
  ++C->restoreSuppression_;
  ScopeExit Lower([C] { --C->restoreSuppression_; });
  // Clients let go of the old surface before it is replaced, and hear of the new one only once it
  // exists.
  C->Notify(dnFinalizeSurface);
  if (C->surfaceEventFired_) {
    // Cleared before the event, so that if making the new surface fails, the Finalize that follows
    // does not fire OnFinalizeSurface a second time.
    C->surfaceEventFired_ = false;
    C->DoFinalizeSurface();
  }
  MakeBackSurface();
  C->Notify(dnInitializeSurface);
  C->surfaceEventFired_ = true;
  C->DoInitializeSurface();
  return true;
}

// Stretching wins over centring. With the corner at (10, 20), a 300 x 200 control, a 100 x 50
// surface and doCenter, the offset is (100, 75) and the result (110, 95)-(210, 145); without
// doCenter it is (10, 20)-(110, 70).
RECT TDXDrawDriverBlt::FlipDestination(POINT Corner, int ControlWidth, int ControlHeight, int SurfaceWidth,
                                       int SurfaceHeight, TDXDrawOptions Options) {
  if (Options.Contains(doStretch)) return RECT{Corner.x, Corner.y, Corner.x + ControlWidth, Corner.y + ControlHeight};
  RECT Dest{Corner.x, Corner.y, Corner.x + SurfaceWidth, Corner.y + SurfaceHeight};
  if (Options.Contains(doCenter)) {
    // Division rounding toward zero: a larger surface starts left of (above) the control.
    OffsetRect(&Dest, (ControlWidth - SurfaceWidth) / 2, (ControlHeight - SurfaceHeight) / 2);
  }
  return Dest;
}

void TDXDrawDriverBlt::Flip() {
  TCustomDXDraw* C = dxDraw_;
  POINT Corner{0, 0};
  // Blits to the primary surface use screen coordinates, so the control's corner is looked up for
  // every frame; the window may have moved since the last one.
  ClientToScreen(C->Handle(), &Corner);
  const RECT Dest = FlipDestination(Corner, C->Width(), C->Height(), C->surface_->Width(), C->surface_->Height(),
                                    C->effectiveOptions_);
  // The wait comes directly before the blit, since work in between would use up the blank. Paint
  // takes the option away for its own call.
  if (C->effectiveOptions_.Contains(doWaitVBlank)) C->WaitForVerticalBlank();
  const RECT Src = C->surface_->ClientRect();
  // Blt scales the source to the destination by itself, so doStretch needs no code here beyond the
  // larger rectangle.
  C->primary_->Blt(&Dest, &Src, DDBLT_WAIT, EmptyBltFX(), C->surface_);
}

void TDXDrawDriverFlip::Initialize() {
  TCustomDXDraw* C = dxDraw_;
  C->primary_ = new TDirectDrawSurface(C->ddraw_);
  DDSURFACEDESC Desc;
  memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  Desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  // The back buffer is created together with the primary surface as one complex surface, so it is
  // fetched below instead of being made.
  Desc.dwBackBufferCount = 1;
  Desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  if (C->effectiveOptions_.Contains(do3D)) Desc.ddsCaps.dwCaps |= DDSCAPS_3DDEVICE;
  if (!C->primary_->CreateSurface(Desc))
    throw EDXDrawError(Format(dxmsg::SCannotMade, {dxmsg::SDirectDrawPrimarySurface}));

  C->surface_ = new TDirectDrawSurface(C->ddraw_);
  DDSCAPS Caps{DDSCAPS_BACKBUFFER};
  TRelease<IDirectDrawSurface> Back;
  C->primary_->SetResultCode(C->primary_->IDDSurface()->GetAttachedSurface(&Caps, Back.Receive()));
  if (Back) C->surface_->SetIDDSurface(Back.Get());
  // DirectDraw decides where the back buffer lies, so the effective option is read from the
  // surface itself.
  if (C->surface_->SurfaceDesc().ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY)
    C->effectiveOptions_.Include(doSystemMemory);
  else
    C->effectiveOptions_.Exclude(doSystemMemory);

  C->clipper_ = new TDirectDrawClipper(C->ddraw_);

  const bool Allow256 = C->options_.Contains(doAllowPalette256);
  PALETTEENTRY Entries[256];
  C->MakePaletteEntries(C->ColorTable, Allow256, Entries);
  C->palette_ = new TDirectDrawPalette(C->ddraw_);
  C->palette_->CreatePalette(DDPCAPS_8BIT | (Allow256 ? DDPCAPS_ALLOW256 : 0), Entries);
  C->primary_->SetPalette(C->palette_);
  if (C->surface_->UncheckedIDDSurface()) C->surface_->SetPalette(C->palette_);
  if (C->effectiveOptions_.Contains(do3D)) C->MakeDirect3DObjects();
}

void TDXDrawDriverFlip::Flip() {
  TCustomDXDraw* C = dxDraw_;
  // Flips only while the form is active. Otherwise the result is set to DD_OK, so that a skipped
  // frame does not leave an older error code standing.
  if (C->form_ && C->form_->Active())
    C->primary_->SetResultCode(C->primary_->IDDSurface()->Flip(nullptr, DDFLIP_WAIT));
  else
    C->primary_->SetResultCode(DD_OK);
}

// ---------------------------------------------------------------------------------------------
// Component

TCustomDXDraw::TCustomDXDraw(TComponent* Owner) : TCustomControl(Owner) {
  autoInitialize_ = true;
  display_ = std::make_unique<TDXDrawDisplay>(this);
  SetOptions(TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter, do3D, doDirectX7Mode, doHardware, doSelectDriver});
  // The inherited setter only sets the flag; this class's own would also resize the surface at
  // once.
  inherited::SetAutoSize(true);
  ReadSystemPalette(ColorTable);
  memcpy(DefaultColorTable, ColorTable, sizeof ColorTable);
  // With AutoSize on, this also reaches SetSize, so the surface size drops from the initial 640 x
  // 480 to 100 x 100.
  SetBounds(Left(), Top(), 100, 100);
  SetParentColor(false);
  SetColor(clBlack);
  MakeD2D();
}

TCustomDXDraw::~TCustomDXDraw() {
  // Runs while the clients are still registered, so that they get dnFinalizeSurface and dnFinalize
  // before dnDestroying, which is their last chance to drop the pointer to this control.
  Finalize();
  Notify(dnDestroying);
  UnhookForm();
  notifyList_.clear();
  FreeD2D();
}

void TCustomDXDraw::MakeD2D() {
  d2d_ = std::make_unique<TD2D>(this);
  SetCurrentD2D(d2d_.get());
}

void TCustomDXDraw::FreeD2D() {
  // Clears the current TD2D when it is this one (the TD2D does so as it goes), never another
  // component's.
  d2d_.reset();
}

void TCustomDXDraw::BeginScene() {
  if (options_.Contains(do3D) && d2d_) d2d_->BeginScene();
}

void TCustomDXDraw::EndScene() {
  if (options_.Contains(do3D) && d2d_) d2d_->EndScene();
}

// Called from the driver object's constructor, before the DirectDraw object exists, so it can work
// only with settings and must leave its result in driver_ and the display.
void TCustomDXDraw::SelectDirect3DDriver() {
  TDirect3DDriverRequest Request;
  Request.SelectDriver = options_.Contains(doSelectDriver);
  Request.BitCountFree = !display_->FixedBitCount();
  Request.Hardware = options_.Contains(doHardware);
  Request.DirectX7 = options_.Contains(doDirectX7Mode);
  Request.Driver = driver_;
  Request.BitCount = display_->BitCount();
  const TDirect3DDriverChoice Choice = ChooseDirect3DDriver(Request);
  if (Request.SelectDriver) {
    // A local copy is enough because SetDriver copies the GUID into the control.
    GUID Chosen = Choice.Driver;
    SetDriver(Choice.PrimaryDriver ? nullptr : &Chosen);
    direct3DDriverSelected_ = true;
  }
  if (Choice.BitCount != display_->BitCount()) display_->SetBitCount(Choice.BitCount);
}

void TCustomDXDraw::MakeDirect3DObjects() {
  TDirect3DRequest Request;
  Request.DirectX7 = options_.Contains(doDirectX7Mode);
  Request.Hardware = options_.Contains(doHardware);
  Request.ZBuffer = options_.Contains(doZBuffer);
  // Read before the subtraction below removes it; the outcome does not report retained mode, so
  // the request is carried over.
  const bool RetainedMode = effectiveOptions_.Contains(doRetainedMode);
  const TDirect3DOutcome Outcome = MakeDirect3D(*ddraw_, *surface_, Request, direct3D_);
  // What was achieved, not what was asked for.
  effectiveOptions_ -= TDXDrawOptions{doRetainedMode, doHardware, doSelectDriver, doZBuffer};
  // If doHardware and doZBuffer were requested but the outcome has a software device and no
  // Z-buffer, neither appears in EffectiveOptions, while Options still shows both.
  if (Outcome.HardwareDevice) effectiveOptions_.Include(doHardware);
  if (RetainedMode) effectiveOptions_.Include(doRetainedMode);
  if (direct3DDriverSelected_) effectiveOptions_.Include(doSelectDriver);
  if (Outcome.ZBuffer) effectiveOptions_.Include(doZBuffer);
}

void TCustomDXDraw::DeclareProperties(TPropertyList& Props) {
  Props.Boolean("AutoInitialize", &TCustomDXDraw::AutoInitialize, &TCustomDXDraw::SetAutoInitialize).Default(1);
  Props.Object("Display", &TCustomDXDraw::Display, &TCustomDXDraw::SetDisplay);
  // The same set that the constructor passes to SetOptions; the two have to be changed together.
  Props.Set("Options", &TCustomDXDraw::Options, &TCustomDXDraw::SetOptions, DXDrawOptionInfo)
      .Default(TDXDrawOptions{doAllowReboot, doWaitVBlank, doCenter, do3D, doDirectX7Mode, doHardware, doSelectDriver}
                   .Bits());
  Props.Integer("SurfaceHeight", &TCustomDXDraw::SurfaceHeight, &TCustomDXDraw::SetSurfaceHeight).Default(480);
  Props.Integer("SurfaceWidth", &TCustomDXDraw::SurfaceWidth, &TCustomDXDraw::SetSurfaceWidth).Default(640);
  Props.Event("OnFinalize", &TCustomDXDraw::OnFinalize);
  Props.Event("OnFinalizeSurface", &TCustomDXDraw::OnFinalizeSurface);
  Props.Event("OnInitialize", &TCustomDXDraw::OnInitialize);
  Props.Event("OnInitializeSurface", &TCustomDXDraw::OnInitializeSurface);
  Props.Event("OnInitializing", &TCustomDXDraw::OnInitializing);
  Props.Event("OnRestoreSurface", &TCustomDXDraw::OnRestoreSurface);
}

// While initialised, only doWaitVBlank, doStretch and doCenter take effect at once. The other
// changes wait in options_ until Finalize calls this again with initialized_ false.
void TCustomDXDraw::SetOptions(TDXDrawOptions Value) {
  options_ = Value;
  if (initialized_) {
    for (TDXDrawOption Live : {doWaitVBlank, doStretch, doCenter}) {
      if (Value.Contains(Live))
        effectiveOptions_.Include(Live);
      else
        effectiveOptions_.Exclude(Live);
    }
    if (!effectiveOptions_.Contains(do3D))
      effectiveOptions_ -= TDXDrawOptions{doRetainedMode, doHardware, doSelectDriver, doZBuffer};
    return;
  }
  // Drops options whose precondition is missing. The constructor's default set is windowed, so it
  // loses doAllowReboot here and doHardware below, leaving doWaitVBlank, doCenter, do3D,
  // doDirectX7Mode and doSelectDriver.
  TDXDrawOptions E = Value;
  if (!E.Contains(doFullScreen)) E -= TDXDrawOptions{doNoWindowChange, doAllowReboot, doAllowPalette256, doFlip};
  if (!E.Contains(do3D)) E -= TDXDrawOptions{doDirectX7Mode, doRetainedMode, doHardware, doSelectDriver, doZBuffer};
  if (E.Contains(doSystemMemory)) E.Exclude(doFlip);
  if (E.Contains(doDirectX7Mode)) E.Exclude(doRetainedMode);
  // Not claimed until MakeDirect3DObjects has found that the device really is a hardware one.
  E.Exclude(doHardware);
  effectiveOptions_ = E;
}

void TCustomDXDraw::SetAutoSize(bool Value) {
  // The old flag must be read before the inherited call overwrites it; setting true twice does not
  // resize again.
  const bool TurnedOn = Value && !AutoSize();
  inherited::SetAutoSize(Value);
  if (TurnedOn) SetSize(Width(), Height());
}

int TCustomDXDraw::SurfaceWidth() const {
  // A wrapper can exist without a DirectDraw surface behind it, so both are tested before the real
  // size is used.
  return surface_ && surface_->UncheckedIDDSurface() ? surface_->Width() : surfaceWidth_;
}

int TCustomDXDraw::SurfaceHeight() const {
  return surface_ && surface_->UncheckedIDDSurface() ? surface_->Height() : surfaceHeight_;
}

void TCustomDXDraw::SetSurfaceWidth(int Value) {
  // During loading the value is only stored: the other dimension may not have been read yet, and
  // Loaded sends the notification.
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
    surfaceWidth_ = Value;
  else
    SetSize(Value, SurfaceHeight());
}

void TCustomDXDraw::SetSurfaceHeight(int Value) {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
    surfaceHeight_ = Value;
  else
    SetSize(SurfaceWidth(), Value);
}

void TCustomDXDraw::SetSize(int Width, int Height) {
  // Sizes that arrive while the control is being built or torn down are dropped; Initialize reads
  // the control's size itself when AutoSize is on.
  if ((Width == SurfaceWidth() && Height == SurfaceHeight()) || busy_) return;
  if (initialized_) {
    try {
      if (!driverObject_->SetSize(Width, Height)) return;
    } catch (...) {
      // A failed resize may leave no usable back surface, so the control is taken down completely
      // before the error goes on to the caller.
      Finalize();
      throw;
    }
  } else {
    surfaceWidth_ = Width;
    surfaceHeight_ = Height;
  }
  Notify(dnSetSurfaceSize);
}

void TCustomDXDraw::SetBounds(int Left, int Top, int Width, int Height) {
  inherited::SetBounds(Left, Top, Width, Height);
  if (AutoSize() && !busy_) SetSize(Width, Height);
}

void TCustomDXDraw::SetDriver(GUID* Value) {
  // A readable block is a GUID to copy; DirectDraw's special values (1, 2) are kept as they are.
  if (Value && !IsBadReadPtr(Value, sizeof(GUID))) {
    driverGuid_ = *Value;
    driver_ = &driverGuid_;
  } else {
    driver_ = Value;
  }
}

// Exclusive mode requires a top-level window, which the control's own window is not, hence the
// form.
HWND TCustomDXDraw::CooperativeWindow() { return form_ ? form_->Handle() : Handle(); }

void TCustomDXDraw::SetCooperativeLevel() {
  DWORD Flags = DDSCL_NORMAL;
  if (effectiveOptions_.Contains(doFullScreen)) {
    // DirectDraw accepts exclusive mode only together with full screen, and changing modes and
    // flipping depend on it.
    Flags = DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE | DDSCL_ALLOWMODEX;
    if (effectiveOptions_.Contains(doNoWindowChange)) Flags |= DDSCL_NOWINDOWCHANGES;
    if (effectiveOptions_.Contains(doAllowReboot)) Flags |= DDSCL_ALLOWREBOOT;
  }
  ddraw_->SetResultCode(ddraw_->IDraw()->SetCooperativeLevel(CooperativeWindow(), Flags));
}

void TCustomDXDraw::Initialize() {
  // Set before anything can fail, so that an error is not repeated each time the form is shown;
  // FormWndProc starts the control by itself only while this is false.
  initializationAttempted_ = true;
  Finalize();
  if (!form_) throw EDXDrawError(dxmsg::SNoForm);
  // Fired before busy_ is set and before the options are read, so a handler can still change
  // Options, Driver or Display for this run.
  DoInitializing();
  try {
    busy_ = true;
    ScopeExit NotBusy([this] { busy_ = false; });
    // Set before the first object is made; otherwise the Finalize in the catch block would take
    // its short way out and leave the objects behind.
    started_ = true;
    Notify(dnInitializing);
    if (effectiveOptions_.Contains(doFlip))
      driverObject_ = new TDXDrawDriverFlip(this);
    else
      driverObject_ = new TDXDrawDriverBlt(this);
    // DirectDraw wants the cooperative level before a mode change and before any surface is
    // created.
    SetCooperativeLevel();
    if (effectiveOptions_.Contains(doFullScreen) &&
        !display_->ChangeDisplayMode(display_->Width(), display_->Height(), display_->BitCount()))
      throw EDXDrawError(Format(dxmsg::SDisplayModeChange, {display_->Width(), display_->Height(), display_->BitCount()}));
    // Read after the mode change, because a resize during it was ignored while busy_ was set.
    if (AutoSize()) {
      surfaceWidth_ = Width();
      surfaceHeight_ = Height();
    }
    driverObject_->Initialize();
  } catch (...) {
    Finalize();
    throw;
  }
  initialized_ = true;
  {
    // A client that registers from one of these handlers must not get dnRestore yet; the Restore
    // at the end sends it to everybody.
    ++restoreSuppression_;
    ScopeExit Lower([this] { --restoreSuppression_; });
    Notify(dnSetSurfaceSize);
    Notify(dnInitialize);
    // Set before the event, so that OnFinalize still follows if the handler raises.
    initializeEventFired_ = true;
    DoInitialize();
    Notify(dnInitializeSurface);
    surfaceEventFired_ = true;
    DoInitializeSurface();
  }
  // The Finalize at the start freed the previous TD2D.
  if (!d2d_) MakeD2D();
  // The first frame takes the same path as a lost surface: both surfaces are cleared and clients
  // load their contents on dnRestore.
  Restore();
}

void TCustomDXDraw::Finalize() {
  if (!started_) {
    FreeD2D();
    return;
  }
  // Keeps the real surface size, because the accessors fall back to these fields once the surface
  // is gone and the next Initialize builds from them.
  surfaceWidth_ = SurfaceWidth();
  surfaceHeight_ = SurfaceHeight();
  display_->ClearModes();
  busy_ = true;
  // Whatever a handler does, the driver and its DirectDraw object go.
  ScopeExit TearDown([this] {
    // The TD2D's textures go before the device and the DirectDraw object they were made on.
    FreeD2D();
    started_ = false;
    initialized_ = false;
    initializeEventFired_ = false;
    surfaceEventFired_ = false;
    // With initialized_ now false this recomputes the whole effective set, so option changes made
    // while running are taken up and what the last device reported is forgotten.
    SetOptions(options_);
    delete driverObject_;
    driverObject_ = nullptr;
    busy_ = false;
  });
  // Mirrors Initialize: the surface goes before the control as a whole, and at each step the event
  // comes before the notification. A flag is cleared before its event, so the event cannot fire
  // twice.
  if (surfaceEventFired_) {
    surfaceEventFired_ = false;
    DoFinalizeSurface();
  }
  Notify(dnFinalizeSurface);
  if (initializeEventFired_) {
    initializeEventFired_ = false;
    DoFinalize();
  }
  Notify(dnFinalize);
}

bool TCustomDXDraw::CheckSurfaces() {
  if (!initialized_ || busy_ || !primary_ || !primary_->UncheckedIDDSurface()) return false;
  // A missing wrapper or surface does not count as lost, because there is nothing to restore.
  auto Lost = [](TDirectDrawSurface* S) {
    return S && S->UncheckedIDDSurface() && S->UncheckedIDDSurface()->IsLost() == DDERR_SURFACELOST;
  };
  if (Lost(primary_) || Lost(surface_)) {
    Restore();
    // Restore gives up silently when DirectDraw will not hand the surfaces back yet, so both are
    // asked again instead of assuming success.
    return primary_ && primary_->UncheckedIDDSurface() && primary_->UncheckedIDDSurface()->IsLost() == DD_OK &&
           surface_ && surface_->UncheckedIDDSurface() && surface_->UncheckedIDDSurface()->IsLost() == DD_OK;
  }
  return true;
}

bool TCustomDXDraw::CanDraw() {
  // CheckSurfaces stands last because it may run a full restore, handlers included.
  return initialized_ && !busy_ && surface_ && surface_->UncheckedIDDSurface() && CheckSurfaces();
}

void TCustomDXDraw::Flip() {
  if (initialized_ && !busy_ && CheckSurfaces() && !D2DSkipNextFlip()) driverObject_->Flip();
  // Reset even when nothing was presented, so a request to skip covers one call and cannot swallow
  // a later frame.
  SetD2DSkipNextFlip(false);
}

void TCustomDXDraw::Restore() {
  if (!initialized_ || busy_) return;
  // Makes CanDraw, Flip and SetSize refuse work from within the restore handlers, and stops
  // Restore from calling itself.
  busy_ = true;
  ScopeExit NotBusy([this] { busy_ = false; });
  // On failure no handler is told; the surfaces remain lost and the next CheckSurfaces tries
  // again.
  if (!primary_->Restore() || !surface_->Restore()) return;
  // A restored surface has its memory back but not its contents, so both are cleared before
  // clients draw.
  primary_->Fill(0);
  surface_->Fill(0);
  primary_->SetPalette(palette_);
  surface_->SetPalette(palette_);
  SetColorTable(DefaultColorTable);
  Notify(dnRestore);
  DoRestoreSurface();
  // Applied after the handlers, so colours that they put into ColorTable take effect; during the
  // handlers the palette holds DefaultColorTable.
  SetColorTable(ColorTable);
}

void TCustomDXDraw::MakePaletteEntries(const RGBQUAD* Table, bool AllowPalette256, PALETTEENTRY* Entries) const {
  for (int I = 0; I < 256; ++I) {
    Entries[I].peRed = Table[I].rgbRed;
    Entries[I].peGreen = Table[I].rgbGreen;
    Entries[I].peBlue = Table[I].rgbBlue;
  }
  if (!AllowPalette256) {
    // The static colours of the system palette stay where Windows keeps them.
    PALETTEENTRY System[256];
    memset(System, 0, sizeof System);
    GetSystemPaletteEntries(TReleaseDC(nullptr).Get(), 0, 256, System);
    // Entries 0 to 9 and 246 to 255 come from the system, which leaves the 236 entries from 10 to
    // 245 to the caller's table.
    for (int I = 0; I < 10; ++I) Entries[I] = System[I];
    for (int I = 246; I < 256; ++I) Entries[I] = System[I];
  }
  // Written last, since the copied system entries bring flags of their own and the first loop sets
  // none.
  for (int I = 0; I < 256; ++I) Entries[I].peFlags = 0x40;
}

// Changes only the palette, not the ColorTable field; a table passed here lasts until the next
// Restore or UpdatePalette.
void TCustomDXDraw::SetColorTable(const RGBQUAD* Table) {
  if (!initialized_ || !palette_ || !palette_->UncheckedIDDPalette()) return;
  PALETTEENTRY Entries[256];
  MakePaletteEntries(Table, effectiveOptions_.Contains(doAllowPalette256), Entries);
  palette_->SetEntries(0, 256, Entries);
}

void TCustomDXDraw::WaitForVerticalBlank() {
  if (!ddraw_) return;
  ddraw_->SetResultCode(ddraw_->IDraw()->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr));
  // Stays 0 when there is no IDirectDraw7 interface or the driver cannot tell its rate.
  DWORD Frequency = 0;
  if (IDirectDraw7* Draw7 = ddraw_->UncheckedIDraw7()) {
    if (Draw7->GetMonitorFrequency(&Frequency) != DD_OK) Frequency = 0;
  }
  WaitForNextRefreshTick(static_cast<int>(Frequency));
}

void TCustomDXDraw::UpdatePalette() {
  // Changing the palette halfway through a refresh would show old and new colours on one screen.
  if (initialized_ && effectiveOptions_.Contains(doWaitVBlank)) {
    // A driver whose palette changes wait for the blank by themselves needs no wait here.
    if (!(ddraw_ && (ddraw_->DriverCaps().dwPalCaps & DDPCAPS_VSYNC))) WaitForVerticalBlank();
  }
  SetColorTable(ColorTable);
}

// Menus and dialogs are drawn by GDI on one of the flipped surfaces; this makes that one visible.
// Only the flipping full-screen mode can have the other in front.
void TCustomDXDraw::FlipToGDISurface() {
  if (initialized_ && effectiveOptions_.Contains(doFullScreen) && effectiveOptions_.Contains(doFlip))
    ddraw_->SetResultCode(ddraw_->IDraw()->FlipToGDISurface());
}

// ---------------------------------------------------------------------------------------------
// Notify handlers

void TCustomDXDraw::Notify(TDXDrawNotifyType NotifyType) {
  // From the last registered to the first; a handler may take itself off the list meanwhile.
  for (size_t I = notifyList_.size(); I-- > 0;) {
    // A handler may remove several entries. If the one at index 2 leaves only one entry, index 1
    // is skipped and index 0 is still called.
    if (I >= notifyList_.size()) continue;
    // A copy, because a handler that removes itself would otherwise destroy the function object it
    // is running in.
    TDXDrawNotifyEvent Handler = notifyList_[I].Handler;
    if (Handler) Handler(this, NotifyType);
  }
}

void TCustomDXDraw::AddNotifyHandler(const void* Client, TDXDrawNotifyEvent Handler) {
  notifyList_.erase(std::remove_if(notifyList_.begin(), notifyList_.end(),
                                   [Client](const NotifyEntry& E) { return E.Client == Client; }),
                    notifyList_.end());
  notifyList_.push_back(NotifyEntry{Client, Handler});
  // Replays the stages already passed, so a late client ends up in the same state as the others.
  // This matters within Notify too: a new entry goes to the end, while Notify walks toward the
  // front.
  Handler(this, dnSetSurfaceSize);
  if (initialized_) {
    Handler(this, dnInitialize);
    if (surfaceEventFired_) Handler(this, dnInitializeSurface);
    if (restoreSuppression_ == 0) Handler(this, dnRestore);
  }
}

void TCustomDXDraw::RemoveNotifyHandler(const void* Client) {
  for (auto It = notifyList_.begin(); It != notifyList_.end(); ++It) {
    if (It->Client != Client) continue;
    // Copied and erased before it is called, so the handler can change the list freely. The erase
    // invalidates the iterator, hence the return. An unknown client is ignored.
    TDXDrawNotifyEvent Handler = It->Handler;
    notifyList_.erase(It);
    if (surfaceEventFired_) Handler(this, dnFinalizeSurface);
    if (initialized_) Handler(this, dnFinalize);
    return;
  }
}

// ---------------------------------------------------------------------------------------------
// Events

void TCustomDXDraw::DoFinalize() {
  if (OnFinalize) OnFinalize(this);
}
void TCustomDXDraw::DoFinalizeSurface() {
  if (OnFinalizeSurface) OnFinalizeSurface(this);
}
void TCustomDXDraw::DoInitialize() {
  if (OnInitialize) OnInitialize(this);
}
void TCustomDXDraw::DoInitializeSurface() {
  // The TD2D is given its target before the event, so a handler already finds it set.
  if (d2d_) d2d_->SetRenderTarget();
  if (OnInitializeSurface) OnInitializeSurface(this);
}
void TCustomDXDraw::DoInitializing() {
  if (OnInitializing) OnInitializing(this);
}
void TCustomDXDraw::DoRestoreSurface() {
  if (OnRestoreSurface) OnRestoreSurface(this);
}

// ---------------------------------------------------------------------------------------------
// Window, form and painting

void TCustomDXDraw::SetParent(TWinControl* Parent) {
  inherited::SetParent(Parent);
  UnhookForm();
  form_ = nullptr;
  // At design time form_ stays null, so nothing is hooked and Initialize would raise.
  if (ComponentState().Contains(csDesigning)) return;
  form_ = GetParentForm(this);
  if (form_) HookForm();
}

void TCustomDXDraw::HookForm() {
  // The handler captures this, so the hook must not outlive the control. The new hook is built
  // before the assignment frees an old one, which is why SetParent unhooks first.
  formHook_ = std::make_unique<TControlSubClass>(
      form_, [this](TMessage& Message, const TWndMethod& Previous) { FormWndProc(Message, Previous); });
}

void TCustomDXDraw::UnhookForm() { formHook_.reset(); }

void TCustomDXDraw::FormWndProc(TMessage& Message, const TWndMethod& Previous) {
  const bool Loading = ComponentState().Contains(csLoading);
  switch (Message.Msg) {
    case WM_WINDOWPOSCHANGED: {
      // The form handles the message first, so it is already in place when Initialize uses its
      // window; the return keeps the message from being passed on twice.
      Previous(Message);
      const auto* Pos = reinterpret_cast<const WINDOWPOS*>(Message.LParam);
      if (Pos && (Pos->flags & SWP_SHOWWINDOW) && autoInitialize_ && !initializationAttempted_) Initialize();
      return;
    }
    case WM_DESTROY:
      // Done before the message goes on, while the form window that holds the cooperative level
      // still exists.
      Finalize();
      break;
    case WM_ACTIVATE:
      if (LOWORD(Message.WParam) == WA_INACTIVE) FlipToGDISurface();
      break;
    case WM_INITMENU:
      FlipToGDISurface();
      break;
    case WM_ENTERSIZEMOVE:
      if (!Loading) Finalize();
      break;
    case WM_EXITSIZEMOVE:
      if (!Loading) Initialize();
      break;
    default:
      break;
  }
  Previous(Message);
}

void TCustomDXDraw::Loaded() {
  inherited::Loaded();
  // With AutoSize the control's own size replaces any surface size that was loaded.
  if (AutoSize()) {
    surfaceWidth_ = Width();
    surfaceHeight_ = Height();
  }
  Notify(dnSetSurfaceSize);
  if (autoInitialize_ && !ComponentState().Contains(csDesigning) && !formHook_) Initialize();
}

void TCustomDXDraw::WndProc(TMessage& Message) {
  inherited::WndProc(Message);
  if (Message.Msg == WM_CREATE && initialized_ && !busy_) {
    // The window was made again: the clipper and the cooperative level follow the new one.
    if (clipper_) clipper_->SetHandle(Handle());
    SetCooperativeLevel();
  }
}

bool TCustomDXDraw::PaletteChanged(bool Foreground) {
  if (!Foreground) return false;
  // Another program may have changed the hardware palette; Restore sets the colours again and has
  // clients redraw.
  Restore();
  return true;
}

void TCustomDXDraw::Paint() {
  if (ComponentState().Contains(csDesigning)) {
    // A placeholder on a design surface: a dashed frame, a cross and the class name.
    TCanvas* C = Canvas();
    const RECT Whole = ClientRect();
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(Whole);
    C->Pen()->SetColor(clGray);
    C->Pen()->SetStyle(psSolid);
    C->MoveTo(0, 0);
    C->LineTo(Whole.right, Whole.bottom);
    C->MoveTo(0, Whole.bottom);
    C->LineTo(Whole.right, 0);
    C->Pen()->SetColor(clBlack);
    C->Pen()->SetStyle(psDash);
    C->Brush()->SetStyle(bsClear);
    C->Rectangle(Whole);
    const std::string Text = "(" + ClassName() + ")";
    const SIZE Extent = C->TextExtent(Text);
    C->TextOut((Whole.right - Extent.cx) / 2, (Whole.bottom - Extent.cy) / 2, Text);
    return;
  }
  // Window repaints present at once, never waiting for the vertical blank.
  const bool Waits = effectiveOptions_.Contains(doWaitVBlank);
  effectiveOptions_.Exclude(doWaitVBlank);
  {
    // Puts the option back even if Flip raises, and only if it was set before.
    ScopeExit PutBack([this, Waits] {
      if (Waits) effectiveOptions_.Include(doWaitVBlank);
    });
    Flip();
  }
  if (Parent() && initialized_ && surface_ && (surface_->SurfaceDesc().ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY))
    Parent()->Invalidate();
}
