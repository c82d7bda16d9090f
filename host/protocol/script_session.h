// The JSON-lines control protocol of `kestrovan-panel script`: one command
// object per line in, one reply object per line out. A bad line gets
// {"ok":false,"error":"..."} and the session goes on. The commands and
// their replies are described in docs/protocol.md.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

#include "host/engine.h"
#include "host/protocol/cockpit_commands.h"
#include "host/protocol/render_command.h"

namespace host {

// The longest command line read; a longer one gets an error reply and the
// session goes on with the next line.
inline constexpr size_t kMaxProtocolLineBytes = size_t{16} << 20;
// The most update cycles one "cycle" command runs.
inline constexpr int kMaxCyclesPerCommand = 100000;

class ScriptSession {
 public:
  // `load_panel` gives the panel a window render draws; without one, only
  // panel files named in the command.
  explicit ScriptSession(Engine& engine,
                         protocol::PanelLoader load_panel = protocol::LoadNamedPanel)
      : engine_(engine), load_panel_(std::move(load_panel)) {}

  // Called with every command that succeeded, after it ran (a recording).
  void ObserveCommands(std::function<void(const protocol::json& command)> observer) {
    observer_ = std::move(observer);
  }

  // The reply to one command line (without a newline).
  std::string HandleLine(std::string_view line);
  // The reply to one command already read (for a caller that holds it as
  // JSON, as the live cockpit does each cycle), from `caller`: a command it
  // may not call gets an error reply. Texts from the module in it need not
  // be UTF-8: dump it with json::error_handler_t::replace.
  protocol::json Handle(const protocol::json& command,
                        protocol::CommandCaller caller = protocol::CommandCaller::Script);

  // The live cockpit answers its own commands (pause, step, ...); without
  // one they get an error reply.
  void AnswerCockpitCommands(protocol::CockpitCommands* cockpit) { cockpit_ = cockpit; }

  // Reads commands until the end of `in`, writing one reply line each and
  // flushing after each. Blank lines are skipped. Returns the number of
  // lines that got an error reply. Lines are read kMaxProtocolLineBytes at
  // most: what a longer line holds beyond that is skipped.
  int Run(std::istream& in, std::ostream& out);

 private:
  Engine& engine_;
  protocol::PanelLoader load_panel_;
  protocol::RenderCache render_cache_;
  std::function<void(const protocol::json& command)> observer_;
  protocol::CockpitCommands* cockpit_ = nullptr;
};

// Whether the command table lets `caller` send the command named `name`
// (false for a name no command has).
bool MayCall(std::string_view name, protocol::CommandCaller caller);

}  // namespace host
