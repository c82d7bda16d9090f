// The network side of `kestrovan-panel serve`: HTTP and the WebSocket push
// channel with Boost.Beast, on one thread (the caller's io_context) with
// the cockpit's update cycle, so the engine never sees two callers at once.
//
// Implements: the page's embedded files; the module's waves as PCM wave
//   files (/waves/N.wav, fetched once by the page); commands by POST
//   /command (one JSON object, the reply as JSON); the push channel /ws
//   (commands in as text, replies and state out as text, windows out as
//   binary frame messages, permessage-deflate when the browser offers it
//   and the server listens beyond loopback);
//   the rules of host/server/request_rules.h on every request; a page that
//   falls behind by more than a few frames gets a whole frame again instead
//   of a growing queue.
// Not yet: TLS; passwords (it listens on loopback unless told otherwise);
//   one view size per page (every page sees the scale the last one asked).
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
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

class PushConnection;

class WebServer {
 public:
  // Listens at once; throws std::runtime_error naming the address when it
  // cannot.
  WebServer(boost::asio::io_context& io, const ListenAddress& listen, CockpitSession& cockpit,
            platform::ModuleHandle module);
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
  // Whether the push channel compresses (permessage-deflate): off on loopback.
  bool Deflates() const { return deflate_; }
  // Called after a page's mouse input acted, so that the caller can bring
  // the next cycle forward and the page sees the answer sooner.
  void OnInput(std::function<void()> hook) { on_input_ = std::move(hook); }

  // For the connections.
  CockpitSession& Cockpit() { return cockpit_; }
  const std::string* Wave(uint16_t number);
  void Join(const std::shared_ptr<PushConnection>& page);
  void Leave(PushConnection* page);
  void Input() {
    if (on_input_) on_input_();
  }

 private:
  void Accept();

  boost::asio::io_context& io_;
  boost::asio::ip::tcp::acceptor acceptor_;
  CockpitSession& cockpit_;
  platform::ModuleHandle module_;
  uint16_t port_ = 0;
  bool stopped_ = false;
  bool deflate_ = false;
  std::map<PushConnection*, std::weak_ptr<PushConnection>> pages_;
  std::map<uint16_t, std::optional<std::string>> waves_;
  std::function<void()> on_input_;
};

}  // namespace host::server
