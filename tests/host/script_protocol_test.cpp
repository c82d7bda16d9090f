// The JSON-lines protocol of `kestrovan-panel script`: each command's reply,
// errors that leave the session going, and one round trip through the
// program itself.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/protocol/script_session.h"
#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/engine_fixture.h"

namespace {

using nlohmann::json;
using namespace test_module;

// Drives a script session with JSON lines and checks the replies. The fixture loads the test
// module, then builds the session on its engine; a test that loads another module builds a new
// session afterwards. Send hands one line to the session and parses the reply, and Error does the
// same for a line that must be refused. The commands share the engine's state, so order matters: a
// gauge is placed, variables or failures are set, a cycle brings the elements up to date, and then
// show or inspect reads them. The last test leaves the fixture and runs the program through a
// shell.
class ScriptTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadTestModule();
    session_ = std::make_unique<host::ScriptSession>(engine());
  }
  json Send(const std::string& line) {
    const std::string reply = session_->HandleLine(line);
    // The reply must hold no line break of its own: Run ends each reply with one, so a second
    // would split a reply in two for whoever reads the stream by lines.
    EXPECT_EQ(reply.find('\n'), std::string::npos);
    // parse throws on text that is not JSON, so a malformed reply fails the test here, before any
    // field is compared.
    return json::parse(reply);
  }
  // Sends a line that must fail, and returns its error text.
  std::string Error(const std::string& line) {
    const json reply = Send(line);
    EXPECT_EQ(reply["ok"], false) << line;
    // A reply without an "error" field gives an empty string, so a caller searching it for a
    // phrase fails its own check and no exception is thrown.
    return reply.value("error", "");
  }
  std::unique_ptr<host::ScriptSession> session_;
};

TEST_F(ScriptTest, PlaceSetCycleShow) {
  // Both sides are compared as parsed JSON, so the order of keys and the spacing in the reply do
  // not matter here.
  EXPECT_EQ(Send(R"({"cmd":"place","gauge":"Calibration_Board","id":"dial"})"),
            json::parse(R"({"ok":true,"id":"dial"})"));
  EXPECT_EQ(Send(R"({"cmd":"set","vars":{"50001":0.15,"50005":30}})"),
            json::parse(R"({"ok":true})"));
  // The set above only stores the variables. The elements take their values and angles from them
  // in the update cycle, so show comes after it.
  EXPECT_EQ(Send(R"({"cmd":"cycle","n":1})"), json::parse(R"({"ok":true})"));
  const json shown = Send(R"({"cmd":"show","id":"dial"})");
  EXPECT_EQ(shown["ok"], true);
  EXPECT_EQ(shown["gauge"], "Calibration_Board");
  const json& elements = shown["elements"];
  // ASSERT, not EXPECT: indexing a const json array past its end is undefined, so the test has to
  // stop here if the count is wrong.
  ASSERT_EQ(elements.size(), 6u);
  EXPECT_EQ(
      elements[0],
      json::parse(
          R"({"index":0,"kind":"static","picture":100,"flags":3,"hidden":false,"lit":false})"));
  EXPECT_EQ(elements[1]["kind"], "needle");
  EXPECT_DOUBLE_EQ(elements[1]["value"].get<double>(), 0.15);
  // The angle is calculated from the value, so it gets a small tolerance; 0.15 must come out as 45
  // degrees.
  EXPECT_NEAR(elements[1]["angle"].get<double>(), 45, 1e-9);
  EXPECT_EQ(elements[5]["angle"], 30);
}

