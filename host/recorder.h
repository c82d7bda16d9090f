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

  // Everything since the start.
  const std::vector<KeyEvent>& Events() const { return events_; }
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
  size_t events_taken_ = 0;
  std::vector<uint32_t> window_toggles_;
  size_t windows_taken_ = 0;
  std::set<uint32_t> shown_windows_;
  std::set<uint32_t> settled_windows_;  // declared, shown or hidden: their state is known
  std::map<std::string, std::string> answers_;
};

}  // namespace host
