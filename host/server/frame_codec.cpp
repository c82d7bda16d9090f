/*
 * Turns a window's cairo image into compressed difference messages, and plays such messages back
 * onto a canvas. Next compares the surface with the picture kept from the last call, finds the
 * changed tiles, trims them to rectangles, encodes those and only then brings the kept picture up
 * to date. Whole and Since read nothing but that kept picture, so they describe the window as the
 * last Next left it. Pictures are handed out by shared pointer, and their use count decides
 * whether one may be written in place. EncodeRects and ApplyFrame mirror each other byte for byte
 * and have to change together.
 */
#include "host/server/frame_codec.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace host::server {
namespace {

// Level 5: on the swinging demo at the view scale of a device pixel ratio
// of 2, level 1 sends 14 % more (over 1.5 MB a second) and level 6 takes a
// third more time for 1 % less.
constexpr int kDeflateLevel = 5;

// Low byte first. Bits above the sixteenth are dropped, which is why Usable refuses larger
// surfaces and EncodeRects caps its count.
void PutU16(std::string& out, int value) {
  out.push_back(char(value & 0xff));
  out.push_back(char((value >> 8) & 0xff));
}

// The caller must know that `at + 1` is inside the data. The uint8_t casts stop a signed char from
// spreading its sign: bytes 0x90 0x01 give 0x0190, that is 400.
uint16_t GetU16(std::string_view data, size_t at) {
  return uint16_t(uint8_t(data[at]) | uint8_t(data[at + 1]) << 8);
}

// The pixels are read directly as 32-bit words with alpha on top, hence the one format accepted.
// Width and height must fit the 16-bit fields of the message.
bool Usable(cairo_surface_t* surface) {
  return surface != nullptr && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
         cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_width(surface) <= 0xffff &&
         cairo_image_surface_get_height(surface) <= 0xffff;
}

// Pixels as 0xAARRGGBB words (premultiplied), by rows `stride` words apart.
struct Pixels {
  const uint32_t* data = nullptr;
  size_t stride = 0;
  const uint32_t* Row(int y) const { return data + size_t(y) * stride; }
};

Pixels SurfacePixels(cairo_surface_t* surface) {
  // Cairo counts the stride in bytes, here it is in words, and it may be larger than the width.
  // The pointer is borrowed: the view is good only while the surface lives.
  return {reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
          size_t(cairo_image_surface_get_stride(surface)) / 4};
}

// The straight colour of a premultiplied word.
struct Rgba {
  uint8_t r, g, b, a;
};
Rgba Straight(uint32_t argb) {
  const uint32_t a = argb >> 24;
  uint32_t red = (argb >> 16) & 0xff, green = (argb >> 8) & 0xff, blue = argb & 0xff;
  // Alpha 255 is straight already and alpha 0 would divide by zero, so both keep their colours.
  // Otherwise a / 2 rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
  // at 255 covers a colour larger than its alpha.
  if (a != 0xff && a != 0) {
    red = std::min<uint32_t>(255, (red * 255 + a / 2) / a);
    green = std::min<uint32_t>(255, (green * 255 + a / 2) / a);
    blue = std::min<uint32_t>(255, (blue * 255 + a / 2) / a);
  }
  return {uint8_t(red), uint8_t(green), uint8_t(blue), uint8_t(a)};
}

bool Opaque(const Pixels& pixels, const PixelRect& r) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    const uint32_t* row = pixels.Row(y);
    for (int x = r.x; x < r.x + r.width; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// The rectangles' pixels of `now` as differences from `base` (none:
// absolute), deflated into a frame message.
std::string EncodeRects(int window, int width, int height, const Pixels& now, const Pixels* base,
                        const std::vector<PixelRect>& rects) {
  // One pixel that is not opaque, in the new picture or in the base, gives every rectangle of the
  // message four channels. With three, ApplyFrame sets alpha to 255 by itself.
  bool alpha = false;
  for (const PixelRect& r : rects)
    alpha = alpha || !Opaque(now, r) || (base != nullptr && !Opaque(*base, r));
  const int channels = alpha ? 4 : 3;
  const size_t count = std::min<size_t>(rects.size(), 0xffff);
  std::string body;
  // The exact size is summed first because the loop below writes through a bare pointer. A 10 by 4
  // rectangle at three channels takes 8 + 120 = 128 bytes.
  size_t bytes = 0;
  for (size_t i = 0; i < count; ++i)
    bytes += kRectHeaderBytes + size_t(rects[i].width) * size_t(rects[i].height) * channels;
  body.resize(bytes);
  auto* out = reinterpret_cast<uint8_t*>(body.data());
  for (size_t i = 0; i < count; ++i) {
    const PixelRect& r = rects[i];
    for (int value : {r.x, r.y, r.width, r.height}) {
      *out++ = uint8_t(value & 0xff);
      *out++ = uint8_t((value >> 8) & 0xff);
    }
    for (int y = r.y; y < r.y + r.height; ++y) {
      const uint32_t* row = now.Row(y);
      const uint32_t* before = base ? base->Row(y) : nullptr;
      for (int x = r.x; x < r.x + r.width; ++x) {
        const Rgba n = Straight(row[x]);
        const Rgba o = before ? Straight(before[x]) : Rgba{0, 0, 0, 0};
        // All differences wrap modulo 256, and ApplyFrame wraps them back: green going from 20 to
        // 10 is sent as 246. Black turning to grey 200 gives the bytes 0, 200, 0, since red and
        // blue differ by just what green does.
        const uint8_t green = uint8_t(n.g - o.g);
        *out++ = uint8_t(n.r - o.r - green);
        *out++ = green;
        *out++ = uint8_t(n.b - o.b - green);
        if (alpha) *out++ = uint8_t(n.a - o.a);
      }
    }
  }

  // The worst case for deflating this many bytes, so compress2 cannot run out of room. It replaces
  // `room` with the size it really used, and the last resize cuts the message to that.
  uLongf room = compressBound(uLong(body.size()));
  std::string message;
  message.reserve(kFrameHeaderBytes + room);
  message.push_back(char(kFrameMessage));
  message.push_back(char(window & 0xff));
  // Set from the rectangles alone, so a call from Since with one rectangle over the full window is
  // flagged whole too, even when it is a difference from a base.
  const bool whole =
      rects.size() == 1 && rects[0] == PixelRect{0, 0, width, height} && width > 0 && height > 0;
  // A first frame of an opaque window carries 1 + 2 = 3; a small opaque change carries 0.
  message.push_back(
      char((whole ? kFrameWhole : 0) | (base ? 0 : kFrameAbsolute) | (alpha ? kFrameAlpha : 0)));
  message.push_back(0);
  PutU16(message, width);
  PutU16(message, height);
  PutU16(message, int(count));
  // The length before deflating, which ApplyFrame uses to size its buffer and to check the result.
  const auto length = uint32_t(body.size());
  for (int i = 0; i < 4; ++i) message.push_back(char((length >> (8 * i)) & 0xff));
  message.resize(kFrameHeaderBytes + room);
  const int status =
      compress2(reinterpret_cast<Bytef*>(message.data() + kFrameHeaderBytes), &room,
                reinterpret_cast<const Bytef*>(body.data()), uLong(body.size()), kDeflateLevel);
  if (status != Z_OK) throw std::runtime_error("zlib could not deflate a frame");
  message.resize(kFrameHeaderBytes + room);
  return message;
}

// The changed tiles of `now` against `before`, joined along rows, and rows
// with the same span below one another.
std::vector<PixelRect> ChangedTiles(const Pixels& now, const Pixels& before, int width,
                                    int height) {
  constexpr int kTile = FrameEncoder::kTile;
  // Rounded up so that a narrower last tile counts: a width of 40 gives 55 / 16 = 3 columns, the
  // third 8 pixels wide.
  const int columns = (width + kTile - 1) / kTile;
  std::vector<PixelRect> rects;
  std::vector<PixelRect> open;  // runs of the tile row above, to be extended downwards
  std::vector<bool> changed(size_t(std::max(columns, 0)));
  for (int top = 0; top < height; top += kTile) {
    const int rows = std::min(kTile, height - top);
    std::fill(changed.begin(), changed.end(), false);
    for (int y = top; y < top + rows; ++y) {
      const uint32_t* a = now.Row(y);
      const uint32_t* b = before.Row(y);
      for (int column = 0; column < columns; ++column) {
        const int left = column * kTile;
        // A tile already known to have changed is not compared again in its remaining rows. The
        // length stops at the window's edge, because the words beyond it are padding or the next
        // row.
        if (!changed[size_t(column)] &&
            std::memcmp(a + left, b + left, size_t(std::min(kTile, width - left)) * 4) != 0)
          changed[size_t(column)] = true;
      }
    }
    std::vector<PixelRect> still_open;
    for (int column = 0; column < columns;) {
      if (!changed[size_t(column)]) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns && changed[size_t(end)]) ++end;
      const int left = column * kTile;
      // The right end is cut at the window's edge: with width 40 and columns 1 and 2 changed, left
      // is 16 and the width is min(48, 40) - 16 = 24.
      const PixelRect run{left, top, std::min(end * kTile, width) - left, rows};
      column = end;
      // A run under an open rectangle of the same span extends it.
      auto above = std::find_if(open.begin(), open.end(), [&](const PixelRect& r) {
        return r.x == run.x && r.width == run.width && r.y + r.height == top;
      });
      if (above != open.end()) {
        above->height += rows;
        still_open.push_back(*above);
        // Taken out of `open`, so that what remains there after this tile row is exactly what
        // nothing extended, and no rectangle is listed twice.
        open.erase(above);
      } else {
        still_open.push_back(run);
      }
    }
    rects.insert(rects.end(), open.begin(), open.end());  // closed: nothing below them
    open = std::move(still_open);
  }
  // The runs that reach the last tile row are still open when the loop ends.
  rects.insert(rects.end(), open.begin(), open.end());
  return rects;
}

// `r` cut down to the pixels in it that differ (it holds at least one).
PixelRect Tighten(const Pixels& now, const Pixels& before, PixelRect r) {
  // Starts inside out, left beyond right, so that the first row with a difference sets both sides.
  int left = r.x + r.width, right = r.x - 1, top = -1, bottom = -1;
  for (int y = r.y; y < r.y + r.height; ++y) {
    const uint32_t* a = now.Row(y);
    const uint32_t* b = before.Row(y);
    int x = r.x;
    while (x < r.x + r.width && a[x] == b[x]) ++x;
    if (x == r.x + r.width) continue;
    // Needs no lower bound: the pixel at x differs, so the scan stops there at the latest.
    int last = r.x + r.width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, x);
    right = std::max(right, last);
    if (top < 0) top = y;
    bottom = y;
  }
  if (top < 0) return {r.x, r.y, 0, 0};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

// An unusable surface gives an empty frame and leaves the kept picture as it was. An unchanged one
// also gives an empty frame, without a picture, so callers have to look at the message first.
EncodedFrame FrameEncoder::Next(int window, cairo_surface_t* surface) {
  if (!Usable(surface)) return {};
  // Cairo asks for this before the image data is read directly, as drawing may still be pending.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const Pixels now = SurfacePixels(surface);
  EncodedFrame frame;
  if (!picture_ || width != picture_->width || height != picture_->height) {
    picture_ = std::make_shared<WindowPicture>(
        WindowPicture{width, height, std::vector<uint32_t>(size_t(width) * size_t(height))});
    // Row by row, because the kept picture has no padding while the surface may have some.
    for (int y = 0; y < height; ++y)
      std::memcpy(picture_->pixels.data() + size_t(y) * width, now.Row(y), size_t(width) * 4);
    // The empty picture stays kept, so the next call with a real size counts as a resize and sends
    // the whole window.
    if (width == 0 || height == 0) return {};
    frame.rects = {{0, 0, width, height}};
    frame.whole = true;
    frame.message = EncodeRects(window, width, height, now, nullptr, frame.rects);
    frame.picture = picture_;
    return frame;
  }
  // A view into the kept picture, not a copy. Everything that needs the old pixels, EncodeRects
  // included, must be done before they are written over below.
  const Pixels before{picture_->pixels.data(), size_t(width)};
  for (const PixelRect& tiles : ChangedTiles(now, before, width, height))
    if (const PixelRect tight = Tighten(now, before, tiles); tight.width > 0)
      frame.rects.push_back(tight);
  if (frame.rects.empty()) return {};
  frame.message = EncodeRects(window, width, height, now, &before, frame.rects);
  // A page may still hold the picture: the new one is a copy, into one no
  // page holds any more when there is one (a window's worth of memory
  // taken and given back every cycle would scatter the heap).
  if (picture_.use_count() > 1) {
    // A count of one means that only this list still holds the picture, so writing into it changes
    // nothing a page relies on.
    auto spare = std::find_if(spare_.begin(), spare_.end(),
                              [](const auto& p) { return p.use_count() == 1; });
    std::shared_ptr<WindowPicture> copy;
    if (spare != spare_.end()) {
      copy = std::move(*spare);
      spare_.erase(spare);
      *copy = *picture_;  // same size: no allocation
    } else {
      copy = std::make_shared<WindowPicture>(*picture_);
    }
    // The picture still held elsewhere waits here for its other holders to let go. Dropping the
    // oldest entry gives up this list's share only; any other holder keeps it alive.
    spare_.push_back(std::move(picture_));
    if (spare_.size() > kSparePictures) spare_.erase(spare_.begin());
    picture_ = std::move(copy);
  }
  // Copying the sent rectangles is enough: outside them the kept picture and the surface are
  // already equal.
  for (const PixelRect& r : frame.rects)
    for (int y = r.y; y < r.y + r.height; ++y)
      std::memcpy(picture_->pixels.data() + size_t(y) * width + r.x, now.Row(y) + r.x,
                  size_t(r.width) * 4);
  frame.whole = frame.rects.size() == 1 && frame.rects[0] == PixelRect{0, 0, width, height};
  frame.picture = picture_;
  return frame;
}

std::optional<EncodedFrame> FrameEncoder::Whole(int window) const {
  if (!picture_ || picture_->width == 0 || picture_->height == 0) return std::nullopt;
  EncodedFrame frame{
      .rects = {{0, 0, picture_->width, picture_->height}}, .whole = true, .picture = picture_};
  frame.message =
      EncodeRects(window, picture_->width, picture_->height,
                  {picture_->pixels.data(), size_t(picture_->width)}, nullptr, frame.rects);
  return frame;
}

std::string FrameEncoder::Since(int window, const SharedPicture& base,
                                const std::vector<PixelRect>& rects) const {
  if (!picture_) return {};
  const int width = picture_->width, height = picture_->height;
  std::vector<PixelRect> inside;
  for (const PixelRect& r : rects) {
    // Cuts each rectangle to the window, which may have shrunk since it was recorded. In a window
    // 100 wide, x 90 with width 20 becomes 90 to 100. The right end is clamped from x0 up, so a
    // width never turns negative, and empty results are dropped.
    const int x0 = std::clamp(r.x, 0, width), y0 = std::clamp(r.y, 0, height);
    const int x1 = std::clamp(r.x + r.width, x0, width),
              y1 = std::clamp(r.y + r.height, y0, height);
    if (x1 > x0 && y1 > y0) inside.push_back({x0, y0, x1 - x0, y1 - y0});
  }
  if (inside.empty()) return {};
  const Pixels now{picture_->pixels.data(), size_t(width)};
  // A base of another size cannot be compared by rows, so the pixels go absolute, but still only
  // those inside the given rectangles.
  if (!base || base->width != width || base->height != height)
    return EncodeRects(window, width, height, now, nullptr, inside);
  const Pixels before{base->pixels.data(), size_t(width)};
  return EncodeRects(window, width, height, now, &before, inside);
}

std::vector<PixelRect> JoinRects(std::vector<PixelRect> rects) {
  // Each pass joins what overlaps or touches; a joined box may reach
  // another, so go again until nothing joins (a handful of passes).
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size();) {
        PixelRect& a = rects[i];
        const PixelRect& b = rects[j];
        // Strictly greater, so boxes that only share an edge join: x 0 with width 10 meets x 10.
        if (a.x > b.x + b.width || b.x > a.x + a.width || a.y > b.y + b.height ||
            b.y > a.y + a.height) {
          ++j;
          continue;
        }
        // For example {0, 0, 10, 10} and {10, 5, 10, 10} become {0, 0, 20, 15}.
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.width, b.x + b.width),
                  y1 = std::max(a.y + a.height, b.y + b.height);
        a = {x0, y0, x1 - x0, y1 - y0};
        // j stays where it is, since the next box has moved into its place. Every join removes a
        // box, so the passes come to an end.
        rects.erase(rects.begin() + std::ptrdiff_t(j));
        joined = true;
      }
  }
  return rects;
}

