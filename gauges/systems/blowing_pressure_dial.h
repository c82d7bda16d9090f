// The flap blowing-pressure dial shared by Blowing_Pressure_Left (engine 1)
// and Blowing_Pressure_Right (engine 2): the same face, needle and table,
// each gauge reading its own engine's HP spool speed.
//
// Pressure, psi, from the HP spool speed n (%) and the flap position f:
//   a = f / 16284 x 0.6, b = (n / 42.5 - n^2 / 7225) x 1.666666, p = 90 a b.
// 0 with the flaps up or the spool stopped; greatest at n = 85 % (90 psi with
// f = 16284). Neither clamped nor filtered: the table stops the needle at 0
// below zero and at 120 above 120.
#pragma once

#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"

// The blowing pressure for a spool speed and a flap position.
inline double BlowingPressurePsi(double hp_spool_pct, double flap_position) {
  const double a = flap_position / 16284 * 0.6;
  const double b = (hp_spool_pct / 42.5 - hp_spool_pct * hp_spool_pct / 7225) * 1.666666;
  return 90 * a * b;
}

struct BlowingSide {
  const char* name;
  token::Token hp_spool_token;  // 627 engine 1, 646 engine 2
  const char* tooltip;
};

template <const BlowingSide& Side>
struct BlowingPressureRecords {
  // Blowing pressure of this side's engine, psi (token 329: flap position).
  static double BlowingPressure(Element*) {
    return BlowingPressurePsi(LookupNumber(Side.hp_spool_token),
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
      .source = {.token = Side.hp_spool_token},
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
      AreaTooltip(Side.tooltip),
      AreaParentEnd(),
      AreaListEnd(),
  };

  static constexpr GaugeHeader Gauge() {
    return {
        .version = GAUGE_HEADER_VERSION,
        .name = Side.name,
        .elements = elements,
        .width_mm = 100,
        .mouse_areas = mouse,
    };
  }
};
