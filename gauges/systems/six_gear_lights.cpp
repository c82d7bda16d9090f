// Six_Gear_Lights: a green and a red lamp for each of the three legs. The
// green lamp is lit while its leg is down (above 16300); the red lamp
// flashes while the leg is between 50 and 16300, lit for the second half of
// every 0.53 s, all three together on the one clock.
//
// Reads: 332 nose leg, 333 left leg, 334 right leg (0 up); 604 running time
//   (s), looked up by each red lamp.
// Sends: nothing.
// State: none.
#include <cmath>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr FailureRecord kLampFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

// 0 lit while the leg is down, else -1.
double DownLamp(Element* element) {
  return NumberValue(KindOf<IconElement>(element).source) > 16300 ? 0 : -1;
}

// 0 in the lit half of the flash while the leg travels, else -1.
double TransitLamp(Element* element) {
  const double leg = NumberValue(KindOf<IconElement>(element).source);
  const double time_s = LookupNumber(token::kRunningTime);
  double lamp = std::fmod(time_s, 0.53) > 0.265 ? 0 : -1;
  if (leg > 16300) lamp = -1;
  if (leg < 50) lamp = -1;
  return lamp;
}

// Chain order: nose, right, left; green before red.
constinit IconElement left_red = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3390,
               .position = {20, 24},
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kLeftGearExtension},
    .scale = 1,
    .picture_count = 1,
    .callback = TransitLamp,
};

constinit IconElement left_green = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3380,
               .position = {14, 56},
               .children = ChildList<left_red>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kLeftGearExtension},
    .scale = 1,
    .picture_count = 1,
    .callback = DownLamp,
};

constinit IconElement right_red = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3390,
               .position = {74, 33},
               .children = ChildList<left_green>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kRightGearExtension},
    .scale = 1,
    .picture_count = 1,
    .callback = TransitLamp,
};

constinit IconElement right_green = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3380,
               .position = {68, 64},
               .children = ChildList<right_red>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kRightGearExtension},
    .scale = 1,
    .picture_count = 1,
    .callback = DownLamp,
};

constinit IconElement nose_red = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3390,
               .position = {50, 13},
               .children = ChildList<right_green>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kNoseGearExtension},
    .scale = 1,
    .picture_count = 1,
    .callback = TransitLamp,
};

constinit IconElement nose_green = {
    .header = {.kind = ElementKind::Icon,
               .picture = 3380,
               .position = {39, 75},
               .children = ChildList<nose_red>,
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .source = {.token = token::kNoseGearExtension},
    .scale = 1,
    .picture_count = 1,
    .callback = DownLamp,
};

constinit StaticImageElement panel = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 3370,
               .children = ChildList<nose_green>,
               .image_flags = kDrawPlain},
};

constinit Element* six_gear_lights_elements[] = {&panel.header, nullptr};

constinit MouseArea six_gear_lights_mouse[] = {AreaParent(0, 0, 0, 0, 43825), AreaParentEnd(),
                                               AreaListEnd()};

}  // namespace

constinit GaugeHeader six_gear_lights_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Six_Gear_Lights",
    .elements = six_gear_lights_elements,
    .width_mm = 40,
    .mouse_areas = six_gear_lights_mouse,
};
