/*
 * Builds Direct3D devices on a back surface and picks the display driver for full screen. Both
 * jobs share one path: an enumeration callback fills a vector of device records,
 * ChooseDirect3DDevice picks one by kind and bit depth, and the caller acts on it. MakeDirect3D
 * keeps its results in a TDXDrawDirect3D that ReleaseDirect3D empties, both before a new build and
 * after a failed one. ChooseDirect3DDriver instead opens a temporary DirectDraw object per driver,
 * ranks the drivers that qualify and returns plain values, so nothing it opened outlives the call.
 */
#include "dx/dxdraw_direct3d.h"

#include <cstring>
#include <memory>

#include "dx/directdraw.h"
#include "dx/directdraw_surface.h"
#include "dx/dx_messages.h"
#include "dx/dxdraw.h"
#include "framework/format.h"
#include "framework/scope_guards.h"

namespace {

bool SameGuid(const GUID& A, const GUID& B) { return std::memcmp(&A, &B, sizeof A) == 0; }

// A device's description: both generations of device records name these fields alike.
template <class TDesc>
TDirect3DDeviceInfo DeviceInfo(const GUID& Guid, bool Hardware, const TDesc& Desc) {
  // The MMX flag is taken from the GUID alone, so a device under any other GUID counts as an
  // ordinary one, hardware or software as the caller says.
  TDirect3DDeviceInfo Info;
  Info.Guid = Guid;
  Info.Hardware = Hardware;
  Info.MMX = SameGuid(Guid, IID_IDirect3DMMXDevice);
  Info.DevCaps = Desc.dwDevCaps;
  Info.RenderBitDepth = Desc.dwDeviceRenderBitDepth;
  Info.ZBufferBitDepth = Desc.dwDeviceZBufferBitDepth;
  Info.TriCaps = Desc.dpcTriCaps;
  return Info;
}

HRESULT CALLBACK CollectDevice7(char*, char*, D3DDEVICEDESC7* Desc, void* Context) {
  const GUID& Guid = Desc->deviceGUID;
  // The DirectX 7 record has no separate hardware half, so the GUID decides: the HAL and the
  // transform-and-lighting HAL are hardware, all others are treated as software.
  const bool Hardware = SameGuid(Guid, IID_IDirect3DHALDevice) || SameGuid(Guid, IID_IDirect3DTnLHalDevice);
  static_cast<std::vector<TDirect3DDeviceInfo>*>(Context)->push_back(DeviceInfo(Guid, Hardware, *Desc));
  return D3DENUMRET_OK;
}

HRESULT CALLBACK CollectDevice(GUID* Guid, char*, char*, D3DDEVICEDESC* Hardware, D3DDEVICEDESC* Emulation,
                               void* Context) {
  // A hardware device describes itself in the first record; a software one in the second.
  const bool IsHardware = Hardware && Hardware->dcmColorModel != 0;
  // A zero colour model in the hardware record marks a software device, whose capabilities are
  // then read from the emulation record.
  const D3DDEVICEDESC* Desc = IsHardware ? Hardware : Emulation;
  // Returning D3DENUMRET_OK here skips this device but lets the enumeration go on to the next.
  if (!Guid || !Desc || !(Desc->dcmColorModel & D3DCOLOR_RGB)) return D3DENUMRET_OK;
  static_cast<std::vector<TDirect3DDeviceInfo>*>(Context)->push_back(DeviceInfo(*Guid, IsHardware, *Desc));
  return D3DENUMRET_OK;
}

int Bits(DWORD Value) { return __builtin_popcount(Value); }

// Compares how many bits are set, not the numeric values: A = 0x100 has one bit and B = 0x3 has
// two, so the result is 1 although B is the smaller number.
int Compare(DWORD A, DWORD B) {
  const int a = Bits(A), b = Bits(B);
  return b > a ? 1 : (b < a ? -1 : 0);
}

[[noreturn]] void RaiseNotFound() { throw EDXDrawError(dxmsg::SDirect3DNotFound); }

template <class I>
I* Query(IUnknown* From, REFIID Id) {
  // QueryInterface adds a reference, so the caller owns the result and must release it. A null
  // source and a refused interface both give nullptr, which callers test once.
  void* Made = nullptr;
  if (!From || From->QueryInterface(Id, &Made) != S_OK) return nullptr;
  return static_cast<I*>(Made);
}

// The first depth of 16, 24 and 32 bits that the device offers for its z-buffer; 0 when none.
int ZBufferDepth(DWORD Depths) {
  // The order sets the preference: a device offering 24 and 32 bits but not 16 gets 24.
  for (int Depth : {16, 24, 32})
    if (Depths & BitDepthFlag(Depth)) return Depth;
  return 0;
}

// The z-buffer of the back surface's size for the device, attached to the back surface. No usable
// depth, or a surface that cannot be made or attached, leaves none.
void MakeZBuffer(TDirectDraw& DDraw, TDirectDrawSurface& Back, const TDirect3DDeviceInfo& Device,
                 TDXDrawDirect3D& Objects) {
  const int Depth = ZBufferDepth(Device.ZBufferBitDepth);
  if (Depth == 0) return;
  DDSURFACEDESC Desc;
  std::memset(&Desc, 0, sizeof Desc);
  Desc.dwSize = sizeof Desc;
  // DirectDraw reads only the fields named in dwFlags, so a field filled in below needs its flag
  // here.
  Desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_ZBUFFERBITDEPTH;
  Desc.dwWidth = Back.Width();
  Desc.dwHeight = Back.Height();
  Desc.dwZBufferBitDepth = Depth;
  // The z-buffer has to lie where the device can reach it: video memory for hardware, system
  // memory for software. A fallback from one to the other therefore needs a new z-buffer.
  Desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | (Device.Hardware ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
  // Until the attachment succeeds the unique_ptr owns the surface, so either early return below
  // frees it and leaves Objects unchanged.
  auto ZBuffer = std::make_unique<TDirectDrawSurface>(&DDraw);
  if (!ZBuffer->CreateSurface(Desc)) return;
  if (Back.IDDSurface()->AddAttachedSurface(ZBuffer->IDDSurface()) != DD_OK) return;
  Objects.ZBuffer = ZBuffer.release();
  Objects.ZBufferTarget = &Back;
}

void ReleaseZBuffer(TDXDrawDirect3D& Objects) {
  if (!Objects.ZBuffer) return;
  TDirectDrawSurface* Target = Objects.ZBufferTarget;
  // Detach before freeing, so that the back surface does not keep its reference to the z-buffer.
  // Either surface may already have lost its interface, and then there is nothing to detach.
  if (Target && Target->UncheckedIDDSurface() && Objects.ZBuffer->UncheckedIDDSurface())
    Target->UncheckedIDDSurface()->DeleteAttachedSurface(0, Objects.ZBuffer->UncheckedIDDSurface());
  FreeAndNil(Objects.ZBuffer);
  Objects.ZBufferTarget = nullptr;
}

}  // namespace

std::vector<TDirect3DDeviceInfo> Direct3DDevices(IDirect3D7* D3D7) {
  std::vector<TDirect3DDeviceInfo> Devices;
  if (D3D7) D3D7->EnumDevices(CollectDevice7, &Devices);
  return Devices;
}

std::vector<TDirect3DDeviceInfo> Direct3DDevices(IDirect3D* D3D) {
  std::vector<TDirect3DDeviceInfo> Devices;
  if (D3D) D3D->EnumDevices(CollectDevice, &Devices);
  return Devices;
}

// An unlisted count gives 0, which matches no depth mask. A device search for such a count finds
// nothing, except for 0 itself, which ChooseDirect3DDevice reads as any depth.
DWORD BitDepthFlag(int BitCount) {
  switch (BitCount) {
    case 1:
      return DDBD_1;
    case 2:
      return DDBD_2;
    case 4:
      return DDBD_4;
    case 8:
      return DDBD_8;
    case 16:
      return DDBD_16;
    case 24:
      return DDBD_24;
    case 32:
      return DDBD_32;
    default:
      return 0;
  }
}

// The result points into Devices, so the vector must outlive it and stay unchanged. If hardware is
// allowed but no hardware device renders at the depth, the search falls through to the software
// devices.
const TDirect3DDeviceInfo* ChooseDirect3DDevice(const std::vector<TDirect3DDeviceInfo>& Devices, bool AllowHardware,
                                                int BitCount) {
  const auto Renders = [BitCount](const TDirect3DDeviceInfo& D) {
    return BitCount == 0 || (D.RenderBitDepth & BitDepthFlag(BitCount)) != 0;
  };
  if (AllowHardware)
    for (const TDirect3DDeviceInfo& D : Devices)
      if (D.Hardware && Renders(D)) return &D;
  for (const TDirect3DDeviceInfo& D : Devices)
    if (!D.Hardware && !D.MMX && Renders(D)) return &D;
  return nullptr;
}

// The fields are summed with equal weight, so gains and losses cancel: two fields better and three
// worse gives -1, whatever the size of each difference.
int CompareDirect3DDevices(const TDirect3DDeviceInfo& A, const TDirect3DDeviceInfo& B) {
  const D3DPRIMCAPS& a = A.TriCaps;
  const D3DPRIMCAPS& b = B.TriCaps;
  return Compare(A.DevCaps, B.DevCaps) + Compare(A.RenderBitDepth, B.RenderBitDepth) +
         Compare(A.ZBufferBitDepth, B.ZBufferBitDepth) + Compare(a.dwMiscCaps, b.dwMiscCaps) +
         Compare(a.dwRasterCaps, b.dwRasterCaps) + Compare(a.dwZCmpCaps, b.dwZCmpCaps) +
         Compare(a.dwSrcBlendCaps, b.dwSrcBlendCaps) + Compare(a.dwDestBlendCaps, b.dwDestBlendCaps) +
         Compare(a.dwAlphaCmpCaps, b.dwAlphaCmpCaps) + Compare(a.dwShadeCaps, b.dwShadeCaps) +
         Compare(a.dwTextureCaps, b.dwTextureCaps) + Compare(a.dwTextureFilterCaps, b.dwTextureFilterCaps) +
         Compare(a.dwTextureBlendCaps, b.dwTextureBlendCaps) + Compare(a.dwTextureAddressCaps, b.dwTextureAddressCaps);
}

// The devices go first because they render into the back surface and its z-buffer and were made by
// the interfaces released after them.
void ReleaseDirect3D(TDXDrawDirect3D& Objects) {
  ReleaseInterface(Objects.D3DDevice7);
  ReleaseInterface(Objects.D3DDevice);
  ReleaseInterface(Objects.D3DDevice2);
  ReleaseInterface(Objects.D3DDevice3);
  ReleaseInterface(Objects.D3D7);
  ReleaseInterface(Objects.D3D);
  ReleaseInterface(Objects.D3D2);
  ReleaseInterface(Objects.D3D3);
  ReleaseZBuffer(Objects);
}

TDirect3DOutcome MakeDirect3D(TDirectDraw& DDraw, TDirectDrawSurface& Back, const TDirect3DRequest& Request,
                              TDXDrawDirect3D& Objects) {
  // Start from an empty set, since the assignments below overwrite the pointers without releasing
  // what they held.
  ReleaseDirect3D(Objects);
  try {
    const DDCAPS& Caps = DDraw.DriverCaps();
    // One missing condition is enough to limit the choice to software devices; it does not make
    // the call fail.
    const bool AllowHardware = (Back.SurfaceDesc().ddsCaps.dwCaps & DDSCAPS_VIDEOMEMORY) && Request.Hardware &&
                               (Caps.dwCaps & DDCAPS_3D) && (Caps.ddsCaps.dwCaps & DDSCAPS_TEXTURE);
    std::vector<TDirect3DDeviceInfo> Devices;
    if (Request.DirectX7) {
      Objects.D3D7 = Query<IDirect3D7>(DDraw.IDraw7(), IID_IDirect3D7);
      if (!Objects.D3D7) RaiseNotFound();
      Devices = Direct3DDevices(Objects.D3D7);
    } else {
      Objects.D3D = Query<IDirect3D>(DDraw.IDraw(), IID_IDirect3D);
      Objects.D3D2 = Query<IDirect3D2>(DDraw.IDraw(), IID_IDirect3D2);
      Objects.D3D3 = Query<IDirect3D3>(DDraw.IDraw(), IID_IDirect3D3);
      // All three are required together. Enumeration goes through D3D and creation through D3D3,
      // and a partial set is released by the handler below.
      if (!Objects.D3D || !Objects.D3D2 || !Objects.D3D3) RaiseNotFound();
      Devices = Direct3DDevices(Objects.D3D);
    }
    const TDirect3DDeviceInfo* Chosen = ChooseDirect3DDevice(Devices, AllowHardware, Back.BitCount());
    if (!Chosen) RaiseNotFound();

    const auto TryMake = [&](const TDirect3DDeviceInfo& Device) {
      // Drops the z-buffer of a failed first attempt, which may be in the wrong kind of memory for
      // this device. The new one is attached before CreateDevice because a device takes up the
      // depth surface found on its target at creation.
      ReleaseZBuffer(Objects);
      if (Request.ZBuffer) MakeZBuffer(DDraw, Back, Device, Objects);
      GUID Guid = Device.Guid;
      if (Request.DirectX7)
        return Back.IDDSurface7() &&
               Objects.D3D7->CreateDevice(Guid, Back.IDDSurface7(), &Objects.D3DDevice7) == D3D_OK &&
               Objects.D3DDevice7;
      return Back.IDDSurface4() &&
             Objects.D3D3->CreateDevice(Guid, Back.IDDSurface4(), &Objects.D3DDevice3, nullptr) == D3D_OK &&
             Objects.D3DDevice3;
    };
    bool Hardware = Chosen->Hardware;
    if (!TryMake(*Chosen)) {
      // The second search excludes hardware. If the first choice was already software, it finds
      // the same device again and simply repeats the attempt.
      const TDirect3DDeviceInfo* Software = ChooseDirect3DDevice(Devices, false, Back.BitCount());
      if (!Software || !TryMake(*Software))
        throw EDXDrawError(
            Format(dxmsg::SCannotMade, {Request.DirectX7 ? "IDirect3DDevice7" : "IDirect3DDevice3"}));
      Hardware = false;
    }
    if (!Request.DirectX7) {
      // The two older interfaces are further views of the same device, each with its own
      // reference. Failure to get one leaves it null and does not fail the call.
      Objects.D3DDevice2 = Query<IDirect3DDevice2>(Objects.D3DDevice3, IID_IDirect3DDevice2);
      Objects.D3DDevice = Query<IDirect3DDevice>(Objects.D3DDevice3, IID_IDirect3DDevice);
      // Depth testing and writing follow the z-buffer actually made, not the one requested,
      // because MakeZBuffer can quietly leave none.
      const BOOL Depth = Objects.ZBuffer ? TRUE : FALSE;
      Objects.D3DDevice3->SetRenderState(D3DRENDERSTATE_DITHERENABLE, TRUE);
      Objects.D3DDevice3->SetRenderState(D3DRENDERSTATE_ZENABLE, Depth);
      Objects.D3DDevice3->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, Depth);
    }
    return TDirect3DOutcome{Hardware, Objects.ZBuffer != nullptr};
  } catch (...) {
    ReleaseDirect3D(Objects);
    throw;
  }
}

