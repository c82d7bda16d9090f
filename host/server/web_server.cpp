/*
 * Serves the page over HTTP and keeps it up to date over WebSocket, driven by asynchronous
 * callbacks. Accept gives a new socket to an HttpConnection, which reads a request, lets Decide
 * route it, and then answers or hands the socket to a PushConnection. After its handshake a
 * PushConnection joins pages_ and receives what Tick produces. Commands from either kind of
 * connection reach the same CockpitSession. Nothing here takes a lock, so the handlers and Tick
 * must not run at the same time, and the server must outlive the connections that refer to it.
 */
#include "host/server/web_server.h"

#include <boost/asio/ip/address.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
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
// Frames waiting for one page beyond this are dropped; it gets a whole frame
// once it has caught up.
constexpr size_t kMaxQueuedBytes = 48u << 20;
constexpr auto kRequestTimeout = std::chrono::seconds(30);

template <class Key>
std::optional<std::string_view> Header(const http::request<http::string_body>& request,
                                       Key field) {
  // The view points into the request, so it is good only while that request lives unchanged.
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

}  // namespace

// ---- the push channel ----

class PushConnection : public std::enable_shared_from_this<PushConnection> {
 public:
  // The pending handlers own the connection through their captured self; the server keeps only a
  // weak reference. With no read or write outstanding, the object goes away.
  PushConnection(tcp::socket socket, WebServer& server)
      : ws_(std::move(socket)), server_(server) {}

  void Start(http::request<http::string_body> request) {
    ws_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    websocket::permessage_deflate deflate;
    // Over loopback compressing costs more time than it saves; elsewhere
    // the network is the narrow part.
    deflate.server_enable = server_.Deflates();
    deflate.compLevel = 1;  // fast: frames go out 18 times a second
    ws_.set_option(deflate);
    ws_.read_message_max(kMaxMessageBytes);
    ws_.set_option(websocket::stream_base::decorator(
        [](websocket::response_type& response) { response.set(http::field::server, "kestrovan-panel"); }));
    // open_ must be set before Join, because Join sends the first windows through Send, which
    // discards messages while open_ is false. If the handshake fails, the handler's reference was
    // the last one and the connection ends.
    ws_.async_accept(request, [self = shared_from_this()](beast::error_code error) {
      if (error) return;
      self->open_ = true;
      self->server_.Join(self);
      self->Read();
    });
  }

  void Send(OutMessage message) {
    if (!open_) return;
    // Only binary messages are dropped; text is queued however long the queue is. The size is
    // tested before adding, so the queue can pass the limit by one message.
    if (message.binary && queued_bytes_ > kMaxQueuedBytes) {
      resync_ = true;
      return;
    }
    queued_bytes_ += message.data.size();
    queue_.push_back(std::move(message));
    // A WebSocket stream allows one write at a time. While one is running, its completion handler
    // picks up what was queued here.
    if (!writing_) Write();
  }

  // Whether frames were dropped and the queue has drained enough to send
  // the whole windows again.
  bool TakeResync() {
    // Waits until no more than 12 of the 48 MiB are queued, which leaves room for whole windows. A
    // true result clears the flag, so the caller must then really send them.
    if (!resync_ || queued_bytes_ > kMaxQueuedBytes / 4) return false;
    resync_ = false;
    return true;
  }

  // Ends the connection without a WebSocket close handshake. Pending operations then complete with
  // an error, and their handlers release the object.
  void Close() {
    open_ = false;
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(ws_).socket().close(ignored);
  }

