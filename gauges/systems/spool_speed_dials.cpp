// Engine_LP_RPM, Engine_HP_RPM: low- and high-pressure spool speed in
// percent, each placed once per engine (the parameter string's digit
// chooses it, engine 1 without one). One dial for both: the same face,
// needles and tables; what differs is the family table below. Built for
// engine 1; the engine-instance remapping moves a placement's tokens to the
// engine its parameter string names. No callbacks: the needles show the
// token directly.
//
// Main needle: 0 at the top, clockwise to 100 at the left, stopped at the
// 105 point above 105 %. Units needle: one turn per 10 %, 0 at the top and 5
// at the bottom, turning on past its two points (7 at 57 % and at 97 %).
//
// Reads: 626 LP or 627 HP spool speed engine 1 (645/646, 664/665, 683/684
//        for engines 2 to 4 through the remapping).
// Sends: nothing. Owns no state.
#include <iterator>

#include "frame/engine_remap.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

enum Spool : int { kLowPressure, kHighPressure, kSpoolCount };

struct SpoolSpec {
  const char* name;
  token::Token token;  // the spool speed of engine 1
  int32_t help;
};

// In the order of Spool.
constexpr SpoolSpec kSpools[] = {
    {.name = "Engine_LP_RPM", .token = token::kEngine1LpRpm, .help = 43809},
    {.name = "Engine_HP_RPM", .token = token::kEngine1HpRpm, .help = 43810},
};
static_assert(std::size(kSpools) == kSpoolCount, "one row per spool, in the order of Spool");

template <Spool S>
struct SpoolSpeedRecords {
  static constexpr const SpoolSpec& spool = kSpools[S];

  static constexpr FailureRecord failures[] = {
      {failure::kInstrumentSupply, FAILURE_NO_EFFECT}, {failure::kElectrical, FAILURE_ZERO}, {}};

  static constinit inline CalibrationPoint units_scale[] = {{93, 67, 0}, {93, 123, 5}};
  static constinit inline CalibrationPoint main_scale[] = {
      {150, 37, 0}, {35, 152, 100}, {35, 125, 105}, {35, 125, 110}};

  static constinit inline StaticImageElement bezel = {
      .header = {.kind = ElementKind::StaticImage, .picture = 320, .image_flags = kDrawPlain},
  };
  static constinit inline NeedleElement main_needle = OnTable<main_scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = 310,
                 .position = {151, 152},
                 .centre = {37, 9},
                 .children = ChildList<bezel>,
                 .failures = failures,
                 .image_flags = kDrawLitSmooth},
      .source = {.token = spool.token},
  });
  static constinit inline NeedleElement units_needle = OnTable<units_scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = 300,
                 .position = {93, 94},
                 .centre = {12, 3},
                 .children = ChildList<main_needle>,
                 .failures = failures,
                 .image_flags = kDrawLitSmooth},
      .source = {.token = spool.token},
  });
  static constinit inline StaticImageElement face = {
      .header = {.kind = ElementKind::StaticImage,
                 .picture = 290,
                 .children = ChildList<units_needle>,
                 .image_flags = kDrawLitPlain},
  };
  static constinit inline Element* elements[] = {&face.header, nullptr};

  static constinit inline MouseArea mouse[] = {
      AreaParent(0, 0, 0, 0, spool.help),
      AreaParentEnd(),
      AreaListEnd(),
  };

  static constexpr GaugeHeader Gauge() {
    return {
        .version = GAUGE_HEADER_VERSION,
        .name = spool.name,
        .elements = elements,
        .width_mm = 100,
        .mouse_areas = mouse,
        .service = EngineRemapInstall,
    };
  }
};

}  // namespace

constinit GaugeHeader engine_lp_rpm_gauge = SpoolSpeedRecords<kLowPressure>::Gauge();
constinit GaugeHeader engine_hp_rpm_gauge = SpoolSpeedRecords<kHighPressure>::Gauge();
