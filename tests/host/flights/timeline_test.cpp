// Timeline files: what they say and how they say it is wrong; keyframe
// values at and between keys; a flight's expectations checked against what
// the gauges show, sent and played, on the real module.
#include "host/flights/timeline.h"

#include <gtest/gtest.h>

#include <string>

#include "host/flights/flight_player.h"
#include "host/flights/flight_recorder.h"
#include "host/protocol/script_session.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::flights::ExpectationLine;
using host::flights::ParseTimeline;
using host::flights::ResultsSummary;
using host::flights::Timeline;
using host::flights::TimelineError;

// Each row gives a text that must be refused and a piece of the message it must be refused with.
// Most rows hold one mistake in an otherwise complete timeline, so the message can only come from
// that mistake. Two rows fix the edges of time: with 10 cycles a key may stand at 0 to 10, but an
// action only at 0 to 9, since an action needs a cycle to happen in.
TEST(TimelineFile, ErrorsNameTheFileTheEntryAndTheReason) {
  const struct {
    const char* text;
    // Looked for anywhere in the error text, so a row may leave out the file name or the end of
    // the sentence. Rows that begin with the file name also check that it is there.
    const char* message;
  } cases[] = {
      {"[1]", "a.flight.json: a timeline is a JSON object"},
      {"{", "a.flight.json: not JSON"},
      {R"({"cycles":5e400})", "a.flight.json: not JSON"},  // too large for a double
      {R"({"cycles":10,"actions":[{"at":1,"mouse":"asi","x":1,"y":1,"button":300}]})",
       "a.flight.json: actions[0]: \"button\" must be left or right"},
      {R"({"cycles":10,"actions":[{"at":1,"mouse":"asi","x":1,"y":1,"action":false}]})",
       "a.flight.json: actions[0]: \"action\" must be"},
      {R"({"variables":[]})", "a.flight.json: missing \"cycles\""},
      {R"({"cycles":0})", "a.flight.json: \"cycles\" must be a whole number from 1"},
      {R"({"cycles":10,"wind":3})", "unknown entry \"wind\""},
      {R"({"cycles":10,"expcet":[]})", "unknown entry \"expcet\" \u2014 did you mean 'expect'?"},
      {R"({"cycles":10,"variables":[{"var":"no such thing","keys":[[0,1]]}]})",
       "variables[0]: \"no such thing\" is not a token number"},
      {R"({"cycles":10,"variables":[{"var":"indicated airsped","keys":[[0,1]]}]})",
       "variables[0]: \"indicated airsped\" is not a token number or a variable name of the "
       "catalogue \u2014 did you mean 'indicated airspeed'?"},
      {R"({"cycles":10,"variables":[{"var":"61","keys":[[0,"fast"]]}]})",
       "variables[0]: a value must be a number"},
      {R"({"cycles":10,"expect":[{"at":1,"id":"asi","element":1,"value":"fast"}]})",
       "expect[0]: a value must be a number"},
      {R"({"cycles":10,"expect":[{"at":1,"id":"asi","element":1,"valeu":3}]})",
       "expect[0]: unknown key \"valeu\" \u2014 did you mean 'value'?"},
      {R"({"cycles":10,"actions":[{"at":1,"key":"NAV1 whole upp"}]})",
       "actions[0]: no key event named \"NAV1 whole upp\" \u2014 did you mean 'NAV1 whole up'?"},
      {R"({"cycles":10,"variables":[{"var":"61","keys":[[5,1],[5,2]]}]})",
       "variables[0]: key cycles must rise"},
      {R"({"cycles":10,"variables":[{"var":"61","keys":[[11,1]]}]})",
       "variables[0]: a time must be a whole cycle from 0 to 10"},
      {R"({"cycles":10,"variables":[{"var":"23","keys":[[0,"0x12G4"]]}]})",
       "variables[0]: a value must be a number or a hexadecimal word"},
      {R"({"cycles":10,"variables":[{"var":"61","keys":[[0,1]],"interpolate":"cubic"}]})",
       "\"interpolate\" must be \"linear\" or \"step\""},
      {R"({"cycles":10,"actions":[{"at":10,"fail":3}]})",
       "actions[0]: a time must be a whole cycle from 0 to 9"},
      {R"({"cycles":10,"actions":[{"at":1,"fail":3,"repair":3}]})",
       "actions[0]: takes exactly one of"},
      {R"({"cycles":10,"actions":[{"at":1,"mouse":"asi","x":1}]})", "actions[0]: missing \"y\""},
      {R"({"cycles":10,"actions":[{"at":1,"mouse":"asi","x":1,"y":1,"action":"drag","button":"right"}]})",
       "a drag moves with the left button"},
      {R"({"cycles":10,"expect":[{"at":1,"id":"asi","element":1}]})",
       "expect[0]: an element check needs"},
      {R"({"cycles":10,"expect":[{"at":1}]})", "expect[0]: checks an element"},
      {R"({"cycles":10,"place":[{"gauge":"Air\u0000speed"}]})", "place[0]: \"gauge\" holds a NUL"},
      {R"({"cycles":10,"start":{"from":"short_hpo","at":1}})",
       "\"start\": no flight \"short_hpo\": short_hpo.flight.json is not a file and no built-in "
       "flight has that name \u2014 did you mean 'short_hop'?"},
      {R"({"cycles":10,"start":{"from":"short_hop","at":5}})",
       "\"start\": a time must be a whole cycle from 0 to 4"},
      {R"({"cycles":10,"start":{"from":"short_hop"}})", "\"start\": missing \"at\""},
  };
  // A built-in flight "start" may name.
  const host::flights::BuiltInFlight built_in[] = {
      {.name = "short_hop", .text = R"({"cycles":5})", .path = "short_hop (built in)"}};
  // The trace puts the row's text into a failure's report, as the rows have no names of their own.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseTimeline(c.text, "a.flight.json", built_in);
      // Ends the whole test, so the rows after an accepted text are not tried.
      FAIL() << "accepted";
    } catch (const TimelineError& error) {
      // An exception of another type is not caught here and fails the test, so a refusal has to
      // come as a TimelineError.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// Three tracks cover the three cases: linear when nothing is said, step when asked for, and a
// value written as a hexadecimal word, which steps without being asked.
TEST(TimelineFile, KeyframesInterpolateOrStepAndFlagsAlwaysStep) {
  const Timeline timeline = ParseTimeline(R"({"cycles":100,"variables":[
      {"var":"indicated airspeed","keys":[[10,100],[20,200],[40,100]]},
      {"var":"74","keys":[[0,3000],[50,2000]],"interpolate":"step"},
      {"var":"COM1 active frequency","keys":[[0,"0x1800"],[10,"0x2175"]]}]})",
                                          "t.flight.json");
  // The tracks are taken by position, so these indices must follow the order of the variables in
  // the text above.
  const auto& airspeed = timeline.variables[0];
  const auto& altitude = timeline.variables[1];
  const auto& com1 = timeline.variables[2];
  // Airspeed at 15 is halfway from key 10 to key 20, so 100 + 0.5 * 100 = 150; at 30 it is halfway
  // down from 200 to 100, again 150. Before the first key and after the last the nearest key's
  // value holds, which cycles 0 and 99 check. The stepped altitude keeps 3000 through cycle 49 and
  // changes on the key's own cycle, 50.
  const struct {
    const host::flights::VariableTrack* track;
    int cycle;
    double value;
  } cases[] = {
      {&airspeed, 0, 100},  {&airspeed, 10, 100}, {&airspeed, 15, 150},  {&airspeed, 20, 200},
      {&airspeed, 30, 150}, {&airspeed, 99, 100}, {&altitude, 49, 3000}, {&altitude, 50, 2000},
      {&com1, 5, 0x1800},   {&com1, 9, 0x1800},   {&com1, 10, 0x2175},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.track->token) + " at " + std::to_string(c.cycle));
    EXPECT_DOUBLE_EQ(c.track->ValueAt(c.cycle), c.value);
  }
  // The text gives this variable no "interpolate" entry, so the step was chosen by the parser and
  // not read from the file.
  EXPECT_EQ(com1.interpolation, host::flights::Interpolation::Step);
}