 private:
  // One read is outstanding at a time; the handler starts the next after it has dealt with the
  // message.
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, size_t) {
      if (error) {
        self->open_ = false;
        self->server_.Leave(self.get());
        return;
      }
      std::string text = beast::buffers_to_string(self->buffer_.data());
      // The read appends to the buffer, so without this the next message would arrive behind the
      // old one.
      self->buffer_.consume(self->buffer_.size());
      if (self->ws_.got_text()) {
        std::string reply = self->server_.Cockpit().Handle(text);
        // Judged from the reply's text: "actions":3 counts as acted, while "actions":0 or no such
        // field does not.
        const bool acted = reply.find(R"("actions":)") != std::string::npos &&
                           reply.find(R"("actions":0)") == std::string::npos;
        self->Send({false, std::move(reply)});
        if (acted) self->server_.Input();
      } else {
        self->Send({false, R"({"ok":false,"error":"commands are text messages"})"});
      }
      self->Read();
    });
  }

  void Write() {
    writing_ = true;
    ws_.binary(queue_.front().binary);
    // The write refers to the front message's bytes, so that message stays in the queue until
    // completion. Send may append meanwhile, since adding to the end of a deque does not move its
    // elements.
    ws_.async_write(boost::asio::buffer(queue_.front().data),
                    [self = shared_from_this()](beast::error_code error, size_t) {
                      self->queued_bytes_ -= self->queue_.front().data.size();
                      self->queue_.pop_front();
                      self->writing_ = false;
                      if (error) {
                        // Nothing more can be sent, so the waiting messages are released at once.
                        // The entry in pages_ goes when the read fails or when Tick finds it
                        // expired.
                        self->open_ = false;
                        self->queue_.clear();
                        self->queued_bytes_ = 0;
                        return;
                      }
                      if (!self->queue_.empty()) self->Write();
                    });
  }

  websocket::stream<beast::tcp_stream> ws_;
  WebServer& server_;
  beast::flat_buffer buffer_;
  std::deque<OutMessage> queue_;
  // The sum of the data sizes in queue_, including the message being written.
  size_t queued_bytes_ = 0;
  bool writing_ = false;
  bool open_ = false;
  // Set when a frame was dropped: the page's picture is then out of date until whole windows are
  // sent.
  bool resync_ = false;
};

