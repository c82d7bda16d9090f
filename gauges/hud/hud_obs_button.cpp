// HUD_OBS_Button: sets the selected course of the NAV receiver the HUD
// shows (the navigation display's source: ILS NAV1, TAC NAV2). Left half
// down, right half up; a left click steps 1 degree, a right click 10,
// wrapping within 0 to 359. The face turns six degrees per degree of
// course. Works whatever the HUD and the receiver's power; does nothing in
// compass mode.
//
// Reads: 45 NAV1 selected course, 54 NAV2 selected course (deg, looked up).
// Sends: 65716 NAV1 course set, 65717 NAV2 course set (the new course).
// State: reads NavDisplayMode.
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/common/knob_stepping.h"
#include "gauges/gauge_table.h"
#include "gauges/navdisplay/nav_display_mode.h"

// Button face: the selected course of the HUD's NAV source, 0 in compass mode.
static double HudObsKnob(Element*) {
  if (nav_display_mode == NavDisplayMode::Ils) return LookupNumber(token::kNav1SelectedCourse);
  if (nav_display_mode == NavDisplayMode::Tac) return LookupNumber(token::kNav2SelectedCourse);
  return 0;
}

static void StepHudCourse(KnobTurn turn, uint32_t mouse_flags) {
  if (nav_display_mode == NavDisplayMode::Ils)
    StepHeadingKnob(token::kNav1SelectedCourse, event::kNav1CourseSet, turn, mouse_flags);
  if (nav_display_mode == NavDisplayMode::Tac)
    StepHeadingKnob(token::kNav2SelectedCourse, event::kNav2CourseSet, turn, mouse_flags);
}

// Course down by 1 (left click) or 10 (right click).
static Bool32 HudObsDown(MouseContext*, uint32_t mouse_flags) {
  StepHudCourse(KnobTurn::Down, mouse_flags);
  return 0;
}

// Course up by 1 (left click) or 10 (right click).
static Bool32 HudObsUp(MouseContext*, uint32_t mouse_flags) {
  StepHudCourse(KnobTurn::Up, mouse_flags);
  return 0;
}

// Half a turn per 30 degrees of course: 0 up, 30 down.
static constinit CalibrationPoint obs_face_scale[] = {{13, 0, 0}, {13, 26, 30}};

static constinit NeedleElement hud_obs_face = OnTable<obs_face_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 4410,
               .position = {13, 13},
               .centre = {13, 13},
               .image_flags = kDrawSmooth},
    .callback = HudObsKnob,
});

static constinit StaticImageElement hud_obs_button_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4410,
               .children = ChildList<hud_obs_face>,
               .image_flags = kDrawPlain},
};

static constinit Element* hud_obs_button_elements[] = {&hud_obs_button_background.header, nullptr};

constexpr uint32_t kObsClicks = MOUSE_LEFT_CLICK | MOUSE_RIGHT_CLICK | MOUSE_REPEAT;

// clang-format off
static constinit MouseArea hud_obs_button_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaChild(0, 0, 13, 26, CURSOR_DECREASE, kObsClicks, HudObsDown),
        AreaChild(13, 0, 13, 26, CURSOR_INCREASE, kObsClicks, HudObsUp),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader hud_obs_button_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "HUD_OBS_Button",
    .elements = hud_obs_button_elements,
    .width_mm = 26,
    .mouse_areas = hud_obs_button_mouse,
};
