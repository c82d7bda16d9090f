/*
 * Works out the rectangle an element covers on its gauge and answers point and bounding-box
 * questions about it. OutlineOf chooses the origin by kind, and PictureAt adds the size or gives
 * nothing when that size is unknown. The rectangle is stored upright with its turn and pivot
 * beside it, so Contains turns the point back while Bounds turns the corners forward. As y points
 * down, a positive angle in the usual rotation formula turns clockwise on the gauge.
 */
#include "host/element_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frame/element.h"

namespace host {
namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

// Offsets and turns come from the module's callbacks and can be anything.
double Finite(double value) { return std::isfinite(value) ? std::clamp(value, -1e6, 1e6) : 0; }

std::optional<ElementOutline> PictureAt(const PictureSizes& pictures, int32_t picture, double x,
                                        double y) {
  const std::optional<PictureSize> size = pictures.SizeOf(picture);
  if (!size) return std::nullopt;
  return ElementOutline{
      .x = x, .y = y, .width = double(size->width), .height = double(size->height)};
}

}  // namespace

bool ElementOutline::Contains(double gauge_x, double gauge_y) const {
  double px = gauge_x, py = gauge_y;
  if (turn_deg != 0) {
    // Back through the turn, into the upright rectangle's frame.
    const double c = std::cos(-turn_deg * kDegrees), s = std::sin(-turn_deg * kDegrees);
    const double dx = gauge_x - pivot_x, dy = gauge_y - pivot_y;
    px = pivot_x + dx * c - dy * s;
    py = pivot_y + dx * s + dy * c;
  }
  // The left and top edges are inside, the right and bottom ones are not. A 10 by 2 rectangle at
  // (0, 0) turned 90 about (0, 0) contains (-1, 5), which turns back to (5, 1).
  return px >= x && py >= y && px < x + width && py < y + height;
}

ElementOutline::Box ElementOutline::Bounds() const {
  if (turn_deg == 0) return {x, y, width, height};
  const double c = std::cos(turn_deg * kDegrees), s = std::sin(turn_deg * kDegrees);
  // The first corner replaces all four infinities. A 10 by 2 rectangle at (0, 0) turned 90 about
  // (0, 0) gives left -2, top 0, width 2, height 10.
  double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
  for (const auto& [cx, cy] :
       {std::pair{x, y}, {x + width, y}, {x, y + height}, {x + width, y + height}}) {
    const double dx = cx - pivot_x, dy = cy - pivot_y;
    const double gx = pivot_x + dx * c - dy * s, gy = pivot_y + dx * s + dy * c;
    left = std::min(left, gx);
    right = std::max(right, gx);
    top = std::min(top, gy);
    bottom = std::max(bottom, gy);
  }
  return {left, top, right - left, bottom - top};
}

std::optional<ElementOutline> OutlineOf(const ElementView& view, const PictureSizes& pictures) {
  const Element* e = view.element;
  if (e == nullptr || view.hidden || (view.image_flags & DRAW_HIDDEN) != 0) return std::nullopt;
  const double x = e->position.x, y = e->position.y;
  switch (view.kind) {
    case ElementKind::StaticImage:
      return PictureAt(pictures, view.picture, x, y);
    case ElementKind::Needle: {
      // The picture's centre pixel sits on the position pixel and the
      // picture turns about that pixel's middle, as it is drawn.
      auto outline = PictureAt(pictures, view.picture, x - e->centre.x, y - e->centre.y);
      if (!outline) return std::nullopt;
      // Whole turns drop out and the sign stays, so -450 becomes -90. A NaN or infinite turn
      // counts as none.
      outline->turn_deg =
          std::isfinite(view.needle_rotation_deg) ? std::fmod(view.needle_rotation_deg, 360.0) : 0;
      outline->pivot_x = x + 0.5;
      outline->pivot_y = y + 0.5;
      return outline;
    }
    case ElementKind::String: {
      const auto& string = KindOf<StringElement>(e);
      if (string.box_width <= 0 || string.box_height <= 0) return std::nullopt;
      return ElementOutline{
          .x = x, .y = y, .width = double(string.box_width), .height = double(string.box_height)};
    }
    case ElementKind::Slider:
      return PictureAt(pictures, view.picture, x + Finite(view.dx), y + Finite(view.dy));
    case ElementKind::Icon: {
      if (!view.icon_index) return std::nullopt;
      // The airbrake lever's later pictures are named, not numbered: they
      // have the size of its first.
      auto outline = PictureAt(pictures, view.picture + *view.icon_index, x, y);
      return outline ? outline : PictureAt(pictures, view.picture, x, y);
    }
    case ElementKind::MovingImage:
    case ElementKind::Sprite:
      return PictureAt(pictures, view.picture + 1, x, y);  // the window it is seen through
  }
  // Reached when the kind holds a number outside the enumeration.
  return std::nullopt;
}

}  // namespace host
