#include "host/record_checks.h"

#include "host/element_kinds.h"
#include "host/engine_error.h"

namespace host {
namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw EngineError(where + ": " + what);
}

}  // namespace

size_t FailureCount(const FailureRecord* failures, const std::string& where) {
  if (failures == nullptr) return 0;
  for (size_t i = 0; i < kMaxFailureRecords; ++i) {
    if (failures[i].system == 0) return i;
    const int32_t action = failures[i].action;
    if (action < FAILURE_NO_EFFECT || action > FAILURE_HIDE)
      Fail(where, "failure record " + std::to_string(i) + " has action " + std::to_string(action) +
                      " (0..3)");
  }
  Fail(where, "failure list has no end record within " + std::to_string(kMaxFailureRecords));
}

void CheckElement(const Element* element, const std::string& where) {
  if (!IsElementKind(element->kind))
    Fail(where, "kind " + std::to_string(static_cast<int32_t>(element->kind)) +
                    " is not an element kind (0..6)");
  FailureCount(element->failures, where);
  switch (element->kind) {
    case ElementKind::Needle: {
      const auto& needle = KindOf<NeedleElement>(element);
      if (needle.table == nullptr) {
        if (needle.table_entries != 0)
          Fail(where, "needle has " + std::to_string(needle.table_entries) +
                          " table entries but no table");
      } else if (needle.table_entries < kMinTableEntries ||
                 needle.table_entries > kMaxTableEntries) {
        Fail(where,
             "calibration table has " + std::to_string(needle.table_entries) + " entries (2..16)");
      }
      break;
    }
    case ElementKind::String: {
      const int32_t count = KindOf<StringElement>(element).character_count;
      if (count < 1 || count > kMaxStringCharacters)
        Fail(where, "string holds " + std::to_string(count) + " characters (1..255)");
      break;
    }
    case ElementKind::Icon: {
      const int32_t count = KindOf<IconElement>(element).picture_count;
      if (count < 1 || count > kMaxIconPictures)
        Fail(where, "icon has " + std::to_string(count) + " pictures (1..64)");
      break;
    }
    default:
      break;
  }
}

size_t CheckMouseList(const MouseArea* list, const std::string& where) {
  if (list == nullptr) return 0;
  size_t open_parents = 0;
  for (size_t i = 0; i < kMaxMouseEntries; ++i) {
    const MouseArea& area = list[i];
    const std::string entry = "mouse entry " + std::to_string(i);
    if (i == 0 && area.kind != AREA_PARENT) Fail(where, "mouse list does not begin with a parent");
    if (area.width < 0 || area.height < 0) Fail(where, entry + " has a negative size");
    switch (area.kind) {
      case AREA_PARENT:
        ++open_parents;
        break;
      case AREA_PARENT_END:
        if (open_parents == 0) Fail(where, entry + " closes a parent that is not open");
        --open_parents;
        break;
      case AREA_CHILD:
        if (open_parents == 0) Fail(where, entry + " is a child outside every parent");
        if (area.event != 0 && area.target.callback != nullptr)
          Fail(where, entry + " has both an event and a callback");
        break;
      case AREA_TOOLTIP:
        if (open_parents == 0) Fail(where, entry + " is a tooltip outside every parent");
        break;
      case AREA_END:
        if (open_parents != 0)
          Fail(where,
               entry + " ends the list with " + std::to_string(open_parents) + " parent(s) open");
        return i + 1;
      default:
        Fail(where, entry + " has kind " + std::to_string(area.kind) + " (0..4)");
    }
  }
  Fail(where, "mouse list has no AREA_END within " + std::to_string(kMaxMouseEntries) + " entries");
}

}  // namespace host
