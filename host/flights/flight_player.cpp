/*
 * Plays a timeline of gauge placements, variable tracks, actions and expectations against an
 * engine, one cycle at a time, and turns the outcome into text. Construction places the gauges and
 * checks the names the timeline uses; each step then sets variables, performs actions, runs the
 * engine cycle and judges the expectations due. Cursors into the action and expectation lists only
 * move forward, so both lists must be ordered by cycle. Sent events and played sounds pile up
 * between checks, and a check of either kind uses up what has gathered. The functions at the end
 * depend only on the timeline data and results passed to them.
 */
#include "host/flights/flight_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "host/describe/gauge_description.h"
#include "host/element_kinds.h"

namespace host::flights {
namespace {

// The separator carries the opening quote of every word after the first, so two words give ["a",
// "b"] and no words give [].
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

// Being noreturn lets callers with a return value, such as view_of in CheckNames, end in this call
// without returning anything.
[[noreturn]] void FailEntry(const Timeline& timeline, const std::string& entry,
                            const std::string& reason) {
  throw TimelineError(timeline.path + ": " + entry + ": " + reason);
}

// Nine significant digits without trailing zeros: 0.5 prints as 0.5, not 0.500000. Two values that
// differ only beyond the ninth digit print alike, though the comparison in Differences still tells
// them apart.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g", value);
  return text;
}

}  // namespace

FlightPlayer::FlightPlayer(Engine& engine, const Timeline& timeline)
    : engine_(engine), timeline_(timeline) {
  // The start flight has to run before this flight's placings, because they and the name check
  // build on the engine state it leaves. Its player is a local, so its results and failures vanish
  // with it; only a TimelineError gets out, renamed to this timeline's "start" entry. A start
  // flight may have a start of its own, which the same constructor plays first.
  if (timeline.start) {
    // The start flight is flown here, on this engine, to the cycle named;
    // what it expected is not this flight's to check.
    try {
      FlightPlayer start(engine, *timeline.start->flight);
      start.RunThrough(timeline.start->at);
    } catch (const TimelineError& error) {
      FailEntry(timeline, "\"start\"", error.what());
    }
  }
  // A flight that cannot start leaves the engine as it found it: the gauges
  // it placed go again.
  size_t placed = 0;
  // The counter lives outside the try so that the handler knows how many placings succeeded. If
  // placings[2] fails, placed is 2 and placings 1 and 0 are unloaded, newest first; if CheckNames
  // fails, all of them are. FailEntry in the inner handler throws a TimelineError, which is what
  // brings a failed placing to the outer one.
  try {
    for (; placed < timeline.placings.size(); ++placed) {
      const Placing& placing = timeline.placings[placed];
      try {
        engine_.Place(placing.id, placing.gauge,
                      placing.parameters ? placing.parameters->c_str() : nullptr);
      } catch (const EngineError& error) {
        FailEntry(timeline, "place[" + std::to_string(placed) + "]", error.what());
      }
    }
    CheckNames();
  } catch (const TimelineError&) {
    while (placed-- > 0) engine_.Unload(timeline.placings[placed].id);
    throw;
  }
  // Counting from here keeps events recorded during the start flight and the placing out of this
  // flight's first "sent" check. Clearing the sound log below does the same for "played".
  events_collected_ = engine_.Record().EventCount();
  results_.resize(timeline_.expectations.size());
  // The latest cycle with a "sent" check, after which CollectSent has nothing left to gather for.
  for (const Expectation& expect : timeline_.expectations)
    if (expect.sent) last_sent_check_ = std::max(last_sent_check_, expect.cycle);
  platform::ClearSoundPlayLog();
}

