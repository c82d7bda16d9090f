// Engine_LP_RPM: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement engine_lp_rpm_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 290, .image_flags = kDrawLitPlain},
};
static Element* engine_lp_rpm_elements[] = {&engine_lp_rpm_background.header, nullptr};
static MouseArea engine_lp_rpm_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader engine_lp_rpm_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Engine_LP_RPM",
    .elements = engine_lp_rpm_elements,
    .width_mm = 100,
    .mouse_areas = engine_lp_rpm_mouse,
};
