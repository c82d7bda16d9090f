// The live server as a program, over real sockets: what it holds stays
// within its budget (docs/limits.md) whatever the pages do, the cycle goes
// on for the pages that read, and a module rebuilt in place under it leaves
// it running.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

#include "host/server/frame_codec.h"
#include "host/server/web_server.h"
#include "tests/support/module_copy.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/serve_process.h"

namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;
using Clock = std::chrono::steady_clock;
constexpr uint64_t kMiB = 1 << 20;

// A socket connected to the server, or -1.
int Connect(uint16_t port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  timeval timeout{.tv_sec = 2, .tv_usec = 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
  return fd;
}

std::string ReadSome(int fd) {
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, size_t(got)) : "";
}

// A page on the push channel, as the browser opens it.
struct Page {
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws{io};
  explicit Page(uint16_t port) {
    ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    timeval timeout{.tv_sec = 5, .tv_usec = 0};
    setsockopt(ws.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(ws.next_layer().native_handle(), SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    ws.handshake("127.0.0.1:" + std::to_string(port), "/ws");
  }
};

// A page that reads everything until told to stop: the cycles its state
// messages carry, and the longest wait between two of them.
struct ReadingPage {
  std::atomic<bool> stop{false};
  std::atomic<int64_t> first_cycle{-1}, last_cycle{-1};
  std::atomic<int64_t> longest_gap_ms{0};
  std::thread thread;
  explicit ReadingPage(uint16_t port)
      : thread([this, port] {
          Page page(port);
          const std::regex cycle(R"("type":"state","cycle":(\d+))");
          Clock::time_point last = Clock::now();
          beast::flat_buffer buffer;
          beast::error_code error;
          while (!stop && (page.ws.read(buffer, error), !error)) {
            if (page.ws.got_text()) {
              const std::string text = beast::buffers_to_string(buffer.data());
              std::smatch match;
              if (std::regex_search(text.begin(), text.begin() + std::min<size_t>(text.size(), 64),
                                    match, cycle)) {
                const Clock::time_point now = Clock::now();
                if (first_cycle < 0)
                  first_cycle = std::stoll(match[1]);
                else
                  longest_gap_ms = std::max<int64_t>(
                      longest_gap_ms,
                      std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count());
                last = now;
                last_cycle = std::stoll(match[1]);
              }
            }
            buffer.consume(buffer.size());
          }
        }) {}
  ~ReadingPage() {
    stop = true;
    thread.join();
  }
};

// One page asks for every variable as fast as it may and reads nothing;
// 300 more connections come and stay. The server holds no more than one
// page's budget more than it did, turns the connections past its limit away
// with the reason, and the page that reads keeps getting its cycles.
TEST(ServeProgram, ANonReadingPageAndManyConnectionsStayWithinTheBudget) {
  kestrovan::testing::ServeProcess serve({"--audio", "off"});
  ReadingPage reader(serve.Port());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  [[maybe_unused]] const uint64_t before = serve.ResidentBytes();

  Page silent(serve.Port());
  silent.ws.text(true);
  int refused = 0;
  for (int i = 0; i < 3000; ++i) {
    beast::error_code error;
    silent.ws.write(boost::asio::buffer(std::string(R"({"cmd":"variables"})")), error);
    if (error) break;  // closed for not reading: also within the budget
    if (i % 500 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::vector<int> connections;
  for (int i = 0; i < 300; ++i) connections.push_back(Connect(serve.Port()));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  std::string turned_away;
  for (int fd : connections) {
    char buffer[4096];
    const ssize_t got = fd < 0 ? 0 : recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    const std::string answer(buffer, size_t(std::max<ssize_t>(got, 0)));
    if (answer.rfind("HTTP/1.1 503", 0) == 0) {
      ++refused;
      turned_away = answer;
    }
  }

  EXPECT_TRUE(serve.Running());
#ifndef __SANITIZE_ADDRESS__
  // Under AddressSanitizer freed blocks wait in its quarantine (up to
  // 256 MiB), so the resident size says nothing of the server's budget.
  const uint64_t grown = serve.PeakResidentBytes() - std::min(before, serve.PeakResidentBytes());
  EXPECT_LT(grown, host::server::kMaxPageQueueBytes + 16 * kMiB)
      << "before " << before / kMiB << " MiB, peak " << serve.PeakResidentBytes() / kMiB << " MiB";
#endif
  // 256 in all with the reader (the silent page may have been closed): the
  // rest were turned away.
  EXPECT_GE(refused, 300 + 1 - int(host::server::kMaxConnections));
  EXPECT_NE(turned_away.find("too many connections (at most 256)"), std::string::npos)
      << turned_away;
  EXPECT_GT(reader.last_cycle - reader.first_cycle, 18 * 3)
      << reader.first_cycle << " to " << reader.last_cycle;
#ifndef __SANITIZE_ADDRESS__
  // The sanitized server is several times slower; on a loaded machine its
  // 300 handshakes alone can hold a cycle back more than a second.
  EXPECT_LT(reader.longest_gap_ms, 1000);
#endif
  for (int fd : connections)
    if (fd >= 0) close(fd);
}

// A page's side of the push channel: the windows as its frames leave them,
// the cycle of the last state message, and what frames it got.
struct FramePage {
  boost::asio::io_context io;
  websocket::stream<tcp::socket> ws{io};
  std::map<int, host::server::PageCanvas> windows;
  int64_t cycle = -1;
  int frames = 0, broken = 0;
  int64_t states = 0;  // state messages read
  // `receive_buffer`: what its socket holds, small to fill soon.
  FramePage(uint16_t port, int receive_buffer) {
    ws.next_layer().open(tcp::v4());
    ws.next_layer().set_option(boost::asio::socket_base::receive_buffer_size(receive_buffer));
    ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    timeval timeout{.tv_sec = 5, .tv_usec = 0};
    setsockopt(ws.next_layer().native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ws.handshake("127.0.0.1:" + std::to_string(port), "/ws");
  }
  // Reads one message, at most `bytes_per_second` when given (a slow
  // link); false when the connection failed.
  bool ReadOne(double bytes_per_second = 0) {
    beast::flat_buffer buffer;
    beast::error_code error;
    do {
      const size_t got = ws.read_some(buffer, 4096, error);
      if (bytes_per_second > 0)
        std::this_thread::sleep_for(
            std::chrono::microseconds(int64_t(got * 1e6 / bytes_per_second)));
    } while (!error && !ws.is_message_done());
    if (error) return false;
    const std::string data = beast::buffers_to_string(buffer.data());
    if (ws.got_text()) {
      std::smatch match;
      static const std::regex state(R"("type":"state","cycle":(\d+))");
      if (std::regex_search(data.begin(), data.begin() + std::min<size_t>(data.size(), 64), match,
                            state)) {
        cycle = std::stoll(match[1]);
        ++states;
      }
      return true;
    }
    ++frames;
    if (!host::server::ApplyFrame(windows[uint8_t(data[1])], data)) ++broken;
    return true;
  }
  // Tells the server the page has shown the frames of `count` states.
  void Seen(int64_t count) {
    ws.text(true);
    ws.write(boost::asio::buffer(R"({"cmd":"seen","states":)" + std::to_string(count) + "}"));
  }
  void ReadFor(std::chrono::milliseconds time, double bytes_per_second = 0) {
    for (const auto end = Clock::now() + time; Clock::now() < end && ReadOne(bytes_per_second);) {
    }
  }
};

// A page that stops reading for seconds, then reads slower than the frames
// come, is sent no more than its socket takes: the server's memory stays
// flat, the page stays within a second or two of the cycle the other pages
// see, with fewer frames than cycles, and its windows are pixel for pixel
// those of a page that connects then.
TEST(ServeProgram, APageOnASlowLinkGetsFewerFramesNeverAQueueAndAnExactPicture) {
  kestrovan::testing::ServeProcess serve({"--audio", "off"});  // the demo: every needle moves
  ReadingPage reader(serve.Port());
  FramePage slow(serve.Port(), 32 * 1024);
  // Its first state: a second here, longer on a loaded machine or under a
  // sanitizer.
  for (const auto end = Clock::now() + std::chrono::seconds(10);
       slow.cycle < 0 && Clock::now() < end;)
    slow.ReadFor(std::chrono::milliseconds(100));
  ASSERT_GE(slow.cycle, 0);
  const int64_t first_cycle = slow.cycle;
  const int frames_before = slow.frames;
  [[maybe_unused]] const uint64_t before = serve.ResidentBytes();

  std::this_thread::sleep_for(std::chrono::seconds(3));  // reading nothing
  slow.ReadFor(std::chrono::seconds(6), 200e3);          // the demo's frames take about 0.8 MB/s
  EXPECT_GE(slow.cycle, reader.last_cycle - 36) << "two seconds behind at most";
#ifndef __SANITIZE_ADDRESS__
  const uint64_t grown = serve.PeakResidentBytes() - std::min(before, serve.PeakResidentBytes());
  EXPECT_LT(grown, 4 * kMiB) << "before " << before / kMiB << " MiB";
#endif
  EXPECT_LT(slow.frames - frames_before, (slow.cycle - first_cycle) / 2)
      << "fewer frames than cycles";

  // Everything stopped: the page's windows are what a new page is sent.
  slow.ws.text(true);
  slow.ws.write(boost::asio::buffer(std::string(R"({"cmd":"pause","paused":true})")));
  slow.ReadFor(std::chrono::milliseconds(500));
  FramePage fresh(serve.Port(), 1 << 20);
  while (fresh.cycle < 0 && fresh.ReadOne()) {
  }
  EXPECT_EQ(slow.cycle, fresh.cycle);
  EXPECT_EQ(slow.broken + fresh.broken, 0);
  ASSERT_FALSE(fresh.windows.empty());
  for (const auto& [number, canvas] : fresh.windows) {
    EXPECT_EQ(slow.windows[number].width, canvas.width) << "window " << number;
    EXPECT_TRUE(slow.windows[number].rgba == canvas.rgba) << "window " << number;
  }
}

// A page that says what it has shown and falls more than a few cycles
// behind gets its states but no frames, whatever its socket takes (a
// browser may read the bytes long before it shows them); once it is shown
// up to date its frames come again, and its picture is exact.
TEST(ServeProgram, APageThatHasNotShownItsCyclesGetsNoFramesUntilItHas) {
  kestrovan::testing::ServeProcess serve({"--audio", "off"});
  FramePage page(serve.Port(), 1 << 20);
  page.ReadFor(std::chrono::milliseconds(500));
  page.Seen(page.states);
  page.ReadFor(std::chrono::milliseconds(300));
  const int frames = page.frames;
  const int64_t states = page.states;
  page.ReadFor(std::chrono::seconds(2));  // read, never shown
  EXPECT_GT(page.states - states, 18) << "the states go on";
  EXPECT_LE(page.frames - frames, 6) << "a frame or two a window at most";

  for (int i = 0; i < 18; ++i) {  // shown as it comes
    page.Seen(page.states);
    page.ReadFor(std::chrono::milliseconds(55));
  }
  EXPECT_GT(page.frames - frames, 10) << "frames again";
  page.ws.text(true);
  page.ws.write(boost::asio::buffer(std::string(R"({"cmd":"pause","paused":true})")));
  page.Seen(page.states);
  page.ReadFor(std::chrono::milliseconds(300));
  page.Seen(page.states);
  page.ReadFor(std::chrono::milliseconds(300));
  FramePage fresh(serve.Port(), 1 << 20);
  while (fresh.cycle < 0 && fresh.ReadOne()) {
  }
  EXPECT_EQ(page.broken, 0);
  ASSERT_FALSE(fresh.windows.empty());
  for (const auto& [number, canvas] : fresh.windows)
    EXPECT_TRUE(page.windows[number].rgba == canvas.rgba) << "window " << number;
}

// With its descriptors used up the server waits for one to free instead of
// trying to accept again at once, and answers again once they are back.
TEST(ServeProgram, RunningOutOfDescriptorsDoesNotSpin) {
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers check an object's type by writing its memory to a pipe
  // of their own: with no descriptor left they take every object for an
  // invalid one and stop the server.
  GTEST_SKIP() << "needs descriptors the sanitizers' runtime takes; run in the release build";
#endif
  kestrovan::testing::ServeProcess serve({"--audio", "off", "--still"}, 64);
  std::vector<int> idle;
  for (int i = 0; i < 100; ++i) idle.push_back(Connect(serve.Port()));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const double cpu_before = serve.ProcessorSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const double cpu_used = serve.ProcessorSeconds() - cpu_before;
  EXPECT_LT(cpu_used, 0.5) << "seconds of processor time in 2 seconds out of descriptors";

  for (int fd : idle)
    if (fd >= 0) close(fd);
  std::string answer;
  for (int attempt = 0; attempt < 20 && answer.empty(); ++attempt) {
    const int fd = Connect(serve.Port());
    const std::string request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(serve.Port()) +
        "\r\nConnection: close\r\n\r\n";
    if (fd >= 0 && write(fd, request.data(), request.size()) > 0) answer = ReadSome(fd);
    if (fd >= 0) close(fd);
  }
  EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << answer;
}

// `cp garbage.bin Kestrovan_Instr.gau` under `serve --watch`: the module
// running is not the file, so the bench goes on, and the page's bar says
// why the rebuilt file was not loaded, naming it.
TEST(ServeProgram, AModuleOverwrittenInPlaceLeavesItRunning) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  kestrovan::testing::ServeProcess serve({"--audio", "off", "--watch", "--module", module.Path()});
  Page page(serve.Port());
  {
    std::ofstream file(module.Path(), std::ios::binary | std::ios::in | std::ios::out);
    const std::string garbage(size_t(std::filesystem::file_size(module.Path())), '\xCC');
    file.write(garbage.data(), std::streamsize(garbage.size()));
  }
  std::string notice;
  beast::flat_buffer buffer;
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  const std::regex notice_field(R"re("notice":"([^"]+)")re");
  while (notice.empty() && Clock::now() < deadline) {
    beast::error_code error;
    page.ws.read(buffer, error);
    ASSERT_FALSE(error) << error.message();
    const std::string text = beast::buffers_to_string(buffer.data());
    buffer.consume(buffer.size());
    std::smatch match;
    if (page.ws.got_text() && std::regex_search(text, match, notice_field)) notice = match[1];
  }
  EXPECT_TRUE(serve.Running());
  EXPECT_NE(notice.find("the rebuilt module was not loaded"), std::string::npos) << notice;
  EXPECT_NE(notice.find(module.Path()), std::string::npos) << notice;
  EXPECT_EQ(serve.Stop(), 130) << "Ctrl-C ends it as it ends every long verb";
}

// serve --flight FILE says on stderr how each expectation went as the
// flight reaches it, and sums them up at the end; the flight waits for its
// first page, or starts at once with --start-now.
TEST(ServeProgram, AFlightReportsItsExpectationsOnStderrAsTheyAreReached) {
  const std::filesystem::path folder = kestrovan::testing::MakeScratchFolder("serve-flight");
  const std::string flight = (folder / "short.flight.json").string();
  std::ofstream(flight) << R"({"cycles":20,
      "variables":[{"var":"indicated airspeed","keys":[[0,120]]}],
      "expect":[{"at":5,"id":"Window00.gauge21","element":1,"value":120,"note":"steady"},
                {"at":12,"id":"Window00.gauge21","element":1,"value":300,"within":0.5}]})";
  auto wait_for = [](kestrovan::testing::ServeProcess& serve, const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (serve.Errors().find(text) == std::string::npos && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return serve.Errors();
  };
  {
    kestrovan::testing::ServeProcess serve({"--audio", "off", "--flight", flight, "--start-now"});
    const std::string errors = wait_for(serve, "flight ended");
    EXPECT_NE(errors.find("kestrovan-panel serve: cycle 5 (0.3 s), expect[0] held: "
                          "Window00.gauge21 element 1 value 120 (steady)\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("kestrovan-panel serve: cycle 12 (0.7 s), expect[1] FAILED: "
                          "Window00.gauge21 element 1 value is 120, expected 300 within 0.5\n"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("kestrovan-panel serve: flight ended: 2 expectations: 1 held, 1 "
                          "failed (expect[1] at cycle 12)\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(serve.Stop(), 130);
  }
  {
    kestrovan::testing::ServeProcess serve({"--audio", "off", "--flight", flight});
    EXPECT_NE(serve.Output().find("starts when the first page connects"), std::string::npos);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(serve.Errors().find("expect[0]"), std::string::npos) << "no page yet: it waits";
    Page page(serve.Port());
    EXPECT_NE(wait_for(serve, "flight ended").find("flight ended"), std::string::npos)
        << serve.Errors();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
