// The panel toggles through the bench engine: what a click sends for a
// parameter string (every "o", then every "c", then every "t", then the
// view steps of "p"; comments; names, numbers and unknown words), the
// picture and help number chosen at install, and the once-only close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

namespace {

using host::KeyEvent;
using Events = std::vector<KeyEvent>;
using Windows = std::vector<uint32_t>;

// The button spans 3 to 15 on both axes, so 9 is its middle, while the point (1, 1) used further
// down lies on the gauge but outside the button.
constexpr int32_t kButtonX = 9;  // inside the 13 x 13 button at (3, 3)
constexpr int32_t kButtonY = 9;

// SetUp loads the module but places nothing. Each test places its own gauge, because the parameter
// string is read at install and has to be chosen before it.
class ToggleTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override { LoadRealModule(); }

  // The help number on the outer parent of a placement's mouse list.
  int32_t ParentHelp(const std::string& id) { return engine().Find(id).MouseList()[0].help; }
};

// One row for a single left click. Panel events and TogglePanelWindow calls are recorded apart, so
// a row states both lists, and an empty list means that nothing may arrive that way.
struct ClickCase {
  const char* name;
  const char* gauge;
  const char* parameters;  // null: none
  Events sent;             // by one click
  Windows toggled;         // TogglePanelWindow idents of that click
};

// The fixture comes first and the parameter interface second, so each row gets a freshly loaded
// module and no user word or event carries over from the row before.
class ToggleClickTest : public ToggleTest, public ::testing::WithParamInterface<ClickCase> {};

// Places the gauge under a fixed id, clicks once and compares everything the click produced. The
// events are emptied between Place and Click because an install can send some itself, and those
// must not count as the click's.
TEST_P(ToggleClickTest, ClickSendsWhatTheParametersSay) {
  const ClickCase& c = GetParam();
  Place("toggle", c.gauge, c.parameters);
  TakeEvents();
  const host::MouseResult result = Click("toggle", kButtonX, kButtonY);
  // The button takes the click even when the string asks for nothing: the rows "#c75" and
  // "b110h43960" still count one action while both of their lists are empty.
  EXPECT_EQ(result.actions, 1);
  // The vectors are compared whole, so order and count matter as much as content: "p-3" has to
  // give exactly three 65735 events, and "o50c75" has to open 50 before it closes 75.
  EXPECT_EQ(TakeEvents(), c.sent);
  EXPECT_EQ(TakeWindowToggles(), c.toggled);
}