// Flies timelines on the engine that the cockpit fixture provides. Tests that only need the
// failures call Fly; those that watch the player at work fill timeline_, load the cockpit and
// build a player themselves, in that order.
class FlightTest : public kestrovan::testing::CockpitFixture {
 protected:
  // Parses, loads the cockpit, plays every cycle and returns the failures by value, as the player
  // ends with this call. A TimelineError is let through from any of these steps, which the tests
  // of refused flights rely on.
  std::vector<host::flights::FlightFailure> Fly(const std::string& text) {
    timeline_ = ParseTimeline(text, "t.flight.json");
    LoadCockpit();
    host::flights::FlightPlayer player(engine(), timeline_);
    player.Run();
    return player.Failures();
  }
  // Kept in the fixture so that it outlives the player made in Fly and can still be read beside
  // the player's results.
  Timeline timeline_;
};

// The airspeed rises from 100 to 490 over 39 cycles, 10 a cycle, so at cycle 29 it is 100 + 29 *
// 10 = 390. The click and the check at cycle 20 share a cycle, so actions must come before checks.
// The empty lists at 39 hold only because a check covers what happened since the one before it:
// the click's event and sound were already used up at 20.
TEST_F(FlightTest, ExpectationsHoldAgainstWhatTheGaugesShowSendAndPlay) {
  // The COM2 panel: tuned by keyframes, switched off by a click (a switch
  // click and the switched-off event), its airspeed neighbour swept.
  const auto failures = Fly(R"({"cycles":40,
      "place":[{"id":"com2","gauge":"Radio_COM2"},{"id":"asi","gauge":"Airspeed"}],
      "variables":[{"var":"COM2 active frequency","keys":[[0,"0x2175"]]},
                   {"var":"indicated airspeed","keys":[[0,100],[39,490]]}],
      "actions":[{"at":20,"mouse":"com2","x":10,"y":85}],
      "expect":[{"at":19,"sent":[],"played":[]},
                {"at":20,"sent":[{"event":65832,"value":0}],"played":["WAVE 10"]},
                {"at":29,"id":"asi","element":1,"value":390,"within":1e-6},
                {"at":39,"sent":[],"played":[]}]})");
  for (const auto& failure : failures) ADD_FAILURE() << failure.entry << ": " << failure.message;
}

