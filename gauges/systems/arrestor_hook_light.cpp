// Arrestor_Hook_Light: the green ARR.HOOK lamp, lit only once the hook is
// fully down.
//
// Reads: 869 arrester hook position (0 up, 1 fully down).
// Sends: nothing.
// State: none.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr FailureRecord kLampFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

// The hook position minus 1: 0 (lit) fully down; up, or anywhere between,
// a negative value that draws nothing.
double HookLamp(Element* element) { return NumberValue(KindOf<IconElement>(element).source) - 1; }

constinit IconElement lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4120,
               .position = {14, 7},
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kArresterHookPosition},
    .scale = 1,
    .picture_count = 1,
    .callback = HookLamp,
};

constinit StaticImageElement housing = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4110,
               .children = ChildList<lamp>,
               .image_flags = kDrawPlain},
};

constinit Element* hook_light_elements[] = {&housing.header, nullptr};

constinit MouseArea hook_light_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Tail hook extended warning light"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader arrestor_hook_light_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Arrestor_Hook_Light",
    .elements = hook_light_elements,
    .width_mm = 40,
    .mouse_areas = hook_light_mouse,
};