// "set" names variables as `render --set` does: by number or by catalogue
// name, whatever the case, and stores each by its kind.
TEST_F(ScriptTest, SetTakesCatalogueNamesAsWellAsNumbers) {
  EXPECT_EQ(Send(R"({"cmd":"set","vars":{"Indicated Airspeed":140,"test flag word":1,"65":3}})"),
            json::parse(R"({"ok":true})"));
  // The mixed-case name "Indicated Airspeed" reached token 61, the same variable that other tests
  // set by number.
  EXPECT_DOUBLE_EQ(engine().Variables().Number(61), 140);
  EXPECT_EQ(engine().Variables().Integer(50020), 1);
  // The JSON value was a plain 1, so the Flag kind comes from the token and not from how the
  // number was written.
  EXPECT_EQ(engine().Variables().KindOf(50020), host::TokenKind::Flag);
  EXPECT_DOUBLE_EQ(engine().Variables().Number(65), 3);
  EXPECT_NE(Error(R"({"cmd":"set","vars":{"airspeed of the moon":1}})").find("catalogue"),
            std::string::npos);
  // "-4" reads as a number, so it gets an error about its sign and not the catalogue error given
  // to an unknown name.
  EXPECT_NE(Error(R"({"cmd":"set","vars":{"-4":1}})").find("positive"), std::string::npos);

  const json listed = Send(R"({"cmd":"variables"})");
  ASSERT_EQ(listed["variables"].size(), host::TokenCatalogue().size());
  const json airspeed = *std::find_if(listed["variables"].begin(), listed["variables"].end(),
                                      [](const json& row) { return row["token"] == 61; });
  EXPECT_EQ(airspeed["name"], "indicated airspeed");
  EXPECT_EQ(airspeed["kind"], "number");
}

// "values" lists the whole catalogue in its order, or the tokens asked for,
// each once, where it was first named.
TEST_F(ScriptTest, ValuesListsEachTokenOnceInOrder) {
  Send(R"({"cmd":"set","vars":{"61":140,"65":3}})");
  // Parsed keeping the reply's order (json sorts its keys).
  const auto all =
      nlohmann::ordered_json::parse(session_->HandleLine(R"({"cmd":"values"})"))["values"];
  ASSERT_EQ(all.size(), host::TokenCatalogue().size());
  size_t i = 0;
  for (auto it = all.begin(); it != all.end(); ++it, ++i)
    EXPECT_EQ(it.key(), std::to_string(host::TokenCatalogue()[i].token));
  EXPECT_EQ(all["61"], 140);

  // The raw text is compared, since parsing into json would sort the keys and hide the order. Four
  // entries give two values: 65 comes first, the name stands for 61, and the later 65 and 61
  // repeat tokens already listed. Both values are written as doubles, 3.0 and 140.0.
  EXPECT_EQ(session_->HandleLine(R"({"cmd":"values","vars":[65,"indicated airspeed",65,61]})"),
            R"({"ok":true,"values":{"65":3.0,"61":140.0}})");
}
TEST_F(ScriptTest, ShowsEveryKindWithItsOwnFields) {
  Send(R"({"cmd":"place","gauge":"Element_Board","id":"board"})");
  Send(R"({"cmd":"set","vars":{"50010":7,"50012":4,"50014":10,"50015":5,"50017":0,"50019":42}})");
  // "n" may be left out, here and in most of the tests that follow.
  Send(R"({"cmd":"cycle"})");
  const json elements = Send(R"({"cmd":"show","id":"board"})")["elements"];
  ASSERT_EQ(elements.size(), 9u);
  EXPECT_EQ(elements[1]["kind"], "icon");
  EXPECT_EQ(elements[1]["value"], 7);
  // An icon value out of range is no error: the value is still reported as 7, and only the index
  // of the picture is null.
  EXPECT_TRUE(elements[1]["icon_index"].is_null());  // 7 is not below the count of 3
  EXPECT_EQ(elements[4]["kind"], "sprite");
  EXPECT_EQ(elements[4]["turn_deg"], 15);
  EXPECT_EQ(elements[4]["dx"], 8);
  EXPECT_EQ(elements[5]["kind"], "slider");
  EXPECT_EQ(elements[5]["dx"], 15);
  EXPECT_EQ(elements[6]["kind"], "moving");
  EXPECT_EQ(elements[6]["dx"], 80);
  EXPECT_EQ(elements[7]["kind"], "string");
  // The text keeps its padding: three spaces and two digits fill five characters.
  EXPECT_EQ(elements[7]["text"], "   42");
}

