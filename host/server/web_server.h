// The network side of `kestrovan-panel serve`: HTTP and the WebSocket push
// channel with Boost.Beast, on one thread (the caller's io_context) with
// the cockpit's update cycle, so the engine never sees two callers at once.
//
// Implements: the page's embedded files; the module's waves as PCM wave
//   files (/waves/N.wav, fetched once by the page); commands by POST
//   /command (one JSON object, the reply as JSON); the push channel /ws
//   (commands in as text, replies and state out as text, windows out as
//   binary frame messages, deflated once for every page
//   (host/server/frame_codec.h); no permessage-deflate, which would deflate
//   them again page by page);
//   the rules of host/server/request_rules.h on every request; one budget
//   (docs/limits.md): a bound on connections (a 503 with the reason past
//   it), on what waits for each page (frames, states and replies together)
//   and for all pages (each message is held once, however many pages it
//   goes to), and on the commands a second of each connection. Each
//   cycle's frames are drawn and encoded once for every page. A page whose
//   link falls behind gets fewer frames, never a queue: while a frame of
//   it still waits to be written, the rectangles of the frames it misses
//   are kept, window by window, and its next frame carries all of them as
//   they stand. A page past its budget all the same (replies, states) has
//   its frames dropped and gets the whole windows again once it has caught
//   up; a page that does not read its replies is closed with the reason.
//   The cycle never waits for a page: every write is asynchronous, and the
//   socket holds little (kPushSendBuffer), so what waits is in the queue.
//   A page that says which state messages it has shown ({"cmd":"seen",
//   "states":N}, the cockpit page does) also skips frames while it is
//   more than three cycles behind: a browser or proxy may take the bytes
//   at once and hand them on at the link's pace.
//   With keys (host/server/access_keys.h), as beyond loopback, a page
//   without one gets 401 on commands, the push channel and the waves, and
//   a page with the view-only key may only read.
// Not yet: TLS (the key crosses the network in the clear);
//   one view size per page (every page is sent the largest scale asked).
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "host/server/cockpit_session.h"
#include "host/server/request_rules.h"
#include "platform/module_loader.h"

namespace host::server {

// What the server takes at most (docs/limits.md).
inline constexpr size_t kMaxConnections = 256;           // HTTP and push together
inline constexpr size_t kMaxPageQueueBytes = 16u << 20;  // waiting for one page
inline constexpr size_t kMaxQueuedBytes = 256u << 20;    // waiting for all pages
inline constexpr int kMaxCommandsPerSecond = 200;        // per connection, as a burst too
// What the kernel may hold of a page's messages: a frame and a half at a
// device pixel ratio of 2, a quarter of a second on a 1 MB/s link. More
// would be a queue the server cannot see or thin out.
inline constexpr int kPushSendBuffer = 16384;
// Rectangles a page that misses frames is owed, per window, before they
// become their bounding box.
inline constexpr size_t kMaxOwedRects = 256;
// Window pictures that pages which fell behind hold, older than the ones
// the other pages have, for all pages together: past it those pages catch
// up with whole pixels (more to send, nothing to keep).
inline constexpr size_t kMaxOldPictureBytes = 64u << 20;

class PushConnection;

// A message on its way to the pages, its bytes shared by all of them.
struct PageMessage {
  bool binary = false;
  bool droppable = false;  // a frame or state, that a whole welcome replaces
  bool state = false;      // a cycle's state message
  std::shared_ptr<const std::string> data;
  int window = -1;  // a frame's, with the rectangles it changed
  std::shared_ptr<const std::vector<PixelRect>> rects;
  SharedPicture picture;  // and what the page holds once it applied it
};

// Holds one place among the server's connections while it lives.
class ConnectionSlot {
 public:
  ConnectionSlot() = default;
  explicit ConnectionSlot(std::shared_ptr<size_t> count) : count_(std::move(count)) { ++*count_; }
  ConnectionSlot(ConnectionSlot&& other) noexcept : count_(std::move(other.count_)) {}
  ConnectionSlot& operator=(ConnectionSlot&&) = delete;
  ~ConnectionSlot() {
    if (count_) --*count_;
  }

