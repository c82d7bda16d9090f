// Altimeter: drum-counter altimeter with a hundreds pointer, a four-drum
// pressure-setting counter, the ten-thousands hatch, an orange flag and the
// pressure-setting knob.
//
// Reads: 74 indicated altitude (ft), 75 pressure setting (hPa),
//        275 first flag input (shown while positive), 279 failure flag (integer).
// Sends: 65884 lower / 65883 raise the pressure setting, by the host itself
//        from the knob's two halves.
#include <cmath>
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"

// Drum position for the drum's own step, roll zone and modulus, which each
// drum keeps in its ranges: step and roll zone as the two ends of the
// horizontal range, modulus as the larger end of the vertical range. The
// drum stands still on each multiple of the step and rolls to the next one
// during the last roll-zone units before it.
static double DrumCounter(Element* element) {
  const auto& drum = KindOf<MovingImageElement>(element);
  const double step = drum.x_min;
  const double roll_zone = drum.x_max;
  // Taking the larger end lets a record list its vertical range in either order; the drums below
  // put the modulus in y_min.
  const double modulus = drum.y_min > drum.y_max ? drum.y_min : drum.y_max;
  // Written as negated comparisons so that a NaN is turned away as well as zero and negatives.
  // Step and roll zone are divisors below, and fmod by a zero modulus gives NaN.
  if (!(step > 0) || !(roll_zone > 0) || !(modulus > 0)) return 0;
  const double value = NumberValue(drum.y_source);
  if (!std::isfinite(value)) return 0;

  // floor rounds downward below zero too, so rest stays on the positive side of base: -30 with a
  // step of 100 gives base -100 and rest 70.
  const double base = step * std::floor(value / step);
  const double rest = value - base;
  // Stretches the last roll_zone units to a whole step. With step 1000 and roll zone 10, 3990
  // gives 0 and 3995 gives (995 - 1000 + 10) * 100 = 500, so the drum stands at 3500, halfway from
  // 3 to 4.
  const double roll = (rest - step + roll_zone) * (step / roll_zone);
  // Before the roll zone the formula goes negative (-49000 for 3500 in the same example), so the
  // drum must rest on base there.
  const double shown = roll > 0 ? base + roll : base;
  // fmod is exact, so the result stays within [0, modulus) even for huge
  // altitudes; the last test catches a tiny negative rounding up to modulus.
  double position = std::fmod(shown, modulus);
  // fmod keeps the sign of its first operand. At -30 ft the tens drum gets -30 and is brought to
  // 70, within the range the picture covers.
  if (position < 0) position += modulus;
  if (!(position < modulus)) position = 0;
  return position;
}

// Hatched flag over the ten-thousands drum below 10000 ft.
static double TenThousandHatch(Element* element) {
  // Picture 0 is the hatch and -1 shows none. The change is sharp at exactly 10000, while the drum
  // beneath starts to roll at 9990, so the hatch still covers that roll.
  return NumberValue(KindOf<IconElement>(element).source) < 10000 ? 0 : -1;
}

// Orange flag while input 275 is positive or failure flag 279 is set.
static double AltimeterFlag(Element* element) {
  // The element's own source decides first; the failure flag is looked up when that input is zero,
  // negative or NaN.
  if (NumberValue(KindOf<IconElement>(element).source) > 0) return 0;
  return LookupInteger(token::kInstrumentFailureFlag) != 0 ? 0 : -1;
}

// The pivot is (162, 138), so 0 points up and 500 down: one turn per 1000 ft, with 1250 ft
// pointing where 250 ft does.
static constinit CalibrationPoint hundreds_scale[] = {{162, 88, 0}, {162, 188, 500}};
// Around the pivot (25, 275), 1013 hPa points right and 1070 left, so 57 hPa make half a turn,
// about 3.2 degrees per hPa.
static constinit CalibrationPoint knob_scale[] = {{50, 275, 1013}, {0, 275, 1070}};

// Ends the chain of children. It is a needle driven by the setting itself, so the knob turns when
// the setting changes by other means than its click areas too.
static constinit NeedleElement altimeter_knob = OnTable<knob_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1080,
               .position = {25, 275},
               .centre = {25, 25},
               .image_flags = kDrawSmooth},
    .source = {.token = token::kAltimeterPressureSetting},
});

static constinit StaticImageElement altimeter_overlay = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1020,
               .children = ChildList<altimeter_knob>,
               .image_flags = kDrawPlain},
};

static constinit NeedleElement altimeter_pointer = OnTable<hundreds_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1010,
               .position = {162, 138},
               .centre = {7, 7},
               .children = ChildList<altimeter_overlay>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAltitude},
});

// Has the same position as the ten-thousands drum and comes after it in the chain, which is what
// lets it cover the drum. Both freeze on the same failures.
static constinit IconElement altimeter_ten_thousand_hatch = {
    .header = {.kind = ElementKind::Icon,
               .picture = 1070,
               .position = {92, 102},
               .children = ChildList<altimeter_pointer>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kIndicatedAltitude},
    .scale = 1.0,
    .picture_count = 1,
    .callback = TenThousandHatch,
};