// What the file names must be there before the first cycle: a click on a
// placement that does not exist, or a check of an element or a quantity
// the element does not have, could only fail after the whole flight.
void FlightPlayer::CheckNames() const {
  auto fail = [&](const std::string& entry, const std::string& reason) {
    FailEntry(timeline_, entry, reason);
  };
  // Turns an unknown placement id into an error that names the timeline entry using it.
  auto view_of = [&](const std::string& entry, const std::string& id) -> const PlacementView& {
    try {
      return engine_.View(id);
    } catch (const EngineError& error) {
      FailEntry(timeline_, entry, error.what());
    }
  };
  for (const Action& action : timeline_.actions)
    if (action.mouse) view_of(action.entry, action.mouse->id);
  for (const Expectation& expect : timeline_.expectations) {
    // An expectation without an id concerns only sent events or played sounds, so there is no
    // element to look up.
    if (expect.id.empty()) continue;
    const PlacementView& view = view_of(expect.entry, expect.id);
    if (expect.element >= view.elements.size())
      fail(expect.entry, "'" + expect.id + "' (" + view.gauge + ") has elements 0 to " +
                             std::to_string(view.elements.size() - 1) + ", not " +
                             std::to_string(expect.element) + " (" +
                             describe::SeeDescription(view.gauge) + ")");
    const ElementKind kind = view.elements[expect.element].kind;
    for (const QuantityCheck& check : expect.quantities)
      if (!KindHasQuantity(kind, check.quantity))
        fail(expect.entry, "element " + std::to_string(expect.element) + " of '" + expect.id +
                               "' is a " + KindName(kind) + " element: it has " +
                               QuantitiesOfKind(kind) + ", not \"" + QuantityKey(check.quantity) +
                               "\" (" + describe::SeeDescription(view.gauge) + ")");
    if (expect.text && kind != ElementKind::String)
      fail(expect.entry, "element " + std::to_string(expect.element) + " of '" + expect.id +
                             "' is a " + KindName(kind) + " element: only strings have a \"text\"");
  }
}

// The order matters: variables are set before the actions, both come before the engine cycle, and
// checks come last so that they see the state this cycle produced. Past the end of the flight it
// does nothing.
void FlightPlayer::Step() {
  if (Done()) return;
  const int cycle = next_cycle_++;
  // A variable that held_ reports as held keeps its present value; its track is skipped for this
  // cycle.
  for (const VariableTrack& track : timeline_.variables)
    if (track.SetsAt(cycle) && !(held_ && held_->Held(track.token)))
      engine_.SetVariable(track.token, track.ValueAt(cycle));
  // The cursor stops at the first action of another cycle, so an action listed after one of a
  // later cycle would block itself and everything behind it.
  for (; next_action_ < timeline_.actions.size() && timeline_.actions[next_action_].cycle == cycle;
       ++next_action_) {
    const Action& action = timeline_.actions[next_action_];
    try {
      if (action.mouse) engine_.Mouse(action.mouse->id, action.mouse->input);
      if (action.failure) engine_.SetFailed(action.failure->system, action.failure->failed);
      if (action.key_event) engine_.SendKeyEvent(action.key_event->event, action.key_event->value);
    } catch (const EngineError& error) {
      // An engine error drops the rest of this one action and is recorded as a failure; the flight
      // goes on with the next action. Such failures belong to no expectation and so change no
      // result.
      failures_.push_back({cycle, action.entry, error.what()});
    }
  }
  // Takes the events caused by the actions before the cycle adds more; the second call, after the
  // cycle, takes those of before_update_ and of the cycle itself.
  CollectSent();
  if (before_update_) before_update_(engine_);
  engine_.Cycle();
  CollectSent();
  // The log is emptied after each cycle, so each play is copied once. played_ holds the sources
  // and is emptied by a "played" check, while plays_ keeps the full records.
  for (const platform::SoundPlayRecord& play : platform::SoundPlayLog()) {
    played_.push_back(play.source);
    plays_.push_back(play);
  }
  platform::ClearSoundPlayLog();
  for (; next_expectation_ < timeline_.expectations.size() &&
         timeline_.expectations[next_expectation_].cycle == cycle;
       ++next_expectation_)
    Check(next_expectation_);
}

// The engine keeps only the newest events of a long session: the events
// a check will compare are taken as they come, while one is still ahead.
void FlightPlayer::CollectSent() {
  // Step has already advanced next_cycle_, so the cycle being played is one less. The cycle of the
  // last check itself is still collected.
  if (next_cycle_ - 1 > last_sent_check_) return;
  std::vector<KeyEvent> since = engine_.Record().EventsSince(events_collected_);
  events_collected_ = engine_.Record().EventCount();
  sent_.insert(sent_.end(), since.begin(), since.end());
}

