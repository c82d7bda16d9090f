// Accelerometer: g meter with minimum and maximum hold pointers and the
// knob that resets them.
//
// Reads: 351 normal acceleration (1/624 g; 6240 marks 10 g).
// Sends: nothing.
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

// One copy for the whole module, shared by every placement; both 0 at load,
// so until the first reset the minimum never shows above 0 g nor the
// maximum below it.
struct AccelerometerHolds {
  double lowest_accel = 0;   // 1/624 g
  double highest_accel = 0;  // 1/624 g
};
AccelerometerHolds accelerometer;

}  // namespace

// The lowest acceleration since the last reset.
static double AccelMinimumHold(Element* element) {
  const double accel = NumberValue(KindOf<NeedleElement>(element).source);
  if (accel < accelerometer.lowest_accel) accelerometer.lowest_accel = accel;
  return accelerometer.lowest_accel;
}

// The highest acceleration since the last reset.
static double AccelMaximumHold(Element* element) {
  const double accel = NumberValue(KindOf<NeedleElement>(element).source);
  if (accel > accelerometer.highest_accel) accelerometer.highest_accel = accel;
  return accelerometer.highest_accel;
}

// Brings both holds to the present acceleration. An unreadable (NaN) reading
// would stick both holds for good, since nothing compares beyond NaN; they
// start again from 0 as at load instead.
static Bool32 AccelReset(MouseContext*, uint32_t) {
  double accel = LookupNumber(token::kNormalAcceleration);
  if (accel != accel) accel = 0;
  accelerometer.lowest_accel = accel;
  accelerometer.highest_accel = accel;
  return false;
}

static constexpr FailureRecord kAccelerometerFailures[] = {
    {failure::kInstrumentSupply, FAILURE_NO_EFFECT}, {failure::kElectrical, FAILURE_ZERO}, {}};

// 0 g points left, 22.5 degrees per g clockwise, stops at -5 g and 10 g.
static constinit CalibrationPoint acceleration_scale[] = {
    {201, 201, -6240}, {201, 201, -3120}, {44, 167, 0}, {223, 169, 6240}, {223, 169, 12480},
};

static constinit StaticImageElement accelerometer_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 440, .image_flags = kDrawPlain},
};

static constinit NeedleElement accelerometer_maximum_pointer = OnTable<acceleration_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 430,
               .position = {131, 131},
               .centre = {43, 15},
               .children = ChildList<accelerometer_overlay>,
               .failures = kAccelerometerFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kNormalAcceleration},
    .callback = AccelMaximumHold,
});

static constinit NeedleElement accelerometer_minimum_pointer = OnTable<acceleration_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 430,
               .position = {131, 131},
               .centre = {43, 15},
               .children = ChildList<accelerometer_maximum_pointer>,
               .failures = kAccelerometerFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kNormalAcceleration},
    .callback = AccelMinimumHold,
});

static constinit NeedleElement accelerometer_main_pointer = OnTable<acceleration_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 420,
               .position = {131, 131},
               .centre = {42, 15},
               .children = ChildList<accelerometer_minimum_pointer>,
               .failures = kAccelerometerFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kNormalAcceleration},
});

static constinit StaticImageElement accelerometer_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 410,
               .children = ChildList<accelerometer_main_pointer>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* accelerometer_elements[] = {&accelerometer_background.header, nullptr};

// clang-format off
static constinit MouseArea accelerometer_mouse[] = {
    AreaParent(0, 0, 0, 0, 42268),
        AreaParent(2, 210, 50, 50, 42279),
            AreaChild(0, 0, 50, 50, CURSOR_HAND, MOUSE_LEFT_CLICK | MOUSE_REPEAT, AccelReset),
        AreaParentEnd(),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader accelerometer_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Accelerometer",
    .elements = accelerometer_elements,
    .width_mm = 100,
    .mouse_areas = accelerometer_mouse,
};
