/*
 * Takes its entry point from DDraw.dll at run time, makes one DirectDraw object and holds up to
 * three interfaces to it. Both constructors go through Make, which fills the interface members
 * only after every query it needs has succeeded. The clipper and palette wrappers call DirectDraw
 * through the guarded accessors and enter themselves in the lists kept here, as surfaces do. The
 * destructor deletes the wrappers still listed before it releases the interfaces they were made
 * through.
 */
#include "dx/directdraw.h"

#include "dx/directdraw_clipper.h"
#include "dx/directdraw_palette.h"
#include "dx/directdraw_surface.h"
#include "dx/dx_messages.h"
#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

using DirectDrawCreateProc = HRESULT(WINAPI*)(GUID*, IDirectDraw**, IUnknown*);
using DirectDrawCreateExProc = HRESULT(WINAPI*)(GUID*, void**, REFIID, IUnknown*);

[[noreturn]] void RaiseNotMade(const char* InterfaceName) {
  throw EDirectDrawError(Format(dxmsg::SNotMade, {InterfaceName}));
}

}  // namespace

TDirectDraw::TDirectDraw(const GUID* Guid) { Make(Guid, true); }

TDirectDraw::TDirectDraw(const GUID* Guid, bool DirectX7Mode) { Make(Guid, DirectX7Mode); }

void TDirectDraw::Make(const GUID* Guid, bool DirectX7Mode) {
  // Held here until every interface is there: a failure on the way releases what was made.
  TRelease<IDirectDraw7> Draw7;
  TRelease<IDirectDraw> Draw;
  TRelease<IDirectDraw4> Draw4;
  GUID* Driver = const_cast<GUID*>(Guid);
  if (DirectX7Mode) {
    // DirectDrawCreateEx hands out only IDirectDraw7, so the two older interfaces are queried from
    // that one.
    auto Create = reinterpret_cast<DirectDrawCreateExProc>(LoadDllFunction("DDraw.dll", "DirectDrawCreateEx"));
    void* Made = nullptr;
    if (Create(Driver, &Made, IID_IDirectDraw7, nullptr) != DD_OK || !Made)
      throw EDirectDrawError(Format(dxmsg::SCannotInitialized, {dxmsg::SDirectDraw}));
    Draw7.Reset(static_cast<IDirectDraw7*>(Made));
    if (Draw7->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(Draw.Receive())) != DD_OK ||
        Draw7->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(Draw4.Receive())) != DD_OK)
      throw EDirectDrawError(dxmsg::SSinceDirectX7);
  } else {
    // This way draw7_ stays null, which the surface wrapper tests before it asks a surface for its
    // version 7 interface.
    auto Create = reinterpret_cast<DirectDrawCreateProc>(LoadDllFunction("DDraw.dll", "DirectDrawCreate"));
    if (Create(Driver, Draw.Receive(), nullptr) != DD_OK || !Draw)
      throw EDirectDrawError(Format(dxmsg::SCannotInitialized, {dxmsg::SDirectDraw}));
    if (Draw->QueryInterface(IID_IDirectDraw4, reinterpret_cast<void**>(Draw4.Receive())) != DD_OK)
      throw EDirectDrawError(dxmsg::SSinceDirectX6);
  }
  // GetCaps reads dwSize to learn the layout of each record, so both sizes must be set before the
  // call. Its result is only stored.
  driverCaps_.dwSize = DirectDrawCapsSize;
  helCaps_.dwSize = DirectDrawCapsSize;
  SetResultCode(Draw->GetCaps(&driverCaps_, &helCaps_));
  // The members take over the references last. A constructor that throws gets no destructor call,
  // so references put there earlier would leak on failure.
  draw7_ = Draw7.Detach();
  draw_ = Draw.Detach();
  draw4_ = Draw4.Detach();
}

TDirectDraw::~TDirectDraw() {
  // The wrappers take themselves off the lists as they go.
  while (!surfaces_.empty()) delete surfaces_.back();
  while (!palettes_.empty()) delete palettes_.back();
  while (!clippers_.empty()) delete clippers_.back();
  ReleaseInterface(draw4_);
  ReleaseInterface(draw_);
  ReleaseInterface(draw7_);
}

IDirectDraw* TDirectDraw::IDraw() const {
  if (!draw_) RaiseNotMade("IDirectDraw");
  return draw_;
}

IDirectDraw4* TDirectDraw::IDraw4() const {
  if (!draw4_) RaiseNotMade("IDirectDraw4");
  return draw4_;
}

IDirectDraw7* TDirectDraw::IDraw7() const {
  if (!draw7_) RaiseNotMade("IDirectDraw7");
  return draw7_;
}
