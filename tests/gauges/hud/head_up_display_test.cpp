// Head_Up_Display through the bench: the HUD off and on, one copy of each
// symbol per brightness step, the pitch and bank limits against the
// flight-path marker, the readouts' formats and fields, and the NAV symbols
// by the navigation display's source and the receivers' power.
#include <cmath>
#include <limits>
#include <string>

#include "tests/gauges/hud/hud_fixture.h"

namespace {

using namespace hud_testing;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A dark HUD has no icon on the single symbols, hides the copied pictures and fills the readouts
// with spaces to their full width: three for speed and course, five for altitude.
TEST_F(HudTest, OffStowsTheGlassHidesEverySymbolAndBlanksTheReadouts) {
  SelectMode(1);  // NAV symbols would show if the HUD were on
  // The first round sees the state after loading. The second sees the HUD after it has been in
  // use, which shows that switching off removes what was on display.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "as loaded" : "switched on and off again");
    Cycle();
    EXPECT_EQ(At(kCombiner).icon_index, 0);
    EXPECT_FALSE(At(kSymbolPlate).icon_index.has_value());
    EXPECT_FALSE(At(kSourceLegend).icon_index.has_value());
    EXPECT_FALSE(At(kToFromArrow).icon_index.has_value());
    for (unsigned step = 0; step < 4; ++step) {
      // Each entry of kPictureCopies is the first element of a symbol, and Copy picks the copy for
      // the given brightness step from there.
      for (size_t first : kPictureCopies) EXPECT_TRUE(Copy(first, step).hidden) << first << step;
      EXPECT_EQ(Text(kSpeed, step), "   ");
      EXPECT_EQ(Text(kAltitude, step), "     ");
      EXPECT_EQ(Text(kCourse, step), "   ");
    }
    SwitchOn();
    // This cycle fills the readouts and shows the symbols. Without it the second round would have
    // nothing to clear and would merely repeat the first.
    Cycle();
    EXPECT_EQ(At(kCombiner).icon_index, 1);
    Press("main", kMainswitch);
  }
}

TEST_F(HudTest, EachStepShowsOnlyItsOwnCopyInItsColour) {
  SwitchOn();
  SelectMode(1);
  for (unsigned step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    SelectStep(step);
    Cycle();
    EXPECT_EQ(At(kCombiner).icon_index, 1);
    EXPECT_EQ(At(kSymbolPlate).icon_index, int32_t(step));
    // With NAV 1 and TO the icon index equals the step. NAV 2 and FROM use the indexes from 4 on.
    EXPECT_EQ(At(kSourceLegend).icon_index, int32_t(step));  // NAV 1
    EXPECT_EQ(At(kToFromArrow).icon_index, int32_t(step));   // TO
    // All four copies are checked at each step, so a copy left visible from the step before is
    // noticed.
    for (unsigned copy = 0; copy < 4; ++copy) {
      SCOPED_TRACE(copy);
      for (size_t first : kPictureCopies)
        EXPECT_EQ(Copy(first, copy).hidden, copy != step) << first;
      EXPECT_EQ(Text(kSpeed, copy), copy == step ? "250" : "   ");
      EXPECT_EQ(Text(kAltitude, copy), copy == step ? "12345" : "     ");
      EXPECT_EQ(Text(kCourse, copy), copy == step ? "350" : "   ");
      // The colour belongs to the copy and stays the same whether or not that copy has text at the
      // moment.
      for (size_t first : kStringCopies) EXPECT_EQ(TextColour(first, copy), kStepColour[copy]);
    }
  }
}

