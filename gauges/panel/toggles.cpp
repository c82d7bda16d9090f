// ATC_Toggle, Kneeboard_Toggle, Map_Toggle, Compass_Toggle, Close_Subpanel,
// GPS_Toggle, IFR_Panel_Toggle, VFR_Panel_Toggle, Landing_View_Toggle,
// Radios_Toggle, Throttle_Toggle, Invisible_Toggle: the panel toggles, small
// 19 x 19 buttons that open, close and toggle panel windows and move the view.
// One design for the twelve; what differs is a row of the family table.
//
// Three are pure data: a click makes the host send the row's event (ATC
// window 65564, kneeboard 65876, map 66432). The other nine do what the
// placement's parameter string says:
//   o<panel>  display the panel window (66507 with the ident), every "o"
//   c<panel>  hide it (66508), every "c"
//   t<panel>  toggle it (66506), every "t"
//   p<n>      view: 0 resets (65875), n > 0 steps 65734 n times, n < 0
//             steps 65735 -n times
//   a<panel>  hides the window once, at the placement's first install
//   b<id>     the button's picture, 100 to 180 in tens (read at install)
//   h<name>   the help number of the gauge (read at install), a window name
//             (TOGGLE_GPS_WINDOW ...) or a number from 40960
// A panel is a name (MAIN_PANEL, RADIO_STACK_PANEL ...) or a number. Without
// parameters a click toggles the main panel (TogglePanelWindow 0).
//
// Reads: nothing.
// Sends: 66506, 66507, 66508 (value: panel ident); 65734, 65735, 65875
//   (value 0); TogglePanelWindow(0).
// State: the placement's user word (1 once installed) and the picture and
//   help number chosen at install; no module-wide state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "frame/find_key.h"
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

struct NamedNumber {
  const char* name;
  int32_t number;
};

constexpr NamedNumber kPanelIdents[] = {
    {"MAIN_PANEL", 0},           {"THROTTLE_PANEL", 10},       {"RADIO_STACK_PANEL", 50},
    {"COMPASS_PANEL", 75},       {"MINI_CONTROLS_PANEL", 100}, {"ANNUNCIATOR_PANEL", 125},
    {"ANNUNCIATOR2_PANEL", 150}, {"IFR_MAIN_PANEL", 175},      {"COLLECTIVE_PANEL", 200},
    {"GPS_PANEL", 225},          {"OVERHEAD_PANEL", 250},
};

constexpr NamedNumber kWindowHelpNumbers[] = {
    {"TOGGLE_RADIO_WINDOW", 43910},    {"TOGGLE_GPS_WINDOW", 43911},
    {"TOGGLE_THROTTLE_WINDOW", 43912}, {"TOGGLE_COMPASS_WINDOW", 43913},
    {"TOGGLE_FUEL_WINDOW", 43914},     {"TOGGLE_COLLECTIVE_WINDOW", 43915},
};

