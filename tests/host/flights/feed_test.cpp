// The FlightGear feed: a line of FlightGear's property texts becomes the
// tokens' values in their own units, each token from the first of its
// properties the aircraft has; broken lines are counted, never applied; a
// feed map changes the table without a rebuild; the protocol file is
// well-formed XML with one chunk per field; the socket tells a silent feed.
#include <arpa/inet.h>
#include <expat.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/flights/flightgear_feed.h"
#include "tests/support/panel_run.h"

namespace {

using host::flights::FeedLayout;
using host::flights::FeedValues;
using Texts = std::map<std::string, std::string>;

// A line as FlightGear sends it: each field the property's text, empty for
// the properties not given (the aircraft has none).
std::string Line(const FeedLayout& layout, const Texts& texts) {
  // Fields are joined in the layout's own order, because a line carries no names and its reader
  // can tell a field by its place alone. An absent property still gets its comma, so two absent
  // fields in the middle read as ",,". A key in `texts` that the layout does not hold is dropped
  // without a word, so a misspelt path in a test shows up as a token that is not fed.
  std::string line;
  bool first = true;
  for (const std::string& property : layout.Fields()) {
    if (!first) line += ",";
    first = false;
    if (const auto it = texts.find(property); it != texts.end()) line += it->second;
  }
  return line;
}

std::optional<double> ValueFor(const FeedValues& values, int32_t token) {
  // A token that was not fed has no entry at all, which is why the result is optional: a fed 0 and
  // no value are different outcomes in the tests below. If a token were listed twice, the first
  // entry would win.
  for (const auto& [t, value] : values)
    if (t == token) return value;
  return std::nullopt;
}

const std::string kCom1 = "/instrumentation/comm[0]/frequencies/selected-mhz";
const std::string kNav1 = "/instrumentation/nav[0]/frequencies/selected-mhz";
const std::string kRadar = "/instrumentation/radar-altimeter/radar-altitude-ft";
const std::string kAgl = "/position/altitude-agl-ft";
const std::string kNavPower = "/systems/electrical/outputs/nav[0]";
const std::string kBusVolts = "/systems/electrical/volts";
const std::string kN1 = "/engines/engine[0]/n1";
const std::string kRpm = "/engines/engine[0]/rpm";
const std::string kAdf = "/instrumentation/adf/frequencies/selected-khz";
const std::string kCode = "/instrumentation/transponder/id-code";
const std::string kDme = "/instrumentation/nav[0]/dme-in-range";

// Each row is a whole line with a few properties filled in and one token looked up in the result.
// Where two properties are given, the expected number tells which was taken: 500 ft of radar
// altitude is 152.4 m, while the 1000 ft above ground would give 304.8.
TEST(FlightGearFeed, EachTokenTakesItsFirstPresentPropertyInItsOwnUnit) {
  const FeedLayout layout;
  struct Case {
    const char* what;
    Texts texts;
    int32_t token;
    std::optional<double> expected;  // none: not fed, the token keeps its value
  };
  // Frequencies and codes are expected as words whose hex digits are the decimal digits:
  // 118.099998 counts as 118.10, loses its leading 1 and becomes 0x1810. ADF 1234.5 is split in
  // two, 0x234 for the lower three digits and 0x105 for the thousands and the tenths. Others are
  // plain scaling: 18520 m is 10 nautical miles, and 1000 ft/min is 5.08 m/s, times 256 is
  // 1300.48.
  const Case cases[] = {
      {"COM1 as a float prints it", {{kCom1, "118.099998"}}, 23, 0x1810},
      {"a 25 kHz COM channel keeps two decimals", {{kCom1, "118.025"}}, 23, 0x1802},
      {"NAV1 as a float prints it", {{kNav1, "108.099998"}}, 24, 0x0810},
      {"a frequency outside the band", {{kCom1, "99.5"}}, 23, std::nullopt},
      {"nan is no value", {{kCom1, "nan"}}, 23, std::nullopt},
      {"no radio at all", {}, 23, std::nullopt},
      {"NAV distance in metres", {{"/instrumentation/nav[0]/nav-distance", "18520"}}, 31, 10},
      {"radar altimeter, feet to metres", {{kRadar, "500"}, {kAgl, "1000"}}, 614, 152.4},
      {"no radar altimeter: height above ground", {{kAgl, "1000"}}, 614, 304.8},
      {"NAV1 supply", {{kNavPower, "27.5"}, {kBusVolts, "28"}}, 755, 27.5},
      {"no NAV1 supply: the bus volts", {{kBusVolts, "28"}}, 755, 28},
      {"N1", {{kN1, "85"}, {kRpm, "2400"}}, 626, 85},
      {"no N1: rpm of a piston engine", {{kRpm, "2700"}}, 626, 100},
      {"a property FlightGear prints as a bool",
       {{"/controls/lighting/landing-lights", "true"}},
       14,
       1},
      {"no DME: distance unavailable", {{kDme, "false"}}, 32, -1},
      {"DME: the station code's distance bit", {{kDme, "true"}}, 46, 1},
      {"a beam hides the flag", {{"/instrumentation/nav[0]/in-range", "true"}}, 851, -1},
      {"no beam: flag in view", {{"/instrumentation/nav[0]/in-range", "false"}}, 851, 0},
      {"the course arrow follows the OBS",
       {{"/instrumentation/nav[0]/radials/selected-deg", "273.5"}},
       854,
       273.5},
      {"ADF 1234.5 kHz", {{kAdf, "1234.5"}}, 16, 0x234},
      {"ADF 1234.5 kHz, its extension", {{kAdf, "1234.5"}}, 18, 0x105},
      {"ADF 375 kHz, its extension", {{kAdf, "375"}}, 18, 0},
      {"transponder 7700", {{kCode, "7700"}}, 38, 0x7700},
      {"a transponder code of five digits", {{kCode, "12345"}}, 38, std::nullopt},
      {"vertical speed",
       {{"/instrumentation/vertical-speed-indicator/indicated-speed-fpm", "1000"}},
       65,
       1000 * 0.3048 / 60 * 256},
      {"roll right is our bank left", {{"/orientation/roll-deg", "10"}}, 80, -10},
      {"Mach", {{"/instrumentation/airspeed-indicator/indicated-mach", "0.5"}}, 64, 10240},
      {"the ball at the end of FlightGear's tube",
       {{"/instrumentation/slip-skid-ball/indicated-slip-skid", "1.1"}},
       69,
       -127},
      {"EGT", {{"/engines/engine[0]/egt-degf", "1000"}}, 567, 1459.67},
      {"a number in exponent form",
       {{"/instrumentation/airspeed-indicator/indicated-speed-kt", "1.5e2"}},
       61,
       150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The line end is added here because `Line` leaves it off; a carriage return must not spoil
    // the last field.
    const auto values = layout.ParseLine(Line(layout, c.texts) + "\r\n");
    // A value that cannot be used, such as nan or 99.5 MHz, leaves its token out but must not
    // reject the line, so this holds for the rows that expect nothing too.
    ASSERT_TRUE(values.has_value());
    const auto value = ValueFor(*values, c.token);
    // Presence is compared before the number. Being an ASSERT, it also guarantees that `expected`
    // holds a value when the next step dereferences it.
    ASSERT_EQ(value.has_value(), c.expected.has_value());
    if (value) {
      EXPECT_NEAR(*value, *c.expected, 1e-9);
    }
  }
}

TEST(FlightGearFeed, BrokenLinesGiveNothing) {
  const FeedLayout layout;
  // With no properties given the line is nothing but commas, and that is a valid line. The broken
  // variants below can therefore fail only for what is done to them.
  const std::string good = Line(layout, {});
  ASSERT_TRUE(layout.ParseLine(good).has_value());
  // The first two have a wrong field count: one comma too many, and one too few, since the empty
  // first field makes the line begin with a comma. The others put a text into that first field
  // which is not wholly a decimal number. Hex, an exponent without digits and a number followed by
  // more text are the forms a lenient number parser would accept in whole or in part.
  for (const std::string& bad : {good + ",", good.substr(1), "garbage" + good, "0x10" + good,
                                 "1e" + good, "12 34" + good, "--1" + good}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(layout.ParseLine(bad).has_value());
  }
}

// "1810" of "118.100", cut after two decimals, as the hex digits of the word.
double ChannelWord(long khz) {
  // Works on text so that the expected word shares no arithmetic with the conversion under test.
  // For 118025 the name is "118.025"; two characters from index 1 give "18", two from index 4 give
  // "02", and "1802" read as hex is 0x1802. The fixed offsets need exactly three digits before the
  // point, which both bands have.
  char name[48];
  std::snprintf(name, sizeof name, "%03ld.%03ld", khz / 1000, khz % 1000);
  const std::string digits = std::string(name + 1, 2) + std::string(name + 4, 2);
  return double(std::stoul(digits, nullptr, 16));
}

TEST(FlightGearFeed, EveryChannelFromFlightGearsPrintedFormToItsWord) {
  struct Band {
    int32_t token;
    long first_khz, last_khz, spacing_khz;
  };
  // That is 760 COM channels and 200 NAV channels, each tried in three printed forms. Both ends
  // are included.
  for (const Band& band : {Band{23, 118000, 136975, 25}, Band{24, 108000, 117950, 50}}) {
    // The loop counts in whole kHz, so no rounding error builds up from channel to channel.
    for (long khz = band.first_khz; khz <= band.last_khz; khz += band.spacing_khz) {
      const double mhz = khz / 1000.0;
      // A double property (FlightGear's text of it), a float one printed
      // with %f (108.099998), and the shortest text of the float.
      char as_float[32], as_short_float[32], as_double[32];
      // Going through float is what makes the text miss the channel: 108.1 prints as 108.099998,
      // and a conversion that cut the decimals without rounding first would give 0x0809 instead of
      // 0x0810.
      std::snprintf(as_float, sizeof as_float, "%f", double(float(mhz)));
      std::snprintf(as_short_float, sizeof as_short_float, "%g", double(float(mhz)));
      std::snprintf(as_double, sizeof as_double, "%.10g", mhz);
      for (const char* text : {as_float, as_short_float, as_double}) {
        // The conversion is called directly, without a layout or a line, so a failure here points
        // at the arithmetic and not at the parsing.
        const auto value = host::flights::ConvertFeedValue(
            band.token == 23 ? host::FeedConversion::ComMegahertzToBcd
                             : host::FeedConversion::NavMegahertzToBcd,
            std::stod(text));
        ASSERT_TRUE(value.has_value()) << text;
        // Exact equality is right here: the words are small whole numbers, which a double holds
        // exactly.
        ASSERT_EQ(*value, ChannelWord(khz)) << text << " MHz, channel " << khz << " kHz";
      }
    }
  }
}

TEST(FlightGearFeed, AFeedMapAddsAndOverridesRows) {
  FeedLayout layout;
  // The first row for a token replaces the built-in properties, and a further row for the same
  // token is appended as its fallback. `none` stops the token from being fed.
  layout.ApplyMap(
      "# a jet with its own radar altimeter and a piston engine's rpm\n"
      "614 /instrumentation/radalt/altitude-ft feet-to-metres   # first: the property\n"
      "614 /position/altitude-agl-ft feet-to-metres              # then its fallback\n"
      "626 /engines/engine[0]/rpm times:0.04\n"
      "755 none\n"
      "\n"
      "40 /instrumentation/nav[0]/heading-needle-deflection-norm times:127\n",
      "test.map");
  // ASSERT cannot be used in a lambda that returns a value, so a rejected line is reported with
  // EXPECT and answered with an empty list, which then fails the caller's comparison as well.
  const auto line = [&](const Texts& texts) {
    const auto values = layout.ParseLine(Line(layout, texts));
    EXPECT_TRUE(values.has_value());
    return values.value_or(FeedValues{});
  };
  EXPECT_EQ(ValueFor(line({{"/instrumentation/radalt/altitude-ft", "100"}, {kRadar, "999"}}), 614),
            30.48);
  EXPECT_EQ(ValueFor(line({{kAgl, "1000"}}), 614), 304.8);
  // 2500 times 0.04 is 100. The N1 of 50 is given too, to show that the built-in first choice no
  // longer counts.
  EXPECT_EQ(ValueFor(line({{kRpm, "2500"}, {kN1, "50"}}), 626), 100);
  EXPECT_EQ(ValueFor(line({{kNavPower, "28"}, {kBusVolts, "28"}}), 755), std::nullopt);
  EXPECT_EQ(
      ValueFor(line({{"/instrumentation/nav[0]/heading-needle-deflection-norm", "-0.5"}}), 40),
      -63.5);
  EXPECT_EQ(
      ValueFor(line({{"/instrumentation/nav[0]/heading-needle-deflection-norm", "-0.5"}}), 849),
      1);  // the catalogue's own row for the same property stays
  // A property whose last row was replaced leaves the protocol as well, so the line gets no field
  // that nothing reads. This is also why the 999 given above never reached the parser.
  EXPECT_EQ(layout.ProtocolXml().find(kRadar), std::string::npos);

  struct Bad {
    const char* map;
    const char* message;
  };
  for (const Bad& bad : {
           Bad{"614", "test.map:1: token 614 needs a property"},
           Bad{"\n614 /a/b feet-to-meters",
               "test.map:2: no conversion 'feet-to-meters' — did you "
               "mean 'feet-to-metres'?"},
           Bad{"614 /a/b times:x", "times:x needs a finite number"},
           Bad{"614 /a/b times:inf", "times:inf needs a finite number"},
           Bad{"614 a/b", "'a/b' is not a property path"},
           Bad{"614 /a<b>", "'/a<b>' is not a property path"},
           Bad{"614 /a/b same extra", "a row is TOKEN PROPERTY [CONVERSION]"},
           Bad{"99999 /a/b", "token 99999 is not in the variable catalogue"},
           Bad{"radio /a/b", "\"radio\" is not a token number"},
           Bad{"614 none same", "none takes no conversion"},
       }) {
    SCOPED_TRACE(bad.map);
    // A fresh layout for each map keeps rows from an earlier case out of the next one.
    FeedLayout target;
    try {
      target.ApplyMap(bad.map, "test.map");
      // Reached only if the map was accepted. An exception of another type is not caught below and
      // fails the test through the framework.
      ADD_FAILURE() << "accepted";
    } catch (const host::flights::FeedMapError& error) {
      EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos) << error.what();
    }
  }
  EXPECT_THROW(FeedLayout::WithMapFile("/nonexistent/kestrovan.map"), host::flights::FeedMapError);

  // The example the docs ship reads, and does what it says.
  const FeedLayout c172p =
      FeedLayout::WithMapFile(KESTROVAN_SOURCE_DIR "/docs/flightgear/c172p.map");
  // 2700 rpm has to read as 100 on all four tokens.
  const auto piston = c172p.ParseLine(Line(c172p, {{kRpm, "2700"}}));
  ASSERT_TRUE(piston.has_value());
  for (const int32_t token : {626, 627, 645, 646})
    EXPECT_EQ(ValueFor(*piston, token), 100) << token;
}

// The protocol file as a real XML parser reads it: the chunks' elements.
struct Chunks {
  // One map per chunk, from element name to its text, in document order.
  std::vector<std::map<std::string, std::string>> chunks;
  std::string element, text;
};

void ReadChunks(const std::string& xml, Chunks& read) {
  XML_Parser parser = XML_ParserCreate(nullptr);
  // The handlers are plain function pointers and can capture nothing, so the result travels as
  // user data and is cast back in each of them.
  XML_SetUserData(parser, &read);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char**) {
        auto& r = *static_cast<Chunks*>(data);
        if (std::string(name) == "chunk") r.chunks.emplace_back();
        r.element = name;
        // Clearing at each start tag drops the indentation gathered between elements, so a value
        // holds just its own text.
        r.text.clear();
      },
      [](void* data, const XML_Char* name) {
        auto& r = *static_cast<Chunks*>(data);
        // The emptiness test matters for elements that close before the first chunk, when there is
        // no map to write to. `chunk` itself is skipped because its text is merely what followed
        // its last child.
        if (!r.chunks.empty() && std::string(name) != "chunk") r.chunks.back()[name] = r.text;
      });
  // Expat may hand over one run of text in several pieces, and the pieces are not null-terminated,
  // hence the append with a length.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    static_cast<Chunks*>(data)->text.append(text, size_t(length));
  });
  // The final 1 says that this is the whole document, so a missing end tag is an error too. The
  // position and error code are read from the parser, which must not be freed before then.
  const bool parsed = XML_Parse(parser, xml.data(), int(xml.size()), 1) == XML_STATUS_OK;
  EXPECT_TRUE(parsed) << "line " << XML_GetCurrentLineNumber(parser) << ": "
                      << XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
}

