// The element kinds, one row each: what the bench knows of a kind is its
// row, so the copy, the record checks, the update cycle and the protocol
// walk every kind the same way. The renderer adds its own columns (how a
// kind is drawn) in host/render/element_drawing.cpp, in the same order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "frame/element.h"
#include "host/calibration.h"
#include "host/element_view.h"
#include "host/picture_sizes.h"

namespace host {

// The kinds of ElementKind, numbered 0 to kElementKindCount - 1.
inline constexpr size_t kElementKindCount = 7;
static_assert(static_cast<size_t>(ElementKind::Sprite) + 1 == kElementKindCount);

// One shown value: the variable it comes from and the callback that may
// replace it.
struct ElementAxis {
  SimVariable* source;
  ElementCallback callback;
};

// Axes in the order their callbacks are called: value; or x, y; or x, y, turn.
// A string's value comes from its first variable or its callback.
struct ElementAxes {
  std::array<ElementAxis, 3> axes{};
  size_t count = 0;
  std::span<const ElementAxis> span() const& { return {axes.data(), count}; }
  void span() const&& = delete;  // the span would outlive the axes
};

// Every SimVariable of the element (a string has three).
struct ElementVariables {
  std::array<SimVariable*, 3> variables{};
  size_t count = 0;
  std::span<SimVariable* const> span() const& { return {variables.data(), count}; }
  void span() const&& = delete;  // the span would outlive the list
};

// The axis values of one cycle, after callbacks and failures, in axis order.
using AxisValues = std::array<double, 3>;

// What a kind's view needs besides the element and its values.
struct ViewInputs {
  const PictureSizes& pictures;
  DialAngleTables& dial_angles;  // the module's tables, filled at load
  const std::string& gauge;      // for messages
};

// The fields of ElementView a kind fills beyond the common part.
enum ViewField : uint32_t {
  kViewValue = 1u << 0,        // value
  kViewNeedleAngle = 1u << 1,  // needle_angle_deg (and needle_rotation_deg)
  kViewIconIndex = 1u << 2,    // icon_index
  kViewText = 1u << 3,         // text
  kViewPosition = 1u << 4,     // x, y
  kViewTurn = 1u << 5,         // turn
  kViewOffset = 1u << 6,       // dx, dy (and offset_known)
  kViewSpriteTurn = 1u << 7,   // sprite_turn_deg
};

struct ElementKindRow {
  ElementKind kind;
  const char* name;      // as the protocol names it
  size_t record_size;    // bytes of the kind's record
  uint32_t view_fields;  // ViewField bits
  ElementAxes (*axes)(Element* element);
  // Every variable of the element, given its axes (most kinds have no others).
  ElementVariables (*variables)(Element* element, const ElementAxes& axes);
  // Throws EngineError naming `where` when the kind's own fields are
  // malformed; null when the kind has none to check.
  void (*check)(const Element& element, const std::string& where);
  // The view's kind-own fields from the cycle's values.
  void (*view)(ElementView& view, const Element& element, const AxisValues& values,
               const ViewInputs& inputs);
};

inline bool IsElementKind(ElementKind kind) {
  const auto raw = static_cast<int32_t>(kind);
  return raw >= 0 && static_cast<size_t>(raw) < kElementKindCount;
}

// Every row, row i for kind i (element_kinds.cpp).
extern const ElementKindRow kElementKinds[kElementKindCount];
// What a kind outside the table (a callback may write anything into its
// element) is taken as: a row that has no axes, no variables and shows
// nothing, named "unknown".
extern const ElementKindRow kUnknownElementKind;

inline const ElementKindRow& KindRow(ElementKind kind) {
  return IsElementKind(kind) ? kElementKinds[static_cast<size_t>(kind)] : kUnknownElementKind;
}

inline size_t KindRecordSize(ElementKind kind) { return KindRow(kind).record_size; }
inline const char* KindName(ElementKind kind) { return KindRow(kind).name; }
inline ElementAxes AxesOf(Element* element) { return KindRow(element->kind).axes(element); }
inline ElementVariables VariablesOf(Element* element) {
  const ElementKindRow& row = KindRow(element->kind);
  return row.variables(element, row.axes(element));
}

// The text a string element's callback left in its buffer, ended at its
// character count whatever the callback wrote.
std::string StringText(Element* element);

// Large enough for any kind's record, so a copy can be stored in one slot.
union AnyElementRecord {
  Element header;
  StaticImageElement static_image;
  NeedleElement needle;
  StringElement string;
  SliderElement slider;
  IconElement icon;
  MovingImageElement moving_image;
  SpriteElement sprite;
};

}  // namespace host
