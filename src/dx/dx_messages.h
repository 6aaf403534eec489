// The texts of the errors the DirectX components raise. Callers and tests compare them whole, so
// each stays as it reads here, its spelling included ("Bitcount in invalid"). Placeholders: %s
// text, %d signed decimal, filled by the runtime's Format.
#pragma once

namespace dxmsg {

// Constants at namespace scope have internal linkage, so many sources can include them without a
// definition elsewhere. Arguments go in by position: changing the number, order or type of the
// placeholders in a text means changing its callers as well.
constexpr const char* SDLLNotLoaded = "%s is not loaded";
constexpr const char* SImageNotFound = "Image '%s' not found";
constexpr const char* SWaveNotFound = "Wave '%s' not found";
// The number is signed, so a row index of -1 shows as (-1).
constexpr const char* SScanlineRange = "Index of the scanning line exceeded the range. (%d)";
// Raised by the sound component's Initialize when its chain of owners holds no form.
constexpr const char* SNoForm = "Form not found";
constexpr const char* SSinceDirectX6 = "Requires DirectX 6.0 or later";
constexpr const char* SSinceDirectX7 = "Requires DirectX 7.0 or later";
constexpr const char* SDirect3DNotFound = "3D device not found";
// Three integers in order: width, height, bits per pixel. 640, 480 and 16 give "Display mode
// cannot be changed (640x480 16bit)".
constexpr const char* SDisplayModeChange = "Display mode cannot be changed (%dx%d %dbit)";
constexpr const char* SInvalidDIB = "DIB is invalid";
constexpr const char* SInvalidDIBBitCount = "Bitcount in invalid (%d)";
constexpr const char* SInvalidDIBPixelFormat = "PixelFormat in invalid";
constexpr const char* SInvalidWave = "Wave is invalid";
constexpr const char* SInvalidDisplayBitCount = "Display requires 8, 16, 24 or 32 bits";
constexpr const char* SInvalidWaveFormat = "Format is invalid";
constexpr const char* SStreamOpened = "Stream is already open";
// Raised by LoadDXTextureImage once the registered loaders have all declined the stream.
constexpr const char* SNotSupportGraphicFile = "Graphic format not suported";
constexpr const char* SInvalidDXTFile = "DXT file is invalid";
constexpr const char* SCannotLoadGraphic = "Can not load graphic";
constexpr const char* SDecompressionError = "Decompression error (%d)";
constexpr const char* SInvalidChannelType = "Invalid channel type(%s)";
constexpr const char* SNoImageFound = "No image found";
constexpr const char* SSourceTooSmall = "Source bitmap too small";
// Down to STexture these are bare nouns without placeholders. The sound component puts one into
// SCannotMade, which gives "Primary Buffer cannot be made".
constexpr const char* SDirectDraw = "DirectDraw";
constexpr const char* SDirectSound = "DirectSound";
constexpr const char* SDirectDrawClipper = "Clipper";
constexpr const char* SDirectDrawSurface = "Surface";
constexpr const char* SDirectDrawPrimarySurface = "Primary Surface";
constexpr const char* SDirectSoundBuffer = "Sound Buffer";
constexpr const char* SDirectSoundPrimaryBuffer = "Primary Buffer";
constexpr const char* STexture = "Texture";
constexpr const char* SNotMade = "%s not made";
constexpr const char* SStreamNotOpened = "Stream not opened";
constexpr const char* SCannotMade = "%s cannot be made";
constexpr const char* SCannotInitialized = "%s cannot be initialized";
constexpr const char* SCannotLocked = "%s cannot be locked";

}  // namespace dxmsg