// Works in two passes over the inflated body: the first only checks the rectangles, the second
// draws. Returning false after drawing began would leave a half-changed canvas.
bool ApplyFrame(PageCanvas& canvas, std::string_view message) {
  if (message.size() < size_t(kFrameHeaderBytes) || uint8_t(message[0]) != kFrameMessage)
    return false;
  const uint8_t flags = uint8_t(message[2]);
  const int width = GetU16(message, 4), height = GetU16(message, 6), count = GetU16(message, 8);
  uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= uint32_t(uint8_t(message[10 + i])) << (8 * i);
  // Bounds the stated length before memory is taken for it: one rectangle in a 10 by 10 window
  // allows at most 8 + 400 = 408 bytes.
  if (length > size_t(count) * kRectHeaderBytes + size_t(width) * size_t(height) * 4) return false;
  std::string body(length, '\0');
  uLongf got = length;
  const int status = uncompress(reinterpret_cast<Bytef*>(body.data()), &got,
                                reinterpret_cast<const Bytef*>(message.data() + kFrameHeaderBytes),
                                uLong(message.size() - kFrameHeaderBytes));
  // uncompress fails when the data needs more than `length` bytes; the second test catches data
  // that gives fewer.
  if (status != Z_OK || got != length) return false;
  const int channels = (flags & kFrameAlpha) ? 4 : 3;
  // Every rectangle inside the window and the body exactly theirs, before
  // anything is drawn.
  size_t at = 0;
  for (int i = 0; i < count; ++i) {
    // The eight header bytes must be there before GetU16 reads them. The pixels that `at` then
    // skips are covered by the next turn's test or by the final comparison.
    if (at + kRectHeaderBytes > body.size()) return false;
    const int x = GetU16(body, at), y = GetU16(body, at + 2), w = GetU16(body, at + 4),
              h = GetU16(body, at + 6);
    if (x + w > width || y + h > height) return false;
    at += kRectHeaderBytes + size_t(w) * size_t(h) * channels;
  }
  if (at != body.size()) return false;

  if (canvas.width != width || canvas.height != height)
    canvas = {width, height, std::vector<uint8_t>(size_t(width) * size_t(height) * 4)};
  const bool absolute = (flags & kFrameAbsolute) != 0;
  const auto* in = reinterpret_cast<const uint8_t*>(body.data());
  at = 0;
  for (int i = 0; i < count; ++i) {
    const int x = GetU16(body, at), y = GetU16(body, at + 2), w = GetU16(body, at + 4),
              h = GetU16(body, at + 6);
    at += kRectHeaderBytes;
    for (int row = y; row < y + h; ++row) {
      uint8_t* pixel = canvas.rgba.data() + (size_t(row) * size_t(width) + size_t(x)) * 4;
      for (int column = 0; column < w; ++column, pixel += 4, at += size_t(channels)) {
        const uint8_t green = in[at + 1];
        const uint8_t base[4] = {absolute ? uint8_t(0) : pixel[0], absolute ? uint8_t(0) : pixel[1],
                                 absolute ? uint8_t(0) : pixel[2],
                                 absolute ? uint8_t(0) : pixel[3]};
        // Undoes EncodeRects by adding green back to red and blue: 0, 200, 0 over black gives 200,
        // 200, 200. The casts wrap, so 20 + 246 is 10 again.
        pixel[0] = uint8_t(base[0] + in[at] + green);
        pixel[1] = uint8_t(base[1] + green);
        pixel[2] = uint8_t(base[2] + in[at + 2] + green);
        pixel[3] = channels == 4 ? uint8_t(base[3] + in[at + 3]) : uint8_t(255);
      }
    }
  }
  return true;
}

}  // namespace host::server