// Far more events between two checks than a session keeps: the check still
// sees every one of them, the first as the last.
TEST_F(FlightTest, EventChecksSeeEveryEventSentSinceTheLastCheck) {
  // Tied to the session's limit rather than written as a number, so that the test still overruns
  // it if the limit changes.
  constexpr int kEvents = 3 * int(host::kKeptEvents);
  std::string actions;
  // Twenty key events go into each cycle: events 0 to 19 at cycle 0, 20 to 39 at cycle 1. The
  // value is the event's own number, which tells the first from the last.
  for (int i = 0; i < kEvents; ++i)
    actions += (i ? "," : "") + std::string(R"({"at":)") + std::to_string(i / 20) +
               R"(,"key":66042,"value":)" + std::to_string(i) + "}";
  // The cycle of the last event. With 60 events it would be 59 / 20 = 2, and the flight needs 2 +
  // 1 = 3 cycles, since an action's time must lie below the cycle count.
  const int last_cycle = (kEvents - 1) / 20;
  // The one check stands at the last cycle, so it spans the whole flight. Only the first and last
  // events are named; the ones between may be passed over, but a dropped event 0 would fail it.
  const auto failures =
      Fly(R"({"cycles":)" + std::to_string(last_cycle + 1) + R"(,"actions":[)" + actions +
          R"(],"expect":[{"at":)" + std::to_string(last_cycle) +
          R"(,"sent_in_order":[{"event":66042,"value":0},{"event":66042,"value":)" +
          std::to_string(kEvents - 1) + "}]}]}");
  for (const auto& failure : failures) ADD_FAILURE() << failure.entry << ": " << failure.message;
}