// Symbols move 6 px per degree. At 20 degrees of pitch the ladder stops at 15 and is shifted by 90
// px, while the marker goes on to 120 px.
TEST_F(HudTest, LadderAndBankPointerStopAt15WhileTheMarkerTakesTheFullPitch) {
  SwitchOn();
  const struct {
    double pitch_deg, bank_deg;
    double ladder, pointer;
  } kCases[] = {
      {0, 0, 0, 0},         {5, -10, 5, -10},     {15, 15, 15, 15},           {20, 25, 15, 15},
      {-20, -25, -15, -15}, {-15.5, 90, -15, 15}, {14.9, -14.9, 14.9, -14.9},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "pitch " << c.pitch_deg << " bank " << c.bank_deg);
    Set(78, c.pitch_deg);
    Set(80, c.bank_deg);
    Cycle();
    const host::ElementView& ladder = Copy(kLadder, 0);
    EXPECT_DOUBLE_EQ(ladder.y, c.ladder);
    EXPECT_DOUBLE_EQ(ladder.dy, 6 * c.ladder);
    // The limit of 15 applies to the bank pointer alone. The ladder turns by the whole bank, so at
    // 90 degrees it stands on end while the pointer rests at 15.
    EXPECT_DOUBLE_EQ(ladder.sprite_turn_deg, -c.bank_deg);  // clockwise by the full bank
    EXPECT_DOUBLE_EQ(Copy(kBankPointer, 0).value, c.pointer);
    // The pointer's table turns it clockwise from straight up by its value.
    const double turn_deg = Copy(kBankPointer, 0).needle_angle_deg - c.pointer;
    // The remainder lies between -180 and 180, so an angle that differs by whole turns still
    // counts as equal.
    EXPECT_NEAR(std::remainder(turn_deg, 360), 0, 1e-9);
    const host::ElementView& marker = Copy(kMarker, 0);
    EXPECT_DOUBLE_EQ(marker.y, c.pitch_deg);  // level flight: on the horizon
    EXPECT_DOUBLE_EQ(marker.dy, 6 * c.pitch_deg);
    EXPECT_DOUBLE_EQ(marker.sprite_turn_deg, 0);
  }
}

TEST_F(HudTest, MarkerLiesAtTheFlightPathAngleAndOnTheHorizonWithoutAirspeed) {
  SwitchOn();
  // 1/256 m/s units of the vertical speed for `knots` knots.
  auto vertical_units = [](double knots) { return knots * 1852 / 3600 * 256; };
  // The vertical speed is the airspeed times this tangent, which makes the path angle 5 degrees.
  // At 200 kt that is about 17.5 kt upwards, or some 2304 units.
  const double kTan5 = std::tan(5 * M_PI / 180);
  const struct {
    const char* name;
    double airspeed_kt, vertical_units, pitch_deg;
    double marker;
  } kCases[] = {
      {"level", 140, 0, 3, 3},
      {"climbing 5 degrees", 200, vertical_units(200 * kTan5), 8, 3},
      {"descending 5 degrees", 140, vertical_units(-140 * kTan5), 3, 8},
      {"zero airspeed, climbing", 0, vertical_units(10), 4, 4},
      {"zero airspeed, level", 0, 0, -2, -2},
      {"airspeed NaN", kNaN, vertical_units(10), 4, 4},
      {"vertical speed infinite", 140, kInfinity, 4, 4},
  };
  // The marker stands at pitch minus path angle: 8 - 5 = 3 in the climb and 3 + 5 = 8 in the
  // descent. Where no angle can be formed, from zero airspeed, NaN or infinity, the path counts as
  // level and the marker shows the pitch alone. It stays visible in each case.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(61, c.airspeed_kt);
    Set(65, c.vertical_units);
    Set(78, c.pitch_deg);
    Cycle();
    EXPECT_NEAR(Copy(kMarker, 0).y, c.marker, 1e-9);
    EXPECT_FALSE(Copy(kMarker, 0).hidden);
  }
}

// Each case starts from a value the readout shows, then sets the one under
// test; `text` null means the readout keeps what it showed.
struct ReadoutCase {
  double value;
  const char* text;
};

TEST_F(HudTest, SpeedReadoutPadsToThreeCharactersAndKeepsItsLastTextOutsideIt) {
  SwitchOn();
  const ReadoutCase kCases[] = {
      {9.4, "  9"},    {45, " 45"},    {250, "250"},    {0, "  0"},           {0.4, "  0"},
      {9.6, " 10"},    {99.6, "100"},  {999.4, "999"},  {999.6, nullptr},     {1000, nullptr},
      {-0.4, nullptr}, {-20, nullptr}, {kNaN, nullptr}, {kInfinity, nullptr},
  };
  // The speed is rounded to the nearest knot, and the result must fit three characters: 999.4
  // shows 999, but 999.6 would become 1000 and is refused. Negative values are refused before
  // rounding, since -0.4 does not show as 0.
  for (const ReadoutCase& c : kCases) {
    SCOPED_TRACE(c.value);
    Set(61, 123);
    Cycle();
    Set(61, c.value);
    Cycle();
    EXPECT_EQ(Text(kSpeed, 0), c.text ? c.text : "123");
  }
}

