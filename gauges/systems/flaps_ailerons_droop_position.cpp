// Flaps_Ailerons_Droop_Position: two discs, half yellow and half dark, in
// two round windows: the flaps on the left (0-15-30-45 degrees, about 60
// degrees of turn per 15 degrees of flap) and the aileron droop on the right
// (0-10-20-25 degrees). Both follow the flap position through one smoothing
// value: in every update the right disc (first in the chain) closes an
// eighth of the way to the flap position and shows it, then the left disc
// closes a further eighth and shows that.
//
// Reads: 329 flap position (0, 5460, 10920, 16380 for flaps 0, 15, 30, 45).
// Sends: nothing.
// State: the flap smoothing value, shared by both discs and every
//   placement, 0 at load.
#include <cmath>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

struct FlapSmoothing {
  double value = 0;
};
FlapSmoothing flap;

constexpr FailureRecord kDiscFailures[] = {{failure::kElectrical, FAILURE_NO_EFFECT}, {}};

// s = v / 8 + 7 s / 8, once per disc and update; a value that is no number
// is left out so the discs keep their place.
double FlapDisc(Element* element) {
  const double position = NumberValue(KindOf<NeedleElement>(element).source);
  if (std::isfinite(position)) flap.value = 0.125 * position + 0.875 * flap.value;
  return flap.value;
}

// Aileron droop, about (225, 75): 0 up, 10 right, 20 lower right, 25 down.
constinit CalibrationPoint droop_scale[] = {
    {225, 15, 0, 0}, {285, 75, 5460, 0}, {261, 126, 10920, 0}, {225, 135, 16380, 0}};
// Flaps, about (75, 75): 0 up, then 60 degrees of turn per 15 degrees of flap.
constinit CalibrationPoint flap_scale[] = {
    {75, 15, 0, 0}, {128, 44, 5460, 0}, {128, 106, 10920, 0}, {75, 135, 16380, 0}};

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2370, .image_flags = kDrawPlain},
};

constinit NeedleElement flap_disc = OnTable<flap_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2350,
               .position = {75, 75},
               .centre = {62, 62},
               .children = ChildList<bezel>,
               .failures = kDiscFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kFlapPosition},
    .callback = FlapDisc,
});

constinit NeedleElement droop_disc = OnTable<droop_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2350,
               .position = {225, 75},
               .centre = {62, 62},
               .children = ChildList<flap_disc>,
               .failures = kDiscFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kFlapPosition},
    .callback = FlapDisc,
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2360,
               .children = ChildList<droop_disc>,
               .image_flags = kDrawLitPlain},
};

constinit Element* flaps_droop_elements[] = {&face.header, nullptr};

constinit MouseArea flaps_droop_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Flaps (0-15-30-45 deg) & ailerons droop (0-10-20-25 deg) Indicator"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader flaps_ailerons_droop_position_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Flaps_Ailerons_Droop_Position",
    .elements = flaps_droop_elements,
    .width_mm = 100,
    .mouse_areas = flaps_droop_mouse,
};
