// The live server asking for its key, over real sockets: a page without
// the key gets 401 and no state on commands and the push channel, the key
// flies the panel, the view-only key watches and changes nothing, and the
// keys never reach stderr. --require-key asks for the key on loopback as
// on a network address, so that the rule runs here without a network.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "tests/support/serve_process.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using json = nlohmann::json;

struct Answer {
  int status = 0;
  std::string body;
};

// One request over a new connection; `cookie` the page's key cookie.
Answer Request(uint16_t port, http::verb method, const std::string& target,
               const std::optional<std::string>& cookie, const std::string& body = "",
               bool upgrade = false) {
  boost::asio::io_context io;
  beast::tcp_stream stream(io);
  stream.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
  stream.expires_after(std::chrono::seconds(5));
  http::request<http::string_body> request(method, target, 11);
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  if (cookie) request.set(http::field::cookie, *cookie);
  if (!body.empty()) request.set(http::field::content_type, "application/json");
  if (upgrade) {
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::sec_websocket_version, "13");
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
  }
  request.body() = body;
  request.prepare_payload();
  http::write(stream, request);
  beast::flat_buffer buffer;
  http::response<http::string_body> response;
  http::read(stream, buffer, response);
  return {int(response.result_int()), response.body()};
}

Answer Command(uint16_t port, const std::optional<std::string>& cookie, const json& command) {
  return Request(port, http::verb::post, "/command", cookie, command.dump());
}

// The push channel as a page opens it: the first message it gets, or ""
// when the handshake was declined.
std::string PushWelcome(uint16_t port, const std::string& cookie) {
  boost::asio::io_context io;
  websocket::stream<beast::tcp_stream> ws(io);
  beast::get_lowest_layer(ws).connect(
      tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
  beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(5));
  ws.set_option(websocket::stream_base::decorator(
      [cookie](websocket::request_type& request) { request.set(http::field::cookie, cookie); }));
  beast::error_code error;
  ws.handshake("127.0.0.1:" + std::to_string(port), "/ws", error);
  beast::flat_buffer buffer;
  if (!error) ws.read(buffer, error);
  return error ? "" : beast::buffers_to_string(buffer.data());
}

// The push channel's handshake as written by hand: Beast's client keeps
// no status when the server declines.
Answer PushHandshake(uint16_t port, const std::optional<std::string>& cookie) {
  return Request(port, http::verb::get, "/ws", cookie, "", true);
}

double Airspeed(uint16_t port, const std::string& cookie) {
  const Answer answer =
      Command(port, cookie, {{"cmd", "values"}, {"vars", {"indicated airspeed"}}});
  return json::parse(answer.body)["values"].begin()->get<double>();
}

TEST(ServeKeys, OnlyTheKeyFliesAndTheViewOnlyKeyWatches) {
  kestrovan::testing::ServeProcess serve(
      {"--audio", "off", "--still", "--require-key", "--view-only-key"});
  const uint16_t port = serve.Port();
  std::smatch full, view;
  const std::string& out = serve.Output();
  ASSERT_TRUE(
      std::regex_search(out, full, std::regex(R"(open +http://\S+/\?key=([A-Za-z0-9_-]+))")))
      << out;
  ASSERT_TRUE(
      std::regex_search(out, view, std::regex(R"(watch +http://\S+/\?key=([A-Za-z0-9_-]+))")))
      << out;
  const std::string key = full[1], view_key = view[1];
  const std::string cookie = "kestrovan_key_" + std::to_string(port) + "=" + key;
  const std::string view_cookie = "kestrovan_key_" + std::to_string(port) + "=" + view_key;

  // No key, a wrong one, or the key of a server on another port: 401, and
  // nothing of the cockpit in the answer.
  for (const std::optional<std::string>& wrong :
       {std::optional<std::string>(), std::optional<std::string>(cookie + "x"),
        std::optional<std::string>("kestrovan_key_1=" + key)}) {
    const std::string shown = wrong.value_or("no cookie");
    const Answer command = Command(port, wrong, {{"cmd", "variables"}});
    EXPECT_EQ(command.status, 401) << shown;
    EXPECT_EQ(command.body.find("airspeed"), std::string::npos) << command.body;
    const Answer push = PushHandshake(port, wrong);
    EXPECT_EQ(push.status, 401) << shown;
    EXPECT_EQ(push.body.find("layout"), std::string::npos) << push.body;
    if (wrong) {
      EXPECT_EQ(PushWelcome(port, *wrong), "");
    }
  }

  // The address printed: sets the cookie and sends the browser on to "/".
  const Answer enter = Request(port, http::verb::get, "/?key=" + key, std::nullopt);
  EXPECT_EQ(enter.status, 303);

  // The key flies the panel, and gets the push channel's welcome.
  const Answer set =
      Command(port, cookie, {{"cmd", "set"}, {"vars", {{"indicated airspeed", 321}}}});
  EXPECT_EQ(set.status, 200) << set.body;
  EXPECT_NEAR(Airspeed(port, cookie), 321, 0.5);
  EXPECT_EQ(PushHandshake(port, cookie).status, 101);
  EXPECT_NE(PushWelcome(port, cookie).find(R"("type":"layout")"), std::string::npos);

  // The view-only key watches: the welcome and the values, but no set,
  // click or failure.
  EXPECT_NE(PushWelcome(port, view_cookie).find(R"("type":"layout")"), std::string::npos);
  for (const json& change :
       {json{{"cmd", "set"}, {"vars", {{"indicated airspeed", 123}}}},
        json{{"cmd", "mouse"},
             {"id", "Window00.gauge29"},
             {"x", 285},
             {"y", 270},
             {"button", "left"}},
        json{{"cmd", "fail"}, {"system", "airspeed"}, {"failed", true}},
        json{{"cmd", "pause"}, {"paused", true}}, json{{"cmd", "restart"}},
        json{{"cmd", "seek"}, {"cycle", 0}}, json{{"cmd", "speed"}, {"speed", 2}}}) {
    const Answer refused = Command(port, view_cookie, change);
    EXPECT_EQ(refused.status, 400) << change.dump();
    EXPECT_NE(refused.body.find("not available from a view-only page"), std::string::npos)
        << refused.body;
  }
  EXPECT_NEAR(Airspeed(port, view_cookie), 321, 0.5);

  // The keys go to stdout once each, in the addresses; never to stderr.
  EXPECT_EQ(out.find(key, out.find(key) + 1), std::string::npos);
  const int status = serve.Stop();
  EXPECT_EQ(status, 130);
  const std::string errors = serve.Errors();
  EXPECT_EQ(errors.find(key), std::string::npos) << errors;
  EXPECT_EQ(errors.find(view_key), std::string::npos) << errors;
}

