// The module's two exports: Linkage lists the gauges, ImportTable receives
// the host's services.
#pragma once

#include <cstdint>

#include "frame/gauge_header.h"
#include "frame/host_services.h"

// As many as the roster lists (73).
inline constexpr int GAUGE_COUNT = 0
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  +1
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
    ;
inline constexpr uint32_t LINKAGE_MODULE_ID = 0x13;
inline constexpr uint32_t LINKAGE_VERSION = 0x0900;

struct ModuleLinkage {
  uint32_t module_id;
  void (*init)();
  void (*deinit)();
  uint32_t flags;
  uint32_t priority;
  uint32_t version;
  GaugeHeader* gauges[GAUGE_COUNT + 1];  // then null
};

#if defined(_WIN32)
#define KESTROVAN_EXPORT __declspec(dllexport)
#else
#define KESTROVAN_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
extern KESTROVAN_EXPORT ModuleImports ImportTable;
extern KESTROVAN_EXPORT ModuleLinkage Linkage;
}

// The symbol names the host looks up in a loaded module.
inline constexpr const char* LINKAGE_SYMBOL = "Linkage";
inline constexpr const char* IMPORT_TABLE_SYMBOL = "ImportTable";