// Every expectation here is wrong on purpose. A failure is listed for each quantity that differs,
// so three expectations give four failures: the ball's x and dx are reported apart.
TEST_F(FlightTest, AFailedExpectationSaysWhatWasExpectedAndWhatCame) {
  const auto failures = Fly(R"({"cycles":10,
      "place":[{"id":"asi","gauge":"Airspeed"},{"id":"ball","gauge":"Ball"}],
      "variables":[{"var":"indicated airspeed","keys":[[0,120]]},
                   {"var":"balance-ball deflection","keys":[[0,20]]}],
      "expect":[{"at":5,"id":"asi","element":1,"value":140,"within":0.5},
                {"at":6,"id":"ball","element":1,"x":-20,"dx":-4},
                {"at":9,"sent":[{"event":66042,"value":3}]}]})");
  // Stops the test on a wrong count, as the lines below index up to failures[3].
  ASSERT_EQ(failures.size(), 4u);
  EXPECT_EQ(failures[0].cycle, 5);
  EXPECT_EQ(failures[0].message, "asi element 1 value is 120, expected 140 within 0.5");
  // No "within" was given for the ball, so the message shows the tolerance used in its place,
  // 1e-09.
  EXPECT_EQ(failures[1].message, "ball element 1 x is 20, expected -20 within 1e-09");
  EXPECT_EQ(failures[2].message, "ball element 1 dx is 4.0625, expected -4 within 1e-09");
  EXPECT_EQ(failures[3].message, "sent [], expected [66042 value 3]");
  // Times are shown in seconds at 18 cycles a second: 5 / 18 = 0.28, rounded to 0.3.
  EXPECT_NE(host::flights::DescribeFailures(failures).find("cycle 5 (0.3 s), expect[0]"),
            std::string::npos);
}

// As the flight reaches each expectation it is held or failed, with every
// reason; one line a person reads for each, and a summary that counts what
// was not reached yet.
TEST_F(FlightTest, EachExpectationIsReportedAsItIsReachedAndSummedUp) {
  timeline_ = ParseTimeline(R"({"cycles":20,
      "place":[{"id":"asi","gauge":"Airspeed"}],
      "variables":[{"var":"indicated airspeed","keys":[[0,120]]}],
      "expect":[{"at":2,"id":"asi","element":1,"value":120,"note":"steady"},
                {"at":5,"id":"asi","element":1,"value":140,"within":0.5,"played":["WAVE 10"]},
                {"at":15,"sent_in_order":[{"event":66042,"value":3}]}]})",
                            "t.flight.json");
  LoadCockpit();
  host::flights::FlightPlayer player(engine(), timeline_);
  std::vector<std::string> lines;
  // Called with the expectation's index once its result is in place, so Results() can be read from
  // inside the callback. It holds references to player and lines, which both last to the end of
  // the test.
  player.OnChecked([&](size_t index) {
    lines.push_back(ExpectationLine(timeline_.expectations[index], player.Results()[index]));
  });
  // Stops between the second check, at cycle 5, and the third, at cycle 15, so that all three
  // statuses can be seen at once.
  player.RunThrough(9);
  using host::flights::ExpectationStatus;
  ASSERT_EQ(player.Results().size(), 3u);
  EXPECT_EQ(player.Results()[0].status, ExpectationStatus::Held);
  EXPECT_EQ(player.Results()[1].status, ExpectationStatus::Failed);
  EXPECT_EQ(player.Results()[2].status, ExpectationStatus::Pending);
  // The second expectation fails on its value and on its sound, yet it makes one line, with the
  // reasons joined by a semicolon, and counts as one failure in the summary.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "cycle 2 (0.1 s), expect[0] held: asi element 1 value 120 (steady)",
                       "cycle 5 (0.3 s), expect[1] FAILED: asi element 1 value is 120, expected "
                       "140 within 0.5; played [], expected [\"WAVE 10\"]"}));
  EXPECT_EQ(ExpectationLine(timeline_.expectations[2], player.Results()[2]),
            "cycle 15 (0.8 s), expect[2] not reached: sent 66042 value 3 in order");
  EXPECT_EQ(ResultsSummary(timeline_, player.Results()),
            "3 expectations: 1 held, 1 failed (expect[1] at cycle 5), 1 not reached");
  // Goes on from where RunThrough stopped. Had it started over, the first two checks would be
  // reported again and there would be more than three lines.
  player.Run();
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(ResultsSummary(timeline_, player.Results()),
            "3 expectations: 1 held, 2 failed (expect[1] at cycle 5, expect[2] at cycle 15)");
}

