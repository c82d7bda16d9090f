// Tail_Flaps_Position: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement tail_flaps_position_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2330, .image_flags = kDrawLitPlain},
};
static Element* tail_flaps_position_elements[] = {&tail_flaps_position_background.header, nullptr};
static MouseArea tail_flaps_position_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader tail_flaps_position_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Tail_Flaps_Position",
    .elements = tail_flaps_position_elements,
    .width_mm = 100,
    .mouse_areas = tail_flaps_position_mouse,
};