// Has no failure list, unlike the altitude elements, so the failures that freeze those do not hold
// the flag's picture.
static constinit IconElement altimeter_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 1090,
               .position = {189, 44},
               .children = ChildList<altimeter_ten_thousand_hatch>,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kAltimeterFlagInput},
    .scale = 1.0,
    .picture_count = 1,
    .callback = AltimeterFlag,
};

// The modulus is ten steps, as in the other drums, so 100000 ft reads 0 again. At 19995 ft the
// roll is half done and the position is 15000.
static constinit MovingImageElement altimeter_ten_thousands_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1060,
               .position = {92, 102},
               .children = ChildList<altimeter_flag>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .x_min = 10000,
    .x_max = 10,
    .y_source = {.token = token::kIndicatedAltitude},
    .y_min = 100000,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// Its roll zone of 10 ft matches the ten-thousands drum's, so at 9995 ft both are halfway through
// their roll and they arrive together at 10000.
static constinit MovingImageElement altimeter_thousands_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1060,
               .position = {127, 102},
               .children = ChildList<altimeter_ten_thousands_drum>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .x_min = 1000,
    .x_max = 10,
    .y_source = {.token = token::kIndicatedAltitude},
    .y_min = 10000,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// Rolls over the last 5 ft of each hundred: 1297.5 ft gives 1200 + 2.5 * 20 = 1250, which the
// modulus brings to 250, midway between 2 and 3.
static constinit MovingImageElement altimeter_hundreds_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1050,
               .position = {173, 94},
               .children = ChildList<altimeter_thousands_drum>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .x_min = 100,
    .x_max = 5,
    .y_source = {.token = token::kIndicatedAltitude},
    .y_min = 1000,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// Stands still for 9 ft and rolls during the tenth: 1239.5 ft gives 1235, then 35 after the
// modulus.
static constinit MovingImageElement altimeter_tens_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1040,
               .position = {205, 102},
               .children = ChildList<altimeter_hundreds_drum>,
               .failures = kAltitudeFailures,
               .image_flags = kDrawLitSmooth},
    .x_min = 10,
    .x_max = 1,
    .y_source = {.token = token::kIndicatedAltitude},
    .y_min = 100,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// The four setting drums read the pressure setting and carry no failure list, so an air-data or
// static failure that freezes the altitude drums leaves them working. Their roll zone is 1 hPa: at
// 999.5 this one is halfway from 0 to 1.
static constinit MovingImageElement altimeter_setting_thousands_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1030,
               .position = {136, 210},
               .children = ChildList<altimeter_tens_drum>,
               .image_flags = kDrawLitSmooth},
    .x_min = 1000,
    .x_max = 1,
    .y_source = {.token = token::kAltimeterPressureSetting},
    .y_min = 10000,
    .y_max = 0,
    .y_callback = DrumCounter,
};

static constinit MovingImageElement altimeter_setting_hundreds_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1030,
               .position = {149, 210},
               .children = ChildList<altimeter_setting_thousands_drum>,
               .image_flags = kDrawLitSmooth},
    .x_min = 100,
    .x_max = 1,
    .y_source = {.token = token::kAltimeterPressureSetting},
    .y_min = 1000,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// At 1013 hPa the position is 10, digit 1; at 1019.5 it is 15, halfway to 2, in step with the
// units drum passing from 9 to 0.
static constinit MovingImageElement altimeter_setting_tens_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1030,
               .position = {162, 210},
               .children = ChildList<altimeter_setting_hundreds_drum>,
               .image_flags = kDrawLitSmooth},
    .x_min = 10,
    .x_max = 1,
    .y_source = {.token = token::kAltimeterPressureSetting},
    .y_min = 100,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// Step and roll zone are equal, so the roll is the whole remainder and the drum turns steadily:
// 1013.4 hPa gives 3.4.
static constinit MovingImageElement altimeter_setting_units_drum = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 1030,
               .position = {175, 210},
               .children = ChildList<altimeter_setting_tens_drum>,
               .image_flags = kDrawLitSmooth},
    .x_min = 1,
    .x_max = 1,
    .y_source = {.token = token::kAltimeterPressureSetting},
    .y_min = 10,
    .y_max = 0,
    .y_callback = DrumCounter,
};

// Root of the chain: setting drums, altitude drums, flag, hatch, pointer, overlay, knob. A new
// element must be linked into that chain at the depth where it should be drawn, and defined above
// its parent.
static constinit StaticImageElement altimeter_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1000,
               .children = ChildList<altimeter_setting_units_drum>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* altimeter_elements[] = {&altimeter_background.header, nullptr};

// clang-format off
static constinit MouseArea altimeter_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaParent(0, 0, 300, 230),
            AreaTooltipHelp(12369),
        AreaParentEnd(),
        AreaParent(0, 230, 24, 48, 43834),
            AreaChildEvent(0, 0, 24, 48, CURSOR_DECREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, event::kAltimeterSettingDown),
        AreaParentEnd(),
        AreaParent(24, 230, 24, 48, 43834),
            AreaChildEvent(0, 0, 24, 48, CURSOR_INCREASE, MOUSE_LEFT_CLICK | MOUSE_REPEAT, event::kAltimeterSettingUp),
        AreaParentEnd(),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader altimeter_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Altimeter",
    .elements = altimeter_elements,
    .width_mm = 100,
    .mouse_areas = altimeter_mouse,
};