// ---- plain HTTP ----

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(tcp::socket socket, WebServer& server)
      : stream_(std::move(socket)), server_(server) {}

  void Read() {
    // A parser handles one message only, so each request gets a new one. buffer_ is kept, as it
    // may already hold the start of the next request.
    parser_.emplace();
    parser_->body_limit(kMaxBodyBytes);
    parser_->header_limit(kMaxHeaderBytes);
    // The deadline is not renewed for the answer, so waiting for a request, reading it and writing
    // the reply share these 30 seconds.
    stream_.expires_after(kRequestTimeout);
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code error, size_t) {
                       self->OnRead(error);
                     });
  }

 private:
  void OnRead(beast::error_code error) {
    // The peer closed between requests, stayed idle too long, or the operation was cancelled:
    // there is no request to answer.
    if (error == http::error::end_of_stream || error == beast::error::timeout ||
        error == boost::asio::error::operation_aborted) {
      Shutdown();
      return;
    }
    if (error == http::error::body_limit) {
      // There is no finished request to take a version from, so HTTP/1.1 is assumed. The
      // connection must close because the unread rest of the body would be taken for the next
      // request.
      Refuse(413, "the body is too large", 11, true);
      return;
    }
    if (error == http::error::header_limit) {
      Refuse(431, "the headers are too large", 11, true);
      return;
    }
    if (error) {
      // The errors of HTTP parsing share one category, so this covers them all, not just a bad
      // target. Errors from elsewhere, such as a reset socket, get no answer.
      if (error.category() == http::make_error_code(http::error::bad_target).category())
        Refuse(400, "malformed request", 11, true);
      else
        Shutdown();
      return;
    }
    // The facts below are views into this request, so it must stay in place until Decide has
    // returned; the decision holds its own strings.
    http::request<http::string_body> request = parser_->release();
    const unsigned version = request.version();
    const std::string_view method(request.method_string().data(), request.method_string().size());
    const std::string_view target(request.target().data(), request.target().size());
    RequestFacts facts{.method = method,
                       .target = target,
                       .host = Header(request, http::field::host).value_or(""),
                       .origin = Header(request, http::field::origin),
                       .fetch_site = Header(request, "Sec-Fetch-Site"),
                       .websocket_upgrade = websocket::is_upgrade(request)};
    const Decision decision = Decide(facts, server_.Port());
    const bool head = request.method() == http::verb::head;

    switch (decision.route) {
      case Route::Refused:
        Refuse(decision.status, decision.reason, version, !request.keep_alive());
        return;
      case Route::Push:
        // The WebSocket stream has its own timeouts, so the HTTP deadline is lifted first. After
        // the socket is released this object starts nothing more and ends with the handler.
        stream_.expires_never();
        std::make_shared<PushConnection>(stream_.release_socket(), server_)
            ->Start(std::move(request));
        return;
      case Route::Asset: {
        // Not null here: Decide chose this route only after finding the same name.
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
        // Compares the first 16 characters, so "application/json; charset=utf-8" passes too. An
        // HTML form cannot send this type.
        if (!type || type->substr(0, 16) != "application/json") {
          Refuse(415, "commands are application/json", version, !request.keep_alive());
          return;
        }
        const std::string reply = server_.Cockpit().Handle(request.body());
        // The status rests on the reply's opening characters, so Handle must keep "ok" as the
        // first field and write it without spaces.
        const bool ok = reply.rfind(R"({"ok":true)", 0) == 0;
        Respond(ok ? 200 : 400, "application/json", reply + "\n", version, request.keep_alive(),
                false);
        return;
      }
    }
  }

  void Refuse(int status, const std::string& reason, unsigned version, bool close) {
    Respond(status, "text/plain; charset=utf-8", reason + "\n", version, !close, false);
  }

  void Respond(int status, std::string type, std::string body, unsigned version, bool keep_alive,
               bool head) {
    // async_write keeps only a reference to the response, so the handler captures the shared
    // pointer to hold it until the write is done.
    auto response = std::make_shared<http::response<http::string_body>>(
        static_cast<http::status>(status), version);
    CommonHeaders(*response);
    response->set(http::field::content_type, type);
    response->keep_alive(keep_alive);
    const size_t length = body.size();
    if (!head) response->body() = std::move(body);
    response->prepare_payload();
    // A HEAD answer names the length a GET would have. This must follow prepare_payload, which
    // sets the length from the body, here empty.
    if (head) response->content_length(length);
    http::async_write(stream_, *response,
                      [self = shared_from_this(), response, keep_alive](beast::error_code error,
                                                                        size_t) {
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
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
};

// ---- the server ----

WebServer::WebServer(boost::asio::io_context& io, const ListenAddress& listen,
                     CockpitSession& cockpit, platform::ModuleHandle module)
    : io_(io), acceptor_(io), cockpit_(cockpit), module_(module) {
  beast::error_code error;
  const auto address = boost::asio::ip::make_address(listen.address, error);
  const std::string where = listen.address + ":" + std::to_string(listen.port);
  if (error) throw std::runtime_error("cannot listen at " + where + ": " + error.message());
  const tcp::endpoint endpoint(address, listen.port);
  acceptor_.open(endpoint.protocol(), error);
  // After the first failure the remaining steps are skipped, and one throw reports whichever step
  // it was.
  if (!error) acceptor_.set_option(boost::asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(boost::asio::socket_base::max_listen_connections, error);
  if (error) throw std::runtime_error("cannot listen at " + where + ": " + error.message());
  // Read back from the socket because port 0 lets the system choose; Decide compares the Host
  // header with this real port.
  port_ = acceptor_.local_endpoint().port();
  deflate_ = !address.is_loopback();
  Accept();
}

WebServer::~WebServer() = default;

void WebServer::Accept() {
  // The handler holds a bare pointer to the server, so the server must not be destroyed while this
  // handler can still run. A failed accept does not end the loop; only stopped_ does.
  acceptor_.async_accept(io_,
                         [this](beast::error_code error, tcp::socket socket) {
                           if (stopped_) return;
                           if (!error)
                             std::make_shared<HttpConnection>(std::move(socket), *this)->Read();
                           Accept();
                         });
}

void WebServer::Tick() {
  // Forget pages that went away.
  for (auto it = pages_.begin(); it != pages_.end();)
    it = it->second.expired() ? pages_.erase(it) : std::next(it);
  // Taken before the cockpit's Tick because it settles the argument: false when no page is
  // connected or when the layout changed and whole windows follow.
  const bool relayout = cockpit_.TakeLayoutChanged();
  std::vector<OutMessage> messages = cockpit_.Tick(!pages_.empty() && !relayout);
  std::optional<std::vector<OutMessage>> welcome;
  if (relayout && !pages_.empty()) welcome = cockpit_.Welcome();
  for (auto& [raw, weak] : pages_) {
    const std::shared_ptr<PushConnection> page = weak.lock();
    if (!page) continue;
    // Welcome is built at most once a cycle, by the first page that needs it, and shared by the
    // others. Such a page skips this cycle's partial frames.
    if (welcome || page->TakeResync()) {
      if (!welcome) welcome = cockpit_.Welcome();
      for (const OutMessage& message : *welcome) page->Send(message);
      // Relies on Tick returning at least one message, with the state last.
      page->Send(messages.back());  // this cycle's state
      continue;
    }
    for (const OutMessage& message : messages) page->Send(message);
  }
}

void WebServer::Stop() {
  // Set before closing, because closing completes the pending accept with an error, and its
  // handler would otherwise call Accept again.
  stopped_ = true;
  beast::error_code ignored;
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
  // Entered under its raw address with a weak reference, so membership does not keep a page alive.
  // The whole windows go out at once, before Tick can send partial frames that build on them.
  pages_[page.get()] = page;
  for (OutMessage& message : cockpit_.Welcome()) page->Send(std::move(message));
}

// Erasing an address that Stop has already cleared does nothing, so a late read error after Stop
// is harmless.
void WebServer::Leave(PushConnection* page) { pages_.erase(page); }

}  // namespace host::server
