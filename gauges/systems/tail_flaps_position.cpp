// Tail_Flaps_Position: the tail-flap disc, half yellow and half dark, turning
// in one round window (0-10-20-25 degrees). The disc does not jump with the
// flap: every update it closes an eighth of the way to the flap position.
//
// Reads: 330 tail-flap position (0 to 16380 for 0 to 25 degrees).
// Sends: nothing.
// State: the tail-flap smoothing value, one for every placement, 0 at load.
#include <cmath>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

struct TailFlapSmoothing {
  double value = 0;
};
TailFlapSmoothing tail_flap;

constexpr FailureRecord kDiscFailures[] = {{failure::kElectrical, FAILURE_NO_EFFECT}, {}};

// First-order smoothing: s = v / 8 + 7 s / 8. A value that is no number
// (NaN, infinity) is left out, so the disc keeps its place instead of
// being lost for good.
double TailFlapDisc(Element* element) {
  const double flap = NumberValue(KindOf<NeedleElement>(element).source);
  if (std::isfinite(flap)) tail_flap.value = 0.125 * flap + 0.875 * tail_flap.value;
  return tail_flap.value;
}

constinit CalibrationPoint tail_flap_scale[] = {
    {75, 15, 0, 0}, {135, 75, 5460, 0}, {111, 126, 10920, 0}, {75, 135, 16380, 0}};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2340, .image_flags = kDrawPlain},
};

constinit NeedleElement disc = OnTable<tail_flap_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2350,
               .position = {75, 75},
               .centre = {62, 62},
               .children = ChildList<bezel>,
               .failures = kDiscFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kTailFlapPosition},
    .callback = TailFlapDisc,
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2330,
               .children = ChildList<disc>,
               .image_flags = kDrawLitPlain},
};

constinit Element* tail_flaps_elements[] = {&face.header, nullptr};

constinit MouseArea tail_flaps_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Tail flap indicator (0-10-20-25 deg)"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader tail_flaps_position_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Tail_Flaps_Position",
    .elements = tail_flaps_elements,
    .width_mm = 100,
    .mouse_areas = tail_flaps_mouse,
};
