// Reading texture images: the process-wide list of loaders (the "dxt:" file and the Windows BMP
// file are registered from the start), and the image of a TDIB.
#pragma once

#include <string>

#include "dx/dx_texture_image.h"
#include "framework/exceptions.h"

class TDIB;
class TStream;

FRAMEWORK_EXCEPTION(EDXTextureImageError, Exception);

// A loader reads the image from the stream's current position. It returns false when the data
// are not in its format, and raises when they are but are damaged.
using TDXTextureImageLoader = bool (*)(TStream& Stream, TDXTextureImage& Image);

void RegisterDXTextureImageLoader(TDXTextureImageLoader Loader);
void UnregisterDXTextureImageLoader(TDXTextureImageLoader Loader);

// Tries each registered loader in turn; after each that does not know the data the image is
// cleared and the stream put back where it was. When none knows them: EDXTextureImageError
// "Graphic format not suported".
void LoadDXTextureImage(TDXTextureImage& Image, TStream& Stream);
void LoadDXTextureImageFromFile(TDXTextureImage& Image, const std::string& FileName);

// The registered loaders. The "dxt:" loader raises EDXTextureImageError "DXT file is invalid" or
// "Decompression error (%d)" for damaged data; the BMP loader the bitmap's own errors.
bool LoadDXTTextureImage(TStream& Stream, TDXTextureImage& Image);
bool LoadBMPTextureImage(TStream& Stream, TDXTextureImage& Image);

// The image of a picture: a palette image for 8 bits or fewer (index mask 2^bit count - 1, the
// picture's colour table), else an RGB image with the picture's colour masks, and an alpha mask
// for a 32-bit picture whose top bytes are not all zero. Not transparent.
void DXTextureImageFromDIB(TDIB& DIB, TDXTextureImage& Image);
