/*
 * Logs key events and window toggles, and keeps window states and calculator answers. Each log is
 * a vector plus the absolute count of its first kept entry; the Take calls remember absolute
 * counts too, so trimming the front does not shift their place. Window changes all go through
 * ShowWindow, whichever call they come from.
 */
#include "host/recorder.h"

#include <algorithm>

namespace host {

Recorder::Recorder() { SetAtcId(kDefaultAtcId); }

void Recorder::RecordEvent(uint32_t event, uint32_t value) {
  events_.push_back({event, value});
  // Some gauges send an event at every update (the ADF's audio events): a
  // long session keeps only the newest, so its memory stays flat.
  if (events_.size() >= 2 * kKeptEvents) {
    // At 32768 entries the oldest 16384 go in one erase, so the move is paid once per 16384
    // events. EventCount() stays the same.
    const size_t dropped = events_.size() - kKeptEvents;
    events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(dropped));
    first_event_ += dropped;
  }
}

std::vector<KeyEvent> Recorder::EventsSince(uint64_t count) const {
  // With first_event_ at 16384, count 20000 gives index 3616. A count already dropped is raised to
  // first_event_, which keeps the unsigned subtraction from wrapping.
  const uint64_t from = std::max(count, first_event_) - first_event_;
  if (from >= events_.size()) return {};
  return {events_.begin() + static_cast<std::ptrdiff_t>(from), events_.end()};
}

void Recorder::RecordWindowToggle(uint32_t ident) {
  window_toggles_.push_back(ident);
  if (window_toggles_.size() >= 2 * kKeptEvents) {
    const size_t dropped = window_toggles_.size() - kKeptEvents;
    window_toggles_.erase(window_toggles_.begin(),
                          window_toggles_.begin() + static_cast<std::ptrdiff_t>(dropped));
    first_toggle_ += dropped;
  }
  FlipWindow(ident);
}

void Recorder::ShowWindow(uint32_t ident, bool shown) {
  // Hiding settles a window as well, so a later DeclareWindow cannot show it again.
  settled_windows_.insert(ident);
  if (shown)
    shown_windows_.insert(ident);
  else
    shown_windows_.erase(ident);
}

void Recorder::FlipWindow(uint32_t ident) { ShowWindow(ident, !WindowShown(ident)); }

void Recorder::DeclareWindow(uint32_t ident, bool shown) {
  if (settled_windows_.count(ident) == 0) ShowWindow(ident, shown);
}

std::vector<KeyEvent> Recorder::TakeEvents() {
  std::vector<KeyEvent> taken = EventsSince(events_taken_);
  events_taken_ = EventCount();
  return taken;
}

std::vector<uint32_t> Recorder::TakeWindowToggles() {
  const uint64_t from = std::max(windows_taken_, first_toggle_) - first_toggle_;
  std::vector<uint32_t> taken;
  if (from < window_toggles_.size())
    taken.assign(window_toggles_.begin() + static_cast<std::ptrdiff_t>(from),
                 window_toggles_.end());
  // Absolute like first_toggle_, so it still holds after a trim.
  windows_taken_ = first_toggle_ + window_toggles_.size();
  return taken;
}

void Recorder::SetCalculatorAnswer(const std::string& expression, const std::string& text) {
  answers_[expression] = text;
}

const char* Recorder::CalculatorAnswer(const std::string& expression) const {
  auto it = answers_.find(expression);
  return it == answers_.end() ? "" : it->second.c_str();
}

}  // namespace host
