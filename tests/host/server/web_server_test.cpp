// The server on a real loopback socket: bad and foreign requests get a 4xx
// with a reason and the server goes on serving.
#include "host/server/web_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "host/render/module_pictures.h"
#include "panels/panel_source.h"
#include "tests/support/engine_fixture.h"

namespace {

// Sends `request` and returns everything the server answered.
std::string Exchange(uint16_t port, const std::string& request) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  // A refused connection gives an empty reply. It cannot match a status line, so the failure shows
  // in the caller's checks and not on the client thread.
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return "";
  }
  // If no data comes for five seconds, the read below returns -1 and ends its loop, so a
  // connection the server leaves open cannot hang the test. What came before that is still
  // returned.
  timeval timeout{.tv_sec = 5, .tv_usec = 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  (void)!write(fd, request.data(), request.size());
  // Closing just the sending half tells the server that no more requests follow, while the replies
  // can still be read on the same socket.
  shutdown(fd, SHUT_WR);
  std::string reply;
  char buffer[4096];
  // TCP does not keep message boundaries, so the pieces are gathered until the server closes (0)
  // or the read fails or times out (-1).
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) reply.append(buffer, size_t(n));
  close(fd);
  return reply;
}

class WebServerTest : public kestrovan::testing::EngineFixture {
 protected:
  // The served cockpit, with its font cache, is destroyed first, so that cache is gone when the
  // font libraries are released.
  void TearDown() override {
    served_.reset();
    host::render::ReleaseFontLibraries();
  }

  // The built-in cockpit, still, served on a free loopback port.
  struct Served {
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. The cockpit is built from the panel, pictures and fonts, and the server from the io
    // context and the cockpit, so each must stand after what it is given.
    host::PanelFile panel = panels::LoadPanelOrDefault(std::nullopt);
    host::render::PictureStore pictures;
    host::render::FontCache fonts;
    host::server::CockpitSession cockpit;
    boost::asio::io_context io;
    host::server::WebServer server;
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The tests ask
    // Port() for the number chosen.
    explicit Served(host::Engine& engine)
        : pictures(host::render::ModulePictures(engine.ModuleHandle())),
          cockpit(engine, panel, pictures, fonts, {.kind = host::server::FlightKind::Still}),
          server(io, {.address = "127.0.0.1", .port = 0}, cockpit, engine.ModuleHandle()) {}
  };
  // The module is loaded before Served is built, because its constructor asks the engine for the
  // module's handle. The reference returned holds until TearDown or a second call, which would
  // replace the object.
  Served& Serve() {
    LoadRealModule();
    served_ = std::make_unique<Served>(engine());
    return *served_;
  }

 private:
  std::unique_ptr<Served> served_;
};

