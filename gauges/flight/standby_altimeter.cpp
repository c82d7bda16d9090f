// Standby_Altimeter: three-pointer altimeter with the pressure-setting disc
// behind its mb window and the setting knob.
//
// Reads: 74 indicated altitude (ft), 75 pressure setting (hPa).
// Sends: 65884 lower / 65883 raise the pressure setting, by the host itself
//        from the knob's two halves.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"

// The disc's turn: the setting held within the disc's marks (950 to 1085)
// less 1000, so the disc sits as drawn at 1000 hPa.
static double BaroDisc(Element* element) {
  double setting_hpa = NumberValue(KindOf<SpriteElement>(element).turn_source);
  // The negated test also catches NaN, which lands on 950 and so cannot reach the turn.
  if (!(setting_hpa > 950)) setting_hpa = 950;
  if (!(setting_hpa < 1085)) setting_hpa = 1085;
  // The element's turn_scale of 2 then makes degrees of this: 1013 gives 13, a turn of 26 degrees,
  // while the limits give -100 and 170.
  return setting_hpa - 1000;
}

// Each pointer table covers half a turn, from straight up to straight down, so a full turn is
// 100000, 10000 or 1000 ft. At 12500 ft the thin pointer stands at 45 degrees, the medium one at
// 90 after one full turn, and the long one at 180 after twelve.
static constinit CalibrationPoint ten_thousands_scale[] = {{150, 100, 0}, {150, 200, 50000}};
static constinit CalibrationPoint thousands_scale[] = {{150, 100, 0}, {150, 200, 5000}};
static constinit CalibrationPoint hundreds_scale[] = {{150, 100, 0}, {150, 200, 500}};
// The knob points right at 1013 and left at 1070, half a turn for 57 hPa or about 3.2 degrees for
// each.
static constinit CalibrationPoint knob_scale[] = {{80, 267, 1013}, {16, 267, 1070}};

// Its pivot (48, 267) is also the middle of the 64 by 64 mouse area at (16, 235), so the two must
// move together. As the last child in the chain it is drawn over the overlay.
static constinit NeedleElement standby_altimeter_knob = OnTable<knob_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1260,
               .position = {48, 267},
               .centre = {32, 32},
               .image_flags = kDrawSmooth},
    .source = {.token = token::kAltimeterPressureSetting},
});

static constinit StaticImageElement standby_altimeter_overlay = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1250,
               .children = ChildList<standby_altimeter_knob>,
               .image_flags = kDrawPlain},
};

// All three pointers read the same altitude and differ in table and picture. They also share one
// failure list, so they freeze together and keep a matching reading.
static constinit NeedleElement standby_altimeter_long_pointer = OnTable<hundreds_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1220,
               .position = {150, 150},
               .centre = {35, 13},
               .children = ChildList<standby_altimeter_overlay>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAltitude},
});

static constinit NeedleElement standby_altimeter_medium_pointer = OnTable<thousands_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1230,
               .position = {150, 150},
               .centre = {33, 14},
               .children = ChildList<standby_altimeter_long_pointer>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAltitude},
});

// Nesting sets the drawing order: this pointer lies lowest, the medium one over it and the long
// one on top.
static constinit NeedleElement standby_altimeter_thin_pointer = OnTable<ten_thousands_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1240,
               .position = {150, 150},
               .centre = {15, 14},
               .children = ChildList<standby_altimeter_medium_pointer>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAltitude},
});

// The allowed settings span 135 hPa, or 270 degrees at this scale, so the disc never comes round
// to the same position twice. Neither the disc nor the knob has a failure list, so both go on
// following the setting while the pointers are frozen.
static constinit SpriteElement standby_altimeter_setting_disc = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 1210,
               .position = {62, 128},
               .centre = {172, 152},
               .children = ChildList<standby_altimeter_thin_pointer>,
               .image_flags = kDrawLitSmooth},
    .x_scale = 1.0,
    .y_scale = 1.0,
    .turn_source = {.token = token::kAltimeterPressureSetting},
    .turn_scale = 2.0,
    .x_picture_scale = 1.0f,
    .y_picture_scale = 1.0f,
    .turn_callback = BaroDisc,
};

static constinit StaticImageElement standby_altimeter_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1200,
               .children = ChildList<standby_altimeter_setting_disc>,
               .image_flags = kDrawLitPlain},
};

// Only the background is listed, since the rest is reached through its children; nullptr ends the
// list.
static constinit Element* standby_altimeter_elements[] = {&standby_altimeter_background.header,
                                                          nullptr};

// clang-format off
static constinit MouseArea standby_altimeter_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltipHelp(12369),
        AreaParent(16, 235, 64, 64, 43834),
            AreaChildEvent(0, 0, 32, 64, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, event::kAltimeterSettingDown),
            AreaChildEvent(32, 0, 32, 64, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, event::kAltimeterSettingUp),
        AreaParentEnd(),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader standby_altimeter_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Altimeter",
    .elements = standby_altimeter_elements,
    .width_mm = 100,
    .mouse_areas = standby_altimeter_mouse,
};