 private:
  std::shared_ptr<size_t> count_;
};

// A connection's commands: kMaxCommandsPerSecond a second, refilled as
// time passes, with as many at once.
class CommandRate {
 public:
  CommandRate();
  bool Take();

 private:
  using Clock = std::chrono::steady_clock;
  double tokens_;
  Clock::time_point last_;
};

class WebServer {
 public:
  // Listens at once; throws std::runtime_error naming the address when it
  // cannot.
  // `keys` empty: no key asked.
  WebServer(boost::asio::io_context& io, const ListenAddress& listen, CockpitSession& cockpit,
            platform::ModuleHandle module, AccessKeys keys = {});
  ~WebServer();

  uint16_t Port() const { return port_; }
  // One cycle: the cockpit's tick, its messages to every page.
  void Tick();
  // Stops accepting and closes every connection.
  void Stop();
  size_t Pages() const { return pages_.size(); }
  // The module the waves are read from, after a reload.
  void SetModule(platform::ModuleHandle module) {
    module_ = module;
    waves_.clear();
  }
  // Called after a page's mouse input acted, so that the caller can bring
  // the next cycle forward and the page sees the answer sooner.
  void OnInput(std::function<void()> hook) { on_input_ = std::move(hook); }

  // For the connections.
  CockpitSession& Cockpit() { return cockpit_; }
  const AccessKeys& Keys() const { return keys_; }
  const std::string* Wave(uint16_t number);
  void Join(const std::shared_ptr<PushConnection>& page);
  void Leave(PushConnection* page);
  // A page's {"cmd":"view","scale":S}, the view-only page's too: the
  // windows are drawn at the largest scale a page that flies asks (one
  // rendering for all), at the largest a watching page asks when none
  // flies. The reply says the scale drawn; a page asking less scales it
  // down itself, and asking again changes nothing (two pages of other
  // screens drew the panel again at each other's scale in turn).
  std::string View(PushConnection* page, std::string_view command);
  // A reply to one page: never dropped for a welcome.
  PageMessage Reply(std::string text) { return Share({false, std::move(text)}, false); }
  // For a page that missed frames and holds `base`: `rects` of the window
  // as this cycle drew it (none when the window is not drawn).
  std::optional<PageMessage> CatchUp(int window, const SharedPicture& base,
                                     const std::vector<PixelRect>& rects);
  // Connections open now, and bytes held for the pages.
  size_t Connections() const { return *connections_; }
  size_t QueuedBytes() const { return *held_bytes_; }
  void Input() {
    if (on_input_) on_input_();
  }

 private:
  void Accept();
  PageMessage Share(OutMessage message, bool droppable);
  // Past kMaxOldPictureBytes, the pages that fell behind let go of theirs.
  void LimitOldPictures();
  std::vector<PageMessage> SharedWelcome();
  double WishedScale() const;
  // After a page left: the scale the pages still there ask.
  void ServeWishedScale();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  boost::asio::steady_timer accept_retry_;
  std::shared_ptr<size_t> connections_ = std::make_shared<size_t>(0);
  std::shared_ptr<size_t> turning_away_ = std::make_shared<size_t>(0);
  std::shared_ptr<size_t> held_bytes_ = std::make_shared<size_t>(0);
  CockpitSession& cockpit_;
  platform::ModuleHandle module_;
  AccessKeys keys_;
  uint16_t port_ = 0;
  bool stopped_ = false;
  std::map<PushConnection*, std::weak_ptr<PushConnection>> pages_;
  std::map<uint16_t, std::optional<std::string>> waves_;
  struct ScaleWish {
    double scale;
    bool flies;  // a page with the full key
  };
  std::map<PushConnection*, ScaleWish> wished_scales_;
  // The catch-up frames made this cycle, for the pages owed the same.
  struct CatchUpMade {
    int window;
    SharedPicture base;
    std::vector<PixelRect> owed;
    PageMessage message;
  };
  std::vector<CatchUpMade> catch_ups_;
  std::function<void()> on_input_;
};

}  // namespace host::server
