// Standby_Direct_Gyro: heading card, selected-heading pointer and the knob
// that sets the selected heading.
//
// Reads: 84 heading (deg), 855 selected heading (deg).
// Sends: 66042 with the new selected heading (0 to 359) from the knob.
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/knob_stepping.h"
#include "gauges/gauge_table.h"

// The pointer's turn from the top index: selected heading minus heading, so
// it stands on the card's mark for the selected heading.
static double HeadingBugPointer(Element* element) {
  const double selected_deg = NumberValue(KindOf<NeedleElement>(element).source);
  return selected_deg - LookupNumber(token::kHeading);
}

// Left half of the knob: one degree down on a left click, ten on a right click.
static Bool32 HeadingKnobDown(MouseContext*, uint32_t mouse_flags) {
  StepHeadingKnob(token::kAutopilotSelectedHeading, event::kHeadingBugSet, KnobTurn::Down,
                  mouse_flags);
  return false;
}

// Right half of the knob: one degree up on a left click, ten on a right click.
static Bool32 HeadingKnobUp(MouseContext*, uint32_t mouse_flags) {
  StepHeadingKnob(token::kAutopilotSelectedHeading, event::kHeadingBugSet, KnobTurn::Up,
                  mouse_flags);
  return false;
}

static constexpr FailureRecord kHeadingFailures[] = {
    {failure::kElectrical, FAILURE_FREEZE}, {failure::kHeadingGyro, FAILURE_FREEZE}, {}};

// The pointer picture is drawn pointing right from its pivot, like the
// navigation display's; this table turns it straight up at 0 and clockwise
// one degree per degree (180 points down), continuing past both ends.
static constinit CalibrationPoint selected_heading_scale[] = {{150, 50, 0}, {150, 250, 180}};

static constinit NeedleElement standby_direct_gyro_knob = {
    .header = {.kind = ElementKind::Needle,
               .picture = 1170,
               .position = {32, 268},
               .centre = {32, 32},
               .image_flags = kDrawSmooth,
               .special_flags = kSpecialSelectedHeadingKnob},
    .source = {.token = token::kAutopilotSelectedHeading},
};

static constinit StaticImageElement standby_direct_gyro_bezel = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1190,
               .children = ChildList<standby_direct_gyro_knob>,
               .image_flags = kDrawPlain},
};

static constinit NeedleElement standby_direct_gyro_selected_heading =
    OnTable<selected_heading_scale>({
        .header = {.kind = ElementKind::Needle,
                   .picture = 1180,
                   .position = {150, 150},
                   .centre = {0, 7},
                   .children = ChildList<standby_direct_gyro_bezel>,
                   .failures = kHeadingFailures,
                   .image_flags = kDrawLitSmooth},
        .source = {.token = token::kAutopilotSelectedHeading},
        .callback = HeadingBugPointer,
    });

static constinit SpriteElement standby_direct_gyro_card = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 1160,
               .position = {15, 15},
               .centre = {150, 150},
               .children = ChildList<standby_direct_gyro_selected_heading>,
               .failures = kHeadingFailures,
               .image_flags = kDrawLitSmooth},
    .x_scale = 1.0,
    .y_scale = 1.0,
    .turn_source = {.token = token::kHeading},
    .turn_scale = 1.0,
    .x_picture_scale = 1.0f,
    .y_picture_scale = 1.0f,
};

static constinit StaticImageElement standby_direct_gyro_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1150,
               .children = ChildList<standby_direct_gyro_card>,
               .image_flags = kDrawPlain},
};

static constinit Element* standby_direct_gyro_elements[] = {&standby_direct_gyro_background.header,
                                                            nullptr};

// clang-format off
static constinit MouseArea standby_direct_gyro_mouse[] = {
    AreaParent(0, 0, 0, 0, 43828),
        AreaTooltipHelp(12808),
        AreaParent(0, 236, 64, 64, 43827),
            AreaChild(0, 0, 32, 64, CURSOR_DECREASE,
                      MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT, HeadingKnobDown),
            AreaChild(32, 0, 32, 64, CURSOR_INCREASE,
                      MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT, HeadingKnobUp),
        AreaParentEnd(),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader standby_direct_gyro_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Standby_Direct_Gyro",
    .elements = standby_direct_gyro_elements,
    .width_mm = 100,
    .mouse_areas = standby_direct_gyro_mouse,
};
