// Finding what lies under the pointer in a mouse-area list. The walk keeps a
// stack of open parents; each rectangle is offset by its enclosing parent's
// top-left corner, and a parent at (0, 0, 0, 0) is the whole gauge. The
// entries inside a parent are only considered while the pointer is inside
// that parent (and all parents around it).
//
// Which child: the innermost one under the pointer, that is the one nested
// in the most parents; among children of equal depth that overlap, the one
// listed last. The radio panels list their small power-switch halves after
// the knob halves they overlap, so the whole switch stays clickable.
//
// Tooltip: that of the innermost parent under the pointer that has one: its
// tooltip entry (a text, or the entry's help number), else its own help
// number. Parents without either pass the question to the parent around them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "frame/mouse_area.h"
#include "host/picture_sizes.h"

namespace host {

struct MouseRect {
  int64_t x = 0;
  int64_t y = 0;
  int64_t width = 0;
  int64_t height = 0;
  bool unbounded = false;  // the whole gauge when its size is unknown
  bool Contains(int64_t px, int64_t py) const;
};

struct MouseHit {
  std::optional<size_t> child;  // index in the list of the child under the pointer
  MouseRect child_rect;         // its rectangle in gauge pixels
  int32_t cursor = CURSOR_NONE;

  std::optional<size_t> tooltip_parent;  // index of the parent whose tooltip shows
  const char* tooltip_text = nullptr;    // the module's text, or null
  int32_t help = 0;                      // help number when there is no text, else 0
};

// The name of a cursor kind ("increase", "decrease", "hand", "none"), or
// null for a number that is none of them.
const char* CursorName(int32_t cursor);

// `count` is the list's length including AREA_END (as the record check
// returned). `gauge_size` is the background's size, if known.
MouseHit FindMouseArea(const MouseArea* list, size_t count, std::optional<PictureSize> gauge_size,
                       int32_t x, int32_t y);

// Every entry's rectangle in gauge pixels, placed as the walk places them
// (entries other than parents and children get an empty one).
std::vector<MouseRect> MouseAreaRects(const MouseArea* list, size_t count,
                                      std::optional<PictureSize> gauge_size);

}  // namespace host