TEST_F(WebServerTest, BadAndForeignRequestsGetA4xxAndServingGoesOn) {
  Served& served = Serve();
  boost::asio::io_context& io = served.io;
  host::server::WebServer& server = served.server;
  const uint16_t port = server.Port();
  // The Host line carries the real port, known only once the server is listening, so it has to be
  // built at run time.
  const std::string host = "Host: 127.0.0.1:" + std::to_string(port) + "\r\n";

  struct Case {
    const char* name;
    std::string request;
    const char* status_line;
    const char* body_part;
  };
  const std::string command = R"({"cmd":"fail","system":3})";
  // The command that must succeed stands last, so its 200 also shows that the refusals before it
  // did no lasting harm. The oversized case declares 99999999 bytes but sends none, so its 413 has
  // to come from the header alone. The bad command's length of 5 is exactly the cut-off text {"a":
  // and so the JSON is at fault, not the framing.
  const std::vector<Case> cases = {
      {"the page", "GET / HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n", "HTTP/1.1 200",
       "<!doctype html>"},
      {"garbage", "\x01\x02 nonsense\r\n\r\n", "HTTP/1.1 400", "malformed"},
      {"foreign Host", "GET / HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n",
       "HTTP/1.1 403", "not known"},
      {"a file path", "GET /../../etc/passwd HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n",
       "HTTP/1.1 404", "not found"},
      {"cross-site command",
       "POST /command HTTP/1.1\r\n" + host +
           "Origin: http://evil.example\r\nContent-Type: application/json\r\n"
           "Content-Length: " +
           std::to_string(command.size()) + "\r\nConnection: close\r\n\r\n" + command,
       "HTTP/1.1 403", "cross-site"},
      {"command as text/plain",
       "POST /command HTTP/1.1\r\n" + host + "Content-Type: text/plain\r\nContent-Length: " +
           std::to_string(command.size()) + "\r\nConnection: close\r\n\r\n" + command,
       "HTTP/1.1 415", "application/json"},
      {"body too large",
       "POST /command HTTP/1.1\r\n" + host +
           "Content-Type: application/json\r\nContent-Length: 99999999\r\n\r\n",
       "HTTP/1.1 413", "too large"},
      {"bad command",
       "POST /command HTTP/1.1\r\n" + host +
           "Content-Type: application/json\r\nContent-Length: 5\r\nConnection: "
           "close\r\n\r\n{\"a\":",
       "HTTP/1.1 400", "bad JSON"},
      {"push channel from another site",
       "GET /ws HTTP/1.1\r\n" + host +
           "Origin: http://evil.example\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
       "HTTP/1.1 403", "cross-site"},
      {"a command of our own",
       "POST /command HTTP/1.1\r\n" + host + "Content-Type: application/json\r\nContent-Length: " +
           std::to_string(command.size()) + "\r\nConnection: close\r\n\r\n" + command,
       "HTTP/1.1 200", "\"ok\":true"},
  };
  // Exchange blocks, and the server advances only while this thread runs the io context, so the
  // client needs a thread of its own. It uses the cases and the port by reference; both outlive
  // it, as get() below waits for its result.
  auto client = std::async(std::launch::async, [&] {
    std::vector<std::string> replies;
    for (const Case& c : cases) replies.push_back(Exchange(port, c.request));
    return replies;
  });
  // A wait of zero only asks whether the client is done. In between, the server gets slices of 20
  // ms, so the loop ends soon after the last reply.
  while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    io.run_for(std::chrono::milliseconds(20));
  const std::vector<std::string> replies = client.get();
  for (size_t i = 0; i < cases.size(); ++i) {
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the reply begins with the status line.
    EXPECT_EQ(replies[i].rfind(cases[i].status_line, 0), 0u)
        << cases[i].name << ": " << replies[i].substr(0, 80);
    EXPECT_NE(replies[i].find(cases[i].body_part), std::string::npos)
        << cases[i].name << ": " << replies[i];
  }
  // Only our own command got through.
  EXPECT_EQ(engine().FailedSystems(), (std::set<int32_t>{3}));
  // Stopped while the io context and the cockpit still exist; TearDown destroys them afterwards.
  server.Stop();
}

// Commands on one connection past its rate are refused with the reason (and
// the command's seq), the ones before it served.
TEST_F(WebServerTest, CommandsPastTheRateOfAConnectionAreRefused) {
  Served& served = Serve();
  boost::asio::io_context& io = served.io;
  host::server::WebServer& server = served.server;
  const std::string command = R"({"cmd":"fail","system":3,"seq":7})";
  const std::string one =
      "POST /command HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(command.size()) +
      "\r\n\r\n" + command;
  std::string requests;
  // Three times the limit goes out on one connection: with the 200 a second that the message below
  // names, 600 commands. The closing GET asks for the connection to be closed, so Exchange reaches
  // the end of the stream without waiting for its timeout.
  for (int i = 0; i < 3 * host::server::kMaxCommandsPerSecond; ++i) requests += one;
  requests += "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
              "\r\nConnection: close\r\n\r\n";
  auto client = std::async(std::launch::async, [&] { return Exchange(server.Port(), requests); });
  while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    io.run_for(std::chrono::milliseconds(20));
  const std::string replies = client.get();
  // Counts the places where the text occurs, starting again one character after each find. A text
  // that is absent counts 0.
  auto count = [&](const std::string& part) {
    size_t n = 0;
    for (size_t at = replies.find(part); at != std::string::npos; at = replies.find(part, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(replies.rfind("HTTP/1.1 200", 0), 0u) << replies.substr(0, 200);
  // Lower bounds, since the number served depends on how much time passes while the commands are
  // handled. The page's own 200 is counted here too.
  EXPECT_GE(count("HTTP/1.1 200"), size_t(host::server::kMaxCommandsPerSecond));
  EXPECT_GE(count("HTTP/1.1 429"), 1u);
  // Equal counts mean that the refusals carry the whole reason and the seq of 7 sent with the
  // command, not just the status.
  EXPECT_EQ(
      count("HTTP/1.1 429"),
      count(
          R"({"ok":false,"error":"too many commands: at most 200 a second on one connection","seq":7})"));
  server.Stop();
}

}  // namespace
