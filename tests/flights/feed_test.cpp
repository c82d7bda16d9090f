// The FlightGear feed: lines in catalogue order become the tokens' values in
// their own units; broken lines are counted, never applied; datagrams come
// in over a loopback socket; the protocol file shipped for FlightGear is the
// one the catalogue makes.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/flights/flightgear_feed.h"

namespace {

using host::flights::FeedFields;
using host::flights::ParseFeedLine;

// A line with `value_of(token)` in each token's field.
template <typename ValueOf>
std::string Line(ValueOf value_of) {
  std::string line;
  for (const host::flights::FeedField& field : FeedFields()) {
    if (!line.empty()) line += ",";
    line += std::to_string(value_of(field.token));
  }
  return line;
}

double ValueFor(const host::flights::FeedValues& values, int32_t token) {
  for (const auto& [t, value] : values)
    if (t == token) return value;
  ADD_FAILURE() << "token " << token << " not fed";
  return 0;
}

TEST(FlightGearFeed, ALineBecomesTheTokensValuesInTheirUnits) {
  const std::string line = Line([](int32_t token) {
    switch (token) {
      case 23:
        return 118.025;  // COM1, MHz
      case 24:
        return 109.9;  // NAV1
      case 65:
        return 1000.0;  // vertical speed, feet per minute
      case 64:
        return 0.5;  // Mach
      case 80:
        return 10.0;  // roll, right wing down positive
      default:
        return 1.0;
    }
  });
  const auto values = ParseFeedLine(line + "\r\n");
  ASSERT_TRUE(values.has_value());
  EXPECT_EQ(values->size(), FeedFields().size());
  EXPECT_EQ(ValueFor(*values, 23), 0x1802);  // a COM channel keeps two decimals
  EXPECT_EQ(ValueFor(*values, 24), 0x0990);
  EXPECT_NEAR(ValueFor(*values, 65), 1000 * 0.3048 / 60 * 256, 1e-9);
  EXPECT_DOUBLE_EQ(ValueFor(*values, 64), 10240);
  EXPECT_DOUBLE_EQ(ValueFor(*values, 80), -10);  // our bank is left wing down positive
  EXPECT_DOUBLE_EQ(ValueFor(*values, 61), 1);    // knots as they come
}

TEST(FlightGearFeed, BrokenLinesGiveNothing) {
  const std::string good = Line([](int32_t) { return 1.0; });
  for (const std::string& bad :
       {std::string(), std::string("garbage"), good + ",1", good.substr(0, good.rfind(',')),
        good.substr(0, good.size() - 1) + "x", std::string("nan") + good.substr(good.find(',')),
        good.substr(0, good.find(',')) + ",," + good.substr(good.find(',') + 1)}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseFeedLine(bad).has_value());
  }
}

TEST(FlightGearFeed, DatagramsArriveOverLoopbackAndTheNewestGoodLineWins) {
  host::flights::FeedSocket feed("udp:127.0.0.1:0");
  ASSERT_NE(feed.Port(), 0);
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
  EXPECT_FALSE(feed.Drain().has_value());
  send(Line([](int32_t) { return 2.0; }) + "\n");
  send("not a line\n" + Line([](int32_t) { return 3.0; }) + "\nbroken too");
  usleep(20000);
  const auto values = feed.Drain();
  ASSERT_TRUE(values.has_value());
  EXPECT_DOUBLE_EQ(ValueFor(*values, 61), 3);
  EXPECT_EQ(feed.Lines(), 4u);
  EXPECT_EQ(feed.BadLines(), 2u);
  close(sender);

  for (const char* address : {"tcp:5500", "udp:", "udp:localhost:5500", "udp:70000"}) {
    SCOPED_TRACE(address);
    EXPECT_THROW(host::flights::FeedSocket{address}, std::runtime_error);
  }
}

TEST(FlightGearFeed, TheShippedProtocolFileIsTheCataloguesOwn) {
  std::ifstream file(KESTROVAN_SOURCE_DIR "/docs/flightgear/kestrovan.xml");
  ASSERT_TRUE(file) << "docs/flightgear/kestrovan.xml: make it with kestrovan-panel feed-protocol";
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str(), host::flights::FeedProtocolXml())
      << "the catalogue's feeds changed: kestrovan-panel feed-protocol > "
         "docs/flightgear/kestrovan.xml";
}

}  // namespace