void FlightPlayer::Run() {
  while (!Done()) Step();
}

// The given cycle is included: RunThrough(10) plays cycle 10 and leaves 11 as the next. It ends
// early if the flight is done, and does nothing if that cycle has already been played.
void FlightPlayer::RunThrough(int cycle) {
  while (!Done() && NextCycle() <= cycle) Step();
}

// Results share their index with the expectations. Every reason also becomes a failure of its own,
// so one expectation can add several. The callback runs last, when the result is complete.
void FlightPlayer::Check(size_t index) {
  const Expectation& expect = timeline_.expectations[index];
  ExpectationResult& result = results_[index];
  result.reasons = Differences(expect);
  result.status = result.reasons.empty() ? ExpectationStatus::Held : ExpectationStatus::Failed;
  for (const std::string& reason : result.reasons)
    failures_.push_back({expect.cycle, expect.entry, reason});
  if (on_checked_) on_checked_(index);
}

// Returns one message per mismatch, and an empty list means the expectation holds. Calling it has
// a side effect: "sent" and "played" checks empty what was gathered, so it must run once per
// expectation and in order.
std::vector<std::string> FlightPlayer::Differences(const Expectation& expect) {
  std::vector<std::string> reasons;
  auto fail = [&reasons](std::string message) { reasons.push_back(std::move(message)); };
  // The lambda is called on the spot so that an early return skips only the element checks; the
  // event and sound checks below still run and still empty their lists.
  if (!expect.id.empty())
    [&] {
      const PlacementView* view = nullptr;
      try {
        view = &engine_.View(expect.id);
      } catch (const EngineError& error) {
        return fail(error.what());
      }
      if (expect.element >= view->elements.size())
        return fail("'" + expect.id + "' has no element " + std::to_string(expect.element));
      const ElementView& shown = view->elements[expect.element];
      const std::string what = expect.id + " element " + std::to_string(expect.element);
      for (const QuantityCheck& check : expect.quantities) {
        const std::string quantity = QuantityKey(check.quantity);
        const std::optional<double> seen = ShownQuantity(shown, check.quantity);
        if (!seen)
          fail(what + " has no " + quantity + " now (it draws no picture)");
        else if (!(std::fabs(*seen - check.wanted) <= expect.within))
          fail(what + " " + quantity + " is " + Number(*seen) + ", expected " +
               Number(check.wanted) + " within " + Number(expect.within));
      }
      if (expect.text && shown.text != *expect.text)
        fail(what + " reads \"" + shown.text + "\", expected \"" + *expect.text + "\"");
      if (expect.hidden && shown.hidden != *expect.hidden)
        fail(what + (shown.hidden ? " is hidden" : " is shown") + ", expected " +
             (*expect.hidden ? "hidden" : "shown"));
    }();
  if (expect.sent) {
    // Taking the events out means each check covers only what came since the previous "sent"
    // check. A second one in the same cycle compares against an empty list.
    const std::vector<KeyEvent> sent = std::move(sent_);
    sent_.clear();
    // In order means as a subsequence: after events A, B, C the wanted list A, C holds and C, A
    // fails. Moving past each match makes an event that is wanted twice need two occurrences. The
    // search stops at the first missing event, so it gives a single reason.
    if (expect.sent_in_order) {
      auto next = sent.begin();
      for (const KeyEvent& wanted : *expect.sent) {
        next = std::find(next, sent.end(), wanted);
        if (next == sent.end()) {
          fail("did not send " + EventList({wanted}) + " after the events before it in " +
               EventList(*expect.sent) + " (" + std::to_string(sent.size()) + " events sent)");
          break;
        }
        ++next;
      }
    } else if (sent != *expect.sent) {
      fail("sent " + EventList(sent) + ", expected " + EventList(*expect.sent));
    }
  }
  if (expect.played) {
    if (played_ != *expect.played)
      fail("played " + Quoted(played_) + ", expected " + Quoted(*expect.played));
    played_.clear();
  }
  return reasons;
}

