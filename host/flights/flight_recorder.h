// Recording a session as a timeline: every command that changes what the
// gauges get (place, set, mouse, fail, cycle) is kept with the cycle it
// came before, and written as a timeline file that replays to the same
// element states (values set between cycles become step keyframes; clicks,
// holds and drags become actions before the next cycle). Commands after the
// last cycle have nothing to act on in a replay and are left out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace host::flights {

class FlightRecorder {
 public:
  // A protocol command that succeeded.
  void Command(const nlohmann::ordered_json& command);

  // The cycles the session ran.
  int Cycles() const { return cycles_; }
  // The cycles the timeline holds: a timeline has at least one, so a
  // session that ran none is written as one cycle that places its gauges.
  int WrittenCycles() const { return std::max(cycles_, 1); }
  // The timeline file's text.
  std::string Timeline(const std::string& title) const;

 private:
  int cycles_ = 0;
  nlohmann::ordered_json placings_ = nlohmann::ordered_json::array();
  std::map<int32_t, nlohmann::ordered_json> keys_;  // by token: [[cycle, value], ...]
  nlohmann::ordered_json actions_ = nlohmann::ordered_json::array();
};

}  // namespace host::flights