// A page on the push channel with a key: its commands and their replies.
struct KeyedPage {
  boost::asio::io_context io;
  websocket::stream<beast::tcp_stream> ws{io};
  bool told_view_only = false;
  int seq = 0;
  KeyedPage(uint16_t port, const std::string& cookie) {
    beast::get_lowest_layer(ws).connect(
        tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port));
    beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(10));
    ws.set_option(websocket::stream_base::decorator(
        [cookie](websocket::request_type& request) { request.set(http::field::cookie, cookie); }));
    ws.handshake("127.0.0.1:" + std::to_string(port), "/ws");
  }
  json Send(json command) {
    command["seq"] = ++seq;
    ws.text(true);
    ws.write(boost::asio::buffer(command.dump()));
    for (;;) {
      beast::flat_buffer buffer;
      ws.read(buffer);
      if (!ws.got_text()) continue;
      const json message = json::parse(beast::buffers_to_string(buffer.data()));
      if (message.value("type", "") == "access") told_view_only = message.value("view_only", false);
      if (message.value("seq", 0) == seq) return message;
    }
  }
};

// Pages of screens with other pixel ratios share one drawing, at the
// largest scale a flying page asks; asking again changes nothing. A
// view-only page is told so, and its view works: it chooses once no page
// flies.
TEST(ServeKeys, PagesShareTheLargestScaleAFlyingPageAsksAndAWatchingPageAsksToo) {
  kestrovan::testing::ServeProcess serve(
      {"--audio", "off", "--still", "--require-key", "--view-only-key"});
  std::smatch full, view;
  const std::string& out = serve.Output();
  ASSERT_TRUE(
      std::regex_search(out, full, std::regex(R"(open +http://\S+/\?key=([A-Za-z0-9_-]+))")));
  ASSERT_TRUE(
      std::regex_search(out, view, std::regex(R"(watch +http://\S+/\?key=([A-Za-z0-9_-]+))")));
  const std::string name = "kestrovan_key_" + std::to_string(serve.Port()) + "=";
  auto laptop = std::make_unique<KeyedPage>(serve.Port(), name + full[1].str());
  auto tablet = std::make_unique<KeyedPage>(serve.Port(), name + full[1].str());
  KeyedPage watching(serve.Port(), name + view[1].str());

  EXPECT_EQ(laptop->Send({{"cmd", "view"}, {"scale", 1}})["scale"], 1);
  EXPECT_EQ(tablet->Send({{"cmd", "view"}, {"scale", 1.5}})["scale"], 1.5);
  EXPECT_EQ(laptop->Send({{"cmd", "view"}, {"scale", 1}})["scale"], 1.5) << "the larger stays";
  const json watched = watching.Send({{"cmd", "view"}, {"scale", 2}});
  EXPECT_EQ(watched["ok"], true) << watched;
  EXPECT_EQ(watched["scale"], 1.5) << "the flying pages choose";
  EXPECT_TRUE(watching.told_view_only);
  EXPECT_FALSE(laptop->told_view_only);
  EXPECT_EQ(watching.Send({{"cmd", "view"}, {"scale", 9}})["ok"], false);

  tablet.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the server sees it go
  EXPECT_EQ(laptop->Send({{"cmd", "view"}, {"scale", 1}})["scale"], 1) << "the tablet left";
  laptop.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(watching.Send({{"cmd", "view"}, {"scale", 0.5}})["scale"], 0.5) << "none flies";
}

}  // namespace
