// Flaps_Ailerons_Droop_Position: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement flaps_ailerons_droop_position_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2360, .image_flags = kDrawLitPlain},
};
static Element* flaps_ailerons_droop_position_elements[] = {&flaps_ailerons_droop_position_background.header, nullptr};
static MouseArea flaps_ailerons_droop_position_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader flaps_ailerons_droop_position_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Flaps_Ailerons_Droop_Position",
    .elements = flaps_ailerons_droop_position_elements,
    .width_mm = 100,
    .mouse_areas = flaps_ailerons_droop_position_mouse,
};
