/*
 * Walks the records a gauge hands over and throws EngineError at the first malformed one, with the
 * caller's `where` in front. CheckElement tests the kind, then the failure list through
 * FailureCount, then runs the kind's own check if its row has one. CheckMouseList works apart from
 * these and follows nesting with a counter.
 */
#include "host/record_checks.h"

#include "host/element_kinds.h"
#include "host/engine_error.h"

namespace host {
namespace {

// Since this never returns, the functions below may end in it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw EngineError(where + ": " + what);
}

}  // namespace

size_t FailureCount(const FailureRecord* failures, const std::string& where) {
  if (failures == nullptr) return 0;
  for (size_t i = 0; i < kMaxFailureRecords; ++i) {
    // The end record is recognised before its action is read, so that action may hold anything.
    // Systems 3, 5, 0 give 2.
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
                    " is not an element kind (0.." + std::to_string(kElementKindCount - 1) + ")");
  FailureCount(element->failures, where);
  if (const auto check = KindRow(element->kind).check) check(*element, where);
}

size_t CheckMouseList(const MouseArea* list, const std::string& where) {
  if (list == nullptr) return 0;
  size_t open_parents = 0;
  for (size_t i = 0; i < kMaxMouseEntries; ++i) {
    const MouseArea& area = list[i];
    const std::string entry = "mouse entry " + std::to_string(i);
    // A list that holds just AREA_END fails here too; no areas at all is a null list.
    if (i == 0 && area.kind != AREA_PARENT) Fail(where, "mouse list does not begin with a parent");
    if (area.width < 0 || area.height < 0) Fail(where, entry + " has a negative size");
    switch (area.kind) {
      case AREA_PARENT:
        ++open_parents;
        break;
      case AREA_PARENT_END:
        // The counter is unsigned, so it must be above zero before it is lowered.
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
        // For parent, child, parent end, end the depth goes 1, 1, 0, 0 and the result is 4.
        return i + 1;
      default:
        Fail(where, entry + " has kind " + std::to_string(area.kind) + " (0..4)");
    }
  }
  Fail(where, "mouse list has no AREA_END within " + std::to_string(kMaxMouseEntries) + " entries");
}

}  // namespace host