// Every quantity an element shows can be checked: the needle's value and
// the angle it is drawn at, the slider's x and its picture's shift, an
// icon's picture index (the lamp's green, all legs down).
TEST_F(FlightTest, ElementChecksCompareEveryQuantityTheElementShows) {
  // The checks stand at cycle 2, the last of the three, and give no "within", so the default
  // tolerance applies. The expected 4.0625 is 65 / 16, which a double holds exactly.
  const auto failures = Fly(R"({"cycles":3,
      "place":[{"id":"asi","gauge":"Airspeed"},{"id":"ball","gauge":"Ball"},
               {"id":"gear","gauge":"Gear_Light"}],
      "variables":[{"var":"indicated airspeed","keys":[[0,200]]},
                   {"var":"balance-ball deflection","keys":[[0,20]]},
                   {"var":"332","keys":[[0,16383]]},{"var":"333","keys":[[0,16383]]},
                   {"var":"334","keys":[[0,16383]]}],
      "expect":[{"at":2,"id":"asi","element":1,"value":200,"angle":720},
                {"at":2,"id":"ball","element":1,"x":20,"y":20,"dx":4.0625,"dy":0},
                {"at":2,"id":"gear","element":1,"index":0}]})");
  for (const auto& failure : failures) ADD_FAILURE() << failure.entry << ": " << failure.message;
}