// ---------------------------------------------------------------------------------------------
// Full-screen driver choice

namespace {

// A driver to look at: an enumerated one by its GUID (none for the primary display driver), or the
// component's Driver pointer as it stands (a GUID or one of DirectDraw's special values).
struct DriverEntry {
  bool HasGuid = false;
  GUID Guid{};
  const GUID* Given = nullptr;

  const GUID* Address() const { return HasGuid ? &Guid : Given; }
  bool Primary() const { return !HasGuid && !Given; }
};

BOOL WINAPI CollectDriver(GUID* Guid, char*, char*, void* Context) {
  auto& Drivers = *static_cast<std::vector<DriverEntry>*>(Context);
  DriverEntry Entry;
  // DirectDraw reports the primary display driver with a null GUID, which leaves the entry in its
  // Primary state.
  if (Guid) {
    Entry.HasGuid = true;
    Entry.Guid = *Guid;
  }
  Drivers.push_back(Entry);
  return TRUE;
}

using DirectDrawEnumerateProc = HRESULT(WINAPI*)(LPDDENUMCALLBACKA, void*);

struct Candidate {
  DriverEntry Driver;
  DWORD VideoMemory;
  TDirect3DDeviceInfo Device;
};

// Looks at one driver: its caps, then its devices. False when it does not count.
bool Examine(const DriverEntry& Driver, const TDirect3DDriverRequest& Request, Candidate& Found) {
  std::unique_ptr<TDirectDraw> DDraw;
  try {
    DDraw = std::make_unique<TDirectDraw>(Driver.Address(), Request.DirectX7);
  } catch (const Exception& Error) {
    // A driver that cannot be opened is logged and passed over, so the remaining ones still get
    // their turn.
    OutputDebugStringA(("Direct3D driver choice: a driver cannot be opened: " + std::string(Error.what())).c_str());
    return false;
  }
  const DDCAPS& Caps = DDraw->DriverCaps();
  if (!(Caps.dwCaps & DDCAPS_3D) || !(Caps.ddsCaps.dwCaps & DDSCAPS_TEXTURE)) return false;
  std::vector<TDirect3DDeviceInfo> Devices;
  if (Request.DirectX7) {
    // The wrapper releases the interface at the end of this block, while the DirectDraw object it
    // came from is still open. A null interface yields an empty device list and so rejects the
    // driver.
    const TRelease<IDirect3D7> D3D7(Query<IDirect3D7>(DDraw->IDraw7(), IID_IDirect3D7));
    Devices = Direct3DDevices(D3D7.Get());
  } else {
    const TRelease<IDirect3D> D3D(Query<IDirect3D>(DDraw->IDraw(), IID_IDirect3D));
    Devices = Direct3DDevices(D3D.Get());
  }
  const TDirect3DDeviceInfo* Device =
      ChooseDirect3DDevice(Devices, Request.Hardware, Request.BitCountFree ? 0 : Request.BitCount);
  if (!Device) return false;
  // Everything is copied by value, since the device list and the DirectDraw object end with this
  // call. Found is written only on success.
  Found = Candidate{Driver, Caps.dwVidMemTotal, *Device};
  return true;
}

}  // namespace

