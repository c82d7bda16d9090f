// Record layouts the host relies on, checked for both pointer widths.
#include <cstddef>
#include <cstdint>

#include "frame/element.h"
#include "frame/gauge_header.h"
#include "frame/linkage.h"
#include "frame/mouse_area.h"

static_assert(sizeof(FailureRecord) == 12);
static_assert(sizeof(CalibrationPoint) == 24);
static_assert(sizeof(VariableValue) == 8);

#if UINTPTR_MAX == 0xffffffffu
static_assert(sizeof(void*) == 4);
static_assert(sizeof(ModuleImports) == 16);
static_assert(sizeof(MouseArea) == 44);
static_assert(offsetof(MouseArea, target) == 36);
static_assert(sizeof(MouseContext) == 16);
static_assert(sizeof(GaugeHeader) == 32);
// The three fields before it end at 12; a double aligned to 8 moves value to 16, so a target
// aligning it to 4 fails here.
static_assert(offsetof(SimVariable, value) == 16);
static_assert(sizeof(SimVariable) == 32);
static_assert(sizeof(Element) == 60);
// Six 4-byte fields, then 73 gauges and the closing null: 24 + 4 * 74 = 320.
static_assert(sizeof(ModuleLinkage) == 24 + 4 * (GAUGE_COUNT + 1));
#else
static_assert(sizeof(ModuleImports) == 32);
// Nine 4-byte fields end at 36, and the 8-byte pointer moves up to 40; extra at 48 then pads the
// size to 56.
static_assert(offsetof(MouseArea, target) == 40);
static_assert(sizeof(MouseArea) == 56);
static_assert(sizeof(GaugeHeader) == 64);
static_assert(sizeof(SimVariable) == 40);
#endif
