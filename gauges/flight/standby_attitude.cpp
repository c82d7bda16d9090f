// Standby_Attitude: standby horizon with bank pointer, OFF flag, aircraft
// symbol and the fast-erection push knob.
//
// Reads: 78 pitch (deg), 80 bank (deg), 612 aircraft-symbol setting,
//        276 and 279 failure flags (integers).
// Sends: 66373 fast erection, by the host itself from the push knob's area.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/flight/attitude_flag.h"
#include "gauges/gauge_table.h"

// The horizon bar follows pitch only to 45 degrees either way.
static double StandbyPitchBar(Element* element) {
  // Called for the sprite's vertical value: it reads the pitch bound to y_source and limits it
  // before y_scale applies. A pitch of 60 degrees returns 45, which at 1.3 per degree moves the
  // bar 58.5, while 10 degrees gives 13.
  const double pitch_deg = NumberValue(KindOf<SpriteElement>(element).y_source);
  if (pitch_deg > 45) return 45;
  if (pitch_deg < -45) return -45;
  return pitch_deg;
}

// The two points lie level with the bank pointer's pivot at {198, 197}, 50 to its right for -90
// and 50 to its left for 90, so moving the pivot means moving both. The sides are the reverse of
// the head-up display's table.
static constinit CalibrationPoint bank_scale[] = {{248, 197, -90}, {148, 197, 90}};

// End of the chain, so it has no children and is drawn over the rest. It is defined first because
// each ChildList names an element already defined.
static constinit StaticImageElement standby_attitude_bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1310, .image_flags = kDrawPlain},
};

// No source is bound, so AttitudeFlag alone decides what is drawn. With one picture, 0 is the only
// index that shows it.
static constinit IconElement standby_attitude_off_flag = {
    .header = {.kind = ElementKind::Icon,
               .picture = 1320,
               .position = {153, 63},
               .children = ChildList<standby_attitude_bezel>,
               .image_flags = kDrawLitPlain},
    .scale = 1.0,
    .picture_count = 1,
    .callback = AttitudeFlag,
};

// Only y has a source, so the symbol never shifts sideways. A setting of 50 moves it by -10.
static constinit SliderElement standby_attitude_aircraft_symbol = {
    .header = {.kind = ElementKind::Slider,
               .picture = 1300,
               .position = {119, 184},
               .children = ChildList<standby_attitude_off_flag>,
               .image_flags = kDrawLitPlain},
    .y_source = {.token = token::kAttitudeAircraftSymbolSetting},
    .y_scale = -0.2,
};

// Without a callback the bank reaches the table unlimited, unlike the pitch of the bar.
static constinit NeedleElement standby_attitude_bank_pointer = OnTable<bank_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1290,
               .position = {198, 197},
               .centre = {0, 5},
               .children = ChildList<standby_attitude_aircraft_symbol>,
               .failures = kAttitudeFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kBankAngle},
});

// The turning point equals the bank pointer's pivot, so both rotate about one spot. The bar turns
// against the bank's sign: 30 gives -30.
static constinit SpriteElement standby_attitude_horizon_bar = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 1280,
               .position = {87, 85},
               .centre = {198, 197},
               .children = ChildList<standby_attitude_bank_pointer>,
               .failures = kAttitudeFailures,
               .image_flags = kDrawLitSmooth},
    .x_scale = 1.0,
    .y_source = {.token = token::kPitchAngle},
    .y_scale = 1.3,
    .turn_source = {.token = token::kBankAngle},
    .turn_scale = -1,
    .x_picture_scale = 1.0f,
    .y_picture_scale = 0.8f,
    .y_callback = StandbyPitchBar,
};

static constinit StaticImageElement standby_attitude_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1270,
               .children = ChildList<standby_attitude_horizon_bar>,
               .image_flags = kDrawLitPlain},
};

// Holds just the root of the chain; the other elements are reached through its children, and the
// null ends the list.
static constinit Element* standby_attitude_elements[] = {&standby_attitude_background.header,
                                                         nullptr};

// clang-format off
static constinit MouseArea standby_attitude_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaParent(0, 0, 393, 270),
            AreaTooltipHelp(12434),
        AreaParentEnd(),
        AreaChildEvent(8, 270, 100, 100, CURSOR_HAND, MOUSE_LEFT_CLICK, event::kAttitudeGyroFastErect),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader standby_attitude_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Attitude",
    .elements = standby_attitude_elements,
    .width_mm = 100,
    .mouse_areas = standby_attitude_mouse,
};