TEST(FlightGearFeed, TheProtocolFileIsWellFormedWithOneStringChunkPerField) {
  FeedLayout mapped;
  mapped.ApplyMap("614 /instrumentation/radalt/altitude-ft feet-to-metres", "test.map");
  for (const FeedLayout& layout : {FeedLayout(), mapped}) {
    Chunks read;
    ReadChunks(layout.ProtocolXml(), read);
    // Must hold before the loop, which uses one index for both lists. Order is checked as well as
    // number, because the parser of a line knows a field by its position.
    ASSERT_EQ(read.chunks.size(), layout.Fields().size());
    for (size_t i = 0; i < read.chunks.size(); ++i) {
      SCOPED_TRACE(layout.Fields()[i]);
      // Not const, since `operator[]` inserts: an element that the chunk lacks reads as an empty
      // text and fails the comparison.
      auto& chunk = read.chunks[i];
      EXPECT_EQ(chunk["node"], layout.Fields()[i]);
      // FlightGear's own text of the property: its full precision, and
      // empty when the aircraft lacks it.
      EXPECT_EQ(chunk["type"], "string");
      EXPECT_EQ(chunk["format"], "%s");
      EXPECT_NE(chunk["name"], "");
    }
  }

  std::ifstream file(KESTROVAN_SOURCE_DIR "/docs/flightgear/kestrovan.xml");
  ASSERT_TRUE(file) << "docs/flightgear/kestrovan.xml: make it with kestrovan-panel feed-protocol";
  std::stringstream text;
  text << file.rdbuf();
  // The shipped file is compared byte for byte with what the default layout generates, so a change
  // to the built-in feeds fails here until the file is generated again.
  EXPECT_EQ(text.str(), FeedLayout().ProtocolXml())
      << "the catalogue's feeds changed: kestrovan-panel feed-protocol > "
         "docs/flightgear/kestrovan.xml";
}

