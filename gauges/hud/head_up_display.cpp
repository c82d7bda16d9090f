// Head_Up_Display: background and whole-gauge mouse area; the instrument's own
// elements, areas and callbacks follow with its subsystem.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static StaticImageElement head_up_display_background = {
    .header = {.kind = ElementKind::StaticImage, .picture = 5000, .image_flags = kDrawPlain},
};
static Element* head_up_display_elements[] = {&head_up_display_background.header, nullptr};
static MouseArea head_up_display_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

GaugeHeader head_up_display_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Head_Up_Display",
    .elements = head_up_display_elements,
    .width_mm = 100,
    .mouse_areas = head_up_display_mouse,
};
