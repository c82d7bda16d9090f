// Cabin_Altitude: cabin pressure altitude, in thousands of feet. Unless the
// cabin is unpressurised it follows the pressurisation schedule of the
// aircraft altitude.
//
// Reads: 74 indicated altitude (ft; m while 335 reads 2),
//        335 measurement-unit mode (integer), 868 cabin pressurisation state.
// Sends: nothing.
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"

namespace {

// The cabin altitude that the pressurisation holds for an aircraft altitude:
// the same up to 8000 ft, then a slow continuous climb, half above 25000 ft.
double ScheduledCabinAltitudeFt(double altitude_ft) {
  if (altitude_ft <= 8000) return altitude_ft;
  if (altitude_ft <= 10000) return 8000 + (altitude_ft - 8000) * 250 / 2000;
  if (altitude_ft <= 15000) return 8250 + (altitude_ft - 10000) * 1500 / 5000;
  if (altitude_ft <= 20000) return 9750 + (altitude_ft - 15000) * 1250 / 5000;
  if (altitude_ft <= 25000) return 11000 + (altitude_ft - 20000) * 1500 / 5000;
  return altitude_ft / 2;
}

}  // namespace

// The cabin altitude in feet: the aircraft's while 868 is non-zero, else the schedule's.
static double CabinAltitudeSchedule(Element* element) {
  double altitude_ft = NumberValue(KindOf<NeedleElement>(element).source);
  if (LookupInteger(token::kMeasurementUnitMode) == 2)
    altitude_ft /= 0.305;  // altitude arrives in metres
  if (LookupNumber(token::kCabinPressurisationState) != 0) return altitude_ft;
  return ScheduledCabinAltitudeFt(altitude_ft);
}

static constinit CalibrationPoint cabin_altitude_scale[] = {
    {101, 184, 0},    {73, 178, 8000},   {60, 171, 10000},  {31, 141, 15000},
    {101, 21, 30000}, {129, 176, 50000}, {129, 176, 60000},
};

static constinit StaticImageElement cabin_altitude_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 5240, .image_flags = kDrawPlain},
};

static constinit NeedleElement cabin_altitude_pointer = OnTable<cabin_altitude_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 5230,
               .position = {100, 100},
               .centre = {32, 18},
               .children = ChildList<cabin_altitude_overlay>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAltitude},
    .callback = CabinAltitudeSchedule,
});

static constinit StaticImageElement cabin_altitude_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 5220,
               .children = ChildList<cabin_altitude_pointer>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* cabin_altitude_elements[] = {&cabin_altitude_background.header, nullptr};

// clang-format off
static constinit MouseArea cabin_altitude_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltip("Pressurized cabin altitude"),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader cabin_altitude_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Cabin_Altitude",
    .elements = cabin_altitude_elements,
    .width_mm = 100,
    .mouse_areas = cabin_altitude_mouse,
};
