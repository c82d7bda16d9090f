// Every gauge header of the module, declared from the roster
// (frame/gauge_roster.def) in the order of the gauge table.
#pragma once

#include "frame/element.h"
#include "frame/gauge_header.h"
#include "frame/mouse_area.h"

#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  extern GaugeHeader header;
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