TEST_F(HudTest, AltitudeReadoutPadsToFiveCharactersAndKeepsItsLastTextOutsideIt) {
  SwitchOn();
  const ReadoutCase kCases[] = {
      {12345, "12345"},   {345, "  345"},    {5, "    5"},     {45, "   45"},
      {1234, " 1234"},    {9999.7, "10000"}, {999.5, " 1000"}, {99999.4, "99999"},
      {99999.6, nullptr}, {100000, nullptr}, {-15, nullptr},   {1e300, nullptr},
      {kNaN, nullptr},
  };
  // The same rounding applies with five characters: 999.5 becomes 1000 with one space in front,
  // and 99999.6 would need a sixth character, so the old text stays.
  for (const ReadoutCase& c : kCases) {
    SCOPED_TRACE(c.value);
    Set(74, 600);
    Cycle();
    Set(74, c.value);
    Cycle();
    EXPECT_EQ(Text(kAltitude, 0), c.text ? c.text : "  600");
  }
}

TEST_F(HudTest, CourseReadoutShowsTheWholeCourseWithoutPadding) {
  SwitchOn();
  // A navigation source must be selected, because compass mode blanks the course.
  SelectMode(1);
  const ReadoutCase kCases[] = {
      {5.9, "5"},      {7, "7"},    {0, "0"},      {45, "45"},      {99.9, "99"}, {360, "360"},
      {359.99, "359"}, {-0.5, "0"}, {-3, nullptr}, {1000, nullptr}, {kNaN, "0"},  {1e300, nullptr},
  };
  // Unlike speed and altitude, the course is cut and not rounded: 359.99 shows 359 and -0.5 shows
  // 0. NaN reads as 0 here instead of keeping the old text, and 360 is shown as it is, not folded
  // to 0.
  for (const ReadoutCase& c : kCases) {
    SCOPED_TRACE(c.value);
    Set(45, 123);
    Cycle();
    Set(45, c.value);
    Cycle();
    EXPECT_EQ(Text(kCourse, 0), c.text ? c.text : "123");
  }
}

TEST_F(HudTest, HeadingTapeBringsTheHeadingUnderTheWindowsMiddle) {
  SwitchOn();
  // 0 and 360 are both tried because the tape does not wrap the value: they give offsets of 0 and
  // 1080 px. At 3 px per degree a heading of 47 gives 141.
  for (double heading : {0.0, 47.0, 180.0, 359.0, 360.0}) {
    SCOPED_TRACE(heading);
    Set(84, heading);
    Cycle();
    const host::ElementView& tape = Copy(kHeadingTape, 0);
    EXPECT_DOUBLE_EQ(tape.x, heading);
    // The offset has to be known before dx can be compared.
    ASSERT_TRUE(tape.offset_known);
    // The window's middle (60 pixels in) sees tape x = 60 + 3 h.
    EXPECT_NEAR(tape.dx + 60, 60 + 3 * heading, 1e-9);
  }
}

