#include "host/server/web_server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cmath>
#include <deque>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "host/server/wave_files.h"
#include "host/server/web_assets.h"

namespace host::server {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

constexpr size_t kMaxBodyBytes = 1 << 20;
constexpr uint32_t kMaxHeaderBytes = 16 * 1024;
constexpr size_t kMaxMessageBytes = 1 << 20;
constexpr auto kRequestTimeout = std::chrono::seconds(30);
// A connection turned away gets this long to take its 503.
constexpr auto kTurnAwayTimeout = std::chrono::seconds(2);
constexpr size_t kMaxTurningAway = 64;
// After accept fails for want of descriptors, the next try waits this long
// (trying again at once would spin until one frees).
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
// A page closed for not reading its replies gets this long to take the
// close before its socket is shut.
constexpr auto kCloseTimeout = std::chrono::seconds(5);
// The grid in pixels that rectangles owed to a page snap to once there are
// many.
constexpr int kOwedGrid = 64;
// A page that says what it has shown gets frames while it is at most this
// many cycles behind what it was sent: past them its frames wait in a
// buffer the server does not see (a browser's, a proxy's), which is delay.
constexpr int64_t kMaxStatesUnseen = 3;

// Whether a reply says the command acted on a gauge.
bool Acted(const std::string& reply) {
  return reply.find(R"("actions":)") != std::string::npos &&
         reply.find(R"("actions":0)") == std::string::npos;
}

// The refusal of a command over the connection's rate, with the command's
// "seq" so that the page can match it.
std::string TooManyCommands(std::string_view command) {
  nlohmann::ordered_json reply = {
      {"ok", false},
      {"error", "too many commands: at most " + std::to_string(kMaxCommandsPerSecond) +
                    " a second on one connection"}};
  const auto parsed = nlohmann::ordered_json::parse(command, nullptr, false);
  if (parsed.is_object() && parsed.contains("seq")) reply["seq"] = parsed["seq"];
  return reply.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

template <class Key>
std::optional<std::string_view> Header(const http::request<http::string_body>& request, Key field) {
  auto it = request.find(field);
  if (it == request.end()) return std::nullopt;
  return std::string_view(it->value().data(), it->value().size());
}

// Headers every answer carries: the page loads from here only.
template <class Body>
void CommonHeaders(http::response<Body>& response) {
  response.set(http::field::server, "kestrovan-panel");
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("X-Frame-Options", "DENY");
  response.set("Referrer-Policy", "no-referrer");
  response.set("Content-Security-Policy",
               "default-src 'self'; connect-src 'self' ws: ; img-src 'self' data: blob:; "
               "media-src 'self' blob:; frame-ancestors 'none'");
}

// {"cmd":"seen","states":N}: the page has shown the frames of the first N
// state messages it was sent. No reply: it comes every cycle.
std::optional<int64_t> SeenStates(std::string_view text) {
  if (text.size() > 64 || text.rfind(R"({"cmd":"seen")", 0) != 0) return std::nullopt;
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("states") || !parsed["states"].is_number_integer())
    return std::nullopt;
  return parsed["states"].get<int64_t>();
}

// Whether a page's command is {"cmd":"view"}, which the server answers
// for all its pages (WebServer::View).
bool IsViewCommand(std::string_view text) {
  if (text.find("\"view\"") == std::string_view::npos) return false;
  const auto parsed = nlohmann::json::parse(text, nullptr, false);
  return parsed.is_object() && parsed.value("cmd", nlohmann::json()) == "view";
}

// Who sends a command, by the key it came with.
protocol::CommandCaller CallerOf(Access access) {
  return access == Access::Full ? protocol::CommandCaller::Page : protocol::CommandCaller::Viewer;
}

}  // namespace

CommandRate::CommandRate() : tokens_(kMaxCommandsPerSecond), last_(Clock::now()) {}

bool CommandRate::Take() {
  const Clock::time_point now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  tokens_ = std::min(double(kMaxCommandsPerSecond), tokens_ + seconds * kMaxCommandsPerSecond);
  if (tokens_ < 1) return false;
  tokens_ -= 1;
  return true;
}

