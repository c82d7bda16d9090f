// Scaling a placement's picture from the gauge's own size to its placed
// size. Shrinking by more than half would make a plain bilinear filter skip
// pixels (thin scale marks flicker away), and cairo's good filter costs
// several times the drawing itself; so the picture is first halved, each
// output pixel the mean of a 2 x 2 block, as often as it stays at least as
// large as the placed size, and the rest of the way is bilinear.
#pragma once

#include <cairo.h>

#include <vector>

namespace host::render {

class PictureScaler {
 public:
  PictureScaler(int from_width, int from_height, int to_width, int to_height);
  ~PictureScaler();
  PictureScaler(const PictureScaler&) = delete;
  PictureScaler& operator=(const PictureScaler&) = delete;

  // Scales `from` (ARGB32 of the from size) into `to` (ARGB32 of the to size).
  void Scale(cairo_surface_t* from, cairo_surface_t* to) const;

  // How often the picture is halved before the last, bilinear step.
  int halvings() const { return int(halves_.size()); }
  // Placed pixels per gauge pixel, as Scale maps them: the halvings round
  // odd sizes up, so this can differ a little from the ratio of the sizes.
  double ScaleX() const { return double(to_width_) / (double(level_width_) * (1 << halvings())); }
  double ScaleY() const { return double(to_height_) / (double(level_height_) * (1 << halvings())); }

 private:
  int to_width_, to_height_;
  int level_width_, level_height_;        // the size after the halvings
  std::vector<cairo_surface_t*> halves_;  // each half the size of the one before
};

// Writes the 2 x 2 means of `from` into `to`, which is half its size
// (rounded up; an odd last row or column is averaged with itself).
void HalveSurface(cairo_surface_t* from, cairo_surface_t* to);

}  // namespace host::render