TEST_F(ScriptTest, MouseEventsAndWindows) {
  Send(R"({"cmd":"place","gauge":"Mouse_Board","id":"m"})");
  // The point (20, 25) lies in the area that spans 10 to 29 both ways. The reply describes that
  // area and tells how many actions the click ran.
  EXPECT_EQ(
      Send(R"({"cmd":"mouse","id":"m","x":20,"y":25,"button":"left","action":"click"})"),
      json::parse(
          R"({"ok":true,"area":{"index":2,"x":10,"y":10,"width":20,"height":20,"repeat":false,"drag":false,"right":false},
                            "cursor":"hand","tooltip":"Mouse board","help":null,"help_text":null,"actions":1})"));
  // A single command stands for a button held down for 200 ms. The area repeats, so this one line
  // runs three actions.
  const json knob = Send(R"({"cmd":"mouse","id":"m","x":110,"y":30,"action":"hold","ms":200})");
  EXPECT_EQ(knob["cursor"], "decrease");
  EXPECT_EQ(knob["help"], 1003);
  EXPECT_EQ(knob["actions"], 3);
  EXPECT_EQ(knob["area"]["right"], false);
  // The child with the decrease cursor starts at x 100 and is 30 wide, as the inspect test shows,
  // so x 140 is past its right edge and the move finds a different area.
  const json knob_up = Send(R"({"cmd":"mouse","id":"m","x":140,"y":30,"action":"move"})");
  EXPECT_EQ(knob_up["area"]["repeat"], true);
  EXPECT_EQ(knob_up["area"]["right"], true);
  // An area being under the pointer is not enough: the right button runs no action where the left
  // click ran one. The action is left out here, and the two lines below leave out the button as
  // well.
  EXPECT_EQ(Send(R"({"cmd":"mouse","id":"m","x":20,"y":25,"button":"right"})")["actions"], 0);
  Send(R"({"cmd":"mouse","id":"m","x":50,"y":20})");
  Send(R"({"cmd":"mouse","id":"m","x":70,"y":20})");

  const json events = Send(R"({"cmd":"events"})");
  // The count is asserted before entries 0 and 4 are read. The list runs oldest first, so entry 0
  // belongs to the first click above.
  ASSERT_EQ(events["events"].size(), 5u);
  EXPECT_EQ(events["events"][0],
            json({{"event", kClickEventBase + kTopLeftTag}, {"value", 10015}}));
  EXPECT_EQ(events["events"][4], json({{"event", 66042}, {"value", 0}}));
  EXPECT_EQ(events["windows"], json::array({kBoardWindow}));
  // Reading the events also empties the list, so a script that needs them twice has to keep the
  // first reply.
  EXPECT_EQ(Send(R"({"cmd":"events"})")["events"], json::array()) << "only what came since";
}

