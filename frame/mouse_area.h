// Mouse areas: a flat list of nested rectangles read in order. A parent
// opens a rectangle (0,0,0,0 means the whole gauge), the entries up to its
// AREA_PARENT_END belong to it, and the list ends with AREA_END.
#pragma once

#include <cstdint>

struct GaugeHeader;
struct MouseArea;

using Bool32 = int32_t;

// What the host passes to a mouse callback: the pointer relative to the
// child that was hit, the placement and the entry hit.
struct MouseContext {
  int32_t x;
  int32_t y;
  GaugeHeader* gauge;
  MouseArea* area;
};

// Called for an action over a child; every callback of the module returns 0.
using MouseCallback = Bool32 (*)(MouseContext* context, uint32_t mouse_flags);

inline constexpr int32_t AREA_END = 0;
inline constexpr int32_t AREA_PARENT = 1;
inline constexpr int32_t AREA_CHILD = 2;
inline constexpr int32_t AREA_PARENT_END = 3;
inline constexpr int32_t AREA_TOOLTIP = 4;

inline constexpr int32_t CURSOR_NONE = -1;
inline constexpr int32_t CURSOR_INCREASE = 1;
inline constexpr int32_t CURSOR_DECREASE = 2;
inline constexpr int32_t CURSOR_HAND = 5;

inline constexpr uint32_t MOUSE_LEFT_CLICK = 0x20000000;
inline constexpr uint32_t MOUSE_RIGHT_CLICK = 0x80000000;
inline constexpr uint32_t MOUSE_REPEAT = 0x00200000;
inline constexpr uint32_t MOUSE_LEFT_DRAG = 0x00800000;

// A child's callback, or a tooltip entry's text (null when it gives a help number).
union MouseTarget {
  MouseCallback callback;
  const char* text;
};

struct MouseArea {
  int32_t kind;
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t cursor;
  int32_t help;          // host help text number, 0 for none
  uint32_t mouse_flags;  // on a child: the actions it takes
  int32_t event;         // on a child: key event the host sends itself, 0 for none
  MouseTarget target;
  uint32_t extra;
};

// Builders for the entries of a mouse-area list, so a list reads as the
// nesting it describes.
constexpr MouseArea AreaParent(int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t help = 0) {
  return {.kind = AREA_PARENT,
          .x = x,
          .y = y,
          .width = width,
          .height = height,
          .cursor = CURSOR_NONE,
          .help = help};
}
constexpr MouseArea AreaTooltip(const char* text) {
  return {.kind = AREA_TOOLTIP, .cursor = CURSOR_NONE, .target = {.text = text}};
}
constexpr MouseArea AreaTooltipHelp(int32_t help) {
  return {.kind = AREA_TOOLTIP, .cursor = CURSOR_NONE, .help = help};
}
constexpr MouseArea AreaChild(int32_t x, int32_t y, int32_t width, int32_t height, int32_t cursor,
                              uint32_t mouse_flags, MouseCallback callback) {
  return {.kind = AREA_CHILD,
          .x = x,
          .y = y,
          .width = width,
          .height = height,
          .cursor = cursor,
          .mouse_flags = mouse_flags,
          .target = {.callback = callback}};
}
constexpr MouseArea AreaChildEvent(int32_t x, int32_t y, int32_t width, int32_t height,
                                   int32_t cursor, uint32_t mouse_flags, int32_t event) {
  return {.kind = AREA_CHILD,
          .x = x,
          .y = y,
          .width = width,
          .height = height,
          .cursor = cursor,
          .mouse_flags = mouse_flags,
          .event = event};
}
constexpr MouseArea AreaParentEnd() { return {.kind = AREA_PARENT_END, .cursor = CURSOR_NONE}; }
constexpr MouseArea AreaListEnd() { return {.kind = AREA_END, .cursor = CURSOR_NONE}; }
