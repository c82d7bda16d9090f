// Malformed records are reported by gauge and what is wrong, the placement
// is refused, and the engine goes on with the gauges that are sound.
#include "tests/support/engine_fixture.h"

namespace {

class RecordCheckTest : public kestrovan::testing::EngineFixture {};

TEST_F(RecordCheckTest, MalformedGaugesAreRefusedWithAClearReason) {
  // Each reason is a piece of the message, not the whole of it, so the wording around it may
  // change freely.
  const struct {
    const char* gauge;
    const char* reason;
  } cases[] = {
      {"Bad_Kind", "element 0: kind 9 is not an element kind"},
      {"Short_Table", "element 1: calibration table has 1 entries (2..16)"},
      {"Long_Table", "calibration table has 17 entries (2..16)"},
      {"Bad_Failure_Action", "failure record 0 has action 7"},
      {"Looping_Chain", "does the chain loop?"},
      {"Unclosed_Mouse", "ends the list with 1 parent(s) open"},
      {"Child_First_Mouse", "mouse list does not begin with a parent"},
      {"Both_Targets", "mouse entry 1 has both an event and a callback"},
      {"Install_Breaks", "kind 12 is not an element kind"},
  };
  host::Engine& engine = LoadTestModule();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gauge);
    try {
      // The gauge's name serves as the placement id too, so one string checks both the name quoted
      // in the message and the lookup by id below.
      Place(c.gauge, c.gauge);
      // Reached only if nothing was thrown; a non-fatal failure, so the remaining gauges are still
      // tried.
      ADD_FAILURE() << "placed a malformed gauge";
    } catch (const host::EngineError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find(std::string("gauge '") + c.gauge + "'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
    EXPECT_EQ(engine.TryFind(c.gauge), nullptr);
  }
  // Placed in the same engine after the nine refusals, so anything a refused placement left behind
  // could show up here.
  Place("fine", "Element_Board");
  Cycle();
  EXPECT_EQ(View("fine").elements.size(), 9u);
}

}  // namespace
