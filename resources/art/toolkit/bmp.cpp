/*
 * Turns RGB pixels into the bytes of uncompressed BMP files, either with a 256-entry palette or at
 * 24 bits. For the palette form, Quantise counts the colours in coarse bins, splits them by median
 * cut into at most 255 boxes, and gives each pixel the index of a box's mean colour; EncodeBmp8
 * then writes the result. Index 0 is kept for pure black throughout, so exact black pixels stay
 * apart from merely dark ones. EncodeBmp24 skips the quantising and writes the colours as given.
 * Both encoders share Headers and store rows bottom-up, padded to four bytes.
 */
#include "resources/art/toolkit/bmp.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace art {
namespace {

// Colours are grouped in boxes of 5 bits per channel for the median cut
// and for the nearest-colour lookup.
constexpr int kBits = 5;
constexpr int kLevels = 1 << kBits;

// Packs the top five bits of each channel into a 15-bit key, red highest. For example (255, 128,
// 8) gives 31, 16 and 1, so 31 * 1024 + 16 * 32 + 1 = 32257.
int BinOf(Rgb8 c) {
  return ((c.r >> (8 - kBits)) << (2 * kBits)) | ((c.g >> (8 - kBits)) << kBits) |
         (c.b >> (8 - kBits));
}

struct Bin {
  long r, g, b;  // channel sums / counts give the mean colour
  long count;
  int key;
};

struct Box {
  std::vector<Bin> bins;
  long total = 0;
};

// Unpacks one channel from the key, 0 to 31, so boxes are measured and sorted on the coarse
// levels, not on the exact sums.
int Channel(const Bin& bin, int channel) {
  const int v = channel == 0   ? (bin.key >> (2 * kBits))
                : channel == 1 ? ((bin.key >> kBits) & (kLevels - 1))
                               : (bin.key & (kLevels - 1));
  return v;
}

// The channel with the widest spread in the box, and that spread.
std::pair<int, int> WidestChannel(const Box& box) {
  int best_channel = 0;
  int best_range = -1;
  for (int channel = 0; channel < 3; ++channel) {
    int lo = kLevels, hi = -1;
    for (const Bin& bin : box.bins) {
      lo = std::min(lo, Channel(bin, channel));
      hi = std::max(hi, Channel(bin, channel));
    }
    // The strict comparison lets the earlier channel win a tie, red before green before blue.
    if (hi - lo > best_range) {
      best_range = hi - lo;
      best_channel = channel;
    }
  }
  return {best_channel, best_range};
}

// The box must hold at least one bin, since the sums are divided by its pixel count.
Rgb8 MeanColour(const Box& box) {
  double r = 0, g = 0, b = 0;
  long n = 0;
  for (const Bin& bin : box.bins) {
    r += bin.r;
    g += bin.g;
    b += bin.b;
    n += bin.count;
  }
  auto level = [&](double sum) {
    return static_cast<uint8_t>(std::clamp(sum / n + 0.5, 0.0, 255.0));
  };
  Rgb8 c = {level(r), level(g), level(b)};
  // Rounding can bring dark colours down to pure black: one pixel each of (1,0,0), (0,1,0) and
  // (0,0,1) averages 1/3 per channel, which becomes 0. The substitute keeps such a box distinct
  // from entry 0.
  if (c == Rgb8{0, 0, 0}) c = kVisibleBlack;
  return c;
}

void PutLe16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
  PutLe16(out, v & 0xFFFF);
  PutLe16(out, v >> 16);
}

std::vector<uint8_t> Headers(int width, int height, int bits, int palette_entries,
                             size_t row_bytes) {
  // File header, info header and palette come before the pixels: 14 + 40 + 4 * 256 = 1078 bytes
  // for the 8-bit form, 54 for the 24-bit one.
  const uint32_t pixel_offset = 14 + 40 + 4 * palette_entries;
  const uint32_t image_bytes = static_cast<uint32_t>(row_bytes * height);
  std::vector<uint8_t> out;
  out.reserve(pixel_offset + image_bytes);
  out.push_back('B');
  out.push_back('M');
  PutLe32(out, pixel_offset + image_bytes);
  PutLe32(out, 0);
  PutLe32(out, pixel_offset);
  PutLe32(out, 40);  // BITMAPINFOHEADER
  PutLe32(out, width);
  PutLe32(out, height);  // positive: bottom-up
  PutLe16(out, 1);       // planes
  PutLe16(out, bits);
  PutLe32(out, 0);  // BI_RGB, uncompressed
  PutLe32(out, image_bytes);
  PutLe32(out, 2835);  // 72 dpi
  PutLe32(out, 2835);
  PutLe32(out, palette_entries);
  PutLe32(out, 0);
  return out;
}

}  // namespace

