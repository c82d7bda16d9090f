// AP_Tester: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement ap_tester_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 7000, .image_flags = kDrawPlain},
};
static Element* ap_tester_elements[] = {&ap_tester_background.header, nullptr};
static MouseArea ap_tester_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader ap_tester_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "AP_Tester",
    .elements = ap_tester_elements,
    .width_mm = 100,
    .mouse_areas = ap_tester_mouse,
};
