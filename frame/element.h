// The element model: every gauge is drawn from a chain of element records
// starting at its background picture. The host walks the chain each cycle,
// refreshes each element's variables, asks its callbacks for the values to
// show and draws what those values select.
#pragma once

#include <cstdint>

#include "frame/sim_variable.h"

struct GaugeHeader;
struct Element;

// Returns the value an element (or one axis of it) shows.
using ElementCallback = double (*)(Element* element);

enum class ElementKind : int32_t {
  StaticImage = 0,
  Needle = 1,
  String = 2,
  Slider = 3,
  Icon = 4,
  MovingImage = 5,
  Sprite = 6,
};

// Image flags.
inline constexpr uint32_t DRAW_TRANSPARENT = 0x1;    // pure black pixels are not drawn
inline constexpr uint32_t DRAW_ERASE = 0x2;          // host restores what lies beneath first
inline constexpr uint32_t DRAW_BRIGHT = 0x4;         // full brightness whatever the lighting
inline constexpr uint32_t DRAW_SMOOTH = 0x80;        // filtered when turned or moved by fractions
inline constexpr uint32_t DRAW_LIT = 0x4000;         // glows with the instrument lighting
inline constexpr uint32_t DRAW_HIDDEN = 0x40000000;  // not drawn; later elements still are
// Never set by the module; the radio digit callbacks clear it at every update.
inline constexpr uint32_t DRAW_RESERVED_31 = 0x80000000;

// Failure actions.
inline constexpr int32_t FAILURE_NO_EFFECT = 0;
inline constexpr int32_t FAILURE_FREEZE = 1;  // keeps showing its last value
inline constexpr int32_t FAILURE_ZERO = 2;    // shows 0
inline constexpr int32_t FAILURE_HIDE = 3;    // not drawn

// One entry of a failure list; a list ends with an entry whose system is 0.
struct FailureRecord {
  int32_t system;
  int32_t action;
  int32_t reserved;
};

// One entry of a needle's calibration table: a dial point in background
// pixels and the value it marks. `angle` is 0 in the module; the host fills
// it with the dial point's angle when it first uses the table, so tables are
// writable module data (never const: in read-only data the host's write
// would fault), shared by every needle that names them.
struct CalibrationPoint {
  int32_t x;
  int32_t y;
  double value;
  double angle;
};

struct PixelPoint {
  int32_t x;
  int32_t y;
};

// The part common to all element kinds.
struct Element {
  ElementKind kind;
  int32_t picture;               // bitmap id; -1 for strings
  PixelPoint position;           // needle pivot on the dial, else top-left corner
  PixelPoint previous_position;  // host-owned
  PixelPoint centre;  // needle: pivot pixel of the picture; sprite: turning point on the background
  GaugeHeader* gauge;  // the owning placement's header, set by the host
  Element* previous;   // host-owned back reference
  Element** children;  // null-terminated; in this module one element or none
  const FailureRecord* failures;
  uint32_t image_flags;
  uint32_t special_flags;
  uint32_t reserved;
};

struct StaticImageElement {
  Element header;
};

struct NeedleElement {
  Element header;
  SimVariable source;
  CalibrationPoint*
      table;  // null: the value is a clockwise turn in degrees; module data the host writes
  int32_t table_entries;
  ElementCallback callback;
};

struct StringElement {
  Element header;
  SimVariable sources[3];
  char* text;  // host-provided buffer of character_count + 1 characters
  int32_t box_width;
  int32_t box_height;
  uint32_t text_colour;  // 0x00BBGGRR
  uint32_t background_colour;
  uint32_t highlight_colour;
  char font[32];
  int32_t font_weight;  // 400 normal, 700 bold
  int32_t character_set;
  uint32_t text_flags;  // 0x1 centred horizontally, 0x4 vertically, 0x20 single line
  int32_t character_count;
  ElementCallback callback;
};

struct SliderElement {
  Element header;
  SimVariable x_source;
  double x_scale;  // pixels per unit, rightwards
  SimVariable y_source;
  double y_scale;  // pixels per unit, downwards
  ElementCallback x_callback;
  ElementCallback y_callback;
};

struct IconElement {
  Element header;
  SimVariable source;
  double scale;
  int32_t picture_count;
  ElementCallback callback;
};

struct MovingImageElement {
  Element header;
  SimVariable x_source;
  double x_min;
  double x_max;
  SimVariable y_source;
  double y_min;
  double y_max;
  ElementCallback x_callback;
  ElementCallback y_callback;
};

struct SpriteElement {
  Element header;
  SimVariable x_source;
  double x_scale;
  SimVariable y_source;
  double y_scale;
  SimVariable turn_source;
  double turn_scale;  // degrees per unit, counter-clockwise
  float x_picture_scale;
  float y_picture_scale;
  ElementCallback x_callback;
  ElementCallback y_callback;
  ElementCallback turn_callback;
};

// The kind record an element belongs to. Every kind starts with its Element,
// so the element's address is the record's address.
template <typename Kind>
Kind& KindOf(Element* element) {
  return *reinterpret_cast<Kind*>(element);
}
template <typename Kind>
const Kind& KindOf(const Element* element) {
  return *reinterpret_cast<const Kind*>(element);
}

// The child list of a chain link: the element that follows, drawn over this
// one. Use as `.children = ChildList<next_record>`.
template <auto& Next>
inline Element* ChildList[2] = {&Next.header, nullptr};
