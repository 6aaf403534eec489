// The Direct3D objects of a drawing component: the choice of a 3D-capable display driver for full
// screen, and the Direct3D interfaces, device and optional z-buffer made on the back surface.
//
// Two generations of interfaces: the DirectX 7 ones (IDirect3D7 and IDirect3DDevice7, made from
// an IDirectDraw7 object) and the DirectX 6 ones (IDirect3D to IDirect3D3, IDirect3DDevice to
// IDirect3DDevice3). A device renders into the back surface at its bit count; the MMX device is
// never taken.
#pragma once

#include "dx/direct3d_headers.h"

#include <vector>

class TDirectDraw;
class TDirectDrawSurface;

// Everything is nil while absent. The z-buffer surface is owned (and is attached to the back
// surface while it exists).
struct TDXDrawDirect3D {
  IDirect3D* D3D = nullptr;
  IDirect3D2* D3D2 = nullptr;
  IDirect3D3* D3D3 = nullptr;
  IDirect3D7* D3D7 = nullptr;
  IDirect3DDevice* D3DDevice = nullptr;
  IDirect3DDevice2* D3DDevice2 = nullptr;
  IDirect3DDevice3* D3DDevice3 = nullptr;
  IDirect3DDevice7* D3DDevice7 = nullptr;
  TDirectDrawSurface* ZBuffer = nullptr;
  TDirectDrawSurface* ZBufferTarget = nullptr;  // the back surface it is attached to (not owned)
};

// One device as the driver describes it.
struct TDirect3DDeviceInfo {
  GUID Guid{};
  bool Hardware = false;
  bool MMX = false;
  DWORD DevCaps = 0;
  DWORD RenderBitDepth = 0;   // DDBD_ flags
  DWORD ZBufferBitDepth = 0;  // DDBD_ flags
  D3DPRIMCAPS TriCaps{};
};

// DirectX 7: every device of the driver. DirectX 6: the devices of the RGB colour model (the
// hardware description for a hardware device, the emulation's for a software one).
std::vector<TDirect3DDeviceInfo> Direct3DDevices(IDirect3D7* D3D7);
std::vector<TDirect3DDeviceInfo> Direct3DDevices(IDirect3D* D3D);

// The DDBD_ flag of a bit count (0 for counts no device renders at).
DWORD BitDepthFlag(int BitCount);

// The device to make: the first hardware device when AllowHardware, else the first software one;
// never the MMX device; it must render at BitCount (any depth when BitCount is 0). nullptr when
// none qualifies.
const TDirect3DDeviceInfo* ChooseDirect3DDevice(const std::vector<TDirect3DDeviceInfo>& Devices, bool AllowHardware,
                                                int BitCount);

// How B's capabilities compare with A's: per field (device caps, render and z-buffer depths and
// each triangle capability), +1 when B has more capability bits set, -1 when fewer; the sum. 0 or
// more means B is at least as capable.
int CompareDirect3DDevices(const TDirect3DDeviceInfo& A, const TDirect3DDeviceInfo& B);

struct TDirect3DRequest {
  bool DirectX7 = true;  // the DirectX 7 interfaces, else the DirectX 6 ones
  bool Hardware = false;
  bool ZBuffer = false;
};

struct TDirect3DOutcome {
  bool HardwareDevice = false;
  bool ZBuffer = false;
};

// Makes the Direct3D objects on the back surface. A hardware device is tried only when the back
// surface lies in video memory, hardware is requested and the driver has 3D and texture caps;
// when the device cannot be made it is tried once more as software. Raises EDXDrawError "3D
// device not found" when no device qualifies and "%s cannot be made" with "IDirect3DDevice7" or
// "IDirect3DDevice3" when none can be made; on any failure everything made is released.
TDirect3DOutcome MakeDirect3D(TDirectDraw& DDraw, TDirectDrawSurface& Back, const TDirect3DRequest& Request,
                              TDXDrawDirect3D& Objects);
// Releases the devices, then the Direct3D interfaces, then the z-buffer. Harmless when empty.
void ReleaseDirect3D(TDXDrawDirect3D& Objects);

// The full-screen driver choice.
struct TDirect3DDriverRequest {
  bool SelectDriver = false;  // look at every DirectDraw driver, else only at Driver
  bool BitCountFree = false;  // the display's bit count may change to one the device renders at
  bool Hardware = false;
  bool DirectX7 = true;
  const GUID* Driver = nullptr;  // nil: the primary display driver; DirectDraw's special values pass
  int BitCount = 16;             // the display's bit count
};

struct TDirect3DDriverChoice {
  // With SelectDriver: the driver chosen, the primary display driver or the one of Driver's GUID.
  bool PrimaryDriver = true;
  GUID Driver{};
  int BitCount = 16;
};

// A driver counts when its caps hold DDCAPS_3D and DDSCAPS_TEXTURE and it has a qualifying device
// (at the display's bit count unless that is free). Of several, the first is taken; a later one
// replaces it when it has at least as much video memory and its device compares at least as well.
// With the bit count free and a device that cannot render at it, the bit count becomes 16, else
// 24, else 32, the first the device renders at. Raises EDXDrawError "3D device not found" when no
// driver counts.
TDirect3DDriverChoice ChooseDirect3DDriver(const TDirect3DDriverRequest& Request);
