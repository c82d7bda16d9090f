// AP_Tester: the autopilot test page "AP Variables". Each row names one of
// the simulator's autopilot variables; on/off variables light a small lamp
// in the FS column, targets print in six-character windows. The LOC column
// and the Captured lamp have nothing to show (the module keeps no autopilot
// state of its own for them) and are never drawn. No controls, no sound.
//
// Reads: lamps 87, 103, 114, 792, 106, 105, 112, 111, 113, 108, 119, 104,
//   110, 115, 819, 117, 123, 124; windows 107, 109, 120, 116, 118, 125.
// Sends nothing; keeps no state.
#include <cstddef>
#include <iterator>

#include "gauges/autopilot/target_text.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

struct PageRow {
  int32_t y;
  token::Token token;
};

// Bottom row first, as they are chained.
constexpr PageRow kValueRows[] = {
    {519, token::kEngineRpmHold},           {505, token::kAutopilotMachTarget},
    {491, token::kAutopilotAirspeedTarget}, {477, token::kAutopilotVerticalSpeedTarget},
    {463, token::kAutopilotHeightTarget},   {449, token::kAutopilotHeadingTarget}};
constexpr PageRow kFsRows[] = {
    {423, token::kTakeOffPowerActive},
    {409, token::kAutoThrottleArmed},
    {381, token::kAutopilotMachHold},
    {367, token::kAutopilotAirspeedHoldCurrent},
    {353, token::kAutopilotAirspeedHold},
    {325, token::kAutopilotAttitudeHold},
    {311, token::kAutopilotWingLeveler},
    {283, token::kAutopilotVerticalSpeedHold},
    {255, token::kAutopilotHeightHold},
    {227, token::kAutopilotBackCourseHold},
    {213, token::kAutopilotGlideSlopeHold},
    {199, token::kAutopilotApproachHold},
    {185, token::kAutopilotNav1Hold},
    {157, token::kAutopilotHeadingHold},
    {129, token::kFlightDirectorCommandBarsOn},
    {115, token::kYawDamper},
    {101, token::kAutopilotMaster},
    {73, token::kAutopilotAvailable},
};
// The altitude-lock row has two: Current at 262, Select at 248.
constexpr int32_t kLocRowsY[] = {423, 409, 381, 367, 353, 325, 311, 283, 262, 248,
                                 227, 213, 199, 185, 157, 129, 115, 101, 73};
static_assert(std::size(kValueRows) == 6, "six value windows");
static_assert(std::size(kFsRows) == 18, "eighteen FS lamps");
static_assert(std::size(kLocRowsY) == 19, "nineteen LOC lamps");

constexpr FailureRecord kPageFailures[] = {{failure::kElectrical, FAILURE_HIDE}, {}};

// Lamps without a source of their own: never drawn.
double NeverDrawn(Element*) { return -1; }

// FS lamp: lit while its variable is above 0.
double FsLamp(Element* element) {
  return NumberValue(KindOf<IconElement>(element).source) > 0 ? 0 : -1;
}

// Value window: the variable in whole units, six characters; below -10000
// the window keeps its last text.
double ValueText(Element* element) {
  const double value = NumberValue(KindOf<StringElement>(element).sources[0]);
  if (value >= -10000) WriteWholeNumberRight(element, value);
  return value;
}

// The chain: Captured lamp, value windows, FS lamps, LOC lamps, each the
// child of the one before.
template <size_t I>
struct LocLamp;

template <size_t I>
constexpr Element** AfterLocLamp() {
  if constexpr (I + 1 < std::size(kLocRowsY))
    return LocLamp<I + 1>::link;
  else
    return nullptr;
}

template <size_t I>
struct LocLamp {
  static constinit inline IconElement record = {
      .header = {.kind = ElementKind::Icon,
                 .picture = 7010,
                 .position = {54, kLocRowsY[I]},
                 .children = AfterLocLamp<I>(),
                 .failures = kPageFailures,
                 .image_flags = kDrawPlainBright},
      .scale = 1,
      .picture_count = 1,
      .callback = NeverDrawn,
  };
  static constinit inline Element* link[2] = {&record.header, nullptr};
};

template <size_t I>
struct FsLampRecord;

template <size_t I>
constexpr Element** AfterFsLamp() {
  if constexpr (I + 1 < std::size(kFsRows))
    return FsLampRecord<I + 1>::link;
  else
    return LocLamp<0>::link;
}

template <size_t I>
struct FsLampRecord {
  static constinit inline IconElement record = {
      .header = {.kind = ElementKind::Icon,
                 .picture = 7020,
                 .position = {83, kFsRows[I].y},
                 .children = AfterFsLamp<I>(),
                 .failures = kPageFailures,
                 .image_flags = kDrawPlainBright},
      .source = {.token = kFsRows[I].token},
      .scale = 1,
      .picture_count = 1,
      .callback = FsLamp,
  };
  static constinit inline Element* link[2] = {&record.header, nullptr};
};

template <size_t I>
struct ValueWindow;

template <size_t I>
constexpr Element** AfterValueWindow() {
  if constexpr (I + 1 < std::size(kValueRows))
    return ValueWindow<I + 1>::link;
  else
    return FsLampRecord<0>::link;
}

template <size_t I>
struct ValueWindow {
  static constinit inline StringElement record = StringWindow({
      .header = {.position = {34, kValueRows[I].y},
                 .children = AfterValueWindow<I>(),
                 .failures = kPageFailures,
                 .image_flags = kDrawPlainBright},
      .sources = {{.token = kValueRows[I].token}},
      .box = {60, 13},
      .style = {.colour = 0x23F905, .highlight = 0x00FFFF, .font = "Quartz"},
      .character_count = 6,
      .callback = ValueText,
  });
  static constinit inline Element* link[2] = {&record.header, nullptr};
};

constinit IconElement captured_lamp = {
    .header = {.kind = ElementKind::Icon,
               .picture = 7010,
               .position = {256, 255},
               .children = ValueWindow<0>::link,
               .failures = kPageFailures,
               .image_flags = kDrawPlainBright},
    .scale = 1,
    .picture_count = 1,
    .callback = NeverDrawn,
};

constinit StaticImageElement test_page = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 7000,
               .children = ChildList<captured_lamp>,
               .image_flags = kDrawPlain},
};
constinit Element* ap_tester_elements[] = {&test_page.header, nullptr};

constinit MouseArea ap_tester_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Autopilot annunciator"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader ap_tester_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "AP_Tester",
    .elements = ap_tester_elements,
    .width_mm = 100,
    .mouse_areas = ap_tester_mouse,
};