std::string DescribeFailures(const std::vector<FlightFailure>& failures) {
  std::ostringstream text;
  for (const FlightFailure& failure : failures) {
    char seconds[32];
    // Eighteen cycles make one second, so cycle 90 is shown as 5.0 s.
    std::snprintf(seconds, sizeof seconds, "%.1f", failure.cycle / 18.0);
    text << "  cycle " << failure.cycle << " (" << seconds << " s), " << failure.entry << ": "
         << failure.message << '\n';
  }
  return text.str();
}

// Describes what was wanted, not what was seen. A tolerance of 1e-9 or less is left out as good as
// exact, and so is an event value of zero.
std::string DescribeExpectation(const Expectation& expect) {
  std::vector<std::string> parts;
  if (!expect.id.empty()) {
    std::string element = expect.id + " element " + std::to_string(expect.element);
    for (const QuantityCheck& check : expect.quantities)
      element += std::string(" ") + QuantityKey(check.quantity) + " " + Number(check.wanted);
    if (!expect.quantities.empty() && expect.within > 1e-9)
      element += " within " + Number(expect.within);
    if (expect.text) element += " reads \"" + *expect.text + "\"";
    if (expect.hidden) element += *expect.hidden ? " hidden" : " shown";
    parts.push_back(element);
  }
  if (expect.sent) {
    std::string events;
    for (const KeyEvent& event : *expect.sent)
      events += (events.empty() ? "" : ", ") + std::to_string(event.event) +
                (event.value ? " value " + std::to_string(event.value) : "");
    parts.push_back("sent " + (events.empty() ? "no event" : events) +
                    (expect.sent_in_order ? " in order" : ""));
  }
  if (expect.played) {
    std::string waves;
    for (const std::string& wave : *expect.played) waves += (waves.empty() ? "" : ", ") + wave;
    parts.push_back("played " + (waves.empty() ? "no wave" : waves));
  }
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

std::string ExpectationLine(const Expectation& expect, const ExpectationResult& result) {
  char at[64];
  std::snprintf(at, sizeof at, "cycle %d (%.1f s), ", expect.cycle, expect.cycle / 18.0);
  const std::string note = expect.note.empty() ? "" : " (" + expect.note + ")";
  // Pending and held results describe the expectation; a failed one leaves the switch and lists
  // its reasons instead, since these already state what was expected.
  switch (result.status) {
    case ExpectationStatus::Pending:
      return at + expect.entry + " not reached: " + DescribeExpectation(expect) + note;
    case ExpectationStatus::Held:
      return at + expect.entry + " held: " + DescribeExpectation(expect) + note;
    case ExpectationStatus::Failed:
      break;
  }
  std::string reasons;
  for (const std::string& reason : result.reasons)
    reasons += (reasons.empty() ? "" : "; ") + reason;
  return at + expect.entry + " FAILED: " + reasons + note;
}

// Gives text such as "3 expectations: 2 held, 1 failed (…)", with the unreached ones added only
// when there are some. The loop is bounded by both lists because names and cycles come from the
// timeline, while the total counts the results.
std::string ResultsSummary(const Timeline& timeline,
                           const std::vector<ExpectationResult>& results) {
  size_t held = 0, pending = 0;
  std::vector<std::string> failed;
  for (size_t i = 0; i < results.size() && i < timeline.expectations.size(); ++i) {
    if (results[i].status == ExpectationStatus::Held) ++held;
    if (results[i].status == ExpectationStatus::Pending) ++pending;
    if (results[i].status == ExpectationStatus::Failed)
      failed.push_back(timeline.expectations[i].entry + " at cycle " +
                       std::to_string(timeline.expectations[i].cycle));
  }
  std::string text = std::to_string(results.size()) +
                     (results.size() == 1 ? " expectation: " : " expectations: ") +
                     std::to_string(held) + " held, " + std::to_string(failed.size()) + " failed";
  if (!failed.empty()) {
    text += " (";
    // The first few by name: a flight whose every check fails says so without a page of names.
    for (size_t i = 0; i < failed.size() && i < 5; ++i) text += (i ? ", " : "") + failed[i];
    // With seven failures, five are named and the ellipsis stands for the other two; the count
    // before the bracket still says seven.
    text += failed.size() > 5 ? ", …)" : ")";
  }
  if (pending) text += ", " + std::to_string(pending) + " not reached";
  return text;
}

}  // namespace host::flights
