// Window pictures as the page receives them: only the parts that changed
// since the previous frame, found by comparing the window's pixels with a
// copy kept from the last frame, tile by tile (16 pixels square), and sent as RGBA rectangles
// in one binary message the page draws with putImageData.
//
// Message (little-endian):
//   u8  kind          1 = frame
//   u8  window        the panel window's number
//   u8  full          1 when the rectangles cover the whole window
//   u8  reserved      0
//   u16 width, height the window's size in pixels
//   u16 count         rectangles that follow
//   count times: u16 x, y, w, h, then w * h * 4 bytes R, G, B, A by rows
//
// What goes to the pages is that message deflated: the same ten header
// bytes with kind 2, a u32 with the length of what follows them inflated,
// then the rectangles as one zlib stream (level 1: a frame goes out 18
// times a second), which the browser's DecompressionStream('deflate')
// reads. A panel's pixels are mostly flat colour, so the stream is a few
// percent of the pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::server {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

inline constexpr uint8_t kFrameMessage = 1;
inline constexpr uint8_t kDeflatedFrameMessage = 2;
inline constexpr int kFrameHeaderBytes = 10;
inline constexpr int kRectHeaderBytes = 8;

// Remembers a window's pixels between frames.
class FrameDiff {
 public:
  // The rectangles of `surface` (an ARGB32 image) that differ from the copy
  // of the last call, and keeps a copy of it. The whole window the first
  // time, after Reset, and when the size changed. Tiles of `tile` pixels
  // that changed are joined along rows, and rows with the same span below
  // one another, so a needle that moved makes a few rectangles.
  std::vector<PixelRect> Changes(cairo_surface_t* surface);
  // Makes the next call return the whole window.
  void Reset() { previous_.clear(); }

  static constexpr int kTile = 16;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> previous_;
};

// One frame message with these rectangles of `surface` (premultiplied
// ARGB32, as cairo keeps it; written as straight RGBA).
std::string EncodeFrame(int window, cairo_surface_t* surface, const std::vector<PixelRect>& rects,
                        bool full);
// A frame message with the whole window.
std::string EncodeFullFrame(int window, cairo_surface_t* surface);

// A frame message deflated as the pages take it ("" for ""). Throws
// std::runtime_error when zlib fails (out of memory).
std::string DeflateFrame(std::string_view frame);
// The frame message back from a deflated one, or none when it is not one
// or does not inflate to the length it says.
std::optional<std::string> InflateFrame(std::string_view message);

}  // namespace host::server