// "inspect" shows a placement as the designer's overlay draws it: the
// mouse areas where the walk puts them, each element's outline and the
// variables it reads, and what lies under a pixel. A needle's outline
// turns with it.
TEST_F(ScriptTest, InspectNamesTheAreasAndTheElementUnderAPixel) {
  // The two sizes have to be added before Load, because the move gives the object away and leaves
  // this pointer empty.
  auto sizes = kestrovan::testing::TestModulePictureSizes();
  sizes->Add(111, {60, 10});  // the falling needle: points right from (5, 5)
  sizes->Add(115, {10, 40});  // the degrees needle: points up from (5, 40)
  Load(kestrovan::testing::TestModulePath(), std::move(sizes));
  // The session from SetUp was made before this Load, so a new one is built on the engine as it
  // now stands.
  session_ = std::make_unique<host::ScriptSession>(engine());
  Send(R"({"cmd":"place","gauge":"Calibration_Board","id":"dial"})");
  Send(R"({"cmd":"set","vars":{"50001":0.12,"50005":0}})");  // right; up
  Send(R"({"cmd":"cycle"})");
  json shown = Send(R"({"cmd":"inspect","id":"dial","x":140,"y":100})");
  EXPECT_EQ(shown["gauge"], "Calibration_Board");
  EXPECT_EQ(shown["size"], json::parse(R"({"width":200,"height":200})"));
  const json& needle = shown["elements"][1];
  EXPECT_EQ(needle["kind"], "needle");
  EXPECT_EQ(needle["variables"], json::parse(R"([{"token":50001,"name":null,"value":0.12}])"));
  // The picture's own pivot (5, 5) lands on the dial's (100, 100), so its corner is at 95, 95. The
  // outline covers x 95 to 154 and y 95 to 104, which takes in the inspected point (140, 100).
  EXPECT_EQ(needle["outline"],
            json::parse(R"({"x":95,"y":95,"width":60,"height":10,"turn_deg":0})"));
  EXPECT_TRUE(shown["elements"][2]["outline"].is_null()) << "a picture of unknown size";
  EXPECT_EQ(shown["at"], json::parse(R"({"x":140,"y":100,"element":1,"area":null})"));
  // Over the pivot: the degrees needle, drawn after the falling one.
  EXPECT_EQ(Send(R"({"cmd":"inspect","id":"dial","x":100,"y":95})")["at"]["element"], 5);

  // Pointing down, the needle leaves (140, 100) to the dial and covers (101, 140).
  Send(R"({"cmd":"set","vars":{"50001":0}})");
  Send(R"({"cmd":"cycle"})");
  shown = Send(R"({"cmd":"inspect","id":"dial","x":140,"y":100})");
  EXPECT_EQ(shown["at"]["element"], 0);
  // A quarter turn about (100, 100) sends rows 95 to 104 to columns 105 down to 96. That is why x
  // is 96 and not 95, while width and height change places.
  EXPECT_EQ(shown["elements"][1]["outline"],
            json::parse(R"({"x":96,"y":95,"width":10,"height":60,"turn_deg":90})"));
  EXPECT_EQ(Send(R"({"cmd":"inspect","id":"dial","x":101,"y":140})")["at"]["element"], 1);
  // The falling needle now starts at row 95 and runs down, so at row 90 just the degrees needle
  // lies over the dial.
  EXPECT_EQ(Send(R"({"cmd":"inspect","id":"dial","x":100,"y":90})")["at"]["element"], 5);
  // A hidden element has no outline and is never under the pointer.
  Send(R"({"cmd":"fail","system":7,"failed":true})");
  Send(R"({"cmd":"cycle"})");
  shown = Send(R"({"cmd":"inspect","id":"dial","x":100,"y":90})");
  // Failing system 7 hides element 5 at the next cycle. The same pixel that gave 5 before now
  // falls through to the dial, element 0.
  EXPECT_TRUE(shown["elements"][5]["outline"].is_null());
  EXPECT_EQ(shown["at"]["element"], 0);

  // Areas nested in a parent are offset by it; children say their cursor.
  Send(R"({"cmd":"place","gauge":"Mouse_Board","id":"m"})");
  shown = Send(R"({"cmd":"inspect","id":"m","x":110,"y":30})");
  const json& areas = shown["areas"];
  const auto knob = std::find_if(areas.begin(), areas.end(), [](const json& a) {
    return a["kind"] == "child" && a["cursor"] == "decrease";
  });
  // The iterator is dereferenced below, so the test must stop here if no area matched.
  ASSERT_NE(knob, areas.end());
  EXPECT_EQ(*knob, json::parse(R"({"index":6,"kind":"child","x":100,"y":20,"width":30,"height":40,
                                   "cursor":"decrease","repeat":true,"drag":false})"));
  EXPECT_EQ(areas[0],
            json::parse(R"({"index":0,"kind":"parent","x":0,"y":0,"width":200,"height":100})"));
  // The point (110, 30) also lies in the parent that spans the whole gauge, yet the reply names
  // the child, index 6.
  EXPECT_EQ(shown["at"]["area"], 6);
  EXPECT_EQ(
      std::count_if(areas.begin(), areas.end(), [](const json& a) { return a["kind"] == "child"; }),
      9);

  EXPECT_TRUE(host::MayCall("inspect", host::protocol::CommandCaller::Viewer)) << "it only reads";
  EXPECT_NE(Error(R"({"cmd":"inspect","id":"nowhere"})").find("no placement 'nowhere'"),
            std::string::npos);
}