// What a flight names must be there when it loads: a click on a placement
// that does not exist, a check of an element the gauge does not have or of
// a quantity its kind does not show is refused before the first cycle.
TEST_F(FlightTest, NamesAFlightCannotReachAreRefusedWhenItLoads) {
  // The entries are spliced into a flight that has already placed 'asi' and 'ball', so each row
  // must refer to those two or be wrong by naming something else.
  const struct {
    const char* entries;
    const char* message;
  } cases[] = {
      {R"("actions":[{"at":2,"mouse":"nobody","x":1,"y":1}])",
       "t.flight.json: actions[0]: no placement 'nobody'"},
      {R"("actions":[{"at":2,"mouse":"asii","x":1,"y":1}])",
       "actions[0]: no placement 'asii' \u2014 did you mean 'asi'?"},
      {R"("expect":[{"at":1,"id":"asi","element":99,"hidden":false}])",
       "expect[0]: 'asi' (Airspeed) has elements 0 to 3, not 99"},
      {R"("expect":[{"at":1,"id":"ball","element":1,"value":3}])",
       "expect[0]: element 1 of 'ball' is a slider element: it has x, y, dx, dy, not \"value\" "
       "(see `kestrovan-panel describe Ball`)"},
      {R"("expect":[{"at":1,"id":"asi","element":1,"turn":3}])",
       "it has value, angle, not \"turn\""},
      {R"("expect":[{"at":1,"id":"asi","element":1,"text":"120"}])",
       "only strings have a \"text\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    try {
      Fly(std::string(R"({"cycles":10,"place":[{"id":"asi","gauge":"Airspeed"},)"
                      R"({"id":"ball","gauge":"Ball"}],)") +
          c.entries + "}");
      // Unlike FAIL, this does not leave the test, so the remaining rows are still tried.
      ADD_FAILURE() << "flown";
    } catch (const TimelineError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // A gauge that cannot be placed names the file and the entry, and the
  // ones placed before it go again.
  const struct {
    const char* place;
    const char* message;
  } placings[] = {
      {R"([{"id":"asi","gauge":"Airpseed"}])",
       "t.flight.json: place[0]: the module has no gauge 'Airpseed' \u2014 did you mean "
       "'Airspeed'?"},
      {R"([{"id":"asi","gauge":"Airspeed"},{"id":"asi","gauge":"Clock"}])",
       "t.flight.json: place[1]: placement id 'asi' is already in use"},
  };
  // These messages are compared whole, so a change of wording in the placement errors has to be
  // made here too.
  for (const auto& c : placings) {
    SCOPED_TRACE(c.place);
    try {
      Fly(std::string(R"({"cycles":10,"place":)") + c.place + "}");
      ADD_FAILURE() << "placed";
    } catch (const TimelineError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    // The second row is the telling one: its first 'asi' was placed before the second was refused,
    // and must be gone. In the first row nothing was placed at all.
    EXPECT_EQ(engine().TryFind("asi"), nullptr);
  }
}

}  // namespace

namespace {

// What a session did, recorded, replays to the same element states: values
// set between cycles, a knob the bench answers by retuning, a switch, a
// failure and a repair.
TEST_F(FlightTest, ARecordedSessionReplaysToTheSameShowOutput) {
  // The value 8565 is 0x2175, the same COM2 frequency as in the tests above, here in decimal.
  // Variable 61 is set to 210 and then 230 with no cycle between. A timeline refuses two keys at
  // one cycle, so the recording must come out with rising keys for the text to parse below.
  const char* kSession[] = {
      R"({"cmd":"place","gauge":"Radio_COM2","id":"com2"})",
      R"({"cmd":"place","gauge":"Airspeed","id":"asi"})",
      R"({"cmd":"set","vars":{"COM2 active frequency":8565,"61":150}})",
      R"({"cmd":"cycle","n":3})",
      R"({"cmd":"mouse","id":"com2","x":60,"y":35})",
      R"({"cmd":"mouse","id":"com2","x":60,"y":35})",
      R"({"cmd":"set","vars":{"61":210}})",
      R"({"cmd":"set","vars":{"61":230}})",
      R"({"cmd":"cycle","n":2})",
      R"({"cmd":"fail","system":6})",
      R"({"cmd":"cycle"})",
      R"({"cmd":"mouse","id":"com2","x":10,"y":85})",
      R"({"cmd":"fail","system":6,"failed":false})",
      R"({"cmd":"cycle","n":2})",
  };
  // Both sides are read through this one function, so the two strings can be compared directly.
  auto shows = [](host::ScriptSession& session) {
    return session.HandleLine(R"({"cmd":"show","id":"com2"})") +
           session.HandleLine(R"({"cmd":"show","id":"asi"})");
  };
  LoadCockpit();
  // Declared outside the block below because the session's observer holds a reference to it, and
  // because it is read after the session is gone.
  host::flights::FlightRecorder recorder;
  std::string recorded_shows;
  {
    host::ScriptSession session(engine());
    // Must be set before the first line is handled, or the placements would be missing from the
    // recording.
    session.ObserveCommands([&](const auto& command) { recorder.Command(command); });
    // rfind from position 0 tests for a prefix. A refused command would leave the session short of
    // what the script says, so the test stops there.
    for (const char* line : kSession)
      ASSERT_EQ(session.HandleLine(line).rfind(R"({"ok":true)", 0), 0u) << line;
    recorded_shows = shows(session);
  }
  // The script's cycle commands add up to 3 + 2 + 1 + 2 = 8; one without "n" counts as one.
  EXPECT_EQ(recorder.Cycles(), 8);

  timeline_ = ParseTimeline(recorder.Timeline("test"), "recorded.flight.json");
  // The cockpit is loaded again so that the replay has to build the state itself instead of
  // finding what the session left.
  LoadCockpit();
  host::flights::FlightPlayer player(engine(), timeline_);
  player.Run();
  EXPECT_TRUE(player.Failures().empty());
  // A new session on the same engine, used only to ask for the states the player has reached.
  host::ScriptSession replay(engine());
  EXPECT_EQ(shows(replay), recorded_shows);
}

}  // namespace
