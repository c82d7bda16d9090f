// Blowing_Pressure_Left, Blowing_Pressure_Right: flap blowing pressure of
// engine 1 (port) and engine 2 (starboard), psi. One dial for both: the
// same face, needle and table, each reading its own engine's HP spool
// speed; what differs is the family table below.
//
// Pressure, psi, from the HP spool speed n (%) and the flap position f:
//   a = f / 16284 x 0.6, b = (n / 42.5 - n^2 / 7225) x 1.666666, p = 90 a b.
// 0 with the flaps up or the spool stopped; greatest at n = 85 % (90 psi with
// f = 16284). Neither clamped nor filtered: the table stops the needle at 0
// below zero and at 120 above 120.
//
// Reads: 627 (left) or 646 (right) HP spool speed, 329 flap position (both
//        looked up).
// Sends: nothing. Owns no state.
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

// The blowing pressure for a spool speed and a flap position.
double BlowingPressurePsi(double hp_spool_pct, double flap_position) {
  const double a = flap_position / 16284 * 0.6;
  const double b = (hp_spool_pct / 42.5 - hp_spool_pct * hp_spool_pct / 7225) * 1.666666;
  return 90 * a * b;
}

enum BlowingSide : int { kLeft, kRight, kSideCount };

struct BlowingSideSpec {
  const char* name;
  token::Token hp_spool_token;
  const char* tooltip;
};

// In the order of BlowingSide.
constexpr BlowingSideSpec kSides[] = {
    {.name = "Blowing_Pressure_Left",
     .hp_spool_token = token::kEngine1HpRpm,
     .tooltip = "Blowing pressure left engine"},
    {.name = "Blowing_Pressure_Right",
     .hp_spool_token = token::kEngine2HpRpm,
     .tooltip = "Blowing pressure right engine"},
};
static_assert(std::size(kSides) == kSideCount, "one row per side, in the order of BlowingSide");

template <BlowingSide S>
struct BlowingPressureRecords {
  static constexpr const BlowingSideSpec& side = kSides[S];

  // Blowing pressure of this side's engine, psi (token 329: flap position).
  static double BlowingPressure(Element*) {
    return BlowingPressurePsi(LookupNumber(side.hp_spool_token),
                              LookupNumber(token::kFlapPosition));
  }

  static constexpr FailureRecord failures[] = {
      {failure::kInstrumentSupply, FAILURE_NO_EFFECT}, {failure::kElectrical, FAILURE_ZERO}, {}};

  static constinit inline CalibrationPoint scale[] = {
      {48, 199, -1}, {48, 199, 0}, {179, 44, 60}, {223, 238, 120}, {223, 238, 150}};

  static constinit inline StaticImageElement bezel = {
      .header = {.kind = ElementKind::StaticImage, .picture = 5270, .image_flags = kDrawPlain},
  };
  static constinit inline NeedleElement needle = OnTable<scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = 5260,
                 .position = {150, 150},
                 .centre = {21, 21},
                 .children = ChildList<bezel>,
                 .failures = failures,
                 .image_flags = kDrawLitSmooth},
      .source = {.token = side.hp_spool_token},
      .callback = BlowingPressure,
  });
  static constinit inline StaticImageElement face = {
      .header = {.kind = ElementKind::StaticImage,
                 .picture = 5250,
                 .children = ChildList<needle>,
                 .image_flags = kDrawLitPlain},
  };
  static constinit inline Element* elements[] = {&face.header, nullptr};

  static constinit inline MouseArea mouse[] = {
      AreaParent(0, 0, 0, 0),
      AreaTooltip(side.tooltip),
      AreaParentEnd(),
      AreaListEnd(),
  };

  static constexpr GaugeHeader Gauge() {
    return {
        .version = GAUGE_HEADER_VERSION,
        .name = side.name,
        .elements = elements,
        .width_mm = 100,
        .mouse_areas = mouse,
    };
  }
};

}  // namespace

constinit GaugeHeader blowing_pressure_left_gauge = BlowingPressureRecords<kLeft>::Gauge();
constinit GaugeHeader blowing_pressure_right_gauge = BlowingPressureRecords<kRight>::Gauge();
