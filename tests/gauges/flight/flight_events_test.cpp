// What the bench's simulation does with the flight instruments' key events:
// the pressure setting moves by one hectopascal, the selected heading is
// set, fast erection is only recorded.
#include "host/catalogue/token_catalogue.h"
#include "host/events/event_model.h"
#include "host/variables/variable_table.h"
#include "tests/gauges/flight/flight_fixture.h"

namespace {

using host::KeyEvent;

// Works on a bare variable table, with no module loaded. The quarter in 1013.25 shows that the
// step adds to the setting without rounding it: one up gives 1014.25, two down give 1012.25.
TEST(FlightEventModel, PressureSettingEventsMoveTheSettingByOneHectopascal) {
  host::VariableTable variables;
  variables.SetNumber(75, 1013.25);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65883, 0));
  EXPECT_DOUBLE_EQ(variables.Number(75), 1014.25);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65884, 0));
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 65884, 7));  // the value plays no part
  EXPECT_DOUBLE_EQ(variables.Number(75), 1012.25);
}

TEST(FlightEventModel, SelectedHeadingEventSetsTheSelectedHeading) {
  host::VariableTable variables;
  // Starting from 12.5 shows that the event's value replaces the old heading and is not added to
  // it.
  variables.SetNumber(855, 12.5);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 66042, 359));
  EXPECT_DOUBLE_EQ(variables.Number(855), 359);
  EXPECT_TRUE(host::ApplyKeyEvent(variables, 66042, 0));
  EXPECT_DOUBLE_EQ(variables.Number(855), 0);
}

TEST(FlightEventModel, FastErectionAndOtherEventsLeaveTheVariablesAlone) {
  host::VariableTable variables;
  variables.SetNumber(75, 1000);
  variables.SetNumber(855, 90);
  // 65882, 65885, 66041 and 66043 sit right beside the handled codes, so a match that is one too
  // wide fails here. The value 5 differs from both settings, so a stray write would show.
  for (uint32_t event : {66373u, 65882u, 65885u, 66041u, 66043u, 0u}) {
    SCOPED_TRACE(event);
    EXPECT_FALSE(host::ApplyKeyEvent(variables, event, 5));
  }
  EXPECT_DOUBLE_EQ(variables.Number(75), 1000);
  EXPECT_DOUBLE_EQ(variables.Number(855), 90);
}

class FlightEventTest : public flight_testing::FlightTest {};

TEST_F(FlightEventTest, FastErectionIsRecordedThroughTheEngine) {
  Place("stby", "Standby_Attitude");
  Set(78, 5);
  engine().SendKeyEvent(66373, 0);
  EXPECT_EQ(TakeEvents(), (std::vector<KeyEvent>{{66373, 0}}));
  EXPECT_DOUBLE_EQ(engine().Variables().Number(78), 5);
}

TEST_F(FlightEventTest, StandbyAltimeterKnobRaisesTheSettingOnBothAltimeters) {
  Place("alt", "Altimeter");
  Place("sba", "Standby_Altimeter");
  Set(75, 1000);
  // Each click must build on the setting left by the one before, so five clicks take 1000 to 1005.
  for (int i = 0; i < 5; ++i) Click("sba", 60, 260);
  Cycle();
  EXPECT_DOUBLE_EQ(engine().Variables().Number(75), 1005);
  EXPECT_DOUBLE_EQ(Shown("alt", 1).y, 5);     // units drum
  EXPECT_DOUBLE_EQ(Shown("sba", 1).turn, 5);  // disc
}

// The two lists together hold the same 23 tokens as kTokens in odd_host_values_test.cpp; keep them
// in step.
TEST(FlightCatalogue, FlagTokensAreReadAsIntegers) {
  for (int32_t token : {276, 279, 335}) {
    SCOPED_TRACE(token);
    const host::TokenInfo* info = host::FindToken(token);
    // An ASSERT, because the next line dereferences info; a missing token ends the whole test
    // here.
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, host::TokenKind::Flag);
  }
  for (int32_t token :
       {78, 80, 84, 855, 612, 792, 793, 794, 61, 64, 65, 74, 75, 275, 789, 868, 351, 69, 557, 83}) {
    SCOPED_TRACE(token);
    const host::TokenInfo* info = host::FindToken(token);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->kind, host::TokenKind::Number);
  }
}

}  // namespace