// Where the bench draws, the element under a pixel is one that shows a
// pixel of its own there: the airspeed indicator's cap picture spans the
// whole dial, black (transparent) but for its middle, so the needle under
// it and the dial beside it are found.
TEST_F(ScriptTest, InspectLooksThroughTransparentPixels) {
  // This takes the place of the test module loaded in SetUp, so the session is built again on the
  // next line.
  LoadRealModule();
  session_ = std::make_unique<host::ScriptSession>(engine());
  Send(R"({"cmd":"place","gauge":"Airspeed","id":"asi"})");
  Send(R"({"cmd":"cycle"})");
  const json cap = Send(R"({"cmd":"inspect","id":"asi","x":150,"y":150})");
  // The cap's outline contains all three points inspected in this test. Going by outlines alone,
  // each would give element 3; the answers 1 and 0 below depend on the pixels.
  EXPECT_EQ(cap["elements"][3]["outline"],
            json::parse(R"({"x":0,"y":0,"width":300,"height":300,"turn_deg":0})"));
  EXPECT_EQ(cap["at"]["element"], 3);
  EXPECT_EQ(Send(R"({"cmd":"inspect","id":"asi","x":150,"y":89})")["at"]["element"], 1);
  EXPECT_EQ(Send(R"({"cmd":"inspect","id":"asi","x":20,"y":20})")["at"]["element"], 0);
}

TEST_F(ScriptTest, FailUnloadAndCalculator) {
  Send(R"({"cmd":"place","gauge":"Calibration_Board","id":"dial"})");
  Send(R"({"cmd":"fail","system":7,"failed":true})");
  Send(R"({"cmd":"cycle"})");
  EXPECT_EQ(Send(R"({"cmd":"show","id":"dial"})")["elements"][5]["hidden"], true);
  Send(R"({"cmd":"fail","system":7,"failed":false})");
  Send(R"({"cmd":"cycle"})");
  // Clearing the failure shows the element again, so a cycle works out the hidden state afresh and
  // does not latch it.
  EXPECT_EQ(Send(R"({"cmd":"show","id":"dial"})")["elements"][5]["hidden"], false);

  Send(R"({"cmd":"place","gauge":"Calculator_Echo","id":"echo"})");
  Send(R"({"cmd":"cycle"})");
  // Until a calculator command arrives, the gauge shows the default identifier.
  EXPECT_EQ(Send(R"({"cmd":"show","id":"echo"})")["elements"][1]["text"], host::kDefaultAtcId);
  EXPECT_EQ(Send(R"({"cmd":"calculator","text":"N-ABCD"})"), json::parse(R"({"ok":true})"));
  Send(R"({"cmd":"cycle"})");
  EXPECT_EQ(Send(R"({"cmd":"show","id":"echo"})")["elements"][1]["text"], "N-ABCD");

  EXPECT_EQ(Send(R"({"cmd":"unload","id":"echo"})"), json::parse(R"({"ok":true})"));
  // Unloading frees the id, and a later show gets the same error as for an id that was never
  // placed.
  EXPECT_NE(Error(R"({"cmd":"show","id":"echo"})").find("no placement 'echo'"), std::string::npos);
}

