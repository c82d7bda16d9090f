// IFIS_Attitude: the main attitude indicator. Pitch sphere, bank pointer,
// command bars, OFF flag and adjustable aircraft symbol.
//
// Reads: 78 pitch (deg), 80 bank (deg), 612 aircraft-symbol setting,
//        792 command bars on (exactly 1), 793 pitch command (deg),
//        794 bank command (deg), 276 and 279 failure flags (integers).
// Sends: nothing.
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/flight/attitude_flag.h"
#include "gauges/gauge_table.h"

namespace {

// The bars may deflect 90 pixels; the command bars picture moves
// (408 - 250) = 158 pixels over the element's range of 180 units. The range
// ends first, 79 pixels from the middle, where the host holds the bars.
constexpr double kCommandBarPixelsPerUnit = 158.0 / 180.0;
constexpr double kCommandBarLimit = 90.0 / kCommandBarPixelsPerUnit;

// A command error limited to the bars' deflection. Written so that NaN
// lands on the lower limit instead of passing through.
double LimitedCommandError(double error) {
  if (!(error > -kCommandBarLimit)) error = -kCommandBarLimit;
  if (!(error < kCommandBarLimit)) error = kCommandBarLimit;
  return error;
}

bool CommandBarsOn() { return LookupNumber(token::kFlightDirectorCommandBarsOn) == 1.0; }

}  // namespace

// The sphere follows the full pitch.
static double IfisPitchBall(Element* element) {
  return NumberValue(KindOf<SpriteElement>(element).y_source);
}

// Sideways offset of the vertical bar: minus the bank-command error, 0 while the bars are off.
static double IfisCommandBarX(Element*) {
  if (!CommandBarsOn()) return 0;
  const double bank_error_deg =
      LookupNumber(token::kFlightDirectorBankCommand) - LookupNumber(token::kBankAngle);
  return -LimitedCommandError(bank_error_deg);
}

// Vertical offset of the horizontal bar: the pitch-command error, 0 while the bars are off.
static double IfisCommandBarY(Element*) {
  if (!CommandBarsOn()) return 0;
  const double pitch_error_deg =
      LookupNumber(token::kFlightDirectorPitchCommand) - LookupNumber(token::kPitchAngle);
  return LimitedCommandError(pitch_error_deg);
}

static constinit CalibrationPoint bank_scale[] = {{232, 125, -90}, {125, 228, 0}, {18, 125, 90}};

static constinit StaticImageElement ifis_attitude_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2060, .image_flags = kDrawPlain},
};

static constinit SliderElement ifis_aircraft_symbol = {
    .header = {.kind = ElementKind::Slider,
               .picture = 2050,
               .position = {64, 115},
               .children = ChildList<ifis_attitude_overlay>,
               .image_flags = kDrawLitPlain},
    .y_source = {.token = token::kAttitudeAircraftSymbolSetting},
    .y_scale = -0.14,
};

static constinit IconElement ifis_off_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 2040,
               .position = {126, 38},
               .children = ChildList<ifis_aircraft_symbol>,
               .image_flags = kDrawLitSmooth},
    .scale = 1.0,
    .picture_count = 1,
    .callback = AttitudeFlag,
};

static constinit MovingImageElement ifis_command_bars = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 2070,
               .position = {0, 0},
               .children = ChildList<ifis_off_flag>,
               .image_flags = kDrawLitSmooth},
    .x_min = -90,
    .x_max = 90,
    .y_min = -90,
    .y_max = 90,
    .x_callback = IfisCommandBarX,
    .y_callback = IfisCommandBarY,
};

static constinit IconElement ifis_bank_scale = {
    .header = {.kind = ElementKind::Icon,
               .picture = 2030,
               .position = {0, 0},
               .children = ChildList<ifis_command_bars>,
               .image_flags = kDrawLitSmooth},
    .scale = 1.0,
    .picture_count = 1,
};

static constinit NeedleElement ifis_bank_pointer = OnTable<bank_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2020,
               .position = {124, 125},
               .centre = {0, 6},
               .children = ChildList<ifis_bank_scale>,
               .failures = kAttitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kBankAngle},
});

static constinit SpriteElement ifis_pitch_sphere = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 2010,
               .position = {0, 0},
               .centre = {124, 125},
               .children = ChildList<ifis_bank_pointer>,
               .failures = kAttitudeFailures,
               .image_flags = kDrawLitSmooth},
    .x_scale = 1.0,
    .y_source = {.token = token::kPitchAngle},
    .y_scale = 1.35,
    .turn_source = {.token = token::kBankAngle},
    .turn_scale = -1,
    .x_picture_scale = 0.7f,
    .y_picture_scale = 0.45f,
    .y_callback = IfisPitchBall,
};

static constinit StaticImageElement ifis_attitude_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2000,
               .children = ChildList<ifis_pitch_sphere>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* ifis_attitude_elements[] = {&ifis_attitude_background.header, nullptr};

// clang-format off
static constinit MouseArea ifis_attitude_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltipHelp(12434),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader ifis_attitude_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "IFIS_Attitude",
    .elements = ifis_attitude_elements,
    .width_mm = 100,
    .mouse_areas = ifis_attitude_mouse,
};