TEST(FlightGearFeed, DatagramsArriveOverLoopbackAndASilentFeedSaysWhy) {
  const FeedLayout layout;
  // Port 0 lets the system pick a free port, so parallel runs do not collide; `Port()` reports the
  // one chosen.
  host::flights::FeedSocket feed("udp:127.0.0.1:0", layout);
  ASSERT_NE(feed.Port(), 0);
  const auto start = host::flights::FeedSocket::Clock::now();
  using std::chrono::seconds;
  {
    // Time is passed in, so the test can look six seconds ahead without waiting.
    const auto status = feed.Status(start + seconds(6));
    EXPECT_TRUE(status.silent);
    const std::string trouble = host::flights::FeedTrouble(feed, status);
    for (const std::string& cause :
         {std::string("Protocol folder"), std::string("no line"),
          ",127.0.0.1," + std::to_string(feed.Port()) + ",udp,kestrovan"})
      EXPECT_NE(trouble.find(cause), std::string::npos) << trouble;
  }

  const int sender = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(sender, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(feed.Port());
  inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  auto send = [&](const std::string& text) {
    ASSERT_EQ(
        sendto(sender, text.data(), text.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to),
        ssize_t(text.size()));
  };
  const std::string airspeed = "/instrumentation/airspeed-indicator/indicated-speed-kt";
  // With nothing received, `Drain` returns at once with no values.
  EXPECT_FALSE(feed.Drain(start).has_value());
  send(Line(layout, {{airspeed, "2"}}) + "\n");
  // One datagram with three lines: a broken one, a good one, and a broken one without a line end.
  // With the datagram before, that makes four lines, two of them bad, and the newest good airspeed
  // is 3.
  send("not a line\n" + Line(layout, {{airspeed, "3"}}) + "\nbroken,too");
  // Gives both datagrams time to reach the socket, since `Drain` does not wait for them.
  usleep(20000);
  const auto values = feed.Drain(start + seconds(10));
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(ValueFor(*values, 61), 3);
  EXPECT_EQ(feed.Lines(), 4u);
  EXPECT_EQ(feed.BadLines(), 2u);
  {
    const auto status = feed.Status(start + seconds(10));
    EXPECT_FALSE(status.silent);
    // Broken lines count towards the rate: they show that something is sending, even if it cannot
    // be used.
    EXPECT_EQ(status.lines_per_second, 4);
    EXPECT_EQ(status.seconds_since_line, 0);
    // The newest line was of another protocol file.
    EXPECT_NE(host::flights::FeedTrouble(feed, status).find("they carry 2 fields"),
              std::string::npos);
  }
  {
    // Six seconds after the drain at 10 s, so the feed is silent again, and the trouble text now
    // speaks of a stop, not of a feed that never began.
    const auto status = feed.Status(start + seconds(16));
    EXPECT_TRUE(status.silent);
    EXPECT_EQ(status.lines_per_second, 0);
    EXPECT_NE(host::flights::FeedTrouble(feed, status).find("stopped 6 s ago"), std::string::npos);
  }
  close(sender);

  // In turn: another scheme, no port, a host name where a numeric address is expected, and a port
  // above 65535.
  for (const char* address : {"tcp:5500", "udp:", "udp:localhost:5500", "udp:70000"}) {
    SCOPED_TRACE(address);
    // The extra parentheses are needed: the preprocessor would take the comma inside the braces as
    // the start of another macro argument.
    EXPECT_THROW((host::flights::FeedSocket{address, layout}), std::runtime_error);
  }
}

// A capture names its fields, so it replays after the table changed: each
// field goes to its property's place, one the table no longer has is left.
TEST(FlightGearFeed, ACaptureReplaysItsLinesAtTheirCyclesInTheLayoutsOrder) {
  const FeedLayout layout;
  const std::string path = ::testing::TempDir() + "kestrovan-capture.lines";
  std::ofstream(path)
      << "# a capture\n"
         "# fields\t/gone/away,/instrumentation/airspeed-indicator/indicated-speed-kt,"
         "/orientation/roll-deg\n"
         "0\t1,120,5\n"
         "2\t1,130,5\n"
         "2\t1,140,-5\n"
         "3\tbroken\n";
  // The temporary stream above is destroyed at the end of its statement, so the file is complete
  // before it is opened here.
  host::flights::FeedCapture capture(path, layout);
  const auto first = capture.At(0);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(ValueFor(*first, 61), 120);
  // The roll of 5 comes out as -5 because a captured field goes through the same conversion as a
  // live one.
  EXPECT_EQ(ValueFor(*first, 80), -5);
  EXPECT_FALSE(capture.At(1).has_value());
  const auto newest = capture.At(2);  // the newest of the cycle's lines
  ASSERT_TRUE(newest.has_value());
  EXPECT_EQ(ValueFor(*newest, 61), 140);
  // The one line of cycle 3 is broken, so the cycle yields nothing, yet the line is in both counts
  // below.
  EXPECT_FALSE(capture.At(3).has_value());
  EXPECT_EQ(capture.Lines(), 4u);
  EXPECT_EQ(capture.BadLines(), 1u);

  // A broken field list is just counted, but a broken cycle column refuses the whole file: a cycle
  // that is no number, cycles that run backwards, and a space in place of the tab.
  for (const char* bad : {"x\t1", "5\t1\n4\t1", "7 1"}) {
    std::ofstream(path) << bad << "\n";
    EXPECT_THROW(host::flights::FeedCapture(path, layout), host::flights::FeedMapError) << bad;
  }
  std::remove(path.c_str());
}

// Half a minute of a real FlightGear 2020.3 (c172p, made by make
// test-flightgear) through the feed: the gauges show, at chosen cycles, what
// FlightGear's values come to in their units (worked out apart from the
// feed's code, in tests/flightgear/compare.py).
TEST(FlightGearFeed, ARealFlightGearsHalfMinuteShowsOnTheGaugesAsItFlew) {
  const std::string folder = KESTROVAN_SOURCE_DIR "/tests/flightgear/";
  const auto run = kestrovan::testing::RunPanel(
      "play '" + folder + "c172p_minute.flight.json' --feed 'file:" + folder +
          "c172p_minute.lines'",
      kestrovan::testing::PanelStderr::Merge);
  EXPECT_EQ(run.status, 0) << run.output;
  // The exit status alone would also be 0 for a flight with fewer checks, so the number of
  // expectations held is pinned as well.
  EXPECT_NE(run.output.find("0 could not be read"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("370 expectations held"), std::string::npos) << run.output;
}

}  // namespace