TEST_F(ScriptTest, BadLinesGetAnErrorAndTheSessionGoesOn) {
  // Several cases need this placement: the reused id, the misspelt "dail" with its suggestion, and
  // the mouse lines, which must get past the id to reach their own errors.
  Send(R"({"cmd":"place","gauge":"Calibration_Board","id":"dial"})");
  // Each error is a fragment searched for in the reply, so the wording around it may change
  // without breaking the case.
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {R"({"cmd":"place")", "bad JSON"},
      {R"({"cmd":"cycle","n":1e999})", "number overflow: 1e999 is beyond the largest number"},
      {"[1,2]", "must be a JSON object"},
      {R"({"gauge":"Clock"})", "missing \"cmd\""},
      {R"({"cmd":"dance"})", "unknown command \"dance\""},
      {R"({"cmd":"shwo","id":"dial"})", "unknown command \"shwo\" \u2014 did you mean 'show'?"},
      {R"({"cmd":"show","id":"dail"})", "no placement 'dail' \u2014 did you mean 'dial'?"},
      {R"({"cmd":"pause"})", "\"pause\" is not available from script"},  // the live cockpit's
      {R"({"cmd":"place","gauge":"Nope","id":"x"})", "no gauge 'Nope'"},
      {R"({"cmd":"place","gauge":"Calibration_Board","id":"dial"})", "already in use"},
      {R"({"cmd":"place","gauge":"Bad_Kind"})", "kind 9 is not an element kind"},
      {R"({"cmd":"show","id":"nobody"})", "no placement 'nobody'"},
      {R"({"cmd":"set","vars":{"50001":0.06,"speed":1}})", "\"speed\" is not a token number"},
      {R"({"cmd":"set","vars":{"50001":"fast"}})", "must be a number"},
      {R"({"cmd":"cycle","n":-1})", "\"n\" must be 0 to"},
      {R"({"cmd":"cycle","n":1.5})", "whole number"},
      {R"({"cmd":"mouse","id":"dial","x":1,"y":1,"button":"middle"})", "\"button\""},
      {R"({"cmd":"mouse","id":"dial","x":1,"y":1,"action":"kick"})", "\"action\""},
      {R"({"cmd":"mouse","id":"dial","x":"one","y":1})", "\"x\" must be a number"},
      {R"({"cmd":"fail","system":3,"failed":"yes"})", "true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The Error call after << runs only when the check fails, so a passing case sends its line
    // once.
    EXPECT_NE(Error(c.line).find(c.error), std::string::npos) << Error(c.line);
  }
  // The rejected set changed nothing; the session still answers.
  EXPECT_EQ(engine().Variables().Number(kFallingToken), 0);
  EXPECT_EQ(Send(R"({"cmd":"cycle"})")["ok"], true);
}

