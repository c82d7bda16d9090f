/*
 * Plays a timeline against the engine and collects mismatches as messages instead of stopping at
 * the first one. The constructor places the gauges and sets the baselines for events and sounds;
 * Step then advances one cycle, moving one cursor through the actions and one through the
 * expectations. Both lists must be in cycle order, because an entry whose cycle has already passed
 * would hold its cursor there for good. Sent events and played waves build up until an expectation
 * asks for them, so such a check covers the time since the previous one.
 */
#include "host/flights/flight_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace host::flights {
namespace {

std::string Quoted(const std::vector<std::string>& words) {
  std::string text = "[";
  for (size_t i = 0; i < words.size(); ++i) text += (i ? ", \"" : "\"") + words[i] + "\"";
  return text + "]";
}

std::string EventList(const std::vector<KeyEvent>& events) {
  std::string text = "[";
  for (size_t i = 0; i < events.size(); ++i)
    text += (i ? ", " : "") + std::to_string(events[i].event) + " value " +
            std::to_string(events[i].value);
  return text + "]";
}

std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

// Engine and timeline are held by reference, so both must outlive the player.
FlightPlayer::FlightPlayer(Engine& engine, const Timeline& timeline)
    : engine_(engine), timeline_(timeline) {
  for (const Placing& placing : timeline.placings)
    engine_.Place(placing.id, placing.gauge,
                  placing.parameters ? placing.parameters->c_str() : nullptr);
  // Taken after the placings, so that events recorded before or during them do not count in the
  // first sent check.
  events_checked_ = engine_.Record().EventCount();
  platform::ClearSoundPlayLog();
}

void FlightPlayer::Step() {
  if (Done()) return;
  // The counter moves on before the work, so inside the before-update hook NextCycle already gives
  // the following cycle.
  const int cycle = next_cycle_++;
  // Keyframes go first, so a click or key event acts on this cycle's values and its own changes
  // are not overwritten by them.
  for (const VariableTrack& track : timeline_.variables)
    if (track.SetsAt(cycle)) engine_.SetVariable(track.token, track.ValueAt(cycle));
  for (; next_action_ < timeline_.actions.size() && timeline_.actions[next_action_].cycle == cycle;
       ++next_action_) {
    const Action& action = timeline_.actions[next_action_];
    // A rejected action becomes a failure under its own entry, and the flight goes on. The parts
    // share one try, so an error in the mouse part skips the other two.
    try {
      if (action.mouse) engine_.Mouse(action.mouse->id, action.mouse->input);
      if (action.failure) engine_.SetFailed(action.failure->system, action.failure->failed);
      if (action.key_event) engine_.SendKeyEvent(action.key_event->event, action.key_event->value);
    } catch (const EngineError& error) {
      failures_.push_back({cycle, action.entry, error.what()});
    }
  }
  if (before_update_) before_update_(engine_);
  engine_.Cycle();
  // Each play is kept twice: played_ is emptied by every played check, while plays_ holds the
  // whole flight. The log is cleared afterwards, or the next cycle would count these plays again.
  for (const platform::SoundPlayRecord& play : platform::SoundPlayLog()) {
    played_.push_back(play.source);
    plays_.push_back(play);
  }
  platform::ClearSoundPlayLog();
  for (; next_expectation_ < timeline_.expectations.size() &&
         timeline_.expectations[next_expectation_].cycle == cycle;
       ++next_expectation_)
    Check(timeline_.expectations[next_expectation_]);
}

void FlightPlayer::Run() {
  while (!Done()) Step();
}

void FlightPlayer::Fail(const Expectation& expect, const std::string& message) {
  failures_.push_back({expect.cycle, expect.entry, message});
}

// An unknown gauge or element ends the whole check early; sent events and played waves then stay
// uncounted and fall to the next expectation that asks for them.
void FlightPlayer::Check(const Expectation& expect) {
  if (!expect.id.empty()) {
    const PlacementView* view = nullptr;
    try {
      view = &engine_.View(expect.id);
    } catch (const EngineError& error) {
      return Fail(expect, error.what());
    }
    if (expect.element >= view->elements.size())
      return Fail(expect, "'" + expect.id + "' has no element " + std::to_string(expect.element));
    const ElementView& shown = view->elements[expect.element];
    const std::string what = expect.id + " element " + std::to_string(expect.element);
    // The negated <= also fails a NaN, which a plain > would let pass. A difference equal to the
    // tolerance is accepted: 10.5 meets 10 within 0.5.
    if (expect.value && !(std::fabs(shown.value - *expect.value) <= expect.within))
      Fail(expect, what + " shows " + Number(shown.value) + ", expected " + Number(*expect.value) +
                       " within " + Number(expect.within));
    if (expect.text && shown.text != *expect.text)
      Fail(expect, what + " reads \"" + shown.text + "\", expected \"" + *expect.text + "\"");
    if (expect.hidden && shown.hidden != *expect.hidden)
      Fail(expect, what + (shown.hidden ? " is hidden" : " is shown") + ", expected " +
                       (*expect.hidden ? "hidden" : "shown"));
  }
  if (expect.sent) {
    const std::vector<KeyEvent> sent = engine_.Record().EventsSince(events_checked_);
    events_checked_ = engine_.Record().EventCount();
    if (expect.sent_in_order) {
      // The wanted events must appear in this order, but others may come between. The search
      // resumes one past each match, so an event wanted twice must be sent twice. With A B C A
      // sent, A C passes and C B fails at B.
      auto next = sent.begin();
      for (const KeyEvent& wanted : *expect.sent) {
        next = std::find(next, sent.end(), wanted);
        if (next == sent.end()) {
          Fail(expect, "did not send " + EventList({wanted}) + " after the events before it in " +
                           EventList(*expect.sent) + " (" + std::to_string(sent.size()) +
                           " events sent)");
          break;
        }
        ++next;
      }
    } else if (sent != *expect.sent) {
      Fail(expect, "sent " + EventList(sent) + ", expected " + EventList(*expect.sent));
    }
  }
  if (expect.played) {
    if (played_ != *expect.played)
      Fail(expect, "played " + Quoted(played_) + ", expected " + Quoted(*expect.played));
    played_.clear();
  }
}

std::string DescribeFailures(const std::vector<FlightFailure>& failures) {
  std::ostringstream text;
  for (const FlightFailure& failure : failures) {
    char seconds[32];
    // Eighteen cycles make a second; the double 18.0 keeps the fraction, so cycle 9 shows as 0.5
    // s.
    std::snprintf(seconds, sizeof seconds, "%.1f", failure.cycle / 18.0);
    text << "  cycle " << failure.cycle << " (" << seconds << " s), " << failure.entry << ": "
         << failure.message << '\n';
  }
  return text.str();
}

}  // namespace host::flights
