// Gear_Light: the U/C WARNING lamp. Steady green with every leg down and
// locked, dark with every leg up, and flashing red in any other case (legs
// moving, or in disagreement), lit for the second half of every 0.51 s.
// The further leg 808 counts in place of the nose leg.
//
// Reads (looked up at every update): 604 running time (s), 332 nose leg,
//   333 left leg, 334 right leg, 808 further leg (0 up; above 16350 down and
//   locked, below 50 up).
// Sends: nothing.
// State: none.
#include <cmath>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr FailureRecord kLampFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

// 0 green, 1 red, -1 dark.
double WarningLamp(Element*) {
  const double time_s = LookupNumber(token::kRunningTime);
  const double nose = LookupNumber(token::kNoseGearExtension);
  const double left = LookupNumber(token::kLeftGearExtension);
  const double right = LookupNumber(token::kRightGearExtension);
  const double further = LookupNumber(token::kFurtherGearExtension);
  double lamp = std::fmod(time_s, 0.51) > 0.255 ? 1 : -1;
  if ((nose > 16350 || further > 16350) && left > 16350 && right > 16350) lamp = 0;
  if ((nose < 50 || further < 50) && left < 50 && right < 50) lamp = -1;
  return lamp;
}

constinit IconElement lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 2090,
               .position = {7, 24},
               .failures = kLampFailures,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 2,
    .callback = WarningLamp,
};

constinit StaticImageElement housing = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2080,
               .children = ChildList<lamp>,
               .image_flags = kDrawPlain},
};

constinit Element* gear_light_elements[] = {&housing.header, nullptr};

constinit MouseArea gear_light_mouse[] = {AreaParent(0, 0, 0, 0, 43825), AreaParentEnd(),
                                          AreaListEnd()};

}  // namespace

constinit GaugeHeader gear_light_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Gear_Light",
    .elements = gear_light_elements,
    .width_mm = 30,
    .mouse_areas = gear_light_mouse,
};
