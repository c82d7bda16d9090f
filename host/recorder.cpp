#include "host/recorder.h"

namespace host {

Recorder::Recorder() { SetAtcId(kDefaultAtcId); }

void Recorder::RecordEvent(uint32_t event, uint32_t value) { events_.push_back({event, value}); }

void Recorder::RecordWindowToggle(uint32_t ident) {
  window_toggles_.push_back(ident);
  FlipWindow(ident);
}

void Recorder::ShowWindow(uint32_t ident, bool shown) {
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
  std::vector<KeyEvent> taken(events_.begin() + static_cast<std::ptrdiff_t>(events_taken_),
                              events_.end());
  events_taken_ = events_.size();
  return taken;
}

std::vector<uint32_t> Recorder::TakeWindowToggles() {
  std::vector<uint32_t> taken(window_toggles_.begin() + static_cast<std::ptrdiff_t>(windows_taken_),
                              window_toggles_.end());
  windows_taken_ = window_toggles_.size();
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
