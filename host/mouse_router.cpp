/*
 * Answers two questions about a flat list of mouse areas: what lies under a point, and where each
 * entry's rectangle falls. Parent and parent-end entries bracket nested groups, so both walks keep
 * a stack of open parents and place an entry relative to the innermost one. FindMouseArea weighs a
 * child as soon as it meets it, but a parent's tooltip only at the parent's end, because the
 * tooltip entry may stand anywhere inside. Both walks stop at AREA_END or after count entries.
 */
#include "host/mouse_router.h"

#include <vector>

namespace host {
namespace {

struct OpenParent {
  size_t index;
  MouseRect rect;
  bool pointer_inside;  // inside this parent and every parent around it
  std::optional<size_t> tooltip_entry;
};

bool IsWholeGauge(const MouseArea& area) {
  return area.x == 0 && area.y == 0 && area.width == 0 && area.height == 0;
}

MouseRect ParentRect(const MouseArea& area, const std::vector<OpenParent>& stack,
                     std::optional<PictureSize> gauge_size) {
  // This rectangle starts at (0, 0) whatever the stack holds, so entries inside such a parent are
  // placed from the gauge's corner, not from an outer parent's.
  if (IsWholeGauge(area)) {
    if (!gauge_size) return MouseRect{.unbounded = true};
    return MouseRect{.width = gauge_size->width, .height = gauge_size->height};
  }
  const int64_t origin_x = stack.empty() ? 0 : stack.back().rect.x;
  const int64_t origin_y = stack.empty() ? 0 : stack.back().rect.y;
  return MouseRect{
      .x = origin_x + area.x, .y = origin_y + area.y, .width = area.width, .height = area.height};
}

MouseRect ChildRect(const MouseArea& area, const std::vector<OpenParent>& stack) {
  // A child at (5, 6) in a parent placed at (100, 40) lies at (105, 46); outside any parent it
  // keeps its own coordinates.
  const int64_t origin_x = stack.empty() ? 0 : stack.back().rect.x;
  const int64_t origin_y = stack.empty() ? 0 : stack.back().rect.y;
  return MouseRect{
      .x = origin_x + area.x, .y = origin_y + area.y, .width = area.width, .height = area.height};
}

// Fills the tooltip of `parent` into `hit`; false when it has none.
bool TooltipOf(const MouseArea* list, const OpenParent& parent, MouseHit& hit) {
  // A tooltip entry with neither text nor help number falls through to the parent's own help
  // number.
  if (parent.tooltip_entry) {
    const MouseArea& entry = list[*parent.tooltip_entry];
    if (entry.target.text) {
      hit.tooltip_text = entry.target.text;
      hit.help = 0;
      return true;
    }
    if (entry.help != 0) {
      hit.tooltip_text = nullptr;
      hit.help = entry.help;
      return true;
    }
  }
  if (list[parent.index].help != 0) {
    hit.tooltip_text = nullptr;
    hit.help = list[parent.index].help;
    return true;
  }
  return false;
}

}  // namespace

const char* CursorName(int32_t cursor) {
  switch (cursor) {
    case CURSOR_INCREASE:
      return "increase";
    case CURSOR_DECREASE:
      return "decrease";
    case CURSOR_HAND:
      return "hand";
    case CURSOR_NONE:
      return "none";
  }
  return nullptr;
}

bool MouseRect::Contains(int64_t px, int64_t py) const {
  if (unbounded) return px >= 0 && py >= 0;
  // The right and bottom edges are outside: x 5 with width 10 covers 5 to 14, and a zero width or
  // height contains no point.
  return px >= x && px < x + width && py >= y && py < y + height;
}

MouseHit FindMouseArea(const MouseArea* list, size_t count, std::optional<PictureSize> gauge_size,
                       int32_t x, int32_t y) {
  MouseHit hit;
  if (list == nullptr) return hit;
  std::vector<OpenParent> stack;
  size_t child_depth = 0;
  size_t tooltip_depth = 0;
  for (size_t i = 0; i < count; ++i) {
    const MouseArea& area = list[i];
    switch (area.kind) {
      case AREA_PARENT: {
        const MouseRect rect = ParentRect(area, stack, gauge_size);
        const bool inside = (stack.empty() || stack.back().pointer_inside) && rect.Contains(x, y);
        stack.push_back({i, rect, inside, std::nullopt});
        break;
      }
      case AREA_TOOLTIP:
        // Only the first tooltip entry directly inside a parent counts.
        if (!stack.empty() && !stack.back().tooltip_entry) stack.back().tooltip_entry = i;
        break;
      case AREA_CHILD: {
        if (stack.empty() || !stack.back().pointer_inside) break;
        const MouseRect rect = ChildRect(area, stack);
        // A later child of equal depth replaces the earlier one, but a child at depth 1 cannot
        // replace one found at depth 2.
        if (rect.Contains(x, y) && stack.size() >= child_depth) {
          child_depth = stack.size();
          hit.child = i;
          hit.child_rect = rect;
          hit.cursor = area.cursor;
        }
        break;
      }
      case AREA_PARENT_END: {
        if (stack.empty()) break;
        const OpenParent parent = stack.back();
        const size_t depth = stack.size();
        stack.pop_back();
        // Inner parents close before outer ones, so a tooltip found at depth 2 is not replaced
        // when its parent closes at depth 1. Of two overlapping parents of equal depth, the one
        // closed last wins.
        if (parent.pointer_inside && depth >= tooltip_depth) {
          MouseHit candidate = hit;
          if (TooltipOf(list, parent, candidate)) {
            tooltip_depth = depth;
            hit.tooltip_parent = parent.index;
            hit.tooltip_text = candidate.tooltip_text;
            hit.help = candidate.help;
          }
        }
        break;
      }
      case AREA_END:
        return hit;
      default:
        break;
    }
  }
  return hit;
}

std::vector<MouseRect> MouseAreaRects(const MouseArea* list, size_t count,
                                      std::optional<PictureSize> gauge_size) {
  // A null list gives no rectangles; entries from AREA_END on keep the empty one they start with.
  std::vector<MouseRect> rects(list == nullptr ? 0 : count);
  std::vector<OpenParent> stack;
  for (size_t i = 0; i < rects.size(); ++i) {
    const MouseArea& area = list[i];
    if (area.kind == AREA_END) break;
    if (area.kind == AREA_PARENT) {
      rects[i] = ParentRect(area, stack, gauge_size);
      // This walk reads only the rectangle back from the stack, as the origin for nested entries.
      stack.push_back({i, rects[i], true, std::nullopt});
    } else if (area.kind == AREA_CHILD) {
      rects[i] = ChildRect(area, stack);
    } else if (area.kind == AREA_PARENT_END && !stack.empty()) {
      stack.pop_back();
    }
  }
  return rects;
}

}  // namespace host
