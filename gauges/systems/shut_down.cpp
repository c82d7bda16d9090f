// Shut_Down: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement shut_down_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 60, .image_flags = kDrawPlain},
};
static Element* shut_down_elements[] = {&shut_down_background.header, nullptr};
static MouseArea shut_down_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader shut_down_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Shut_Down",
    .elements = shut_down_elements,
    .width_mm = 30,
    .mouse_areas = shut_down_mouse,
};
