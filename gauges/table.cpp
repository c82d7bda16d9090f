// The module's gauge table: the gauges of the roster in the order the host
// lists them, then null.
#include <array>
#include <cstddef>
#include <iterator>

#include "frame/linkage.h"
#include "gauges/gauge_table.h"

namespace {

// The linkage carries the addresses of both hooks, but its contents are constants, so there is
// nothing here to set up or release.
void ModuleInit() {}
void ModuleDeinit() {}

// In Linkage order, from the roster; a gauge listed twice fails the
// structural tests.
constexpr GaugeHeader* kGaugeTable[] = {
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  &header,
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
};
static_assert(std::size(kGaugeTable) == GAUGE_COUNT, "one entry per gauge of the roster");

// Being constexpr, this can fill the record during compilation, and a write past the end of the
// gauges array would then stop the build.
constexpr ModuleLinkage MakeLinkage() {
  ModuleLinkage linkage = {
      .module_id = LINKAGE_MODULE_ID,
      .init = ModuleInit,
      .deinit = ModuleDeinit,
      .flags = 0,
      .priority = 0,
      .version = LINKAGE_VERSION,
      .gauges = {},
  };
  // Copies by index, so a gauge's place in the table is its place in the linkage.
  for (size_t i = 0; i < std::size(kGaugeTable); ++i) linkage.gauges[i] = kGaugeTable[i];
  // The null goes in slot 73, right after the last gauge in slot 72, so the array needs at least
  // GAUGE_COUNT + 1 slots.
  linkage.gauges[GAUGE_COUNT] = nullptr;
  return linkage;
}

}  // namespace

extern "C" {
// constinit makes the build fail unless the whole record is a compile-time constant, so it is
// complete before any dynamic initialiser runs. The object itself stays writable. C linkage keeps
// the exported name free of C++ mangling.
KESTROVAN_EXPORT constinit ModuleLinkage Linkage = MakeLinkage();
}