// The number a text starts with: blanks skipped, an optional sign, digits
// up to the first other character; 0 without digits; saturated to int32.
int32_t IntegerOfText(const char* text) {
  const long long value = std::strtoll(text, nullptr, 10);
  if (value < INT32_MIN) return INT32_MIN;
  if (value > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(value);
}

// The entry of `table` whose whole name the text begins with, or null.
template <size_t N>
const NamedNumber* NameAtStart(const char* text, const NamedNumber (&table)[N]) {
  for (const NamedNumber& entry : table) {
    if (std::strncmp(text, entry.name, std::strlen(entry.name)) == 0) return &entry;
  }
  return nullptr;
}

// The ident of a panel named or numbered by the text; -1 for none or empty.
// Any other text reads as its number, so a word that is no panel name is 0,
// the main panel.
int32_t PanelIdent(const char* text) {
  if (text == nullptr || *text == '\0') return -1;
  if (const NamedNumber* panel = NameAtStart(text, kPanelIdents)) return panel->number;
  return IntegerOfText(text);
}

// The help number of a window named or numbered by the text; 0 for none,
// and for a number below the host's help range (40960).
int32_t WindowHelpNumber(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  if (const NamedNumber* window = NameAtStart(text, kWindowHelpNumbers)) return window->number;
  const int32_t number = IntegerOfText(text);
  return number >= 40960 ? number : 0;
}

// Sends `event` with the ident of every panel that follows the key
// (each occurrence, left to right; a key at the very end names none).
void SendForEachPanel(const char* parameters, const char* key, event::Event event) {
  for (const char* found = FindKey(parameters, key); found != nullptr;
       found = FindKey(found + 1, key)) {
    const int32_t ident = PanelIdent(found + 1);
    if (ident >= 0) TriggerKeyEvent(event, static_cast<uint32_t>(ident));
  }
}

// Picture ("b") and help number ("h") of the button, and the once-only
// close ("a") at the placement's first install.
void ToggleButtonInstall(GaugeHeader* gauge, int32_t service, uint32_t) {
  if (gauge == nullptr || service != SERVICE_INSTALL) return;
  const char* parameters = gauge->parameters;
  const bool has_parameters = parameters != nullptr && *parameters != '\0';
  if (has_parameters) {
    bool refused = false;
    if (const char* picture_key = FindKey(parameters, "b")) {
      const int32_t picture = ReadIntegerAfterKey(picture_key);
      Element* root = gauge->elements != nullptr ? gauge->elements[0] : nullptr;
      refused = root == nullptr || picture % 10 != 0 || picture < 100 || picture > 180;
      if (!refused) root->picture = picture;
    }
    // A refused picture leaves the help number alone too.
    if (!refused && gauge->mouse_areas != nullptr) {
      if (const char* help_key = FindKey(parameters, "h"))
        gauge->mouse_areas[0].help = WindowHelpNumber(help_key + 1);
    }
  }
  if (gauge->user_word == 0) {
    if (has_parameters) {
      if (const char* close_key = FindKey(parameters, "a")) {
        const int32_t ident = PanelIdent(close_key + 1);
        if (ident >= 0) TriggerKeyEvent(event::kPanelWindowHide, static_cast<uint32_t>(ident));
      }
    }
    gauge->user_word = 1;
  }
}

// Every "o", then every "c", then every "t", then the view steps of "p";
// without parameters, the main panel toggles.
Bool32 ToggleButtonClick(MouseContext* context, uint32_t) {
  if (context == nullptr || context->gauge == nullptr) return 0;
  const char* parameters = context->gauge->parameters;
  if (parameters == nullptr || *parameters == '\0') {
    TogglePanelWindow(0);
    return 0;
  }
  SendForEachPanel(parameters, "o", event::kPanelWindowDisplay);
  SendForEachPanel(parameters, "c", event::kPanelWindowHide);
  SendForEachPanel(parameters, "t", event::kPanelWindowToggle);
  if (const char* view_key = FindKey(parameters, "p")) {
    const int32_t steps = ReadIntegerAfterKey(view_key);
    if (steps == 0) {
      TriggerKeyEvent(event::kViewReset, 0);
    } else {
      // 64 bits: -INT32_MIN does not fit an int32.
      const int64_t count = steps > 0 ? int64_t{steps} : -int64_t{steps};
      const event::Event event = steps > 0 ? event::kViewStepForward : event::kViewStepBack;
      for (int64_t i = 0; i < count; ++i) TriggerKeyEvent(event, 0);
    }
  }
  return 0;
}

// One row per toggle: its picture, help number, tooltip and what its
// button does (the host's event, or 0 for the parameter-driven click).
struct ToggleRow {
  const char* name;
  int32_t picture;
  int32_t help;
  const char* tooltip;  // null: none
  event::Event event;   // none: ToggleButtonClick and ToggleButtonInstall
  // The button is 13 x 13 at (3, 3); on the map toggle's 12 x 12 picture it
  // is cut at the picture's edge, the part a click can reach.
  int32_t button_size = 13;
};

enum Toggle : int {
  kAtcToggle,
  kKneeboardToggle,
  kMapToggle,
  kCompassToggle,
  kCloseSubpanel,
  kGpsToggle,
  kIfrPanelToggle,
  kVfrPanelToggle,
  kLandingViewToggle,
  kRadiosToggle,
  kThrottleToggle,
  kInvisibleToggle,
  kToggleCount
};

// In the order of Toggle.
constexpr ToggleRow kToggles[] = {
    {"ATC_Toggle", 90, 43924, nullptr, event::kAtcWindow},
    {"Kneeboard_Toggle", 70, 43923, nullptr, event::kKneeboard},
    {"Map_Toggle", 80, 43919, nullptr, event::kMap, 9},
    {"Compass_Toggle", 100, 43913, nullptr, event::kNone},
    {"Close_Subpanel", 110, 0, "Close the subpanel", event::kNone},
    {"GPS_Toggle", 120, 43911, nullptr, event::kNone},
    {"IFR_Panel_Toggle", 130, 0, "Hide/Display main IFR panel", event::kNone},
    {"VFR_Panel_Toggle", 140, 0, "Hide/Display main VFR panel", event::kNone},
    {"Landing_View_Toggle", 150, 0, "Hide/Display landing panel", event::kNone},
    {"Radios_Toggle", 160, 43910, nullptr, event::kNone},
    {"Throttle_Toggle", 170, 43912, nullptr, event::kNone},
    {"Invisible_Toggle", 180, 0, nullptr, event::kNone},
};
static_assert(std::size(kToggles) == kToggleCount && kToggleCount == 12,
              "the twelve panel toggles, one row each in the order of Toggle");

// The records of toggle I: the picture as its whole element tree; a parent
// over the whole gauge with the help number, the tooltip if any, and the
// button at (3, 3).
template <Toggle T>
struct ToggleRecords {
  static constexpr const ToggleRow& row = kToggles[T];

  static constexpr MouseArea Button() {
    const int32_t size = row.button_size;
    if (row.event != 0)
      return AreaChildEvent(3, 3, size, size, CURSOR_HAND, MOUSE_LEFT_CLICK, row.event);
    return AreaChild(3, 3, size, size, CURSOR_HAND, MOUSE_LEFT_CLICK, ToggleButtonClick);
  }
  static constexpr auto MouseList() {
    if constexpr (row.tooltip != nullptr) {
      return std::array{AreaParent(0, 0, 0, 0, row.help), AreaTooltip(row.tooltip), Button(),
                        AreaParentEnd(), AreaListEnd()};
    } else {
      return std::array{AreaParent(0, 0, 0, 0, row.help), Button(), AreaParentEnd(), AreaListEnd()};
    }
  }

  static constinit inline StaticImageElement picture = {
      .header = {.kind = ElementKind::StaticImage,
                 .picture = row.picture,
                 .image_flags = kDrawPlain},
  };
  static constinit inline Element* elements[] = {&picture.header, nullptr};
  static constinit inline auto mouse = MouseList();

  static constexpr GaugeHeader Gauge() {
    return {
        .version = GAUGE_HEADER_VERSION,
        .name = row.name,
        .elements = elements,
        .width_mm = 19,
        .mouse_areas = mouse.data(),
        .service = row.event != 0 ? nullptr : ToggleButtonInstall,
    };
  }
};

}  // namespace

