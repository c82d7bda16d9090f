// Radio_Altimeter_Lights: the three limit lamps of the radio altimeter, lit
// below, at and above the decision height while the radio altimeter is on.
//
// Reads: 614 radio altitude (each lamp's variable), 615 decision height,
//   metres.
// Sends: nothing.
// State: reads the radio altimeter's on/off (radio_altimeter_state.h).
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_altimeter_state.h"

namespace {

constexpr FailureRecord kLampFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

// Each lamp's own condition on the radio altitude a and the decision
// height h (they can hold together, as at h = a = 0).
bool AboveDecisionHeight(double a, double h) { return 1.05 * h <= a && a <= 1525; }
bool AtDecisionHeight(double a, double h) { return 0.95 * h < a && a < 1.05 * h; }
bool BelowDecisionHeight(double a, double h) { return a <= 0.95 * h; }

// A lamp: picture 0 while the radio altimeter is on and its condition
// holds, dark otherwise.
template <bool (*Condition)(double, double)>
double Lamp(Element* element) {
  if (radio_altimeter.on == 0) return -1;
  const double altitude_m = NumberValue(KindOf<IconElement>(element).source);
  return Condition(altitude_m, LookupNumber(token::kDecisionHeight)) ? 0 : -1;
}

constinit IconElement red_lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3050,
               .position = {7, 7},
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kRadioAltitude},
    .scale = 1,
    .picture_count = 1,
    .callback = Lamp<BelowDecisionHeight>,
};
constinit IconElement green_lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3060,
               .position = {10, 47},
               .children = ChildList<red_lamp>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kRadioAltitude},
    .scale = 1,
    .picture_count = 1,
    .callback = Lamp<AtDecisionHeight>,
};
constinit IconElement amber_lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3070,
               .position = {11, 83},
               .children = ChildList<green_lamp>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kRadioAltitude},
    .scale = 1,
    .picture_count = 1,
    .callback = Lamp<AboveDecisionHeight>,
};
constinit StaticImageElement housing = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 3040,
               .children = ChildList<amber_lamp>,
               .image_flags = kDrawPlain},
};
constinit Element* radio_altimeter_lights_elements[] = {&housing.header, nullptr};

constinit MouseArea radio_altimeter_lights_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Radio altimeter limit lights"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader radio_altimeter_lights_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_Altimeter_Lights",
    .elements = radio_altimeter_lights_elements,
    .width_mm = 34,
    .mouse_areas = radio_altimeter_lights_mouse,
};
