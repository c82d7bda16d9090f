// Pitch_Trim_Indicator: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement pitch_trim_indicator_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2440, .image_flags = kDrawLitPlain},
};
static Element* pitch_trim_indicator_elements[] = {&pitch_trim_indicator_background.header, nullptr};
static MouseArea pitch_trim_indicator_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader pitch_trim_indicator_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Pitch_Trim_Indicator",
    .elements = pitch_trim_indicator_elements,
    .width_mm = 90,
    .mouse_areas = pitch_trim_indicator_mouse,
};
