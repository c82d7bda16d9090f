// Flights: the timeline file parser, the FlightGear feed line parser and
// the feed map reader (the input is tried as each).
#include <cstddef>
#include <cstdint>
#include <string>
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
  try {
    host::flights::FeedLayout mapped;
    mapped.ApplyMap(text, "fuzz.map");
    // Whatever a map makes, each field is some row's property, and the
    // protocol file has one chunk per field.
    size_t sources = 0;
    for (const host::flights::FeedRow& row : mapped.Rows()) sources += row.sources.size();
    if (mapped.Fields().size() > sources) __builtin_trap();
    const std::string xml = mapped.ProtocolXml();
    size_t chunks = 0;
    for (size_t at = xml.find("<chunk>"); at != std::string::npos; at = xml.find("<chunk>", at + 1))
      ++chunks;
    if (chunks != mapped.Fields().size()) __builtin_trap();
  } catch (const host::flights::FeedMapError&) {
  }
  return 0;
}
