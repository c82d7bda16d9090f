#include "host/server/frame_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace host::server {
namespace {

void PutU16(std::string& out, int value) {
  out.push_back(char(value & 0xff));
  out.push_back(char((value >> 8) & 0xff));
}

// The surface's pixel at row y as 0xAARRGGBB words.
const uint32_t* Row(cairo_surface_t* surface, int y) {
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                           size_t(y) * cairo_image_surface_get_stride(surface));
}

bool Usable(cairo_surface_t* surface) {
  return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
         cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_width(surface) <= 0xffff &&
         cairo_image_surface_get_height(surface) <= 0xffff;
}

}  // namespace

std::vector<PixelRect> FrameDiff::Changes(cairo_surface_t* surface) {
  if (!Usable(surface)) return {};
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  std::vector<PixelRect> rects;
  const bool everything = previous_.empty() || width != width_ || height != height_;
  if (everything) {
    width_ = width;
    height_ = height;
    previous_.assign(size_t(width) * size_t(height), 0);
    if (width > 0 && height > 0) rects.push_back({0, 0, width, height});
  }

  const int columns = (width + kTile - 1) / kTile;
  // Runs of changed tiles in the tile row above, to be extended downwards.
  std::vector<PixelRect> open;
  std::vector<bool> changed(size_t(std::max(columns, 0)));
  for (int top = 0; top < height; top += kTile) {
    const int rows = std::min(kTile, height - top);
    std::fill(changed.begin(), changed.end(), false);
    for (int y = top; y < top + rows; ++y) {
      const uint32_t* now = Row(surface, y);
      uint32_t* before = previous_.data() + size_t(y) * size_t(width);
      for (int column = 0; column < columns; ++column) {
        const int left = column * kTile;
        const size_t bytes = size_t(std::min(kTile, width - left)) * 4;
        if (std::memcmp(now + left, before + left, bytes) != 0) {
          changed[size_t(column)] = true;
          std::memcpy(before + left, now + left, bytes);
        }
      }
    }
    if (everything) continue;
    std::vector<PixelRect> runs;
    for (int column = 0; column < columns;) {
      if (!changed[size_t(column)]) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns && changed[size_t(end)]) ++end;
      const int left = column * kTile;
      runs.push_back({left, top, std::min(end * kTile, width) - left, rows});
      column = end;
    }
    // A run under an open rectangle of the same span extends it.
    std::vector<PixelRect> still_open;
    for (PixelRect& run : runs) {
      auto above = std::find_if(open.begin(), open.end(), [&](const PixelRect& r) {
        return r.x == run.x && r.width == run.width && r.y + r.height == top;
      });
      if (above != open.end()) {
        above->height += rows;
        still_open.push_back(*above);
        open.erase(above);
      } else {
        still_open.push_back(run);
      }
    }
    rects.insert(rects.end(), open.begin(), open.end());  // closed: nothing below them
    open = std::move(still_open);
  }
  if (!everything) rects.insert(rects.end(), open.begin(), open.end());
  return rects;
}

std::string EncodeFrame(int window, cairo_surface_t* surface, const std::vector<PixelRect>& rects,
                        bool full) {
  std::string out;
  if (!Usable(surface)) return out;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  size_t bytes = kFrameHeaderBytes;
  for (const PixelRect& r : rects) bytes += kRectHeaderBytes + size_t(r.width) * r.height * 4;
  out.reserve(bytes);
  out.push_back(char(kFrameMessage));
  out.push_back(char(window & 0xff));
  out.push_back(char(full ? 1 : 0));
  out.push_back(0);
  PutU16(out, width);
  PutU16(out, height);
  PutU16(out, int(std::min<size_t>(rects.size(), 0xffff)));
  size_t written = 0;
  for (const PixelRect& r : rects) {
    if (++written > 0xffff) break;
    // Rectangles come from FrameDiff over this surface; clip anyway.
    const int x0 = std::clamp(r.x, 0, width), y0 = std::clamp(r.y, 0, height);
    const int x1 = std::clamp(r.x + r.width, x0, width),
              y1 = std::clamp(r.y + r.height, y0, height);
    PutU16(out, x0);
    PutU16(out, y0);
    PutU16(out, x1 - x0);
    PutU16(out, y1 - y0);
    const size_t start = out.size();
    out.resize(start + size_t(x1 - x0) * size_t(y1 - y0) * 4);
    auto* pixel = reinterpret_cast<uint8_t*>(out.data() + start);
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = Row(surface, y);
      for (int x = x0; x < x1; ++x) {
        const uint32_t argb = row[x];
        const uint32_t a = argb >> 24;
        uint32_t red = (argb >> 16) & 0xff, green = (argb >> 8) & 0xff, blue = argb & 0xff;
        if (a != 0xff && a != 0) {  // premultiplied to straight
          red = std::min<uint32_t>(255, (red * 255 + a / 2) / a);
          green = std::min<uint32_t>(255, (green * 255 + a / 2) / a);
          blue = std::min<uint32_t>(255, (blue * 255 + a / 2) / a);
        }
        pixel[0] = uint8_t(red);
        pixel[1] = uint8_t(green);
        pixel[2] = uint8_t(blue);
        pixel[3] = uint8_t(a);
        pixel += 4;
      }
    }
  }
  return out;
}

std::string EncodeFullFrame(int window, cairo_surface_t* surface) {
  if (!Usable(surface)) return {};
  return EncodeFrame(
      window, surface,
      {{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)}},
      true);
}

constexpr size_t kDeflatedHeaderBytes = kFrameHeaderBytes + 4;

std::string DeflateFrame(std::string_view frame) {
  if (frame.size() < size_t(kFrameHeaderBytes)) return std::string(frame);
  const std::string_view body = frame.substr(kFrameHeaderBytes);
  if (body.size() > 0xffffffffu) throw std::runtime_error("a frame too large to deflate");
  uLongf room = compressBound(uLong(body.size()));
  std::string out(kDeflatedHeaderBytes + room, '\0');
  std::memcpy(out.data(), frame.data(), kFrameHeaderBytes);
  out[0] = char(kDeflatedFrameMessage);
  const auto length = uint32_t(body.size());
  for (int i = 0; i < 4; ++i) out[kFrameHeaderBytes + i] = char((length >> (8 * i)) & 0xff);
  const int status = compress2(reinterpret_cast<Bytef*>(out.data() + kDeflatedHeaderBytes), &room,
                               reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), 1);
  if (status != Z_OK) throw std::runtime_error("zlib could not deflate a frame");
  out.resize(kDeflatedHeaderBytes + room);
  return out;
}

std::optional<std::string> InflateFrame(std::string_view message) {
  if (message.size() < kDeflatedHeaderBytes || uint8_t(message[0]) != kDeflatedFrameMessage)
    return std::nullopt;
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i)
    length |= uint32_t(uint8_t(message[kFrameHeaderBytes + i])) << (8 * i);
  std::string frame(message.substr(0, kFrameHeaderBytes));
  frame[0] = char(kFrameMessage);
  frame.resize(kFrameHeaderBytes + size_t(length));
  uLongf got = length;
  const int status =
      uncompress(reinterpret_cast<Bytef*>(frame.data() + kFrameHeaderBytes), &got,
                 reinterpret_cast<const Bytef*>(message.data() + kDeflatedHeaderBytes),
                 uLong(message.size() - kDeflatedHeaderBytes));
  if (status != Z_OK || got != length) return std::nullopt;
  return frame;
}

}  // namespace host::server
