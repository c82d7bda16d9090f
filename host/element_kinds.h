// The variables and value axes of each element kind, so that the copy, the
// checks and the update cycle walk every kind the same way.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "frame/element.h"

namespace host {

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

inline bool IsElementKind(ElementKind kind) {
  const auto raw = static_cast<int32_t>(kind);
  return raw >= 0 && raw <= 6;
}

// Byte size of the record of a (valid) kind.
size_t KindRecordSize(ElementKind kind);
const char* KindName(ElementKind kind);

ElementAxes AxesOf(Element* element);
ElementVariables VariablesOf(Element* element);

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
