// Dial marks must sit where the host points the needle: the scale follows
// the host's calibration rule (directions unwrapped clockwise along the
// table, linear in each segment, end segments extrapolated).
#include "resources/art/toolkit/dial_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using art::DialScale;

namespace {

// Checks DialScale in three stages: the angles it derives from a table of points, the direction it
// gives for a value, and the point it places at a radius. Angles are degrees clockwise from
// straight up, in picture coordinates where y grows downwards. Mod360 brings an angle into [0,
// 360), negative ones included, so that -90 and 270 compare equal.
double Mod360(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0); }

}  // namespace

TEST(DialScale, UnwrappedAnglesMatchTheInstrumentsTables) {
  struct Case {
    const char* name;
    DialScale scale;
    std::vector<double> angles;  // as the instruments' drawings give them
  };
  // Each table entry is x, y, value. With the pivot at (100, 100), the point (101, 21) lies 0.7
  // degrees past straight up; coming after 239.3 it must read 360.7, not 0.7.
  const Case cases[] = {
      {"cabin altitude passes through straight up",
       DialScale({100, 100}, {{101, 184, 0},
                              {73, 178, 8000},
                              {60, 171, 10000},
                              {31, 141, 15000},
                              {101, 21, 30000},
                              {129, 176, 50000},
                              {129, 176, 60000}}),
       {179.3, 199.1, 209.4, 239.3, 360.7, 519.1, 519.1}},
      {"angle of attack falls along its table",
       DialScale({100, 100}, {{129, 25, 0.18}, {180, 100, 0.12}, {38, 154, 0}, {38, 154, -0.1}}),
       {21.1, 90, 228.9, 228.9}},
      {"standby airspeed stops at both ends",
       DialScale({151, 153}, {{114, 278, -1},
                              {114, 278, 0},
                              {75, 262, 80},
                              {52, 233, 100},
                              {52, 68, 200},
                              {151, 24, 300},
                              {225, 252, 700},
                              {225, 252, 800}}),
       {196.5, 196.5, 214.9, 231.1, 310.6, 360, 503.2, 503.2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.scale.angles().size(), c.angles.size());
    // Compared without Mod360, so an angle that lost its whole turn fails here.
    for (size_t i = 0; i < c.angles.size(); ++i)
      EXPECT_NEAR(c.scale.angles()[i], c.angles[i], 0.1) << i;
  }
}

TEST(DialScale, DirectionsFollowTheHostsNeedleRule) {
  // Both ends repeat a point, which makes the end segments flat: extrapolating them gives the same
  // angle for any value beyond.
  const DialScale fuel({152, 152},
                       {{55, 207, -1}, {55, 207, 0}, {245, 204, 18000}, {245, 204, 20000}});
  const DialScale aoa({100, 100},
                      {{129, 25, 0.18}, {180, 100, 0.12}, {38, 154, 0}, {38, 154, -0.1}});
  // Straight up at 0 and straight down at 30 make 6 degrees per unit, so 45 gives 270 and -15
  // gives -90, the same direction.
  const DialScale clock({153, 150}, {{153, 130, 0}, {153, 170, 30}});
  const DialScale lp({151, 152}, {{150, 37, 0}, {35, 152, 100}, {35, 125, 105}, {35, 125, 110}});
  struct Case {
    const char* name;
    double got;
    double want;  // degrees clockwise from up, compared modulo a turn
  };
  const Case cases[] = {
      {"repeated end point stops the needle above the table", fuel.DirectionOf(25000),
       fuel.angles()[2]},
      {"repeated start point stops it below", fuel.DirectionOf(-50), fuel.angles()[1]},
      {"half way along a segment", fuel.DirectionOf(9000),
       (fuel.angles()[1] + fuel.angles()[2]) / 2},
      {"falling table: smaller value lies further clockwise", aoa.DirectionOf(0.06),
       (90 + 228.9) / 2},
      {"two entries keep turning past the end", clock.DirectionOf(45), 270},
      {"and before the start", clock.DirectionOf(-15), 270},
      {"a whole turn per 60", clock.DirectionOf(60) - clock.DirectionOf(0), 360},
      {"spool speed 100 points left after a three-quarter turn", lp.DirectionOf(100), 270},
      {"spool speed stops at 105 above it", lp.DirectionOf(120), lp.DirectionOf(105)},
  };
  for (const Case& c : cases) {
    // Shifting by 180 before and after the modulo puts the difference in [-180, 180), so 359.99
    // against 0 counts as -0.01 rather than nearly a turn.
    EXPECT_NEAR(Mod360(c.got - c.want + 180) - 180, 0, 0.05) << c.name;
  }
  // The sweep is clockwise and never jumps back through a whole turn.
  EXPECT_NEAR(lp.DirectionOf(100) - lp.DirectionOf(0), 270.5, 0.1);
}

TEST(DialScale, AtPlacesPointsFromThePivot) {
  // The table points lie 110 from the pivot but At is asked for 100, so only their direction may
  // count. 25 is half way from up to down, which is 90 degrees: straight right.
  const DialScale s({150, 150}, {{150, 40, 0}, {150, 260, 50}});
  const art::Point top = s.At(0, 100);
  const art::Point right = s.At(25, 100);
  EXPECT_NEAR(top.x, 150, 1e-9);
  EXPECT_NEAR(top.y, 50, 1e-9);
  EXPECT_NEAR(right.x, 250, 1e-9);
  EXPECT_NEAR(right.y, 150, 1e-9);
}

TEST(DialScale, ScalesComeFromTheRecordsOrStopTheBuild) {
  // The airspeed's long pointer carries its table; a needle the records do
  // not hold (or a later occurrence that does not exist) is an error that
  // names the gauge and the picture, never a quiet second copy.
  const DialScale from_records = art::ScaleFor("Airspeed", 1340);
  EXPECT_NEAR(from_records.DirectionOf(0), 0, 1e-9);
  struct Case {
    const char* gauge;
    int picture;
    int occurrence;
  };
  for (const Case& c :
       {Case{"Airspeed", 1341, 0}, Case{"Airspeed", 1340, 1}, Case{"No_Such_Gauge", 1340, 0}}) {
    SCOPED_TRACE(std::string(c.gauge) + "/" + std::to_string(c.picture));
    try {
      art::ScaleFor(c.gauge, c.picture, c.occurrence);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.gauge), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::to_string(c.picture)), std::string::npos);
    }
  }
}