constinit GaugeHeader atc_toggle_gauge = ToggleRecords<kAtcToggle>::Gauge();
constinit GaugeHeader kneeboard_toggle_gauge = ToggleRecords<kKneeboardToggle>::Gauge();
constinit GaugeHeader map_toggle_gauge = ToggleRecords<kMapToggle>::Gauge();
constinit GaugeHeader compass_toggle_gauge = ToggleRecords<kCompassToggle>::Gauge();
constinit GaugeHeader close_subpanel_gauge = ToggleRecords<kCloseSubpanel>::Gauge();
constinit GaugeHeader gps_toggle_gauge = ToggleRecords<kGpsToggle>::Gauge();
constinit GaugeHeader ifr_panel_toggle_gauge = ToggleRecords<kIfrPanelToggle>::Gauge();
constinit GaugeHeader vfr_panel_toggle_gauge = ToggleRecords<kVfrPanelToggle>::Gauge();
constinit GaugeHeader landing_view_toggle_gauge = ToggleRecords<kLandingViewToggle>::Gauge();
constinit GaugeHeader radios_toggle_gauge = ToggleRecords<kRadiosToggle>::Gauge();
constinit GaugeHeader throttle_toggle_gauge = ToggleRecords<kThrottleToggle>::Gauge();
constinit GaugeHeader invisible_toggle_gauge = ToggleRecords<kInvisibleToggle>::Gauge();
