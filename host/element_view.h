// What the update cycle says each element of a placement shows. The update
// cycle fills it; the renderer and the script protocol read only this.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frame/element.h"

namespace host {

struct ElementView {
  const Element* element = nullptr;  // the placement's own copy
  ElementKind kind = ElementKind::StaticImage;
  int32_t picture = 0;        // the copy's picture id after install
  uint32_t image_flags = 0;   // after the callbacks of this cycle
  bool hidden = false;        // DRAW_HIDDEN, or hidden by a failed system
  bool lit = false;           // DRAW_LIT

  // Axis values after callbacks and failures: `value` for needles, icons and
  // strings; `x`, `y` for sliders and moving images; `x`, `y`, `turn` for sprites.
  double value = 0;
  double x = 0;
  double y = 0;
  double turn = 0;

  // What the host draws from them.
  double needle_angle_deg = 0;     // with a table: direction clockwise from up; without: the clockwise turn
  double needle_rotation_deg = 0;  // clockwise turn of the picture from how it is drawn
  std::optional<int32_t> icon_index;  // the picture offset drawn (picture + index), or none
  double dx = 0;  // sliders and moving images: picture offset in pixels
  double dy = 0;
  double sprite_turn_deg = 0;  // counter-clockwise
  std::string text;            // strings
};

struct PlacementView {
  std::string gauge;  // gauge name
  std::vector<ElementView> elements;  // chain order, index 0 the root
};

}  // namespace host