// ---- connections turned away ----

// A 503 with the reason, written without reading the request, then the
// connection closed once the peer has had a moment to take it.
class TurnedAway : public std::enable_shared_from_this<TurnedAway> {
 public:
  TurnedAway(tcp::socket socket, std::shared_ptr<size_t> count)
      : stream_(std::move(socket)), count_(std::move(count)) {
    ++*count_;
  }
  ~TurnedAway() { --*count_; }

  void Start() {
    const std::string body = "too many connections (at most " + std::to_string(kMaxConnections) +
                             "): close a page, or try again later\n";
    answer_ =
        "HTTP/1.1 503 Service Unavailable\r\nServer: kestrovan-panel\r\n"
        "Content-Type: text/plain; charset=utf-8\r\nRetry-After: 5\r\n"
        "Connection: close\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    stream_.expires_after(kTurnAwayTimeout);
    boost::asio::async_write(stream_, boost::asio::buffer(answer_),
                             [self = shared_from_this()](beast::error_code error, size_t) {
                               if (error) return;
                               beast::error_code ignored;
                               self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
                               self->Drain();
                             });
  }

 private:
  // Reads what the peer sent until it closes (or the time is up), so that
  // closing does not reset the connection before the answer is read.
  void Drain() {
    stream_.async_read_some(boost::asio::buffer(scratch_),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                              if (!error) self->Drain();
                            });
  }

  beast::tcp_stream stream_;
  std::shared_ptr<size_t> count_;
  std::string answer_;
  char scratch_[4096];
};

// ---- the push channel ----

class PushConnection : public std::enable_shared_from_this<PushConnection> {
 public:
  PushConnection(tcp::socket socket, WebServer& server, ConnectionSlot slot,
                 protocol::CommandCaller caller)
      : ws_(std::move(socket)),
        server_(server),
        slot_(std::move(slot)),
        caller_(caller),
        close_timer_(ws_.get_executor()) {}

