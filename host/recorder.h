// What the gauges asked of the simulation: every key event (event, value)
// in the order sent, every panel-window toggle, and the calculator's answers.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace host {

struct KeyEvent {
  uint32_t event;
  uint32_t value;
  bool operator==(const KeyEvent&) const = default;
};

// The expression Registration evaluates to show the aircraft's ATC id.
inline constexpr const char* kAtcIdExpression = "(A:ATC ID,string)";
inline constexpr const char* kDefaultAtcId = "F-KSTV";
// The key events (and window toggles) a session keeps at least: it drops
// the older ones when twice as many have come, so a long session's memory
// stays flat (the ADF sends an event at every update).
inline constexpr size_t kKeptEvents = 1 << 14;

class Recorder {
 public:
  Recorder();

  void RecordEvent(uint32_t event, uint32_t value);
  // Records the toggle and flips the window's shown state.
  void RecordWindowToggle(uint32_t ident);
  // Panel windows shown and hidden by key events (66506 to 66508), which
  // are recorded as events; nothing is recorded here.
  void ShowWindow(uint32_t ident, bool shown);
  void FlipWindow(uint32_t ident);
  // A window a panel file names starts as the file says, unless something
  // showed or hid it before; undeclared windows start hidden.
  void DeclareWindow(uint32_t ident, bool shown);

  // The events kept: everything since the start, or in a long session the
  // newest kKeptEvents at least.
  const std::vector<KeyEvent>& Events() const { return events_; }
  // How many events were recorded since the start.
  uint64_t EventCount() const { return first_event_ + events_.size(); }
  // The events kept from the `count`-th on (0: the first ever recorded).
  std::vector<KeyEvent> EventsSince(uint64_t count) const;
  const std::vector<uint32_t>& WindowToggles() const { return window_toggles_; }
  // What came since the previous Take call of the same kind.
  std::vector<KeyEvent> TakeEvents();
  std::vector<uint32_t> TakeWindowToggles();
  // Windows start hidden; each toggle flips one.
  bool WindowShown(uint32_t ident) const { return shown_windows_.count(ident) != 0; }
  // The idents of the windows now shown, ascending.
  const std::set<uint32_t>& ShownWindows() const { return shown_windows_; }

  // The text answered for `expression`; unknown expressions answer "".
  void SetCalculatorAnswer(const std::string& expression, const std::string& text);
  void SetAtcId(const std::string& text) { SetCalculatorAnswer(kAtcIdExpression, text); }
  // Valid until the answer for that expression changes.
  const char* CalculatorAnswer(const std::string& expression) const;

 private:
  std::vector<KeyEvent> events_;
  uint64_t first_event_ = 0;   // the count of the first event kept
  uint64_t events_taken_ = 0;  // the count TakeEvents reached
  std::vector<uint32_t> window_toggles_;
  uint64_t first_toggle_ = 0;
  uint64_t windows_taken_ = 0;
  std::set<uint32_t> shown_windows_;
  std::set<uint32_t> settled_windows_;  // declared, shown or hidden: their state is known
  std::map<std::string, std::string> answers_;
};

}  // namespace host
