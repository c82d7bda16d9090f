#include "host/render/image_file.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace host::render {
namespace {

// Whether every pixel is opaque: such a picture is written without alpha.
bool Opaque(const SurfacePixels& image) {
  if (!image.has_alpha) return true;
  uint32_t alpha = 0xff000000u;
  for (uint32_t word : image.pixels) alpha &= word;
  return alpha == 0xff000000u;
}

// One row of cairo words as RGB or RGBA bytes; premultiplied colour is
// divided out again (a transparent pixel stays 0, 0, 0, 0).
void RowBytes(const uint32_t* words, int width, bool alpha, uint8_t* out) {
  for (int x = 0; x < width; ++x) {
    const uint32_t word = words[x];
    const uint32_t a = word >> 24;
    uint32_t r = (word >> 16) & 0xff, g = (word >> 8) & 0xff, b = word & 0xff;
    if (alpha && a != 0 && a != 255) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    *out++ = uint8_t(std::min(r, 255u));
    *out++ = uint8_t(std::min(g, 255u));
    *out++ = uint8_t(std::min(b, 255u));
    if (alpha) *out++ = uint8_t(a);
  }
}

// A file being written: the errno of its first failed write is kept so that
// the message can say why ("No space left on device"), not just "failed".
struct OutputFile {
  FILE* file = nullptr;
  int write_errno = 0;
};

void PngWrite(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<OutputFile*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, out->file) != length) {
    out->write_errno = errno != 0 ? errno : EIO;
    png_error(png, "write");
  }
}
void PngFlush(png_structp) {}

struct PngFailure {
  std::jmp_buf jump;
  char message[200] = {};
};
void PngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  std::longjmp(failure->jump, 1);
}
void PngWarning(png_structp, png_const_charp) {}

// Only plain data lives across the setjmp: the row buffer is the caller's.
bool EncodePng(const SurfacePixels& image, OutputFile& out, std::vector<uint8_t>& row,
               std::string* reason) {
  const bool alpha = !Opaque(image);
  PngFailure failure;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, PngError, PngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    *reason = "out of memory";
    return false;
  }
  if (setjmp(failure.jump) != 0) {
    png_destroy_write_struct(&png, &info);
    *reason = out.write_errno != 0 ? std::strerror(out.write_errno) : failure.message;
    return false;
  }
  png_set_write_fn(png, &out, PngWrite, PngFlush);
  // Panel pictures are flat fields, straight lines and a little text: the
  // row above predicts them well, and zlib's fastest level then makes files
  // a tenth larger than cairo's own writer (every filter tried, level 6) in
  // a quarter of its time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_level(png, 1);
  png_set_compression_buffer_size(png, 1 << 18);
  png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    RowBytes(image.pixels.data() + size_t(y) * size_t(image.width), image.width, alpha, row.data());
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  int write_errno = 0;
  char message[JMSG_LENGTH_MAX] = {};
};
void JpegError(j_common_ptr jpeg) {
  auto* failure = reinterpret_cast<JpegFailure*>(jpeg->err);
  failure->write_errno = errno;  // the stdio destination's failed fwrite, if that was it
  failure->manager.format_message(jpeg, failure->message);
  std::longjmp(failure->jump, 1);
}

// JPEG keeps no transparency: a transparent gauge comes out on black.
bool EncodeJpeg(const SurfacePixels& image, const OutputFile& out, std::vector<uint8_t>& row,
                std::string* reason) {
  jpeg_compress_struct jpeg{};
  JpegFailure failure;
  jpeg.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = JpegError;
  if (setjmp(failure.jump) != 0) {
    jpeg_destroy_compress(&jpeg);
    *reason = failure.write_errno != 0 ? std::strerror(failure.write_errno) : failure.message;
    return false;
  }
  jpeg_create_compress(&jpeg);
  jpeg_stdio_dest(&jpeg, out.file);
  jpeg.image_width = JDIMENSION(image.width);
  jpeg.image_height = JDIMENSION(image.height);
  jpeg.input_components = 3;
  jpeg.in_color_space = JCS_RGB;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, 90, TRUE);
  jpeg_start_compress(&jpeg, TRUE);
  while (jpeg.next_scanline < jpeg.image_height) {
    RowBytes(image.pixels.data() + size_t(jpeg.next_scanline) * size_t(image.width), image.width,
             false, row.data());
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&jpeg, rows, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  return true;
}

bool EndsWith(const std::string& text, const char* suffix) {
  const size_t length = std::strlen(suffix);
  if (text.size() < length) return false;
  for (size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - length + i])) != suffix[i])
      return false;
  return true;
}

}  // namespace

std::optional<ImageFormat> ImageFormatOf(const std::string& path) {
  for (const char* jpeg : {".jpg", ".jpeg"})
    if (EndsWith(path, jpeg)) return ImageFormat::Jpeg;
  for (const char* other : {".gif", ".bmp", ".webp", ".tif", ".tiff"})
    if (EndsWith(path, other)) return std::nullopt;
  return ImageFormat::Png;
}

SurfacePixels CopyPixels(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  SurfacePixels image{.width = cairo_image_surface_get_width(surface),
                      .height = cairo_image_surface_get_height(surface),
                      .has_alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32};
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  image.pixels.resize(size_t(image.width) * size_t(image.height));
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.pixels.data() + size_t(y) * size_t(image.width),
                data + size_t(y) * size_t(stride), size_t(image.width) * 4);
  return image;
}

bool WriteImage(const SurfacePixels& image, ImageFormat format, const std::string& path,
                std::string* error) {
  OutputFile out{.file = std::fopen(path.c_str(), "wb")};
  if (out.file == nullptr) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<uint8_t> row(size_t(image.width) * 4);
  std::string reason;
  errno = 0;
  bool written = format == ImageFormat::Png ? EncodePng(image, out, row, &reason)
                                            : EncodeJpeg(image, out, row, &reason);
  // A jpeg_stdio_dest write failure shows only in the stream's error flag.
  if (written && (std::fflush(out.file) != 0 || std::ferror(out.file))) {
    reason = std::strerror(errno != 0 ? errno : EIO);
    written = false;
  }
  if (std::fclose(out.file) != 0 && written) {
    reason = std::strerror(errno);
    written = false;
  }
  if (written) return true;
  *error = path + ": " + reason;
  std::remove(path.c_str());  // no half-written picture left behind
  return false;
}

bool WriteImage(cairo_surface_t* surface, ImageFormat format, const std::string& path,
                std::string* error) {
  return WriteImage(CopyPixels(surface), format, path, error);
}

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string* error) {
  return WriteImage(surface, ImageFormat::Png, path, error);
}

}  // namespace host::render