  void Start(http::request<http::string_body> request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    // No permessage-deflate: Beast compresses every message or none, and
    // the frames, nearly all of what goes out, are deflated already, once
    // for every page; deflating them again for each page costs its time and
    // saves nothing. The state messages go plain (a few percent of it).
    ws_.read_message_max(kMaxMessageBytes);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
      response.set(http::field::server, "kestrovan-panel");
    }));
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().set_option(
        boost::asio::socket_base::send_buffer_size(kPushSendBuffer), ignored);
    // A reply goes at once, not when the page acknowledged the frame before
    // it (a browser may wait 40 ms to).
    beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->open_ = true;
      self->server_.Join(self);
      self->Read();
    });
  }

  // Queues a message. A page whose queue would go over its budget has its
  // frames and states dropped and gets the whole windows again once it has
  // caught up (TakeResync); a reply that does not fit closes the page, with
  // the reason. `whole` messages (a welcome) are queued whatever the queue
  // holds: they come only once the queue has drained.
  void Send(PageMessage message, bool whole = false) {
    if (!open_ || closing_) return;
    const size_t size = message.data->size();
    if (!whole && queued_bytes_ > 0 && queued_bytes_ + size > kMaxPageQueueBytes) {
      DropBacklog();
      if (message.droppable) return;
      if (queued_bytes_ + size > kMaxPageQueueBytes) {
        CloseForBacklog();
        return;
      }
    }
    queued_bytes_ += size;
    if (message.window >= 0) base_[message.window] = message.picture;
    if (message.state) ++sent_states_;
    queue_.push_back(std::move(message));
    if (!writing_) Write();
  }

  // Drops the frames and states waiting (not the one being written, nor
  // replies): the page gets the whole windows again once it has caught up.
  void DropBacklog() {
    for (auto it = queue_.begin() + (writing_ ? 1 : 0); it != queue_.end();) {
      if (!it->droppable) {
        ++it;
        continue;
      }
      queued_bytes_ -= it->data->size();
      it = queue_.erase(it);
      resync_ = true;
    }
  }
  bool Behind() const { return queue_.size() > 1; }

  // One cycle's messages (its frames, then its state). While a frame of
  // the page waits to be written, this cycle's frames are not queued: their
  // rectangles are owed. Once none waits, each window owed anything gets
  // one frame with all of it, as this cycle drew it.
  void SendCycle(const std::vector<PageMessage>& messages) {
    if (!open_ || closing_) return;
    // Frames were dropped: what the page holds is not known until the
    // whole windows go again.
    const bool ready = !FrameWaiting() && !resync_ &&
                       (seen_states_ < 0 || sent_states_ - seen_states_ <= kMaxStatesUnseen);
    std::set<int> sent;
    for (const PageMessage& message : messages) {
      if (message.window < 0) continue;
      std::vector<PixelRect>& owed = owed_[message.window];
      if (ready && owed.empty()) {
        Send(message);
        sent.insert(message.window);
        continue;
      }
      owed.insert(owed.end(), message.rects->begin(), message.rects->end());
      if (owed.size() > kMaxOwedRects) {
        // Onto a coarse grid, where neighbours touch and join.
        for (PixelRect& r : owed) {
          const int x0 = r.x / kOwedGrid * kOwedGrid, y0 = r.y / kOwedGrid * kOwedGrid;
          r = {x0, y0, r.x + r.width - x0, r.y + r.height - y0};
          r.width = (r.width + kOwedGrid - 1) / kOwedGrid * kOwedGrid;
          r.height = (r.height + kOwedGrid - 1) / kOwedGrid * kOwedGrid;
        }
        owed = JoinRects(std::move(owed));
        if (owed.size() > kMaxOwedRects) owed = {BoundingBox(owed)};
      }
    }
    if (ready)
      for (auto it = owed_.begin(); it != owed_.end(); it = owed_.erase(it)) {
        if (it->second.empty() || sent.count(it->first) != 0) continue;
        if (std::optional<PageMessage> frame =
                server_.CatchUp(it->first, base_[it->first], it->second))
          Send(std::move(*frame));
      }
    for (const PageMessage& message : messages)
      if (message.window < 0) Send(message);
  }
  protocol::CommandCaller Caller() const { return caller_; }
  // A welcome brings every window whole: nothing is owed any more.
  void ForgetOwed() { owed_.clear(); }
  // Whether the page missed frames it has not been sent since.
  bool Owed() const {
    for (const auto& [window, rects] : owed_)
      if (!rects.empty()) return true;
    return false;
  }
  // The pictures the page holds, by window.
  const std::map<int, SharedPicture>& Bases() const { return base_; }
  // Its next frames come with whole pixels: the server keeps nothing for it.
  void ForgetBases() { base_.clear(); }

  // Whether frames were dropped and the page has taken every frame and
  // state since, so that the whole windows may go again (at most one
  // welcome waits for a page, however long it does not read).
  bool TakeResync() {
    if (!resync_ || queued_bytes_ > kMaxPageQueueBytes / 4) return false;
    for (const PageMessage& message : queue_)
      if (message.droppable) return false;
    resync_ = false;
    return true;
  }

  void Close() {
    open_ = false;
    close_timer_.cancel();
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) {
        self->open_ = false;
        self->server_.Leave(self.get());
        return;
      }
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      if (!self->ws_.got_text()) {
        self->Send(self->server_.Reply(R"({"ok":false,"error":"commands are text messages"})"));
      } else if (std::optional<int64_t> seen = SeenStates(text)) {
        self->seen_states_ = std::max(self->seen_states_, *seen);
      } else if (!self->rate_.Take()) {
        self->Send(self->server_.Reply(TooManyCommands(text)));
      } else {
        std::string reply = IsViewCommand(text)
                                ? self->server_.View(self.get(), text)
                                : self->server_.Cockpit().Handle(text, self->caller_);
        const bool acted = Acted(reply);
        self->Send(self->server_.Reply(std::move(reply)));
        if (acted) self->server_.Input();
      }
      self->Read();
    });
  }

  // A frame in the queue that the socket has not begun to take.
  bool FrameWaiting() const {
    for (auto it = queue_.begin() + (writing_ ? 1 : 0); it != queue_.end(); ++it)
      if (it->window >= 0) return true;
    return false;
  }

  static PixelRect BoundingBox(const std::vector<PixelRect>& rects) {
    int x0 = rects[0].x, y0 = rects[0].y, x1 = x0 + rects[0].width, y1 = y0 + rects[0].height;
    for (const PixelRect& r : rects) {
      x0 = std::min(x0, r.x);
      y0 = std::min(y0, r.y);
      x1 = std::max(x1, r.x + r.width);
      y1 = std::max(y1, r.y + r.height);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  void Write() {
    writing_ = true;
    ws_.binary(queue_.front().binary);
    ws_.async_write(boost::asio::buffer(*queue_.front().data),
                    [self = shared_from_this()](beast::error_code error, size_t) {
                      self->queued_bytes_ -= self->queue_.front().data->size();
                      self->queue_.pop_front();
                      self->writing_ = false;
                      if (error) {
                        self->open_ = false;
                        self->queue_.clear();
                        self->queued_bytes_ = 0;
                        return;
                      }
                      if (self->closing_) {
                        self->SendClose();
                        return;
                      }
                      if (!self->queue_.empty()) self->Write();
                    });
  }

  // The page does not read its replies: everything waiting is dropped and
  // the page closed with the reason, or its socket shut if it does not even
  // take the close.
  void CloseForBacklog() {
    closing_ = true;
    for (auto it = queue_.begin() + (writing_ ? 1 : 0); it != queue_.end();) {
      queued_bytes_ -= it->data->size();
      it = queue_.erase(it);
    }
    close_timer_.expires_after(kCloseTimeout);
    close_timer_.async_wait([self = shared_from_this()](beast::error_code error) {
      if (!error) self->Close();
    });
    if (!writing_) SendClose();
  }

  void SendClose() {
    const std::string reason = "the page does not read what it is sent (over " +
                               std::to_string(kMaxPageQueueBytes >> 20) + " MiB waiting)";
    ws_.async_close(websocket::close_reason(websocket::close_code::policy_error, reason),
                    [self = shared_from_this()](beast::error_code) { self->Close(); });
  }

  websocket::stream<beast::tcp_stream> ws_;
  WebServer& server_;
  ConnectionSlot slot_;
  protocol::CommandCaller caller_;
  boost::asio::steady_timer close_timer_;
  beast::flat_buffer buffer_;
  std::deque<PageMessage> queue_;
  size_t queued_bytes_ = 0;
  std::map<int, std::vector<PixelRect>> owed_;  // by window: what frames it missed changed
  std::map<int, SharedPicture> base_;  // by window: what the page holds once it took its queue
  int64_t sent_states_ = 0;            // state messages queued for the page
  int64_t seen_states_ = -1;  // of those, how many it said it has shown (-1: it does not say)
  CommandRate rate_;
  bool writing_ = false;
  bool open_ = false;
  bool resync_ = false;
  bool closing_ = false;
};

// ---- plain HTTP ----

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(tcp::socket socket, WebServer& server, ConnectionSlot slot)
      : stream_(std::move(socket)), server_(server), slot_(std::move(slot)) {}

  void Read() {
    parser_.emplace();
    parser_->body_limit(kMaxBodyBytes);
    parser_->header_limit(kMaxHeaderBytes);
    stream_.expires_after(kRequestTimeout);
    http::async_read(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
  }

 private:
  void OnRead(beast::error_code error) {
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == boost::asio::error::operation_aborted) {
      Shutdown();
      return;
    }
    if (error == http::error::body_limit) {
      Refuse(413, "the body is too large", 11, true);
      return;
    }
    if (error == http::error::header_limit) {
      Refuse(431, "the headers are too large", 11, true);
      return;
    }
    if (error) {
      if (error.category() == http::make_error_code(http::error::bad_target).category())
        Refuse(400, "malformed request", 11, true);
      else
        Shutdown();
      return;
    }
    http::request<http::string_body> request = parser_->release();
    const unsigned version = request.version();
    const std::string_view method(request.method_string().data(), request.method_string().size());
    const std::string_view target(request.target().data(), request.target().size());
    RequestFacts facts{.method = method,
                       .target = target,
                       .host = Header(request, http::field::host).value_or(""),
                       .origin = Header(request, http::field::origin),
                       .fetch_site = Header(request, "Sec-Fetch-Site"),
                       .websocket_upgrade = websocket::is_upgrade(request),
                       .cookie = Header(request, http::field::cookie),
                       .authorization = Header(request, http::field::authorization)};
    const Decision decision = Decide(facts, server_.Port(), server_.Keys());
    const bool head = request.method() == http::verb::head;

    switch (decision.route) {
      case Route::Refused:
        Refuse(decision.status, decision.reason, version, !request.keep_alive());
        return;
      case Route::Push:
        stream_.expires_never();
        std::make_shared<PushConnection>(stream_.release_socket(), server_, std::move(slot_),
                                         CallerOf(decision.access))
            ->Start(std::move(request));
        return;
      case Route::Enter:
        Respond(303, "text/plain; charset=utf-8", "key taken: on to /\n", version,
                request.keep_alive(), head,
                {{"Location", "/"}, {"Set-Cookie", decision.set_cookie}});
        return;
      case Route::Asset: {
        const WebAsset* asset = FindWebAsset(decision.asset);
        Respond(200, std::string(asset->content_type), std::string(asset->body), version,
                request.keep_alive(), head);
        return;
      }
      case Route::Wave: {
        const std::string* wave = server_.Wave(decision.wave);
        if (wave == nullptr) {
          Refuse(404, "the module has no such wave", version, !request.keep_alive());
          return;
        }
        Respond(200, "audio/wav", *wave, version, request.keep_alive(), head);
        return;
      }
      case Route::Command: {
        const auto type = Header(request, http::field::content_type);
        if (!type || type->substr(0, 16) != "application/json") {
          Refuse(415, "commands are application/json", version, !request.keep_alive());
          return;
        }
        if (!rate_.Take()) {
          Respond(429, "application/json", TooManyCommands(request.body()) + "\n", version,
                  request.keep_alive(), false);
          return;
        }
        const std::string reply =
            server_.Cockpit().Handle(request.body(), CallerOf(decision.access));
        const bool ok = reply.rfind(R"({"ok":true)", 0) == 0;
        Respond(ok ? 200 : 400, "application/json", reply + "\n", version, request.keep_alive(),
                false);
        return;
      }
    }
  }

  void Refuse(int status, const std::string& reason, unsigned version, bool close) {
    if (status == 401)  // a tool may send the key as a bearer token
      Respond(status, "text/plain; charset=utf-8", reason + "\n", version, !close, false,
              {{"WWW-Authenticate", "Bearer"}});
    else
      Respond(status, "text/plain; charset=utf-8", reason + "\n", version, !close, false);
  }

  void Respond(int status, std::string type, std::string body, unsigned version, bool keep_alive,
               bool head, std::initializer_list<std::pair<const char*, std::string>> extra = {}) {
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(status), version);
    CommonHeaders(*response);
    for (const auto& [name, value] : extra) response->set(name, value);
    response->set(http::field::content_type, type);
    response->keep_alive(keep_alive);
    const size_t length = body.size();
    if (!head) response->body() = std::move(body);
    response->prepare_payload();
    if (head) response->content_length(length);
    http::async_write(
        stream_, *response,
        [self = shared_from_this(), response, keep_alive](beast::error_code error, size_t) {
          if (error || !keep_alive)
            self->Shutdown();
          else
            self->Read();
        });
  }

  void Shutdown() {
    beast::error_code ignored;
    // Closes only the sending side, so data already written still goes out; the socket itself
    // closes when the last handler lets go of the object.
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
  }

  beast::tcp_stream stream_;
  WebServer& server_;
  ConnectionSlot slot_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  CommandRate rate_;
};

