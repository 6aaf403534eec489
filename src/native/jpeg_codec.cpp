#include "native/jpeg_codec.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#pragma push_macro("_WIN32")
#pragma push_macro("WIN32")
#pragma push_macro("_WIN64")
#undef _WIN32
#undef WIN32
#undef _WIN64
extern "C" {
#include <jpeglib.h>
}
#pragma pop_macro("_WIN64")
#pragma pop_macro("WIN32")
#pragma pop_macro("_WIN32")

namespace native {
namespace {

// libjpeg reports fatal errors through a callback that must not return: jump back out.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void OnMessage(j_common_ptr, int) {}  // warnings are not worth reporting

// libjpeg calls the progress monitor between pieces of its work, in a progressive picture at
// least once for every scan it reads, with the scan's number: the decode ends there, as at a
// fatal error, once the number passes the limit.
struct ScanLimit {
  jpeg_progress_mgr base;
  ErrorManager* errors;
};

void OnProgress(j_common_ptr info) {
  if (!info->is_decompressor) return;
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= kMaxJpegScans) return;
  ErrorManager* errors = reinterpret_cast<ScanLimit*>(info->progress)->errors;
  std::snprintf(errors->message, sizeof errors->message, "progressive JPEG of more than %d scans", kMaxJpegScans);
  std::longjmp(errors->jump, 1);
}

// Reads the header of a JPEG held in memory and, when its size is in range, hands the
// decompressor to `body` (which may go on to decode). A fatal libjpeg error, in the header or in
// the body, ends here as a failed result with libjpeg's message; the decompressor is always
// destroyed. The body must hold nothing that needs destroying: an error jumps out of it.
template <class Body>
JpegResult WithHeader(const std::uint8_t* data, std::size_t size, int maxDimension, Body&& body) {
  JpegResult result;
  if (data == nullptr || size == 0) {
    result.error = "empty JPEG data";
    return result;
  }
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  errors.message[0] = 0;
  ScanLimit scanLimit{};
  scanLimit.base.progress_monitor = OnProgress;
  scanLimit.errors = &errors;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    result.error = errors.message;
    return result;
  }
  jpeg_create_decompress(&info);
  info.progress = &scanLimit.base;
  jpeg_mem_src(&info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 ||
      info.image_width > static_cast<JDIMENSION>(maxDimension) ||
      info.image_height > static_cast<JDIMENSION>(maxDimension)) {
    jpeg_destroy_decompress(&info);
    result.error = "JPEG dimensions out of range";
    return result;
  }
  body(info);
  jpeg_destroy_decompress(&info);
  result.ok = true;
  return result;
}

}  // namespace

JpegResult DecodeJpeg(const std::uint8_t* data, std::size_t size, RgbImage& out, int maxDimension) {
  out = RgbImage{};
  const JpegResult result = WithHeader(data, size, maxDimension, [&out](jpeg_decompress_struct& info) {
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
    out.pixels.assign(stride * info.output_height, 0);
    while (info.output_scanline < info.output_height) {
      JSAMPROW row = out.pixels.data() + stride * info.output_scanline;
      jpeg_read_scanlines(&info, &row, 1);
    }
    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    jpeg_finish_decompress(&info);
  });
  if (!result.ok) out = RgbImage{};
  return result;
}

JpegResult ReadJpegSize(const std::uint8_t* data, std::size_t size, int& width, int& height, int maxDimension) {
  width = height = 0;
  return WithHeader(data, size, maxDimension, [&](jpeg_decompress_struct& info) {
    width = static_cast<int>(info.image_width);
    height = static_cast<int>(info.image_height);
  });
}

JpegResult EncodeJpeg(const RgbImage& image, int quality, std::vector<std::uint8_t>& out) {
  JpegResult result;
  out.clear();
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 3) {
    result.error = "image has no pixels";
    return result;
  }
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = OnError;
  errors.base.emit_message = OnMessage;
  errors.message[0] = 0;
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    result.error = errors.message;
    return result;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &buffer, &length);
  info.image_width = static_cast<JDIMENSION>(image.width);
  info.image_height = static_cast<JDIMENSION>(image.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<unsigned char*>(image.pixels.data()) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  out.assign(buffer, buffer + length);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  result.ok = true;
  return result;
}

}  // namespace native
