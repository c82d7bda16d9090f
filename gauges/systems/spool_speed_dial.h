// The spool-speed dial shared by Engine_LP_RPM and Engine_HP_RPM: the same
// face, needles and tables, one spool's token and one help number. Built for
// engine 1; the engine-instance remapping moves a placement's tokens to the
// engine its parameter string names. No callbacks: the needles show the
// token directly.
//
// Main needle: 0 at the top, clockwise to 100 at the left, stopped at the
// 105 point above 105 %. Units needle: one turn per 10 %, 0 at the top and 5
// at the bottom, turning on past its two points (7 at 57 % and at 97 %).
#pragma once

#include <iterator>

#include "frame/engine_remap.h"
#include "gauges/common/gauge_kit.h"

template <token::Token SpoolToken, int32_t Help>
struct SpoolSpeedRecords {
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
      .source = {.token = SpoolToken},
  });
  static constinit inline NeedleElement units_needle = OnTable<units_scale>({
      .header = {.kind = ElementKind::Needle,
                 .picture = 300,
                 .position = {93, 94},
                 .centre = {12, 3},
                 .children = ChildList<main_needle>,
                 .failures = failures,
                 .image_flags = kDrawLitSmooth},
      .source = {.token = SpoolToken},
  });
  static constinit inline StaticImageElement face = {
      .header = {.kind = ElementKind::StaticImage,
                 .picture = 290,
                 .children = ChildList<units_needle>,
                 .image_flags = kDrawLitPlain},
  };
  static constinit inline Element* elements[] = {&face.header, nullptr};

  static constinit inline MouseArea mouse[] = {
      AreaParent(0, 0, 0, 0, Help),
      AreaParentEnd(),
      AreaListEnd(),
  };

  static constexpr GaugeHeader Gauge(const char* name) {
    return {
        .version = GAUGE_HEADER_VERSION,
        .name = name,
        .elements = elements,
        .width_mm = 100,
        .mouse_areas = mouse,
        .service = EngineRemapInstall,
    };
  }
};