IndexedImage Quantise(const std::vector<Rgb8>& pixels, int width, int height) {
  if (pixels.size() != static_cast<size_t>(width) * height) {
    throw std::invalid_argument("pixel count does not match the picture size");
  }
  std::map<int, Bin> histogram;
  for (const Rgb8& c : pixels) {
    if (c == Rgb8{0, 0, 0}) continue;
    // A new map entry starts with zero sums and count, so the first pixel needs no special case.
    Bin& bin = histogram[BinOf(c)];
    bin.key = BinOf(c);
    bin.r += c.r;
    bin.g += c.g;
    bin.b += c.b;
    ++bin.count;
  }

  // Median cut: split the box with the widest spread, weighted by its
  // pixel count, at its median until there are 255 boxes.
  std::vector<Box> boxes(1);
  for (const auto& [key, bin] : histogram) {
    boxes[0].bins.push_back(bin);
    boxes[0].total += bin.count;
  }
  // An all-black picture has no bins; dropping the empty box keeps it from MeanColour, and the
  // loop below stops at once.
  if (boxes[0].bins.empty()) boxes.clear();
  // 255 boxes plus the reserved entry 0 fill the palette and still fit an 8-bit index.
  while (boxes.size() < 255) {
    int pick = -1;
    double pick_score = 0;
    int pick_channel = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].bins.size() < 2) continue;
      const auto [channel, range] = WidestChannel(boxes[i]);
      const double score =
          static_cast<double>(range + 1) * (range + 1) * static_cast<double>(boxes[i].total);
      if (range > 0 && score > pick_score) {
        pick_score = score;
        pick = static_cast<int>(i);
        pick_channel = channel;
      }
    }
    if (pick < 0) break;
    Box& box = boxes[pick];
    std::stable_sort(box.bins.begin(), box.bins.end(), [&](const Bin& a, const Bin& b) {
      return Channel(a, pick_channel) < Channel(b, pick_channel);
    });
    long running = 0;
    size_t split = 1;
    // Stopping one bin short leaves both halves non-empty. With counts 10, 50 and 40 the running
    // sum reaches 60, at least half of 100, so two bins stay and one moves.
    for (size_t i = 0; i + 1 < box.bins.size(); ++i) {
      running += box.bins[i].count;
      split = i + 1;
      if (running * 2 >= box.total) break;
    }
    Box upper;
    upper.bins.assign(box.bins.begin() + static_cast<long>(split), box.bins.end());
    box.bins.resize(split);
    box.total = 0;
    for (const Bin& bin : box.bins) box.total += bin.count;
    for (const Bin& bin : upper.bins) upper.total += bin.count;
    // This may reallocate the vector and invalidate the reference `box`, so it has to come after
    // the last use of it.
    boxes.push_back(std::move(upper));
  }

  IndexedImage image;
  image.width = width;
  image.height = height;
  image.palette.fill(kVisibleBlack);
  image.palette[0] = {0, 0, 0};
  for (size_t i = 0; i < boxes.size(); ++i) image.palette[i + 1] = MeanColour(boxes[i]);
  const int used = static_cast<int>(boxes.size());

  // Nearest palette entry (never entry 0) for each colour box that occurs.
  std::map<int, uint8_t> nearest;
  auto lookup = [&](Rgb8 c) -> uint8_t {
    const int key = BinOf(c);
    auto it = nearest.find(key);
    if (it != nearest.end()) return it->second;
    // Each non-black pixel was counted above, so its key is present. Matching the bin's mean
    // rather than the pixel itself makes the cached answer the same whichever pixel of the bin
    // comes first.
    const Bin& bin = histogram.at(key);
    const double r = static_cast<double>(bin.r) / bin.count;
    const double g = static_cast<double>(bin.g) / bin.count;
    const double b = static_cast<double>(bin.b) / bin.count;
    int best = 1;
    double best_distance = 1e300;
    for (int i = 1; i <= std::max(used, 1); ++i) {
      const Rgb8 p = image.palette[i];
      // Squared distance weighted by channel, so an error in green counts most and one in blue
      // least.
      const double d = 0.30 * (p.r - r) * (p.r - r) + 0.59 * (p.g - g) * (p.g - g) +
                       0.11 * (p.b - b) * (p.b - b);
      if (d < best_distance) {
        best_distance = d;
        best = i;
      }
    }
    nearest[key] = static_cast<uint8_t>(best);
    return static_cast<uint8_t>(best);
  };
  image.indices.resize(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    image.indices[i] = pixels[i] == Rgb8{0, 0, 0} ? 0 : lookup(pixels[i]);
  }
  return image;
}

std::vector<uint8_t> EncodeBmp8(const IndexedImage& image) {
  // Rounds up to a multiple of four: a width of 13 gives rows of 16 bytes, three of them padding.
  const size_t row_bytes = (static_cast<size_t>(image.width) + 3) & ~size_t{3};
  std::vector<uint8_t> out = Headers(image.width, image.height, 8, 256, row_bytes);
  for (const Rgb8& c : image.palette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  for (int y = image.height - 1; y >= 0; --y) {
    const uint8_t* row = image.indices.data() + static_cast<size_t>(y) * image.width;
    out.insert(out.end(), row, row + image.width);
    out.resize(out.size() + (row_bytes - image.width), 0);
  }
  return out;
}

std::vector<uint8_t> EncodeBmp24(const std::vector<Rgb8>& pixels, int width, int height) {
  if (pixels.size() != static_cast<size_t>(width) * height) {
    throw std::invalid_argument("pixel count does not match the picture size");
  }
  // Here the padding depends on three bytes per pixel: a width of 13 takes 39 bytes, rounded up to
  // 40.
  const size_t row_bytes = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
  std::vector<uint8_t> out = Headers(width, height, 24, 0, row_bytes);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const Rgb8 c = pixels[static_cast<size_t>(y) * width + x];
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    out.resize(out.size() + (row_bytes - static_cast<size_t>(width) * 3), 0);
  }
  return out;
}

}  // namespace art
