// Direct3D's headers, without the colour macros they define (RGB_MAKE, RGBA_MAKE, D3DRGB): the
// component set has functions of those names (directx_base.h). Include this instead of <d3d.h>.
#pragma once

#include <windows.h>
#include <ddraw.h>
#include <d3d.h>

#undef RGB_MAKE
#undef RGBA_MAKE
#undef D3DRGB
