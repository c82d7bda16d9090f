// Flights: the timeline file parser and the FlightGear feed line parser
// (the input is tried as both).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/flights/flightgear_feed.h"
#include "host/flights/timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    host::flights::ParseTimeline(text, "fuzz.flight.json");
  } catch (const host::flights::TimelineError&) {
  }
  static const host::flights::FeedLayout layout;
  if (const auto values = layout.ParseLine(text)) {
    if (values->size() > layout.Rows().size()) __builtin_trap();
  }
  return 0;
}
