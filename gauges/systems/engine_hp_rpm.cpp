// Engine_HP_RPM: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement engine_hp_rpm_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 290, .image_flags = kDrawLitPlain},
};
static Element* engine_hp_rpm_elements[] = {&engine_hp_rpm_background.header, nullptr};
static MouseArea engine_hp_rpm_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader engine_hp_rpm_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Engine_HP_RPM",
    .elements = engine_hp_rpm_elements,
    .width_mm = 100,
    .mouse_areas = engine_hp_rpm_mouse,
};
