// Who sends protocol commands, and the live cockpit's own commands. Every
// command, the cockpit's among them, is one row of the command table
// (host/protocol/script_session.cpp) that names its handler and who may
// call it; `serve` hands the session the object that answers the
// cockpit's (host/server/cockpit_session.h), `script` has none.
#pragma once

#include <cstdint>

#include "host/protocol/command_fields.h"

namespace host::protocol {

// Who sent a command. A row's callers are these bits.
enum class CommandCaller : uint32_t {
  Script = 1u << 0,  // `script`, and the flights it records
  Page = 1u << 1,    // the live cockpit's page, and what is posted to its server
  Viewer = 1u << 2,  // a page with the view-only key: watches, changes nothing
};

// What a command does when it is the live cockpit's: each takes the command
// and gives its reply, or throws CommandError.
class CockpitCommands {
 public:
  virtual json Pause(const json& command) = 0;     // stops or restarts the update cycle
  virtual json Step(const json& command) = 0;      // one cycle while paused
  virtual json Lighting(const json& command) = 0;  // day, night, dimmer, flood
  virtual json View(const json& command) = 0;      // the scale windows are drawn at
  virtual json Window(const json& command) = 0;    // shows or hides a panel window
  virtual json Record(const json& command) = 0;    // starts or ends a recording
  virtual json Replay(const json& command) = 0;    // flies a recording
  virtual json Hold(const json& command) = 0;      // keeps variables from the flight and the feed
  virtual json Release(const json& command) = 0;   // lets them go again
  virtual json Restart(const json& command) = 0;   // a timeline flight from its start
  virtual json Seek(const json& command) = 0;      // a timeline flight at a cycle or time
  virtual json Speed(const json& command) = 0;     // how fast the update cycle flies

 protected:
  ~CockpitCommands() = default;
};

}  // namespace host::protocol
