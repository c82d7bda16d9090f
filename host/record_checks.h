// Checks of the module's records, made while the bench walks them, so that
// a malformed record is reported by gauge, element and field instead of
// being followed into a crash. Every walk is bounded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/element.h"
#include "frame/mouse_area.h"

namespace host {

inline constexpr size_t kMaxElementsPerGauge = 512;
inline constexpr size_t kMaxChildrenPerList = 64;
inline constexpr size_t kMaxFailureRecords = 32;
inline constexpr size_t kMaxMouseEntries = 1024;
inline constexpr int32_t kMinTableEntries = 2;
inline constexpr int32_t kMaxTableEntries = 16;
inline constexpr int32_t kMaxStringCharacters = 255;
inline constexpr int32_t kMaxIconPictures = 64;

// Throws EngineError naming `where` ("gauge 'Clock': element 3") when the
// element's kind or own fields are malformed: kind outside 0..6, a table of
// other than 2 to 16 entries, a string without room for a character, an
// icon without pictures, a failure list that does not end or names an
// action outside 0..3.
void CheckElement(const Element* element, const std::string& where);

// Number of failure records before the terminating one (system 0).
size_t FailureCount(const FailureRecord* failures, const std::string& where);

// Checks the nesting of a mouse-area list and returns the number of entries
// including the final AREA_END (0 for a null list). Throws EngineError when
// the list does not begin with a parent, closes a parent it never opened,
// ends with parents open, runs past kMaxMouseEntries without AREA_END, holds
// an unknown kind, a negative size, or a child with both an event and a
// callback.
size_t CheckMouseList(const MouseArea* list, const std::string& where);

}  // namespace host
