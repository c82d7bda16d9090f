// Flies a timeline on the bench engine, one update cycle at a time: at each
// cycle the variables take their keyframed values, the cycle's actions
// (clicks, holds, drags, failures, key events) are done, the engine cycles,
// and the cycle's expectations are checked against what the gauges show,
// sent and played. A failed expectation is recorded, and the flight goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/flights/held_variables.h"
#include "host/flights/timeline.h"
#include "platform/sound_control.h"

namespace host::flights {

struct FlightFailure {
  int cycle;
  std::string entry;    // "expect[3]"
  std::string message;  // what was expected and what came
};

// Where an expectation stands: not reached yet, or checked and held, or
// checked and failed for the reasons given (one per thing that differed).
enum class ExpectationStatus { Pending, Held, Failed };
struct ExpectationResult {
  ExpectationStatus status = ExpectationStatus::Pending;
  std::vector<std::string> reasons;
};

class FlightPlayer {
 public:
  // Flies the timeline's start flight, if it has one, through its cycle,
  // then places the timeline's own gauges. Throws TimelineError, naming the
  // file and the entry, when a gauge cannot be placed (an unknown gauge, an
  // id taken) or an action or a check names a placement, an element or a
  // quantity that is not there; the gauges it placed are unloaded again.
  FlightPlayer(Engine& engine, const Timeline& timeline);

  // Called at every cycle after the keyframes and actions, just before the
  // update: a live feed sets its variables here, over the keyframes.
  void BeforeUpdate(std::function<void(Engine&)> hook) { before_update_ = std::move(hook); }
  // What the user holds: its keyframes are skipped while it is held (the
  // set must outlive the player, or be reset to none first).
  void GiveWayTo(const HeldVariables* held) { held_ = held; }

  bool Done() const { return next_cycle_ >= timeline_.cycles; }
  int NextCycle() const { return next_cycle_; }
  // Runs the next cycle.
  void Step();
  void Run();
  // Runs the cycles up to and including `cycle`: the state a frame of that
  // cycle shows.
  void RunThrough(int cycle);

  const std::vector<FlightFailure>& Failures() const { return failures_; }
  // One per expectation of the timeline, in its order.
  const std::vector<ExpectationResult>& Results() const { return results_; }
  // Called as each expectation is checked, with its index in the timeline.
  void OnChecked(std::function<void(size_t index)> hook) { on_checked_ = std::move(hook); }
  const Timeline& Flown() const { return timeline_; }
  // Every wave played so far, on the sound clock (which the recorder output
  // moves by one cycle period per cycle).
  const std::vector<platform::SoundPlayRecord>& Plays() const { return plays_; }

 private:
  void CheckNames() const;
  void Check(size_t index);
  // What differs between the expectation and what the cockpit shows now.
  std::vector<std::string> Differences(const Expectation& expect);

  Engine& engine_;
  const Timeline& timeline_;
  int next_cycle_ = 0;
  size_t next_action_ = 0;
  size_t next_expectation_ = 0;
  void CollectSent();

  uint64_t events_collected_ = 0;    // the recorder's event count sent_ reaches
  std::vector<KeyEvent> sent_;       // events since the last check of them
  int last_sent_check_ = -1;         // the cycle of the last check of events
  std::vector<std::string> played_;  // waves since the last check of them
  std::vector<FlightFailure> failures_;
  std::vector<ExpectationResult> results_;
  std::function<void(size_t)> on_checked_;
  std::vector<platform::SoundPlayRecord> plays_;
  std::function<void(Engine&)> before_update_;
  const HeldVariables* held_ = nullptr;
};

// "  cycle 120 (6.7 s), expect[3]: ..." lines for people.
std::string DescribeFailures(const std::vector<FlightFailure>& failures);

// What an expectation checks, in a few words: "Window00.gauge02 element 1
// value 2", "sent 66080, 66391 in order", "played WAVE 2200".
std::string DescribeExpectation(const Expectation& expect);
// One line as an expectation is reached: "cycle 100 (5.6 s), expect[1]
// held: Window00.gauge02 element 1 value 2 (autopilot lamp ENG)", or
// "... expect[3] FAILED: ..." with every reason.
std::string ExpectationLine(const Expectation& expect, const ExpectationResult& result);
// "13 expectations: 12 held, 1 failed (expect[3] at cycle 269)", with those
// not reached counted when there are any.
std::string ResultsSummary(const Timeline& timeline, const std::vector<ExpectationResult>& results);

}  // namespace host::flights
