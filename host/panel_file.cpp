#include "host/panel_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "platform/file_bytes.h"

namespace host {
namespace {

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Whether `name` is "prefix" followed by one or more digits, without regard to case.
bool IsNumberedName(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || Lower(name.substr(0, prefix.size())) != prefix) return false;
  const std::string_view digits = name.substr(prefix.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits' value of such a name; none when it is not one or the number
// does not fit an int (which callers report, never ignore).
std::optional<int> NumberedName(std::string_view name, std::string_view prefix) {
  if (!IsNumberedName(name, prefix)) return {};
  const std::string_view digits = name.substr(prefix.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return {};
  return number;
}

std::optional<int> WholeNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return number;
}

// A decimal number ("1.000", "-0.5", "2"); finite only.
std::optional<double> DecimalNumber(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(number))
    return {};
  return number;
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    const size_t comma = text.find(',');
    fields.push_back(Trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

std::string TwoDigits(int number) {
  std::string digits = std::to_string(number);
  return digits.size() < 2 ? "0" + digits : digits;
}

struct Ident {
  const char* name;
  int32_t ident;
};
constexpr Ident kIdents[] = {
    {"MAIN_PANEL", 0},           {"THROTTLE_PANEL", 10},       {"RADIO_STACK_PANEL", 50},
    {"COMPASS_PANEL", 75},       {"MINI_CONTROLS_PANEL", 100}, {"ANNUNCIATOR_PANEL", 125},
    {"ANNUNCIATOR2_PANEL", 150}, {"IFR_MAIN_PANEL", 175},      {"COLLECTIVE_PANEL", 200},
    {"GPS_PANEL", 225},          {"OVERHEAD_PANEL", 250},
};

class Parser {
 public:
  Parser(std::string_view text, const std::string& file_name) : text_(text), file_(file_name) {}

  PanelFile Parse() {
    file_out_.path = file_;
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    int line_number = 0;
    while (!text_.empty() || line_number == 0) {
      const size_t end = text_.find('\n');
      line_ = ++line_number;
      const std::string_view line = text_.substr(0, end);
      if (line.size() > kMaxPanelLineBytes)
        Fail("the line is longer than " + std::to_string(kMaxPanelLineBytes) + " bytes");
      // Texts reach the module as C strings: a NUL would silently cut them.
      if (line.find('\0') != std::string_view::npos) Fail("the line contains a NUL byte");
      ParseLine(Trim(line));
      if (end == std::string_view::npos) break;
      text_.remove_prefix(end + 1);
    }
    Finish();
    return std::move(file_out_);
  }

 private:
  [[noreturn]] void Fail(const std::string& reason) const { Fail(line_, reason); }
  [[noreturn]] void Fail(int line, const std::string& reason) const {
    throw PanelFileError(file_ + ":" + std::to_string(line) + ": " + reason);
  }

  void ParseLine(std::string_view line) {
    if (line.empty() || line.substr(0, 2) == "//" || line.front() == ';') return;
    if (line.front() == '[') return OpenSection(line);
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      Fail("expected key=value, got '" + std::string(line) + "'");
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key.empty()) Fail("expected key=value, got '" + std::string(line) + "'");
    if (section_ == Section::None) Fail("'" + std::string(key) + "' comes before any section");
    if (section_ == Section::Skipped) return;
    if (section_ == Section::Titles) return TitleKey(key, value);
    if (section_ == Section::Other) {
      file_out_.other_sections.back().keys.push_back({line_, std::string(key), std::string(value)});
      if (Lower(file_out_.other_sections.back().name) == "color") ColourKey(key, value);
      return;
    }
    WindowKey(key, value);
  }

  void OpenSection(std::string_view line) {
    const size_t close = line.find(']');
    if (close == std::string_view::npos) Fail("section header is missing its closing ']'");
    if (!Trim(line.substr(close + 1)).empty())
      Fail("unexpected text after the section header: '" + std::string(line) + "'");
    const std::string_view name = Trim(line.substr(1, close - 1));
    const std::string lower = Lower(name);
    const std::string label = "[" + std::string(name) + "]";
    keys_seen_.clear();
    // The simulator's profile reader looks a key up in the first section of
    // a name only: a later one is never read.
    if (auto first = sections_seen_.find(lower); first != sections_seen_.end()) {
      Warn("section " + label + " appears twice (first at line " + std::to_string(first->second) +
           "); the first is used, this one is skipped");
      section_ = Section::Skipped;
      return;
    }
    sections_seen_[lower] = line_;
    if (lower == "window titles") {
      section_ = Section::Titles;
    } else if (IsNumberedName(name, "window")) {
      const std::optional<int> number = NumberedName(name, "window");
      if (!number) Fail("the window number of " + label + " is too large");
      // [Window0] after [Window00]: one window number, the first section counts.
      for (const PanelWindow& earlier : windows_) {
        if (earlier.number != *number) continue;
        Warn(label + " is window " + TwoDigits(*number) + " again (first at line " +
             std::to_string(earlier.line) + "); the first is used, this one is skipped");
        section_ = Section::Skipped;
        return;
      }
      section_ = Section::Window;
      windows_.push_back({.line = line_, .number = *number});
      window_labels_.push_back(label);
    } else {
      section_ = Section::Other;
      file_out_.other_sections.push_back({.line = line_, .name = std::string(name)});
    }
  }

  void Warn(const std::string& reason) { Warn(line_, reason); }
  void Warn(int line, const std::string& reason) {
    file_out_.warnings.push_back(file_ + ":" + std::to_string(line) + ": " + reason);
  }

  // Whether this is the first time a known key comes in its section. A
  // repeat is a warning and is not read: the first wins, as in the
  // simulator.
  bool First(std::string_view key) {
    const std::string lower = Lower(key);
    if (auto first = keys_seen_.find(lower); first != keys_seen_.end()) {
      Warn(std::string(key) + " appears twice in " + window_labels_.back() + " (first at line " +
           std::to_string(first->second) + "); the first is used");
      return false;
    }
    keys_seen_[lower] = line_;
    return true;
  }

  void TitleKey(std::string_view key, std::string_view value) {
    if (std::optional<int> number = NumberedName(key, "window")) {
      if (auto first = titles_.find(*number); first != titles_.end()) {
        Warn(std::string(key) + " appears twice in [Window Titles] (first at line " +
             std::to_string(first->second.line) + "); the first is used");
        return;
      }
      titles_[*number] = {line_, std::string(key), std::string(value)};
    } else {
      title_other_keys_.push_back({line_, std::string(key), std::string(value)});
    }
  }

  void WindowKey(std::string_view key, std::string_view raw_value) {
    PanelWindow& window = windows_.back();
    if (IsNumberedName(key, "gauge")) {
      const std::optional<int> number = NumberedName(key, "gauge");
      if (!number) Fail(std::string(key) + ": the gauge number is too large");
      if (!First(key)) return;
      size_t gauges = 0;
      for (const PanelWindow& each : windows_) gauges += each.gauges.size();
      if (gauges >= kMaxPanelGauges)
        Fail(std::string(key) + ": a panel holds at most " + std::to_string(kMaxPanelGauges) +
             " gauges");
      PanelGauge gauge = GaugeOfAnyLibrary(key, *number, raw_value);
      // gauge1 and gauge01 are two lines with one number: both are placed.
      for (const PanelGauge& earlier : window.gauges) {
        if (earlier.number != gauge.number) continue;
        gauge.number_shared = true;
        file_out_.warnings.push_back(
            file_ + ":" + std::to_string(line_) + ": " + std::string(key) +
            " has the number of the gauge line at line " + std::to_string(earlier.line) +
            "; each is placed on its own");
        break;
      }
      window.gauges.push_back(std::move(gauge));
      return;
    }
    // Other keys may carry a trailing // comment.
    std::string_view value = raw_value;
    if (size_t comment = value.find("//"); comment != std::string_view::npos)
      value = Trim(value.substr(0, comment));
    const std::string lower = Lower(key);
    const std::string shown(value);
    if (lower == "size_mm") {
      if (!First(key)) return;
      // One number is the width: the height then follows the background
      // bitmap's proportions, or the gauges' extent.
      const auto fields = SplitCommas(value);
      std::optional<int> w = fields.size() <= 2 ? WholeNumber(fields[0]) : std::nullopt;
      std::optional<int> h = fields.size() == 2 ? WholeNumber(fields[1]) : std::optional<int>(1);
      if (!w || !h) Fail("size_mm: expected width[,height], got '" + shown + "'");
      if (*w <= 0 || *h <= 0)
        Fail("size_mm: width and height must be positive, got '" + shown + "'");
      if (*w > kMaxPanelPixels || *h > kMaxPanelPixels)
        Fail("size_mm: a window is at most " + std::to_string(kMaxPanelPixels) + " x " +
             std::to_string(kMaxPanelPixels) + " pixels, got '" + shown + "'");
      window.width = w;
      if (fields.size() == 2) window.height = h;
    } else if (WindowExtraKey(window, key, lower, value)) {
      // file=, window_size= ...: read by WindowExtraKey
    } else if (lower == "position") {
      if (!First(key)) return;
      std::optional<int> position = WholeNumber(value);
      if (!position || *position < 0 || *position > 8)
        Fail("position: expected 0 to 8, got '" + shown + "'");
      window.position = *position;
    } else if (lower == "visible") {
      if (!First(key)) return;
      std::optional<int> visible = WholeNumber(value);
      if (!visible || (*visible != 0 && *visible != 1))
        Fail("visible: expected 0 or 1, got '" + shown + "'");
      window.visible = *visible == 1;
    } else if (lower == "ident") {
      if (!First(key)) return;
      window.ident = IdentValue(value);
    } else if (lower == "background_color") {
      if (!First(key)) return;
      window.background_rgb = Colour(value);
    } else {
      window.other_keys.push_back({line_, std::string(key), std::string(raw_value)});
    }
  }

  int32_t IdentValue(std::string_view value) {
    // Any number is an ident (the toggles address windows by it).
    if (std::optional<int> number = WholeNumber(value)) return *number;
    if (std::optional<int32_t> ident = PanelIdentOfName(value)) return *ident;
    Fail("ident: unknown panel name '" + std::string(value) + "'");
  }

  // The keys of a window that real aircraft panels carry beside ours. True
  // when `lower` is one of them.
  bool WindowExtraKey(PanelWindow& window, std::string_view key, const std::string& lower,
                      std::string_view value) {
    const std::string shown(value);
    std::optional<PanelKey>* bitmap = lower == "file"              ? &window.file
                                      : lower == "file_1024"       ? &window.file_1024
                                      : lower == "file_night"      ? &window.file_night
                                      : lower == "file_1024_night" ? &window.file_1024_night
                                                                   : nullptr;
    if (bitmap != nullptr) {
      if (!First(key)) return true;
      if (value.empty()) Fail(std::string(key) + ": expected a bitmap file name");
      *bitmap = PanelKey{line_, std::string(key), shown};
    } else if (lower == "window_pos" || lower == "window_size") {
      if (!First(key)) return true;
      const auto fields = SplitCommas(value);
      const bool size = lower == "window_size";
      // Fractions of the screen: a window may hang over its edges, not be
      // a hundred screens away.
      auto fits = [size](double v) { return size ? v > 0 && v <= 100 : v >= -100 && v <= 100; };
      ScreenFraction fraction;
      bool good = fields.size() == 2;
      for (size_t i = 0; good && i < 2; ++i) {
        const std::optional<double> v = DecimalNumber(fields[i]);
        good = v.has_value() && fits(v.value());
        if (good) (i == 0 ? fraction.x : fraction.y) = v.value();
      }
      if (!good)
        Fail(std::string(key) + ": expected two fractions of the screen" +
             (size ? " (above 0, at most 100)" : " (-100 to 100)") + ", got '" + shown + "'");
      (size ? window.window_size : window.window_pos) = fraction;
    } else if (lower == "window_size_ratio") {
      if (!First(key)) return true;
      std::optional<double> ratio = DecimalNumber(value);
      if (!ratio || *ratio <= 0 || *ratio > 100)
        Fail("window_size_ratio: expected a number above 0, at most 100, got '" + shown + "'");
      window.window_size_ratio = *ratio;
    } else if (lower == "zorder") {
      if (!First(key)) return true;
      std::optional<int> zorder = WholeNumber(value);
      if (!zorder) Fail("zorder: expected a whole number, got '" + shown + "'");
      window.zorder = *zorder;
    } else {
      return false;
    }
    return true;
  }

  // [Color]: Day, Night, Luminous as red,green,blue.
  void ColourKey(std::string_view key, std::string_view value) {
    const std::string lower = Lower(key);
    std::optional<uint32_t>* colour = lower == "day"        ? &file_out_.colours.day
                                      : lower == "night"    ? &file_out_.colours.night
                                      : lower == "luminous" ? &file_out_.colours.luminous
                                                            : nullptr;
    if (colour == nullptr) return;
    if (size_t comment = value.find("//"); comment != std::string_view::npos)
      value = Trim(value.substr(0, comment));
    *colour = Colour(value, std::string(key));
  }

  uint32_t Colour(std::string_view value, const std::string& key = "background_color") {
    const auto fields = SplitCommas(value);
    uint32_t rgb = 0;
    bool good = fields.size() == 3;
    for (size_t i = 0; good && i < 3; ++i) {
      std::optional<int> channel = WholeNumber(fields[i]);
      good = channel && *channel >= 0 && *channel <= 255;
      if (good) rgb = rgb << 8 | uint32_t(*channel);
    }
    if (!good)
      Fail(key + ": expected red,green,blue from 0 to 255, got '" + std::string(value) + "'");
    return rgb;
  }

  // A gauge line of ours is read strictly; one of another library is kept
  // with what could be read, its odd fields a warning.
  PanelGauge GaugeOfAnyLibrary(std::string_view key, int number, std::string_view value) {
    PanelGauge gauge{.line = line_, .number = number};
    try {
      GaugeLine(key, value, gauge);
    } catch (const PanelFileError& error) {
      if (gauge.library.empty() || gauge.Ours()) throw;
      file_out_.warnings.push_back(error.what());
      // The box is drawn with what did read, within the window limits.
      gauge.x = std::clamp(gauge.x, -kMaxPanelPixels, kMaxPanelPixels);
      gauge.y = std::clamp(gauge.y, -kMaxPanelPixels, kMaxPanelPixels);
      gauge.width = std::clamp(gauge.width, 0, kMaxPanelPixels);
      if (gauge.height) gauge.height = std::clamp(*gauge.height, 1, kMaxPanelPixels);
    }
    return gauge;
  }

  void GaugeLine(std::string_view key, std::string_view value, PanelGauge& gauge) {
    const std::string name(key);
    auto fail = [&](const std::string& reason) { Fail(name + ": " + reason); };
    // Name, x, y and width, then an optional height, then the parameters:
    // the rest of the line, commas included.
    std::vector<std::string_view> fields;
    std::string_view rest = value;
    while (fields.size() < 4) {  // x, y and width: from the fourth on, the rest
      const size_t comma = rest.find(',');
      fields.push_back(Trim(rest.substr(0, comma)));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (comma == std::string_view::npos) break;
    }
    const size_t bang = fields[0].find('!');
    if (bang == std::string_view::npos)
      fail("'" + std::string(fields[0]) + "' is not Library!Gauge");
    gauge.library_path = std::string(Trim(fields[0].substr(0, bang)));
    gauge.gauge = std::string(Trim(fields[0].substr(bang + 1)));
    if (gauge.library_path.empty() || gauge.gauge.empty())
      fail("'" + std::string(fields[0]) + "' is not Library!Gauge");
    // The library's name is the last part of its path.
    const size_t folder = gauge.library_path.find_last_of("/\\");
    gauge.library =
        folder == std::string::npos ? gauge.library_path : gauge.library_path.substr(folder + 1);
    if (gauge.library.empty()) fail("'" + std::string(fields[0]) + "' is not Library!Gauge");
    if (fields.size() < 3)
      fail("expected Library!Gauge, x, y[, width[, height]][, parameters], got '" +
           std::string(value) + "'");
    const char* names[] = {"x", "y", "width"};
    int numbers[3] = {};
    for (size_t i = 0; i < 3 && i + 1 < fields.size(); ++i) {
      std::optional<int> n = WholeNumber(fields[i + 1]);
      if (!n)
        fail(std::string(names[i]) + " is not a whole number: '" + std::string(fields[i + 1]) +
             "'");
      numbers[i] = *n;
      if (i < 2) (i == 0 ? gauge.x : gauge.y) = *n;  // kept if a later field is odd
    }
    gauge.x = numbers[0];
    gauge.y = numbers[1];
    const std::string limit = std::to_string(kMaxPanelPixels);
    for (int i = 0; i < 2; ++i)
      if (numbers[i] < -kMaxPanelPixels || numbers[i] > kMaxPanelPixels)
        fail(std::string(names[i]) + " must be from -" + limit + " to " + limit + ", got " +
             std::to_string(numbers[i]));
    if (fields.size() == 3) return;  // x and y only: the gauge's own size
    gauge.width = numbers[2];
    if (gauge.width <= 0) fail("width must be positive, got " + std::to_string(gauge.width));
    if (gauge.width > kMaxPanelPixels)
      fail("width must be at most " + limit + ", got " + std::to_string(gauge.width));
    if (!Trim(rest).empty() || rest.find(',') != std::string_view::npos) {
      const size_t comma = rest.find(',');
      const std::string_view fifth = Trim(rest.substr(0, comma));
      const std::string_view after =
          comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (fifth.empty()) {  // "x, y, w, , params": no height
        gauge.parameters = std::string(Trim(after));
      } else if (std::optional<int> height = WholeNumber(fifth)) {
        if (*height <= 0) fail("height must be positive, got " + std::to_string(*height));
        if (*height > kMaxPanelPixels)
          fail("height must be at most " + limit + ", got " + std::to_string(*height));
        gauge.height = height;
        gauge.parameters = std::string(Trim(after));
      } else {
        gauge.parameters = std::string(Trim(rest));
      }
    }
  }

  void Finish() {
    for (auto& [titled, title] : titles_) {
      const int number = titled;  // clang before 16 cannot capture a structured binding
      auto window = std::find_if(windows_.begin(), windows_.end(),
                                 [&](const PanelWindow& w) { return w.number == number; });
      if (window == windows_.end())
        Fail(title.line, title.key + " is listed in [Window Titles] but there is no [" + title.key +
                             "] section");
      window->title = title.value;
    }
    if (!title_other_keys_.empty())
      file_out_.other_sections.push_back({.line = title_other_keys_.front().line,
                                          .name = "Window Titles",
                                          .keys = title_other_keys_});
    // Two windows with one ident show and hide together. The simulator
    // takes such a file, so the bench does too.
    std::map<int32_t, const PanelWindow*> idents;
    for (const PanelWindow& window : windows_) {
      if (!window.ident) continue;
      if (auto first = idents.find(*window.ident); first != idents.end()) {
        Warn(window.line, "ident " + std::to_string(*window.ident) + " is already used by [Window" +
                              TwoDigits(first->second->number) + "] (line " +
                              std::to_string(first->second->line) +
                              "); both windows show and hide together");
        continue;
      }
      idents[*window.ident] = &window;
    }
    std::stable_sort(
        windows_.begin(), windows_.end(),
        [](const PanelWindow& a, const PanelWindow& b) { return a.number < b.number; });
    file_out_.windows = std::move(windows_);
  }

  enum class Section { None, Titles, Window, Other, Skipped };
  struct Title {
    int line;
    std::string key;
    std::string value;
  };

  std::string_view text_;
  const std::string& file_;
  int line_ = 0;
  Section section_ = Section::None;
  PanelFile file_out_;
  std::vector<PanelWindow> windows_;
  std::vector<std::string> window_labels_;
  std::map<std::string, int> sections_seen_;
  std::map<std::string, int> keys_seen_;
  std::map<int, Title> titles_;
  std::vector<PanelKey> title_other_keys_;
};

}  // namespace

const PanelWindow* PanelFile::Window(int number) const {
  for (const PanelWindow& window : windows)
    if (window.number == number) return &window;
  return nullptr;
}

const PanelWindow* PanelFile::WindowByIdent(int32_t ident) const {
  for (const PanelWindow& window : windows)
    if (window.ident == ident) return &window;
  return nullptr;
}

const PanelKey* ChooseBackground(const PanelWindow& window, bool night, int screen_width,
                                 bool* night_bitmap) {
  const bool wide = screen_width >= 1024;
  const std::optional<PanelKey>* order[] = {
      night && wide ? &window.file_1024_night : nullptr,
      night ? &window.file_night : nullptr,
      night && !wide ? &window.file_1024_night : nullptr,
      wide ? &window.file_1024 : nullptr,
      &window.file,
      &window.file_1024,
  };
  for (size_t i = 0; i < std::size(order); ++i) {
    if (order[i] == nullptr || !*order[i]) continue;
    if (night_bitmap != nullptr) *night_bitmap = i < 3;
    return &**order[i];
  }
  if (night_bitmap != nullptr) *night_bitmap = false;
  return nullptr;
}

std::vector<OtherLibrary> OtherLibraries(const PanelFile& panel) {
  std::vector<OtherLibrary> libraries;
  for (const PanelWindow& window : panel.windows) {
    for (const PanelGauge& gauge : window.gauges) {
      if (gauge.Ours()) continue;
      auto known = std::find_if(libraries.begin(), libraries.end(),
                                [&](const OtherLibrary& l) { return l.name == gauge.library; });
      if (known == libraries.end())
        libraries.push_back({gauge.library, 1});
      else
        ++known->gauges;
    }
  }
  return libraries;
}

std::string DescribeOtherLibraries(const std::vector<OtherLibrary>& libraries) {
  if (libraries.empty()) return {};
  int gauges = 0;
  std::string list;
  for (const OtherLibrary& library : libraries) {
    gauges += library.gauges;
    list += (list.empty() ? "" : ", ") + library.name + " (" + std::to_string(library.gauges) + ")";
  }
  return std::to_string(gauges) + (gauges == 1 ? " gauge" : " gauges") + " of " +
         std::to_string(libraries.size()) +
         (libraries.size() == 1 ? " other library" : " other libraries") +
         (gauges == 1 ? " shown as a box: " : " shown as boxes: ") + list;
}

std::optional<int32_t> PanelIdentOfName(std::string_view name) {
  for (const Ident& entry : kIdents)
    if (Lower(name) == Lower(entry.name)) return entry.ident;
  return std::nullopt;
}

PanelFile ParsePanelFile(std::string_view text, const std::string& file_name) {
  return Parser(text, file_name).Parse();
}

PanelFile LoadPanelFile(const std::string& path) {
  std::string text, error;
  if (!platform::ReadFileBytes(path, kMaxPanelFileBytes, &text, &error))
    throw PanelFileError(path + ": cannot read: " + error);
  PanelFile panel = ParsePanelFile(text, path);
  panel.from_file = true;
  return panel;
}

}  // namespace host