// A null and an empty string both toggle window 0, but "#c75" is not empty and so does nothing at
// all. A name matches by its beginning: "oGPS_PANELS" gives 225 despite the extra S, whereas
// "oFOO" matches nothing and gives 0. The lambda at the end turns the row's name into the test's
// name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Parameters, ToggleClickTest,
    ::testing::Values(
        // Without parameters the main panel toggles.
        ClickCase{"none_toggles_the_main_panel", "Compass_Toggle", nullptr, {}, {0}},
        ClickCase{"empty_toggles_the_main_panel", "GPS_Toggle", "", {}, {0}},
        // Panel names and numbers.
        ClickCase{"t_number", "GPS_Toggle", "t10000", {{66506, 10000}}, {}},
        ClickCase{"t_name", "Throttle_Toggle", "tTHROTTLE_PANEL", {{66506, 10}}, {}},
        ClickCase{"name_prefix_is_enough", "Radios_Toggle", "oGPS_PANELS", {{66507, 225}}, {}},
        ClickCase{"unknown_word_is_the_main_panel", "Radios_Toggle", "oFOO", {{66507, 0}}, {}},
        ClickCase{"numbered_name_before_plain_name",
                  "Radios_Toggle",
                  "tANNUNCIATOR2_PANEL",
                  {{66506, 150}},
                  {}},
        // Order: all "o", all "c", all "t", then "p", whatever the string's order.
        ClickCase{"o_then_c", "Radios_Toggle", "o50c75", {{66507, 50}, {66508, 75}}, {}},
        ClickCase{"order_is_o_c_t_p",
                  "Radios_Toggle",
                  "p1t10c75o50",
                  {{66507, 50}, {66508, 75}, {66506, 10}, {65734, 0}},
                  {}},
        ClickCase{"repeated_keys",
                  "Radios_Toggle",
                  "o50o75 tMAIN_PANEL t250",
                  {{66507, 50}, {66507, 75}, {66506, 0}, {66506, 250}},
                  {}},
        // View steps.
        ClickCase{"p0_resets_the_view", "Landing_View_Toggle", "p0", {{65875, 0}}, {}},
        ClickCase{"p_alone_is_p0", "Landing_View_Toggle", "p", {{65875, 0}}, {}},
        ClickCase{
            "p2_steps_forward_twice", "Landing_View_Toggle", "p2", {{65734, 0}, {65734, 0}}, {}},
        ClickCase{"p_minus_3_steps_back_three_times",
                  "Landing_View_Toggle",
                  "p-3",
                  {{65735, 0}, {65735, 0}, {65735, 0}},
                  {}},
        // Keys with nothing after them, and comments.
        ClickCase{"o_at_the_end_names_nothing", "Radios_Toggle", "c5o", {{66508, 5}}, {}},
        ClickCase{"slash_comment", "Radios_Toggle", "c5 / t7", {{66508, 5}}, {}},
        ClickCase{"hash_comment", "Radios_Toggle", "c75 # o50", {{66508, 75}}, {}},
        ClickCase{"apostrophe_comment", "Radios_Toggle", "o50 ' c75", {{66507, 50}}, {}},
        ClickCase{"all_in_a_comment_does_nothing", "Radios_Toggle", "#c75", {}, {}},
        ClickCase{"install_keys_only_do_nothing", "Invisible_Toggle", "b110h43960", {}, {}},
        // The three data toggles: the host sends the row's event, parameters or not.
        ClickCase{"atc", "ATC_Toggle", nullptr, {{65564, 0}}, {}},
        ClickCase{"kneeboard", "Kneeboard_Toggle", "t50", {{65876, 0}}, {}},
        ClickCase{"map", "Map_Toggle", nullptr, {{66432, 0}}, {}}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// One row for an install: the picture expected on element 0 and the help number expected on the
// outer mouse parent. No click is involved.
struct InstallCase {
  const char* name;
  const char* gauge;
  const char* parameters;
  int32_t picture;
  int32_t help;
};

class ToggleInstallTest : public ToggleTest, public ::testing::WithParamInterface<InstallCase> {};

// Runs one cycle after placing so that Shown has a drawn picture to report. The help number is
// read straight from the mouse list.
TEST_P(ToggleInstallTest, PictureAndHelpComeFromTheParameters) {
  const InstallCase& c = GetParam();
  Place("toggle", c.gauge, c.parameters);
  Cycle();
  EXPECT_EQ(Shown("toggle", 0).picture, c.picture);
  EXPECT_EQ(ParentHelp("toggle"), c.help);
}

// Rows named "defaults" fix what each gauge has without parameters, and the others show what
// overrides it. A refused picture also stops the help number after it: "b90h43960" leaves
// Radios_Toggle at 160 and 43910. A bad help number does not fall back in this way: "h123" on
// Compass_Toggle gives 0, not its default 43913. 115 is refused although it lies between 100 and
// 180.
INSTANTIATE_TEST_SUITE_P(
    Parameters, ToggleInstallTest,
    ::testing::Values(
        InstallCase{"defaults_atc", "ATC_Toggle", nullptr, 90, 43924},
        InstallCase{"defaults_kneeboard", "Kneeboard_Toggle", nullptr, 70, 43923},
        InstallCase{"defaults_map", "Map_Toggle", nullptr, 80, 43919},
        InstallCase{"defaults_compass", "Compass_Toggle", nullptr, 100, 43913},
        InstallCase{"defaults_close", "Close_Subpanel", nullptr, 110, 0},
        InstallCase{"defaults_gps", "GPS_Toggle", nullptr, 120, 43911},
        InstallCase{"defaults_ifr", "IFR_Panel_Toggle", nullptr, 130, 0},
        InstallCase{"defaults_vfr", "VFR_Panel_Toggle", nullptr, 140, 0},
        InstallCase{"defaults_landing", "Landing_View_Toggle", nullptr, 150, 0},
        InstallCase{"defaults_radios", "Radios_Toggle", nullptr, 160, 43910},
        InstallCase{"defaults_throttle", "Throttle_Toggle", nullptr, 170, 43912},
        InstallCase{"defaults_invisible", "Invisible_Toggle", nullptr, 180, 0},
        InstallCase{"cross_with_help", "Invisible_Toggle", "b110h43960", 110, 43960},
        InstallCase{"refused_picture_keeps_the_help", "Invisible_Toggle", "b115h43960", 180, 0},
        InstallCase{"above_180_refused", "Radios_Toggle", "b190", 160, 43910},
        InstallCase{"below_100_refused", "Radios_Toggle", "b90h43960", 160, 43910},
        InstallCase{"bounds_accepted", "Radios_Toggle", "b100", 100, 43910},
        InstallCase{"help_by_window_name", "Compass_Toggle", "hTOGGLE_GPS_WINDOW", 100, 43911},
        InstallCase{"help_below_40960_is_none", "Compass_Toggle", "h123", 100, 0},
        InstallCase{"help_from_40960", "Compass_Toggle", "h40960", 100, 40960},
        InstallCase{"help_unknown_name_is_none", "Radios_Toggle", "hTOGGLE_MAP_WINDOW", 160, 0},
        InstallCase{"picture_in_a_comment", "Radios_Toggle", "t50 # b110", 160, 43910},
        InstallCase{"data_toggle_ignores_parameters", "ATC_Toggle", "b110h43960", 90, 43924}),
    [](const ::testing::TestParamInfo<InstallCase>& info) { return info.param.name; });

// The tooltip belongs to the whole gauge, so it is found at (1, 1), outside the button, while the
// hand cursor is checked inside it. The string's "h" replaces the help number on the same parent
// without touching the text.
TEST_F(ToggleTest, TooltipTogglesKeepTheirTextBesideTheChosenHelp) {
  Place("close", "Close_Subpanel", "h43960");
  const host::MouseResult over = Move("close", 1, 1);
  ASSERT_NE(over.hit.tooltip_text, nullptr);
  EXPECT_STREQ(over.hit.tooltip_text, "Close the subpanel");
  EXPECT_EQ(ParentHelp("close"), 43960);
  EXPECT_EQ(Move("close", kButtonX, kButtonY).hit.cursor, CURSOR_HAND);
}

// The install marks the placement by setting its user word to 1, and the close from "a" is sent
// only when the word was not yet set. The "t" in the first string sends nothing here, since it
// waits for a click.
TEST_F(ToggleTest, WindowStartsHiddenOnlyAtThePlacementsFirstInstall) {
  Place("gps", "GPS_Toggle", "aGPS_PANEL tGPS_PANEL");
  EXPECT_EQ(TakeEvents(), (Events{{66508, 225}}));
  EXPECT_EQ(engine().Find("gps").Header()->user_word, 1u);
  // Sends the install service again to the gauge already placed. Its header still holds the word
  // 1, so the same "aGPS_PANEL" is silent this time.
  engine().SendService("gps", SERVICE_INSTALL, engine().ModuleHandle());
  EXPECT_TRUE(TakeEvents().empty()) << "a later install of the same placement";
  // A second placement has its own user word.
  Place("gps2", "GPS_Toggle", "aGPS_PANEL");
  EXPECT_EQ(TakeEvents(), (Events{{66508, 225}}));
  // Without an "a" nothing is sent, but the word is set all the same.
  Place("radios", "Radios_Toggle", "t50");
  EXPECT_TRUE(TakeEvents().empty());
  // The word therefore records that an install took place, not that a window was closed.
  EXPECT_EQ(engine().Find("radios").Header()->user_word, 1u);
  // "a" naming nothing sends nothing.
  Place("bare", "Radios_Toggle", "a");
  EXPECT_TRUE(TakeEvents().empty());
}

// The events are looked at once, after the right click and both services, so a stray event from
// any of the three would fail the test.
TEST_F(ToggleTest, RightClickAndOtherServicesDoNothing) {
  Place("radios", "Radios_Toggle", "t50");
  EXPECT_EQ(Click("radios", kButtonX, kButtonY, host::MouseButton::Right).actions, 0);
  engine().SendService("radios", SERVICE_UPDATE, 0);
  engine().SendService("radios", SERVICE_UNLOAD, 0);
  EXPECT_TRUE(TakeEvents().empty());
  EXPECT_EQ(Click("radios", 1, 1).actions, 0) << "the edge of the gauge is no button";
}

}  // namespace
