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
  int32_t picture = 0;       // the copy's picture id after install
  uint32_t image_flags = 0;  // after the callbacks of this cycle
  bool hidden = false;       // DRAW_HIDDEN, or hidden by a failed system
  bool lit = false;          // DRAW_LIT

  // Axis values after callbacks and failures: `value` for needles, icons and
  // strings; `x`, `y` for sliders and moving images; `x`, `y`, `turn` for sprites.
  double value = 0;
  double x = 0;
  double y = 0;
  double turn = 0;

  // What the host draws from them.
  double needle_angle_deg =
      0;  // with a table: direction clockwise from up; without: the clockwise turn
  double needle_rotation_deg = 0;     // clockwise turn of the picture from how it is drawn
  std::optional<int32_t> icon_index;  // the picture offset drawn (picture + index), or none
  // Sliders: the picture's shift from the position, x right and y down.
  // Moving images: how far into the long picture the window looks (the
  // picture is drawn at position - (dx, dy)), clamped to the picture.
  // Sprites: the shift of the picture in its own frame, before the turn.
  double dx = 0;
  double dy = 0;
  bool offset_known = true;    // false for a moving image whose picture sizes are unknown
  double sprite_turn_deg = 0;  // counter-clockwise
  std::string text;            // strings
};

struct PlacementView {
  std::string id;                     // the placement's name
  std::string gauge;                  // gauge name
  std::vector<ElementView> elements;  // chain order, index 0 the root
};

}  // namespace host
