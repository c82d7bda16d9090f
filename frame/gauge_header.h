// A gauge: its name, its element chain, its mouse areas and its service
// callback. The records in the module are templates; the host gives every
// placement its own copy before sending SERVICE_INSTALL.
#pragma once

#include <cstdint>

#include "frame/element.h"
#include "frame/mouse_area.h"

inline constexpr int32_t SERVICE_INSTALL = 2;  // extra: the module's resource handle
inline constexpr int32_t SERVICE_UPDATE = 6;
inline constexpr int32_t SERVICE_UNLOAD = 12;
inline constexpr int32_t SERVICE_ATTACH = 14;

inline constexpr int32_t GAUGE_HEADER_VERSION = 800;

using GaugeServiceCallback = void (*)(GaugeHeader* gauge, int32_t service, uint32_t extra);

struct GaugeHeader {
  int32_t version;     // GAUGE_HEADER_VERSION
  const char* name;    // exact, case-sensitive
  Element** elements;  // null-terminated; exactly one root, the background picture
  int32_t width_mm;
  MouseArea* mouse_areas;
  GaugeServiceCallback service;  // or null
  uint32_t user_word;            // zero at load, per placement
  const char* parameters;        // placement's parameter string, may be null
};