// Mode 1 takes its symbols from NAV1 and mode 2 from NAV2. The diamond needs that receiver powered
// and its deviation valid, the arrow needs the power alone, and the legend and course need
// neither. Switching off the other receiver changes nothing.
TEST_F(HudTest, NavSymbolsFollowTheDisplaysSourceAndTheReceiversPower) {
  SwitchOn();
  SelectStep(1);
  const struct {
    const char* name;
    int mode;
    const char* radio_off;  // the receiver switched off, or none
    double nav1_valid, nav2_valid;
    bool diamond;
    double deviation;
    int legend, arrow;  // icon index, -1 none
    const char* course;
  } kCases[] = {
      {"compass", 0, nullptr, 1, 1, false, 0, -1, -1, "   "},
      {"ILS", 1, nullptr, 1, 1, true, 63.5, 1, 1, "350"},
      {"ILS, NAV1 deviation invalid", 1, nullptr, 0, 1, false, 0, 1, 1, "350"},
      {"ILS, NAV1 off", 1, "Radio_NAV1", 1, 1, false, 0, 1, -1, "350"},
      {"ILS, NAV2 off", 1, "Radio_NAV2", 1, 1, true, 63.5, 1, 1, "350"},
      {"TAC", 2, nullptr, 1, 1, true, -127, 5, 5, "45"},
      {"TAC, NAV2 deviation invalid", 2, nullptr, 1, -0.1, false, 0, 5, 5, "45"},
      {"TAC, NAV1 off", 2, "Radio_NAV1", 1, 1, true, -127, 5, 5, "45"},
      {"TAC, NAV2 off", 2, "Radio_NAV2", 1, 1, false, 0, 5, -1, "45"},
      {"compass, NAV1 off", 0, "Radio_NAV1", 1, 1, false, 0, -1, -1, "   "},
  };
  // Legend and arrow are the step plus 4 for NAV2 or FROM, so at step 1 they are 1 or 5. A
  // validity of -0.1 counts as invalid although it is not zero.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.radio_off) SwitchRadioOff(c.radio_off);
    SelectMode(c.mode);
    Set(49, c.nav1_valid);
    Set(58, c.nav2_valid);
    Cycle();
    for (unsigned copy = 0; copy < 4; ++copy)
      EXPECT_EQ(Copy(kDiamond, copy).hidden, !(c.diamond && copy == 1)) << copy;
    // Where the diamond is hidden its deviation is zero too, not the last one shown. A deviation
    // of 63.5 moves it by about 20 px and -127 by about -40.
    EXPECT_DOUBLE_EQ(Copy(kDiamond, 1).x, c.deviation);
    EXPECT_NEAR(Copy(kDiamond, 1).dx, c.deviation * 0.31496, 1e-9);
    EXPECT_EQ(At(kSourceLegend).icon_index.value_or(-1), c.legend);
    EXPECT_EQ(At(kToFromArrow).icon_index.value_or(-1), c.arrow);
    EXPECT_EQ(Text(kCourse, 1), c.course);
    // The receiver is switched on again so that the next case starts with both powered.
    if (c.radio_off) SwitchRadioOn(c.radio_off);
  }
}

TEST_F(HudTest, ToFromArrowReadsTheIndicationAsAWholeNumber) {
  SwitchOn();
  SelectStep(2);
  const struct {
    int mode;
    double to_from;
    int arrow;
  } kCases[] = {
      {1, 1, 2},   {1, 2, 6},     {1, 0, -1}, {1, 3, -1}, {1, 1.7, 2},
      {1, -1, -1}, {1, kNaN, -1}, {2, 1, 2},  {2, 2, 6},  {2, 0, -1},
  };
  // The indication is cut to a whole number, so 1.7 still means TO. TO gives the step, here 2, and
  // FROM gives 2 + 4 = 6. Any other value tried, NaN included, shows no arrow.
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " TO/FROM " << c.to_from);
    SelectMode(c.mode);
    // The indication is variable 43 for NAV1 and 52 for NAV2.
    Set(c.mode == 1 ? 43 : 52, c.to_from);
    Cycle();
    EXPECT_EQ(At(kToFromArrow).icon_index.value_or(-1), c.arrow);
  }
}

TEST_F(HudTest, CompassModeBlanksTheCourseEvenWithTheHudOff) {
  SelectMode(1);
  SwitchOn();
  Cycle();
  EXPECT_EQ(Text(kCourse, 0), "350");
  Press("main", kMainswitch);
  SelectMode(0);
  Cycle();
  for (unsigned copy = 0; copy < 4; ++copy) {
    EXPECT_EQ(Text(kCourse, copy), "   ");
    // The blank text would already follow from the HUD being off, so the stored value is checked
    // as well.
    EXPECT_DOUBLE_EQ(Copy(kCourse, copy).value, 0);
  }
}

}  // namespace