// A NUL anywhere would cut a text short (the JSON reader stops at one, and
// names and parameters reach the module as C strings): refused, never cut.
TEST_F(ScriptTest, NulCharactersAreRefusedNotCut) {
  using namespace std::string_literals;
  const struct {
    std::string line;
    const char* error;
  } cases[] = {
      {R"({"cmd":"place","gauge":"Calibration_Board\u0000junk"})",
       "\"gauge\" must not contain a NUL character"},
      {R"({"cmd":"place","gauge":"Calibration_Board","params":"2\u00003"})",
       "\"params\" must not contain a NUL character"},
      {R"({"cmd":"calculator","text":"F-\u0000ABC"})", "\"text\" must not contain a NUL character"},
      {"{\"cmd\":\"events\"}\0junk"s, "the line contains a NUL byte"},
      {"{\"cmd\":\"events\"}\0"s, "the line contains a NUL byte"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const json reply = Send(c.line);
    EXPECT_EQ(reply["ok"], false);
    // The whole message is compared here, not a fragment.
    EXPECT_EQ(reply.value("error", ""), c.error);
  }
  // The two refused place commands left no placement behind, not even under the shortened name.
  EXPECT_TRUE(engine().PlacementIds().empty());
  // Trailing text of any other kind is refused as before.
  EXPECT_NE(Error(R"({"cmd":"events"} junk)").find("bad JSON"), std::string::npos);
}

TEST_F(ScriptTest, ALineOverTheLimitGetsOneErrorAndTheSessionGoesOn) {
  // The first line is 11 bytes over the limit: ten extra spaces and the x. A valid command
  // follows, to show that reading picks up again at the next line.
  std::istringstream in(std::string(host::kMaxProtocolLineBytes + 10, ' ') + "x\n" +
                        R"({"cmd":"events"})"
                        "\n");
  std::ostringstream out;
  EXPECT_EQ(session_->Run(in, out), 1);
  // Exactly two replies are expected, so the tail of the long line must not be read as a command
  // of its own.
  EXPECT_EQ(out.str(), R"({"ok":false,"error":"the line is longer than 16777216 bytes"})"
                       "\n"
                       R"({"ok":true,"events":[],"windows":[],"shown":[]})"
                       "\n");
}

// The program itself, fed a script on stdin.
TEST(ScriptCommand, RepliesOneLinePerCommandThroughTheProgram) {
  namespace fs = std::filesystem;
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const fs::path input = fs::path(module.Folder()) / "script.jsonl";
  const fs::path output = fs::path(module.Folder()) / "replies.jsonl";
  // The stream is a temporary that is closed at the end of this statement, so the whole script is
  // on disk before the program opens it.
  std::ofstream(input) << R"({"cmd":"place","gauge":"Airspeed","params":"","id":"asi"})"
                          "\n"
                       << R"({"cmd":"set","vars":{"61":250}})"
                          "\n"
                       << "\n"
                       << "this is not json\n"
                       << R"({"cmd":"cycle","n":2})"
                          "\n"
                       << R"({"cmd":"show","id":"asi"})"
                          "\n"
                       << R"({"cmd":"events"})"
                          "\n";
  // The quotes keep a path with spaces in one piece for the shell, which also does the redirecting
  // of input and output.
  const std::string command = "'" + kestrovan::testing::PanelBinaryPath() + "' script --module '" +
                              module.Path() + "' < '" + input.string() + "' > '" + output.string() +
                              "'";
  const int status = std::system(command.c_str());
  // system returns a wait status, not an exit code; WEXITSTATUS has a meaning only if the program
  // ended by itself.
  ASSERT_TRUE(WIFEXITED(status));
  // One of the lines is not JSON, and the program still exits with 0.
  EXPECT_EQ(WEXITSTATUS(status), 0);

  std::ifstream replies(output);
  std::vector<json> lines;
  for (std::string line; std::getline(replies, line);) lines.push_back(json::parse(line));
  // Seven lines go in and six replies come out. The blank line takes no index, so lines[2] answers
  // the line that is not JSON.
  ASSERT_EQ(lines.size(), 6u);  // the blank line gets no reply
  EXPECT_EQ(lines[0], json::parse(R"({"ok":true,"id":"asi"})"));
  EXPECT_EQ(lines[1]["ok"], true);
  EXPECT_EQ(lines[2]["ok"], false);
  EXPECT_NE(lines[2]["error"].get<std::string>().find("bad JSON"), std::string::npos);
  EXPECT_EQ(lines[3]["ok"], true);
  EXPECT_EQ(lines[4]["gauge"], "Airspeed");
  EXPECT_EQ(lines[4]["elements"][0]["kind"], "static");
  EXPECT_EQ(lines[4]["elements"][0]["picture"], 1330);
  EXPECT_EQ(lines[5]["ok"], true);
}

}  // namespace
