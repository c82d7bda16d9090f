// Engine-instance remapping. The engine gauges are built for engine 1; a
// digit 1 to 4 in a placement's parameter string moves every variable token,
// key event and tooltip help number of that placement's own copy of the
// records to the same quantity of the chosen engine. The host numbers its
// per-engine items in series: the item of engine n lies one stride after the
// item of engine n - 1, the stride depending on the item's range.
//
// Choosing the engine: "1", "2", "3", "4" are looked for in that order with
// FindKey, the first found deciding ("12" is engine 1, "32" engine 2, "# 2"
// engine 1); none of them, or no string, is engine 1.
#pragma once

#include <cstdint>
#include <span>

#include "frame/gauge_header.h"

// A run of engine-1 items sharing one stride, first to last inclusive.
struct StrideRange {
  int32_t first;
  int32_t last;
  int32_t stride;
};

// The stride tables, sorted and without overlaps.
std::span<const StrideRange> TokenStrideRanges();
std::span<const StrideRange> EventStrideRanges();
std::span<const StrideRange> HelpStrideRanges();

// The stride of an item, 0 when it lies in no range of its table.
int32_t TokenStride(int32_t token);
int32_t EventStride(int32_t event);
int32_t HelpStride(int32_t help);

using StrideTable = int32_t (*)(int32_t item);

// The engine a placement shows, 1 to 4, from its parameter string.
int32_t EngineOfPlacement(const GaugeHeader* gauge);

// `item` moved to the placement's engine: item + (engine - 1) x stride.
// A null gauge or a null parameter string leaves it as it is.
int32_t RemapItem(int32_t item, const GaugeHeader* gauge, StrideTable stride);

// The service callback of Engine_LP_RPM, Engine_HP_RPM and Turbine_Gas_Temp.
// At SERVICE_INSTALL it rewrites the placement's copy: the variable tokens
// of every element of the tree, the events of the child areas, and the help
// number and first two rectangle words of the tooltip entries. Parents keep
// their help numbers. Other services, and a null gauge, change nothing.
void EngineRemapInstall(GaugeHeader* gauge, int32_t service, uint32_t extra);
