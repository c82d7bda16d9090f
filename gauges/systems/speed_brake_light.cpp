// Speed_Brake_Light: the AIRBRAKE lamp. Dark while the airbrake is in,
// amber once it is out past 8150, yellow past 16000.
//
// Reads: 327 airbrake position.
// Sends: nothing.
// State: none.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

// Only the lamp carries this list, so an electrical failure hides the lamp and leaves the housing
// without a failure rule.
constexpr FailureRecord kLampFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

// 1 yellow, 0 amber, -1 dark.
double AirbrakeLamp(Element* element) {
  const double airbrake = NumberValue(KindOf<IconElement>(element).source);
  // The higher limit must be tested first, since 16200 also passes the 8150 test and would
  // otherwise show amber. Both limits are strict: exactly 16000 is still amber, exactly 8150 still
  // dark.
  if (airbrake > 16000) return 1;
  if (airbrake > 8150) return 0;
  return -1;
}

// The callback's 0 and 1 index the two pictures, so another lit colour needs a larger
// picture_count as well as a new return value.
constinit IconElement lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 4100,
               .position = {13, 6},
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kAirbrakeDeployedPosition},
    .scale = 1,
    .picture_count = 2,
    .callback = AirbrakeLamp,
};

constinit StaticImageElement housing = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4090,
               .children = ChildList<lamp>,
               .image_flags = kDrawPlain},
};

// The lamp is absent here because it is reached through the housing's children.
constinit Element* speed_brake_light_elements[] = {&housing.header, nullptr};

constinit MouseArea speed_brake_light_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Speed brake deployed warning light"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader speed_brake_light_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Speed_Brake_Light",
    .elements = speed_brake_light_elements,
    .width_mm = 40,
    .mouse_areas = speed_brake_light_mouse,
};