TDirect3DDriverChoice ChooseDirect3DDriver(const TDirect3DDriverRequest& Request) {
  std::vector<DriverEntry> Drivers;
  if (Request.SelectDriver) {
    auto Enumerate = reinterpret_cast<DirectDrawEnumerateProc>(LoadDllFunction("DDraw.dll", "DirectDrawEnumerateA"));
    Enumerate(CollectDriver, &Drivers);
  } else {
    DriverEntry Named;
    Named.Given = Request.Driver;
    Drivers.push_back(Named);
  }
  bool Have = false;
  Candidate Best{};
  for (const DriverEntry& Driver : Drivers) {
    Candidate Found{};
    if (!Examine(Driver, Request, Found)) continue;
    // Both tests must pass. A driver with 16 MB against 8 MB but a device score of -1 does not
    // replace the best one, while a full tie goes to the later driver.
    if (!Have || (Found.VideoMemory >= Best.VideoMemory && CompareDirect3DDevices(Best.Device, Found.Device) >= 0)) {
      Best = Found;
      Have = true;
    }
  }
  if (!Have) RaiseNotFound();

  TDirect3DDriverChoice Choice;
  Choice.PrimaryDriver = Best.Driver.Primary();
  Choice.Driver = Best.Driver.Guid;
  Choice.BitCount = Request.BitCount;
  // With 8 bits requested and a device rendering at 16 and 32, the result is 16. If none of the
  // three depths fits, the requested count stays.
  if (Request.BitCountFree && !(Best.Device.RenderBitDepth & BitDepthFlag(Request.BitCount))) {
    for (int Depth : {16, 24, 32}) {
      if (Best.Device.RenderBitDepth & BitDepthFlag(Depth)) {
        Choice.BitCount = Depth;
        break;
      }
    }
  }
  return Choice;
}