// ---- the server ----

WebServer::WebServer(boost::asio::io_context& io, const ListenAddress& listen,
                     CockpitSession& cockpit, platform::ModuleHandle module, AccessKeys keys)
    : io_(io),
      acceptor_(io),
      accept_retry_(io),
      cockpit_(cockpit),
      module_(module),
      keys_(std::move(keys)) {
  beast::error_code error;
  const auto address = boost::asio::ip::make_address(listen.address, error);
  const std::string where = listen.address + ":" + std::to_string(listen.port);
  if (error) throw std::runtime_error("cannot listen at " + where + ": " + error.message());
  const tcp::endpoint endpoint(address, listen.port);
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(boost::asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(boost::asio::socket_base::max_listen_connections, error);
  if (error) throw std::runtime_error("cannot listen at " + where + ": " + error.message());
  port_ = acceptor_.local_endpoint().port();
  Accept();
}

WebServer::~WebServer() = default;

void WebServer::Accept() {
  acceptor_.async_accept(io_, [this](beast::error_code error, tcp::socket socket) {
    if (stopped_) return;
    if (error) {
      // Out of descriptors (or memory): wait for some to free.
      if (error == boost::asio::error::operation_aborted) return;
      accept_retry_.expires_after(kAcceptRetry);
      accept_retry_.async_wait([this](beast::error_code waited) {
        if (!waited && !stopped_) Accept();
      });
      return;
    }
    if (*connections_ >= kMaxConnections) {
      if (*turning_away_ < kMaxTurningAway)
        std::make_shared<TurnedAway>(std::move(socket), turning_away_)->Start();
    } else {
      std::make_shared<HttpConnection>(std::move(socket), *this, ConnectionSlot(connections_))
          ->Read();
    }
    Accept();
  });
}

PageMessage WebServer::Share(OutMessage message, bool droppable) {
  // Every page queues the same bytes; the deleter keeps the count of what
  // is held for the pages.
  *held_bytes_ += message.data.size();
  std::shared_ptr<const std::string> data(new std::string(std::move(message.data)),
                                          [held = held_bytes_](const std::string* bytes) {
                                            *held -= bytes->size();
                                            delete bytes;
                                          });
  PageMessage shared{.binary = message.binary,
                     .droppable = droppable,
                     .state = !message.binary && data->rfind(R"({"type":"state")", 0) == 0,
                     .data = std::move(data)};
  if (message.window >= 0) {
    shared.window = message.window;
    shared.rects = std::make_shared<const std::vector<PixelRect>>(std::move(message.rects));
    shared.picture = std::move(message.picture);
  }
  return shared;
}

void WebServer::Tick() {
  // Forget pages that went away.
  for (auto it = pages_.begin(); it != pages_.end();) {
    if (!it->second.expired()) {
      ++it;
      continue;
    }
    if (wished_scales_.erase(it->first) != 0) ServeWishedScale();
    it = pages_.erase(it);
  }
  // Over the budget of all pages together: the pages that are behind lose
  // their backlog and get the whole windows once they catch up.
  if (*held_bytes_ > kMaxQueuedBytes)
    for (auto& [raw, weak] : pages_)
      if (auto page = weak.lock(); page && page->Behind()) page->DropBacklog();
  const bool relayout = cockpit_.TakeLayoutChanged();
  std::vector<PageMessage> messages;
  for (OutMessage& message : cockpit_.Tick(!pages_.empty() && !relayout))
    messages.push_back(Share(std::move(message), true));
  LimitOldPictures();
  catch_ups_.clear();
  std::optional<std::vector<PageMessage>> welcome;
  if (relayout && !pages_.empty()) welcome = SharedWelcome();
  for (auto& [raw, weak] : pages_) {
    const std::shared_ptr<PushConnection> page = weak.lock();
    if (!page) continue;
    if (welcome || page->TakeResync()) {
      if (!welcome) welcome = SharedWelcome();
      page->ForgetOwed();
      for (const PageMessage& message : *welcome) page->Send(message, true);
      page->Send(messages.back(), true);  // this cycle's state
      continue;
    }
    page->SendCycle(messages);
  }
}

std::optional<PageMessage> WebServer::CatchUp(int window, const SharedPicture& base,
                                              const std::vector<PixelRect>& rects) {
  // Pages that fell behind together (joined together, or slowed by the
  // same busy moment) hold the same picture and are owed the same: one
  // encoding for them all.
  for (const CatchUpMade& made : catch_ups_)
    if (made.window == window && made.base == base && made.owed == rects) return made.message;
  std::vector<PixelRect> joined = JoinRects(rects);
  std::string frame = cockpit_.CatchUpFrame(window, base, joined);
  if (frame.empty()) return std::nullopt;
  PageMessage message = Share({.binary = true,
                               .data = std::move(frame),
                               .window = window,
                               .rects = std::move(joined),
                               .picture = cockpit_.Picture(window)},
                              true);
  catch_ups_.push_back({window, base, rects, message});
  return message;
}

void WebServer::LimitOldPictures() {
  std::set<const WindowPicture*> counted;
  size_t bytes = 0;
  std::vector<std::shared_ptr<PushConnection>> behind;
  for (auto& [raw, weak] : pages_) {
    const std::shared_ptr<PushConnection> page = weak.lock();
    if (!page || !page->Owed()) continue;
    behind.push_back(page);
    for (const auto& [window, picture] : page->Bases())
      if (picture && picture != cockpit_.Picture(window) && counted.insert(picture.get()).second)
        bytes += picture->pixels.size() * 4;
  }
  if (bytes > kMaxOldPictureBytes)
    for (const auto& page : behind) page->ForgetBases();
}

std::vector<PageMessage> WebServer::SharedWelcome() {
  std::vector<PageMessage> welcome;
  for (OutMessage& message : cockpit_.Welcome()) welcome.push_back(Share(std::move(message), true));
  return welcome;
}

void WebServer::Stop() {
  stopped_ = true;
  beast::error_code ignored;
  accept_retry_.cancel();
  acceptor_.close(ignored);
  for (auto& [raw, weak] : pages_)
    if (auto page = weak.lock()) page->Close();
  pages_.clear();
}

const std::string* WebServer::Wave(uint16_t number) {
  auto it = waves_.find(number);
  // A failed decode is stored as well, so a wave that cannot be read is tried once and then
  // answered from the map.
  if (it == waves_.end()) it = waves_.emplace(number, ModuleWaveFile(module_, number)).first;
  return it->second ? &*it->second : nullptr;
}

void WebServer::Join(const std::shared_ptr<PushConnection>& page) {
  pages_[page.get()] = page;
  for (const PageMessage& message : SharedWelcome()) page->Send(message, true);
  if (page->Caller() == protocol::CommandCaller::Viewer)
    page->Send(Reply(R"({"type":"access","view_only":true})"));
}

void WebServer::Leave(PushConnection* page) {
  pages_.erase(page);
  if (wished_scales_.erase(page) != 0) ServeWishedScale();
}

std::string WebServer::View(PushConnection* page, std::string_view command) {
  auto parsed = nlohmann::json::parse(command, nullptr, false);
  const nlohmann::json scale = parsed.value("scale", nlohmann::json());
  // Not a scale the cockpit takes: its refusal says why.
  if (!scale.is_number() || !(scale.get<double>() >= kMinScale && scale.get<double>() <= kMaxScale))
    return cockpit_.Handle(command, protocol::CommandCaller::Page);
  wished_scales_[page] = {scale.get<double>(), page->Caller() == protocol::CommandCaller::Page};
  parsed["scale"] = WishedScale();
  return cockpit_.Handle(parsed.dump(), protocol::CommandCaller::Page);
}

double WebServer::WishedScale() const {
  // The largest a page that flies asks: the others draw it smaller in the
  // browser. Pages that only watch choose when none flies.
  double flying = 0, watching = 0;
  for (const auto& [page, wish] : wished_scales_) {
    double& largest = wish.flies ? flying : watching;
    largest = std::max(largest, wish.scale);
  }
  return flying > 0 ? flying : watching;
}

void WebServer::ServeWishedScale() {
  if (wished_scales_.empty()) return;
  const double scale = WishedScale();
  if (std::abs(scale - cockpit_.Scale()) >= 1.0 / 32)
    cockpit_.Handle(nlohmann::json{{"cmd", "view"}, {"scale", scale}}.dump(),
                    protocol::CommandCaller::Page);
}

}  // namespace host::server
