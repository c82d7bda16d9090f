// Window pictures as the pages receive them: only the pixels that changed
// since the previous frame. The window's pixels are compared with a copy
// kept from the last frame, tile by tile (16 pixels square); changed tiles
// are joined into rectangles, and each rectangle is cut down to the pixels
// in it that really changed, so a needle that moved one degree sends the
// thin wedge it swept, not the tiles around it.
//
// A rectangle's pixels go as the difference from what the page holds there
// (the previous frame), byte by byte modulo 256, with green taken out of
// red and blue: the pixels that stayed are zeros, and a grey or white
// marking that moves over black differs by the same amount in each colour,
// which leaves one byte in three that is not zero. That is what makes a
// rotating card or a moving horizon small once deflated. A frame for a page
// that holds nothing there yet (the first, after a resize, a page that
// missed frames) is "absolute": the same differences from black
// transparent, that is the pixels themselves.
//
// Message (little-endian), as it crosses the socket:
//   u8  kind          3 = frame
//   u8  window        the panel window's number
//   u8  flags         1 the rectangles cover the whole window,
//                     2 absolute (from zero, not from what the page holds),
//                     4 four bytes a pixel (else three: every pixel opaque)
//   u8  reserved      0
//   u16 width, height the window's size in pixels
//   u16 count         rectangles that follow
//   u32 length        of what follows once inflated
//   then one zlib stream (DecompressionStream('deflate') in the browser)
//   holding, count times: u16 x, y, w, h, then w * h pixels by rows, each
//   R-G, G, B-G (and A) of the difference, straight (not premultiplied).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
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

inline constexpr uint8_t kFrameMessage = 3;
inline constexpr uint8_t kFrameWhole = 1;
inline constexpr uint8_t kFrameAbsolute = 2;
inline constexpr uint8_t kFrameAlpha = 4;
inline constexpr int kFrameHeaderBytes = 14;
inline constexpr int kRectHeaderBytes = 8;

// A window's pixels as the pages that took its frames hold them
// (premultiplied ARGB words by rows). Shared, never changed once a frame
// went out with it: a page whose link fell behind keeps the one it holds,
// and its next frame is the difference from that.
struct WindowPicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};
using SharedPicture = std::shared_ptr<const WindowPicture>;

// One frame of a window, with the rectangles it covers and the picture a
// page holds once it applied it.
struct EncodedFrame {
  std::string message;  // "" when nothing changed
  std::vector<PixelRect> rects;
  bool whole = false;
  SharedPicture picture;
};

// A window's frames: remembers its pixels between frames.
class FrameEncoder {
 public:
  // What changed in `surface` (an ARGB32 image, premultiplied as cairo
  // keeps it) since the last call, as a frame from that one, and keeps a
  // copy of it. The whole window, absolute, the first time, after Reset,
  // and when the size changed. Throws std::runtime_error when zlib fails
  // (out of memory).
  EncodedFrame Next(int window, cairo_surface_t* surface);
  // The window as the last Next left it, whole and absolute, for a page
  // that joins: what the pages that took every frame hold. None before the
  // first Next or after Reset.
  std::optional<EncodedFrame> Whole(int window) const;
  // `rects` of the window as the last Next left it, as a frame from `base`
  // (what a page that missed frames holds; absolute when there is none or
  // it has another size). `rects` must hold every pixel that differs from
  // `base`: those of the frames the page missed. "" before the first Next.
  std::string Since(int window, const SharedPicture& base,
                    const std::vector<PixelRect>& rects) const;
  // The picture the last Next left (none before it or after Reset).
  SharedPicture Picture() const { return picture_; }
  // Makes the next call of Next whole.
  void Reset() {
    picture_.reset();
    spare_.clear();
  }

  static constexpr int kTile = 16;

 private:
  std::shared_ptr<WindowPicture> picture_;
  // Earlier pictures, to be written over once no page holds them.
  std::vector<std::shared_ptr<WindowPicture>> spare_;
  static constexpr size_t kSparePictures = 4;
};

// The rectangles among `rects` overlapping or touching one another joined
// into their bounding boxes, so that a page that missed several frames gets
// a few rectangles rather than every one it missed.
std::vector<PixelRect> JoinRects(std::vector<PixelRect> rects);

// A window as a page holds it: straight RGBA by rows.
struct PageCanvas {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// What the page does with a frame message: `canvas` as it holds the window
// afterwards (a new size starts from black transparent). False, and the
// canvas left as it was, when the message is no frame, does not inflate to
// the length it says or its rectangles do not fit the window.
bool ApplyFrame(PageCanvas& canvas, std::string_view message);

}  // namespace host::server
