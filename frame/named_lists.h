// The module's named lists: simulator variables (token::), key events
// (event::) and failure systems (failure::), each made from its .def file
// with number and name. Gauges write the identifiers; the bench's
// catalogue and event table add their own columns to the same rows, and
// tools read the names from the `kList` tables here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace named_list {

template <typename Id>
struct Entry {
  Id id;
  const char* name;
};

// Numbers rise strictly: each list is sorted and names each number once.
template <typename Id, size_t N>
constexpr bool RisesStrictly(const Entry<Id> (&list)[N]) {
  for (size_t i = 1; i < N; ++i)
    if (!(list[i - 1].id < list[i].id)) return false;
  return true;
}

// The entry of `id`, or null.
template <typename Id, size_t N>
constexpr const Entry<Id>* Find(const Entry<Id> (&list)[N], Id id) {
  for (const Entry<Id>& entry : list)
    if (entry.id == id) return &entry;
  return nullptr;
}

}  // namespace named_list

namespace token {
enum Token : int32_t {
  kNone = 0,  // no variable: a string's unused source
#define KESTROVAN_TOKEN(identifier, number, name) identifier = number,
#include "frame/tokens.def"
#undef KESTROVAN_TOKEN
};
inline constexpr named_list::Entry<Token> kList[] = {
#define KESTROVAN_TOKEN(identifier, number, name) {identifier, name},
#include "frame/tokens.def"
#undef KESTROVAN_TOKEN
};
static_assert(named_list::RisesStrictly(kList), "frame/tokens.def: sorted, each number once");
}  // namespace token

namespace event {
enum Event : uint32_t {
  kNone = 0,  // none sent
#define KESTROVAN_EVENT(identifier, number, name) identifier = number,
#include "frame/key_events.def"
#undef KESTROVAN_EVENT
};
inline constexpr named_list::Entry<Event> kList[] = {
#define KESTROVAN_EVENT(identifier, number, name) {identifier, name},
#include "frame/key_events.def"
#undef KESTROVAN_EVENT
};
static_assert(named_list::RisesStrictly(kList), "frame/key_events.def: sorted, each number once");
}  // namespace event

namespace failure {
enum System : int32_t {
#define KESTROVAN_FAILURE_SYSTEM(identifier, number, name) identifier = number,
#include "frame/failure_systems.def"
#undef KESTROVAN_FAILURE_SYSTEM
};
inline constexpr named_list::Entry<System> kList[] = {
#define KESTROVAN_FAILURE_SYSTEM(identifier, number, name) {identifier, name},
#include "frame/failure_systems.def"
#undef KESTROVAN_FAILURE_SYSTEM
};
static_assert(named_list::RisesStrictly(kList),
              "frame/failure_systems.def: sorted, each number once");
}  // namespace failure
