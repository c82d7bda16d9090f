// Where an element shows on its gauge, as far as its pictures' sizes tell:
// the rectangle of the picture it draws (a needle's turned about its
// pivot), of a string's box, or of the window a moving image or a sprite
// is seen through. Pure black pixels inside count: this is the picture's
// rectangle, not its ink. The designer's overlay names the element under
// the pointer from it.
#pragma once

#include <optional>

#include "host/element_view.h"
#include "host/picture_sizes.h"

namespace host {

struct ElementOutline {
  // The rectangle before the turn, in gauge pixels.
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  // Turned clockwise by this about (pivot_x, pivot_y); 0 for every kind
  // but the needle.
  double turn_deg = 0;
  double pivot_x = 0;
  double pivot_y = 0;

  bool Contains(double gauge_x, double gauge_y) const;
  // The upright rectangle around the turned one.
  struct Box {
    double x, y, width, height;
  };
  Box Bounds() const;
};

// None for a hidden element, an icon that shows no picture, and a picture
// whose size the bench does not know.
std::optional<ElementOutline> OutlineOf(const ElementView& view, const PictureSizes& pictures);

}  // namespace host
