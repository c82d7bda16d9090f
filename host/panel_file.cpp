/*
 * Reads a panel file's text into windows, 3D cockpit textures, gauges and warnings, and answers
 * questions about the result. ParsePanelFile converts UTF-16 where needed and gives the text to a
 * Parser, which goes line by line: a header sets the section state, and the keys after it go to
 * that section's reader. Odd input becomes a warning with its line number and reading goes on; an
 * overlong line, a NUL byte or one gauge too many throws instead. Finish then joins titles to
 * windows, checks idents and sorts. The functions after the parser work on the finished panel.
 */
#include "host/panel_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

#include "platform/file_bytes.h"

namespace host {
namespace {

// The result is a view into the caller's text and lives no longer than it. The '\r' among the
// blanks takes care of Windows line ends, since Parse cuts lines at '\n' only.
std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\f\v";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Whether `name` is "prefix" followed by one or more digits, without regard to case.
bool IsNumberedName(std::string_view name, std::string_view prefix) {
  // Only the name is lowered, so the prefix must be given in lower case. The size test demands at
  // least one digit: "Window00" passes, "Window" does not.
  if (name.size() <= prefix.size() || Lower(name.substr(0, prefix.size())) != prefix) return false;
  const std::string_view digits = name.substr(prefix.size());
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digits' value of such a name; none when it is not one or the number
// does not fit an int.
std::optional<int> NumberedName(std::string_view name, std::string_view prefix) {
  if (!IsNumberedName(name, prefix)) return {};
  const std::string_view digits = name.substr(prefix.size());
  int number = 0;
  // Leading zeros do not count, so "window0" and "window00" both give 0. A name such as
  // "window99999999999" passes IsNumberedName but gives no value here, which is how callers tell a
  // number too large from a name of another kind.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return {};
  return number;
}

// A number as the simulator reads one: a sign, then the digits; whatever
// follows them is `rest` (the caller says it was ignored). No value when
// the text does not start with a number.
template <typename Number>
struct Leading {
  std::optional<Number> value;
  // When there is no value, this holds the whole trimmed text; otherwise what follows the number,
  // trimmed. It is a view into the text that was read.
  std::string_view rest;
};

Leading<long long> LeadingWhole(std::string_view text) {
  text = Trim(text);
  std::string_view digits = text;
  // std::from_chars takes a minus sign but not a plus, so the plus is stepped over by hand.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  long long number = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, number);
  if (end == digits.data()) return {std::nullopt, text};
  // So many digits say "as large as can be", not "no number".
  if (error == std::errc::result_out_of_range)
    number = digits.front() == '-' ? std::numeric_limits<long long>::min()
                                   : std::numeric_limits<long long>::max();
  // "12px" gives 12 with "px" left over, and "12" gives 12 with nothing left over.
  return {number, Trim(std::string_view(end, size_t(last - end)))};
}

Leading<double> LeadingDecimal(std::string_view text) {
  text = Trim(text);
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double number = 0;
  const char* last = digits.data() + digits.size();
  const auto [end, error] =
      std::from_chars(digits.data(), last, number, std::chars_format::general);
  // Unlike LeadingWhole, a number out of range counts as no number here. std::from_chars also
  // reads "inf" and "nan", which the last test turns away; "1e3" is read as 1000.
  if (end == digits.data() || error != std::errc() || !std::isfinite(number))
    return {std::nullopt, text};
  return {number, Trim(std::string_view(end, size_t(last - end)))};
}

// A whole number and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
  // Stricter than Whole, with no warning: "200" gives 200, while "200 px", "abc" and "3000000000"
  // give none. GaugeLine uses that to tell a height from the start of the parameters.
  const Leading<long long> read = LeadingWhole(text);
  if (!read.value || !read.rest.empty() || *read.value < std::numeric_limits<int>::min() ||
      *read.value > std::numeric_limits<int>::max())
    return {};
  return int(*read.value);
}

std::vector<std::string_view> SplitCommas(std::string_view text) {
  std::vector<std::string_view> fields;
  while (true) {
    // Without a comma, substr takes all that is left, so even an empty text gives one empty field
    // and callers may read fields[0] unchecked. "a,,b" gives three fields, the middle one empty.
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

// Text as UTF-8: valid UTF-8 as it is, anything else read as Latin-1 (the
// code page titles were typed in), so that replies and pages show it.
std::string AsUtf8(std::string_view text) {
  auto valid = [&] {
    for (size_t i = 0; i < text.size();) {
      // The high bits of the first byte give the length of the sequence, and each byte after it
      // must begin with the bits 10. A sequence cut off by the end of the text also makes the
      // whole text count as Latin-1.
      const unsigned char c = text[i];
      const size_t length = c < 0x80         ? 1
                            : (c >> 5) == 6  ? 2
                            : (c >> 4) == 14 ? 3
                            : (c >> 3) == 30 ? 4
                                             : 0;
      if (length == 0 || i + length > text.size()) return false;
      for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
      i += length;
    }
    return true;
  };
  if (valid()) return std::string(text);
  std::string out;
  for (const unsigned char c : text) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // Latin-1 codes equal the Unicode ones, so a byte above 0x7F needs exactly two UTF-8 bytes:
      // 0xE9 (é) becomes 0xC3 0xA9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// A file written as UTF-16 (little-endian, with its byte-order mark), as
// Windows editors may save it, read as UTF-8; other text as it is.
std::string FromUtf16(std::string_view text) {
  if (text.substr(0, 2) != "\xFF\xFE") return std::string(text);
  std::string out;
  // Starts behind the two bytes of the mark; an odd byte at the end of the text is dropped.
  for (size_t i = 2; i + 1 < text.size(); i += 2) {
    uint32_t unit = uint8_t(text[i]) | uint32_t(uint8_t(text[i + 1])) << 8;
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < text.size()) {
      const uint32_t low = uint8_t(text[i + 2]) | uint32_t(uint8_t(text[i + 3])) << 8;
      if (low >= 0xDC00 && low < 0xE000) {
        // Each half of a pair carries ten bits: 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The extra step of i passes over the second half, which would otherwise be read
        // again as a lone one.
        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;  // half a pair
    if (unit < 0x80) {
      out += char(unit);
    } else if (unit < 0x800) {
      out += char(0xC0 | (unit >> 6));
      out += char(0x80 | (unit & 0x3F));
    } else if (unit < 0x10000) {
      out += char(0xE0 | (unit >> 12));
      out += char(0x80 | ((unit >> 6) & 0x3F));
      out += char(0x80 | (unit & 0x3F));
    } else {
      out += char(0xF0 | (unit >> 18));
      out += char(0x80 | ((unit >> 12) & 0x3F));
      out += char(0x80 | ((unit >> 6) & 0x3F));
      out += char(0x80 | (unit & 0x3F));
    }
  }
  return out;
}

struct Ident {
  const char* name;
  int32_t ident;
};
// The panel names an ident= line may use in place of a number. PanelIdentOfName compares them
// without regard to case.
constexpr Ident kIdents[] = {
    {"MAIN_PANEL", 0},           {"THROTTLE_PANEL", 10},       {"RADIO_STACK_PANEL", 50},
    {"COMPASS_PANEL", 75},       {"MINI_CONTROLS_PANEL", 100}, {"ANNUNCIATOR_PANEL", 125},
    {"ANNUNCIATOR2_PANEL", 150}, {"IFR_MAIN_PANEL", 175},      {"COLLECTIVE_PANEL", 200},
    {"GPS_PANEL", 225},          {"OVERHEAD_PANEL", 250},
};

// Keys of a window that mean nothing for a texture of the 3D cockpit.
constexpr std::string_view kWindowOnlyKeys[] = {
    "position", "visible", "ident", "window_pos", "window_size", "window_size_ratio", "zorder",
};

// Serves for one text: Parse moves the result out at its end. The text is held as a view and the
// file name as a reference, so both must outlive the parser. The section state decides which
// reader a key goes to, and line_ is the line that Fail and the shorter Warn report.
class Parser {
 public:
  Parser(std::string_view text, const std::string& file_name) : text_(text), file_(file_name) {}

  PanelFile Parse() {
    file_out_.path = file_;
    // A UTF-8 byte-order mark left in place would stand before the first '[' and keep that header
    // from being seen as one.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    int line_number = 0;
    while (!text_.empty() || line_number == 0) {
      const size_t end = text_.find('\n');
      line_ = ++line_number;
      const std::string_view line = text_.substr(0, end);
      // Measured before trimming, so blanks and a '\r' count towards the limit.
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
  [[noreturn]] void Fail(const std::string& reason) const {
    throw PanelFileError(file_ + ":" + std::to_string(line_) + ": " + reason);
  }

  void Warn(PanelWarningKind kind, std::string subject, const std::string& reason) {
    // Reports the line being read. Finish uses the other overload, because by then line_ stands at
    // the last line of the file.
    Warn(line_, kind, std::move(subject), reason);
  }
  void Warn(int line, PanelWarningKind kind, std::string subject, const std::string& reason) {
    file_out_.warnings.push_back({.kind = kind,
                                  .line = line,
                                  .subject = std::move(subject),
                                  .message = file_ + ":" + std::to_string(line) + ": " + reason});
  }
  // `what` is the key, or the key and the field ("gauge03 x").
  void Odd(std::string_view what, const std::string& reason) {
    // The subject is the key alone, in lower case: "gauge03 x" is filed under "gauge03", so that
    // SummarisePanelWarnings counts the fields of one key together.
    Warn(PanelWarningKind::Value, Lower(what.substr(0, what.find(' '))),
         std::string(what) + ": " + reason);
  }

  void ParseLine(std::string_view line) {
    if (line.empty() || line.substr(0, 2) == "//" || line.front() == ';') return;
    if (line.front() == '[') return OpenSection(line);
    // No warning for each key here: OpenSection has already warned about the section as a whole.
    if (section_ == Section::Skipped || section_ == Section::Unused) return;
    const size_t equals = line.find('=');
    const std::string_view key = Trim(line.substr(0, equals));
    // Covers a line without '=' and one such as "=5", whose key is empty. The test must come
    // before the value is cut, which counts from the position of the '='.
    if (equals == std::string_view::npos || key.empty())
      return Warn(PanelWarningKind::Line, "not key=value",
                  "not a key=value line, ignored: '" + std::string(line) + "'");
    const std::string_view value = Trim(line.substr(equals + 1));
    if (section_ == Section::None)
      return Warn(PanelWarningKind::Line, "before any section",
                  "'" + std::string(key) + "' comes before any section, ignored");
    if (section_ == Section::Titles) return TitleKey(key, value);
    if (section_ == Section::Other) {
      // OpenSection turns other unknown sections into Unused, so the keys that arrive here are
      // those of [Color]. They are kept as written, and ColourKey then reads the ones it knows.
      file_out_.other_sections.back().keys.push_back({line_, std::string(key), std::string(value)});
      ColourKey(key, value);
      return;
    }
    WindowKey(key, value);
  }

  void OpenSection(std::string_view line) {
    size_t close = line.find(']');
    std::string_view after;
    if (close == std::string_view::npos) {
      Warn(PanelWarningKind::Line, "section header",
           "section header is missing its closing ']'; read as '" + std::string(line) + "]'");
      // Puts the missing bracket just behind the line, so the name is cut in the same way in both
      // cases: "[Window00" gives "Window00".
      close = line.size();
    } else {
      after = Trim(line.substr(close + 1));
    }
    if (!after.empty() && after.substr(0, 2) != "//" && after.front() != ';')
      Warn(PanelWarningKind::Line, "section header",
           "text after the section header ignored: '" + std::string(after) + "'");
    const std::string_view name = Trim(line.substr(1, close - 1));
    const std::string lower = Lower(name);
    label_ = "[" + std::string(name) + "]";
    // Repeats of a key are counted within one section, so the record starts afresh at each header.
    keys_seen_.clear();
    // The simulator's profile reader looks a key up in the first section of
    // a name only: a later one is never read.
    if (auto first = sections_seen_.find(lower); first != sections_seen_.end()) {
      Warn(PanelWarningKind::Repeat, label_,
           "section " + label_ + " appears twice (first at line " + std::to_string(first->second) +
               "); the first is used, this one is skipped");
      section_ = Section::Skipped;
      return;
    }
    // Noted before the section is judged, so a second header of the same name is a repeat even
    // when the first turned out to be unused.
    sections_seen_[lower] = line_;
    const bool vcockpit = IsNumberedName(name, "vcockpit");
    if (lower == "window titles") {
      section_ = Section::Titles;
    } else if (vcockpit || IsNumberedName(name, "window")) {
      // Two limits meet here: digits that do not fit an int give no number, and a number that fits
      // may still be above the highest section number allowed.
      const std::optional<int> number = NumberedName(name, vcockpit ? "vcockpit" : "window");
      if (!number || *number > kMaxPanelSectionNumber) {
        Warn(PanelWarningKind::UnusedSection, label_,
             "the number of " + label_ + " is too large; the section is skipped");
        section_ = Section::Unused;
        return;
      }
      // [Window0] after [Window00]: one window number, the first section counts.
      std::vector<PanelWindow>& list = vcockpit ? vcockpits_ : windows_;
      // The lookup by name above cannot catch this case, because "window0" and "window00" are
      // different names; hence the second comparison, by number. [Window00] and [VCockpit00] do
      // not clash, as each kind has its own list.
      for (const PanelWindow& earlier : list) {
        if (earlier.number != *number) continue;
        Warn(PanelWarningKind::Repeat, label_,
             label_ + " is " + earlier.Label() + " again (first at line " +
                 std::to_string(earlier.line) + "); the first is used, this one is skipped");
        section_ = Section::Skipped;
        return;
      }
      section_ = Section::Window;
      list.push_back({.line = line_, .number = *number, .vcockpit = vcockpit});
      // Taken anew after every push_back, which may move the elements of the vector and leave an
      // older pointer dangling.
      window_ = &list.back();
    } else {
      section_ = Section::Other;
      // The section is listed even when it is then declared unused; in that case its keys are not
      // collected.
      file_out_.other_sections.push_back({.line = line_, .name = std::string(name)});
      if (lower != "color") {
        Warn(PanelWarningKind::UnusedSection, label_, "section " + label_ + " is not used");
        section_ = Section::Unused;
      }
    }
  }

  // Whether this is the first time a known key comes in its section. A
  // repeat is a warning and is not read: the first wins, as in the
  // simulator.
  bool First(std::string_view key) {
    const std::string lower = Lower(key);
    if (auto first = keys_seen_.find(lower); first != keys_seen_.end()) {
      Warn(PanelWarningKind::Repeat, lower,
           std::string(key) + " appears twice in " + label_ + " (first at line " +
               std::to_string(first->second) + "); the first is used");
      return false;
    }
    // Noted before the value is read. A first line with a bad value therefore still uses up its
    // key, and a later good one is not read in its place.
    keys_seen_[lower] = line_;
    return true;
  }

  void TitleKey(std::string_view key, std::string_view value) {
    const std::optional<int> number = NumberedName(key, "window");
    if (!number) {
      // Kept aside until Finish, which lists them under a "Window Titles" entry among the other
      // sections.
      title_other_keys_.push_back({line_, std::string(key), std::string(value)});
      Warn(PanelWarningKind::UnusedKey, Lower(key),
           std::string(key) + " in [Window Titles] names no window; not used");
      return;
    }
    if (!First(key)) return;
    // Only stored for now, since [Window Titles] may stand before the sections of the windows it
    // names. Finish joins the two by number, so the title "Window0" reaches [Window00].
    titles_[*number] = {line_, std::string(key), AsUtf8(value)};
  }

  // A whole number for `what` in [low, high]: junk after it and a value
  // beyond the bounds (brought back into them) are warnings; none when the
  // text does not start with a number, which `absent` says the consequence of.
  std::optional<int> Whole(std::string_view what, std::string_view text, long long low,
                           long long high, const std::string& absent) {
    const Leading<long long> read = LeadingWhole(text);
    if (!read.value) {
      Odd(what, "'" + std::string(text) + "' is not a number; " + absent);
      return std::nullopt;
    }
    // The clamp is done in long long and the result narrowed to int at the end, so the bounds
    // passed in must themselves fit an int. With bounds 0 and 8, "12" becomes 8 with a warning,
    // and "5x" becomes 5 with a warning about the "x".
    const long long bounded = std::clamp(*read.value, low, high);
    if (!read.rest.empty())
      Odd(what, "'" + std::string(text) + "' read as " + std::to_string(bounded) + ", '" +
                    std::string(read.rest) + "' ignored");
    else if (bounded != *read.value)
      Odd(what, std::string(text) + (bounded == high ? " is more than " : " is less than ") +
                    std::to_string(bounded) + "; read as " + std::to_string(bounded));
    return int(bounded);
  }

  // A decimal number for `what`: as Whole, with no bounds.
  std::optional<double> Decimal(std::string_view what, std::string_view text,
                                const std::string& absent) {
    const Leading<double> read = LeadingDecimal(text);
    if (!read.value) {
      Odd(what, "'" + std::string(text) + "' is not a number; " + absent);
      return std::nullopt;
    }
    // The message shows the number as it was typed, by cutting the length of the rest off the end
    // of the text: "0.50x" is reported as read as "0.50".
    if (!read.rest.empty())
      Odd(what, "'" + std::string(text) + "' read as " +
                    std::string(Trim(text.substr(0, text.size() - read.rest.size()))) + ", '" +
                    std::string(read.rest) + "' ignored");
    return read.value;
  }

  // One or two numbers ("1024,768", "1024"), each the first of its field;
  // fields after the second are a warning. None when the first is not a number.
  std::optional<std::pair<int, std::optional<int>>> Size(std::string_view key,
                                                         std::string_view value) {
    const auto fields = SplitCommas(value);
    // SplitCommas never returns an empty list, so the first field can be read below without a
    // test.
    if (fields.size() > 2) Odd(key, "'" + std::string(value) + "': only width and height are read");
    const std::string limit = std::to_string(kMaxPanelPixels);
    const std::optional<int> width =
        Whole(key, fields[0], 0, kMaxPanelPixels, "the key is ignored");
    if (!width) return std::nullopt;
    std::optional<int> height;
    if (fields.size() >= 2 && !fields[1].empty())
      height = Whole(key, fields[1], 0, kMaxPanelPixels, "the height is not used");
    // An optional without a value never equals 0, so a width alone passes; "0,768" and "1024,0"
    // are refused. Negative numbers end here too, since Whole has raised them to 0.
    if (*width == 0 || height == 0) {
      Odd(key, "'" + std::string(value) + "' is no size; " +
                   (window_->vcockpit && Lower(key) == "pixel_size"
                        ? "the texture is drawn at its size_mm"
                        : "the key is ignored"));
      return std::nullopt;
    }
    return std::pair{*width, height};
  }

  void WindowKey(std::string_view key, std::string_view raw_value) {
    PanelWindow& window = *window_;
    if (IsNumberedName(key, "gauge")) {
      // The name is already known to be "gauge" and digits, so no value can only mean that the
      // digits do not fit an int.
      const std::optional<int> number = NumberedName(key, "gauge");
      if (!number)
        return Warn(PanelWarningKind::UnusedKey, Lower(key),
                    std::string(key) + ": the gauge number is too large; the line is skipped");
      if (!First(key)) return;
      // The limit holds for the whole panel, so the gauges of all windows and textures read so far
      // are added up, not just those of this section.
      size_t gauges = 0;
      for (const auto* list : {&windows_, &vcockpits_})
        for (const PanelWindow& each : *list) gauges += each.gauges.size();
      if (gauges >= kMaxPanelGauges)
        Fail(std::string(key) + ": a panel holds at most " + std::to_string(kMaxPanelGauges) +
             " gauges");
      std::optional<PanelGauge> gauge = GaugeLine(key, *number, raw_value);
      if (!gauge) return;
      // gauge1 and gauge01 are two lines with one number: both are placed.
      for (const PanelGauge& earlier : window.gauges) {
        if (earlier.number != gauge->number) continue;
        // Only the later line is marked, and the warning points to the first earlier one with the
        // same number.
        gauge->number_shared = true;
        Warn(PanelWarningKind::Repeat, Lower(key),
             std::string(key) + " has the number of the gauge line at line " +
                 std::to_string(earlier.line) + "; each is placed on its own");
        break;
      }
      window.gauges.push_back(std::move(*gauge));
      return;
    }
    // Other keys may carry a trailing // comment.
    std::string_view value = raw_value;
    // Gauge lines have already returned above, so a "//" inside their parameters is kept as part
    // of them.
    if (size_t comment = value.find("//"); comment != std::string_view::npos)
      value = Trim(value.substr(0, comment));
    const std::string lower = Lower(key);
    const std::string shown(value);
    const bool window_only = std::find(std::begin(kWindowOnlyKeys), std::end(kWindowOnlyKeys),
                                       lower) != std::end(kWindowOnlyKeys);
    // Tested before the branches below, which would otherwise read such keys into the texture as
    // if it were a window.
    if (window.vcockpit && window_only) {
      Unused(window, key, raw_value, " (a window's key, not a texture's)");
    } else if (lower == "size_mm" || lower == "pixel_size") {
      if (!First(key)) return;
      // One number is the width: the height then follows the background
      // bitmap's proportions, or the gauges' extent.
      const auto size = Size(key, value);
      if (!size) return;
      (lower == "size_mm" ? window.width : window.pixel_width) = size->first;
      (lower == "size_mm" ? window.height : window.pixel_height) = size->second;
    } else if (lower == "texture" && window.vcockpit) {
      // Reached for [VCockpit] sections only; a texture= line in a window goes on to the last
      // branch and is reported as unused.
      if (!First(key)) return;
      window.texture = AsUtf8(value);
    } else if (WindowExtraKey(window, key, lower, value)) {
      // file=, window_size= ...: read by WindowExtraKey
    } else if (lower == "position") {
      if (!First(key)) return;
      if (std::optional<int> position = Whole(key, value, 0, 8, "0 is used"))
        window.position = *position;
    } else if (lower == "visible") {
      if (!First(key)) return;
      // Any whole number is brought to 0 or 1 first, so "5" shows the window and "-1" hides it,
      // each with a warning.
      if (std::optional<int> visible = Whole(key, value, 0, 1, "the window is shown"))
        window.visible = *visible == 1;
    } else if (lower == "ident") {
      if (!First(key)) return;
      ReadIdent(window, value);
    } else if (lower == "background_color") {
      if (!First(key)) return;
      if (std::optional<uint32_t> rgb = Colour(key, value)) window.background_rgb = *rgb;
    } else {
      Unused(window, key, raw_value, "");
    }
  }

  void Unused(PanelWindow& window, std::string_view key, std::string_view value,
              const std::string& why) {
    // The line is kept with the window as it was written, trailing comment included, besides being
    // warned about.
    window.other_keys.push_back({line_, std::string(key), std::string(value)});
    Warn(PanelWarningKind::UnusedKey, Lower(key), std::string(key) + " is not used" + why);
  }

  void ReadIdent(PanelWindow& window, std::string_view value) {
    // Any number is an ident (the toggles address windows by it, as an
    // unsigned word: 4294967295 and -1 are one ident).
    const Leading<long long> number = LeadingWhole(value);
    if (number.value) {
      // The accepted range is that of a signed and an unsigned 32-bit word together, from
      // -2147483648 to 4294967295.
      if (*number.value < std::numeric_limits<int32_t>::min() ||
          *number.value > std::numeric_limits<uint32_t>::max()) {
        Odd("ident", std::string(value) + " is beyond a 32-bit word; the window has no ident");
        return;
      }
      if (!number.rest.empty())
        Odd("ident", "'" + std::string(value) + "' read as " + std::to_string(*number.value) +
                         ", '" + std::string(number.rest) + "' ignored");
      // Going through the unsigned type brings both halves of the range onto one set of words:
      // 2147483648 becomes -2147483648, and a negative number keeps its value.
      window.ident = static_cast<int32_t>(static_cast<uint32_t>(*number.value));
      return;
    }
    // The name is kept even when the table knows it, so WindowByIdentName finds windows with known
    // and unknown names alike. An unknown name leaves the window without a number.
    window.ident_name = AsUtf8(value);
    window.ident = PanelIdentOfName(value);
    if (!window.ident)
      Odd("ident", "'" + window.ident_name +
                       "' is no panel name the bench knows; kept as the window's name, shown as "
                       "its visible= says");
  }

  // The keys of a window that real aircraft panels carry beside ours. True
  // when `lower` is one of them.
  bool WindowExtraKey(PanelWindow& window, std::string_view key, const std::string& lower,
                      std::string_view value) {
    // Picks the field the key fills, so that the four bitmap keys share one branch; null means the
    // key is none of them.
    std::optional<PanelKey>* bitmap = lower == "file"              ? &window.file
                                      : lower == "file_1024"       ? &window.file_1024
                                      : lower == "file_night"      ? &window.file_night
                                      : lower == "file_1024_night" ? &window.file_1024_night
                                                                   : nullptr;
    if (bitmap != nullptr) {
      // A repeat still returns true, because the key was recognised. False would send WindowKey on
      // to its other branches, and the key would be reported as unused as well.
      if (!First(key)) return true;
      if (value.empty())
        Odd(key, "no bitmap file name; ignored");
      else
        *bitmap = PanelKey{line_, std::string(key), std::string(value)};
    } else if (lower == "window_pos" || lower == "window_size") {
      if (!First(key)) return true;
      const auto fields = SplitCommas(value);
      const bool size = lower == "window_size";
      if (fields.size() > 2) Odd(key, "'" + std::string(value) + "': only two fractions are read");
      // Fractions of the screen: a window may hang over its edges, not be
      // a hundred screens away. One number is x (window_pos: y is 0) or
      // the width (window_size: the height keeps the window's proportions).
      auto fits = [size](double v) { return size ? v > 0 && v <= 100 : v >= -100 && v <= 100; };
      // The second place stays 0 when only one number is given. For a window_size that cannot be
      // mistaken for a height that was typed, since fits refuses a size of 0.
      double read[2] = {0, 0};
      for (size_t i = 0; i < std::min<size_t>(fields.size(), 2); ++i) {
        // "0.5," is taken as one number. An empty first field is not excused: Decimal finds no
        // number in it and the key is ignored.
        if (i == 1 && fields[i].empty()) break;
        const std::optional<double> v = Decimal(key, fields[i], "the key is ignored");
        // Both numbers must be good before anything is stored, so a bad second one leaves the
        // window's field as it was.
        if (!v) return true;
        if (!fits(*v)) {
          Odd(key, "'" + std::string(value) + "' is not " +
                       (size ? "above 0 and at most 100" : "from -100 to 100") +
                       " screens; the key is ignored");
          return true;
        }
        read[i] = *v;
      }
      (size ? window.window_size : window.window_pos) = ScreenFraction{read[0], read[1]};
    } else if (lower == "window_size_ratio") {
      if (!First(key)) return true;
      std::optional<double> ratio = Decimal(key, value, "1 is used");
      // A ratio out of range is not brought back into it but dropped, unlike the whole numbers
      // read by Whole.
      if (ratio && (*ratio <= 0 || *ratio > 100))
        Odd(key, "'" + std::string(value) + "' is not above 0 and at most 100; 1 is used");
      else if (ratio)
        window.window_size_ratio = *ratio;
    } else if (lower == "zorder") {
      if (!First(key)) return true;
      if (std::optional<int> zorder = Whole(key, value, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max(), "0 is used"))
        window.zorder = *zorder;
    } else {
      return false;
    }
    return true;
  }

  // [Color]: Day, Night, Luminous as red,green,blue.
  void ColourKey(std::string_view key, std::string_view value) {
    if (Lower(file_out_.other_sections.back().name) != "color") return;
    const std::string lower = Lower(key);
    std::optional<uint32_t>* colour = lower == "day"        ? &file_out_.colours.day
                                      : lower == "night"    ? &file_out_.colours.night
                                      : lower == "luminous" ? &file_out_.colours.luminous
                                                            : nullptr;
    if (colour == nullptr)
      return Warn(PanelWarningKind::UnusedKey, lower, std::string(key) + " is not used");
    if (!First(key)) return;
    // Cut for the reading only; ParseLine has already stored the value with its comment among the
    // section's keys.
    if (size_t comment = value.find("//"); comment != std::string_view::npos)
      value = Trim(value.substr(0, comment));
    // A colour that cannot be read leaves the field without a value instead of making it black.
    if (std::optional<uint32_t> rgb = Colour(key, value)) *colour = rgb;
  }

  std::optional<uint32_t> Colour(std::string_view key, std::string_view value) {
    const auto fields = SplitCommas(value);
    if (fields.size() != 3) {
      Odd(key, "expected red,green,blue, got '" + std::string(value) + "'; ignored");
      return std::nullopt;
    }
    uint32_t rgb = 0;
    for (size_t i = 0; i < 3; ++i) {
      // A channel beyond 0 to 255 is brought back into that range with a warning, so it cannot
      // spill into the bits of its neighbours. One that is no number drops the whole colour.
      std::optional<int> channel = Whole(key, fields[i], 0, 255, "the colour is ignored");
      if (!channel) return std::nullopt;
      // Red ends up in the highest of the three bytes: 255,128,0 gives 0xFF, then 0xFF80, then
      // 0xFF8000.
      rgb = rgb << 8 | uint32_t(*channel);
    }
    return rgb;
  }

  // A gauge line, read as far as it reads: what does not is a warning and
  // the rest of the line is still placed. None for a line that names no
  // gauge.
  std::optional<PanelGauge> GaugeLine(std::string_view key, int number, std::string_view value) {
    PanelGauge gauge{.line = line_, .number = number};
    const std::string name(key);
    auto odd = [&](const std::string& reason) {
      Warn(PanelWarningKind::Value, Lower(key), name + ": " + reason);
    };
    // Name, x, y and width, then an optional height, then the parameters:
    // the rest of the line, commas included.
    std::vector<std::string_view> fields;
    std::string_view rest = value;
    // Cuts off at most four fields and leaves the rest uncut. "Lib!Dial, 10, 20, 150, 90, a,b"
    // gives the name, 10, 20 and 150, with " 90, a,b" left over, from which the height 90 and the
    // parameters "a,b" are taken below.
    while (fields.size() < 4) {  // x, y and width: from the fourth on, the rest
      const size_t comma = rest.find(',');
      fields.push_back(Trim(rest.substr(0, comma)));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      if (comma == std::string_view::npos) break;
    }
    const size_t bang = fields[0].find('!');
    // Without '!' the line names a file that is one gauge.
    gauge.library_path = std::string(Trim(fields[0].substr(0, bang)));
    const size_t folder = gauge.library_path.find_last_of("/\\");
    // Folders stay in library_path for the file lookup, while library is the bare name:
    // "sub/Lib!Dial" has the path "sub/Lib", the library "Lib" and the gauge "Dial".
    gauge.library =
        folder == std::string::npos ? gauge.library_path : gauge.library_path.substr(folder + 1);
    gauge.gauge = bang == std::string_view::npos ? gauge.library
                                                 : std::string(Trim(fields[0].substr(bang + 1)));
    // Catches an empty line, "Lib!", "!Dial" and a path that ends in a slash. This is the only
    // case in which the whole line is dropped.
    if (gauge.library.empty() || gauge.gauge.empty()) {
      odd("'" + std::string(fields[0]) + "' names no Library!Gauge; the line is skipped");
      return std::nullopt;
    }
    if (fields.size() < 3)
      odd("'" + std::string(value) + "' gives no " + (fields.size() < 2 ? "x, y" : "y") +
          "; 0 is used");
    const std::string_view names[] = {"x", "y", "width"};
    // The second condition keeps the loop inside a line that has fewer fields. A field that is
    // present but empty counts as 0 without a warning, so "Lib!Dial,,20" is placed at x 0, y 20.
    for (size_t i = 0; i < 2 && i + 1 < fields.size(); ++i) {
      const std::string what = name + " " + std::string(names[i]);
      std::optional<int> n = fields[i + 1].empty() ? std::optional<int>(0)
                                                   : Whole(what, fields[i + 1], -kMaxPanelPixels,
                                                           kMaxPanelPixels, "0 is used");
      (i == 0 ? gauge.x : gauge.y) = n.value_or(0);
    }
    if (fields.size() < 4) return gauge;  // x and y only: the gauge's own size
    if (!fields[3].empty()) {
      const std::string what = name + " width";
      // The lower bound is deliberately not 0: a negative width has to come through unchanged to
      // get its own message below, rather than one about being brought up to the bound.
      std::optional<int> width = Whole(what, fields[3], std::numeric_limits<int>::min(),
                                       kMaxPanelPixels, "the gauge keeps its own size");
      if (width && *width <= 0)
        odd("width " + std::to_string(*width) + " is no size; the gauge keeps its own size");
      else if (width)
        gauge.width = *width;
    }
    // A comma in the rest means there is a fifth field even if it is empty, with parameters
    // possibly behind it; only a blank rest without one ends the line here.
    if (Trim(rest).empty() && rest.find(',') == std::string_view::npos) return gauge;
    const size_t comma = rest.find(',');
    const std::string_view fifth = Trim(rest.substr(0, comma));
    const std::string_view after =
        comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // The fifth field is the height when it is a whole number, else the
    // parameters begin there; empty ("x, y, w, , params") it is no height.
    const std::optional<int> height = fifth.empty() ? std::nullopt : WholeNumber(fifth);
    // The parameters are taken from the whole rest, not from the fifth field alone, so a rest of
    // "mode=2, dim" is kept complete with its comma.
    if (!fifth.empty() && !height) {
      gauge.parameters = std::string(Trim(rest));
      return gauge;
    }
    // Set before the height is judged, so that a height that turns out unusable does not cost the
    // line its parameters.
    gauge.parameters = std::string(Trim(after));
    if (!height) return gauge;
    if (*height <= 0) {
      odd("height " + std::to_string(*height) + " is no size; the gauge keeps its proportions");
    } else if (gauge.width == 0) {
      // A width is stored only when it is above 0, so 0 here means that the line gave none that
      // could be used.
      odd("a height without a width is not used; the gauge keeps its own size");
    } else if (*height > kMaxPanelPixels) {
      odd("height " + std::to_string(*height) + " is more than " + std::to_string(kMaxPanelPixels) +
          "; read as " + std::to_string(kMaxPanelPixels));
      gauge.height = kMaxPanelPixels;
    } else {
      gauge.height = height;
    }
    return gauge;
  }

  void Finish() {
    for (auto& [titled, title] : titles_) {
      const int number = titled;  // clang before 16 cannot capture a structured binding
      auto window = std::find_if(windows_.begin(), windows_.end(),
                                 [&](const PanelWindow& w) { return w.number == number; });
      // Only the windows were searched: a title whose number belongs to a [VCockpit] section alone
      // ends here as unused.
      if (window == windows_.end()) {
        title_other_keys_.push_back({title.line, title.key, title.value});
        Warn(title.line, PanelWarningKind::UnusedKey, Lower(title.key),
             title.key + " is listed in [Window Titles] but there is no [" + title.key +
                 "] section; not used");
        continue;
      }
      window->title = title.value;
    }
    // The section is listed only if some of its keys went unused, and with those keys alone. Its
    // line number is that of the first key collected, not that of the header.
    if (!title_other_keys_.empty())
      file_out_.other_sections.push_back({.line = title_other_keys_.front().line,
                                          .name = "Window Titles",
                                          .keys = title_other_keys_});
    // Two windows with one ident show and hide together. The simulator
    // takes such a file, so the bench does too.
    std::map<int32_t, const PanelWindow*> idents;
    for (const PanelWindow& window : windows_) {
      if (!window.ident) continue;
      // Only the first window with an ident is entered in the map, so with three of them both
      // later ones are reported against that first one.
      if (auto first = idents.find(*window.ident); first != idents.end()) {
        Warn(window.line, PanelWarningKind::Repeat, "ident",
             "ident " + std::to_string(*window.ident) + " is already used by " +
                 first->second->Label() + " (line " + std::to_string(first->second->line) +
                 "); both windows show and hide together");
        continue;
      }
      // The map holds pointers into windows_, so this check must be finished before the sort below
      // moves the elements.
      idents[*window.ident] = &window;
    }
    auto by_number = [](const PanelWindow& a, const PanelWindow& b) { return a.number < b.number; };
    std::stable_sort(windows_.begin(), windows_.end(), by_number);
    std::stable_sort(vcockpits_.begin(), vcockpits_.end(), by_number);
    // The warnings added in Finish belong to earlier lines and have to be sorted in among the
    // others. A stable sort keeps several warnings about one line in the order they were raised.
    std::stable_sort(file_out_.warnings.begin(), file_out_.warnings.end(),
                     [](const PanelWarning& a, const PanelWarning& b) { return a.line < b.line; });
    // Must come last: the steps above still work on the parser's own lists, which are given away
    // here.
    file_out_.windows = std::move(windows_);
    file_out_.vcockpits = std::move(vcockpits_);
  }

  // Other is a section whose keys are collected, Unused one that has no reader or too large a
  // number, and Skipped a repeat of an earlier one. Keys after an Unused or Skipped header are
  // passed over until the next header.
  enum class Section { None, Titles, Window, Other, Unused, Skipped };
  struct Title {
    int line;
    std::string key;
    std::string value;
  };

  std::string_view text_;
  const std::string& file_;
  int line_ = 0;
  Section section_ = Section::None;
  std::string label_;  // of the section being read: "[Window00]"
  PanelFile file_out_;
  std::vector<PanelWindow> windows_;
  std::vector<PanelWindow> vcockpits_;
  // The section being read: the last of its list, which grows only when
  // the next section opens.
  PanelWindow* window_ = nullptr;
  // Section names in lower case with the line of their first header, which the message about a
  // repeat quotes.
  std::map<std::string, int> sections_seen_;
  // The same for the keys of the section being read; emptied at each header.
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
  // A window without an ident matches no number. When several share one, the first in the list is
  // returned, which after parsing is the one with the lowest window number.
  for (const PanelWindow& window : windows)
    if (window.ident == ident) return &window;
  return nullptr;
}

const PanelWindow* PanelFile::WindowByIdentName(std::string_view name) const {
  // Windows without an ident name are passed over first; otherwise an empty name would match every
  // one of them.
  for (const PanelWindow& window : windows)
    if (!window.ident_name.empty() && Lower(window.ident_name) == Lower(name)) return &window;
  return nullptr;
}

const PanelWindow* PanelFile::VCockpit(int number) const {
  for (const PanelWindow& texture : vcockpits)
    if (texture.number == number) return &texture;
  return nullptr;
}

int PanelFile::VCockpitBase() const {
  // One past the highest window number, but at least 100. With windows 0 to 12 the base is 100 and
  // [VCockpit02] is surface 102; with a [Window150] the base is 151 and the same texture is
  // surface 153.
  int base = 100;
  for (const PanelWindow& window : windows) base = std::max(base, window.number + 1);
  return base;
}

int PanelFile::SurfaceNumber(const PanelWindow& surface) const {
  return surface.vcockpit ? VCockpitBase() + surface.number : surface.number;
}

const PanelWindow* PanelFile::Surface(int number) const {
  const int base = VCockpitBase();
  // Every window number lies below the base, so no number can mean both a window and a texture,
  // and this undoes SurfaceNumber exactly. The numbers hold only as long as the list of windows
  // does not change.
  return number >= base ? VCockpit(number - base) : Window(number);
}

std::string PanelWindow::Label() const {
  return (vcockpit ? "[VCockpit" : "[Window") + TwoDigits(number) + "]";
}

std::string PanelWindow::Name() const {
  if (!vcockpit) return "window " + TwoDigits(number);
  return "VC " + TwoDigits(number) + (texture.empty() ? "" : " — " + texture);
}

std::vector<std::string> PanelWarningMessages(const PanelFile& panel) {
  std::vector<std::string> messages;
  for (const PanelWarning& warning : panel.warnings) messages.push_back(warning.message);
  return messages;
}

std::vector<std::string> SummarisePanelWarnings(const PanelFile& panel) {
  struct Group {
    PanelWarningKind kind;
    const char* one;
    const char* many;
  };
  // The five kinds of warning fall into two groups, and each group gives at most one line of the
  // summary. A new kind has to be added to one of the tables or it will not be counted.
  constexpr Group kIgnored[] = {
      {PanelWarningKind::UnusedKey, "unused key", "unused keys"},
      {PanelWarningKind::UnusedSection, "unused section", "unused sections"},
  };
  constexpr Group kOthers[] = {
      {PanelWarningKind::Value, "value not read as written", "values not read as written"},
      {PanelWarningKind::Repeat, "repeat", "repeats"},
      {PanelWarningKind::Line, "line not read", "lines not read"},
  };
  // "9 unused keys (sizeable ×4, nomenu ×3, …)": the subjects most often met first.
  auto describe = [&](const Group& group, int* total) -> std::string {
    // A list of pairs rather than a map, so that subjects stay in the order they were first met.
    // The stable sort below then keeps that order among subjects with equal counts.
    std::vector<std::pair<std::string, int>> subjects;
    int count = 0;
    for (const PanelWarning& warning : panel.warnings) {
      if (warning.kind != group.kind) continue;
      ++count;
      auto known = std::find_if(subjects.begin(), subjects.end(),
                                [&](const auto& s) { return s.first == warning.subject; });
      if (known == subjects.end())
        subjects.push_back({warning.subject, 1});
      else
        ++known->second;
    }
    // An empty text tells the caller to leave the group out; the total is not touched.
    if (count == 0) return {};
    *total += count;
    std::stable_sort(subjects.begin(), subjects.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    constexpr size_t kNamed = 4;
    std::string names;
    for (size_t i = 0; i < subjects.size() && i < kNamed; ++i) {
      names += (i ? ", " : "") + subjects[i].first;
      if (subjects[i].second > 1) names += " ×" + std::to_string(subjects[i].second);
    }
    if (subjects.size() > kNamed) names += ", …";
    return std::to_string(count) + " " + (count == 1 ? group.one : group.many) + " (" + names + ")";
  };
  // Two unused keys and one unused section give "panel.cfg: 3 lines ignored: 2 unused keys (nomenu
  // ×2), 1 unused section ([Extra])". The total has to be complete before the head of the line is
  // written, so the parts are collected first.
  auto line = [&](const auto& groups, const char* one, const char* many) -> std::string {
    int total = 0;
    std::string parts;
    for (const Group& group : groups) {
      const std::string part = describe(group, &total);
      if (!part.empty()) parts += (parts.empty() ? "" : ", ") + part;
    }
    if (total == 0) return {};
    return panel.path + ": " + std::to_string(total) + " " + (total == 1 ? one : many) + ": " +
           parts;
  };
  std::vector<std::string> lines;
  for (std::string text :
       {line(kIgnored, "line ignored", "lines ignored"), line(kOthers, "warning", "warnings")})
    if (!text.empty()) lines.push_back(std::move(text));
  return lines;
}

const PanelKey* ChooseBackground(const PanelWindow& window, bool night, int screen_width,
                                 bool* night_bitmap) {
  const bool wide = screen_width >= 1024;
  // The order of preference, with null where an entry does not apply. At night on a screen 1600
  // wide it is file_1024_night, file_night, file_1024, file; at night on one 800 wide it is
  // file_night, file_1024_night, file, file_1024. A night without night bitmaps thus falls back to
  // the day ones.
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
    // Relies on the first three places of the table being the night bitmaps; a change to the table
    // must keep this number in step.
    if (night_bitmap != nullptr) *night_bitmap = i < 3;
    // The pointer leads into the window passed in and is good only while that window stays in
    // place.
    return &**order[i];
  }
  if (night_bitmap != nullptr) *night_bitmap = false;
  return nullptr;
}

std::vector<OtherLibrary> OtherLibraries(const PanelFile& panel) {
  std::vector<OtherLibrary> libraries;
  for (const auto* list : {&panel.windows, &panel.vcockpits}) {
    for (const PanelWindow& window : *list) {
      for (const PanelGauge& gauge : window.gauges) {
        if (gauge.Ours()) continue;
        // Names are compared as written, so "Lib" and "lib" are counted as two libraries. The
        // result follows the order of first appearance, windows before textures.
        auto known = std::find_if(libraries.begin(), libraries.end(),
                                  [&](const OtherLibrary& l) { return l.name == gauge.library; });
        if (known == libraries.end())
          libraries.push_back({gauge.library, 1});
        else
          ++known->gauges;
      }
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
  // Two gauges of A and one of B give "3 gauges of 2 other libraries shown as boxes: A (2), B
  // (1)".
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
  // The parser only views the converted text. The temporary string lives to the end of this full
  // expression, and so until Parse has returned; storing the parser in a variable here would leave
  // it with a dangling view.
  if (text.substr(0, 2) == "\xFF\xFE") return Parser(FromUtf16(text), file_name).Parse();
  return Parser(text, file_name).Parse();
}

PanelFile LoadPanelFile(const std::string& path) {
  std::string text, error;
  if (!platform::ReadFileBytes(path, kMaxPanelFileBytes, &text, &error))
    throw PanelFileError(path + ": cannot read: " + error);
  PanelFile panel = ParsePanelFile(text, path);
  // Set here and not in ParsePanelFile, so that a text parsed directly does not pass for a file,
  // even when a file name is given with it.
  panel.from_file = true;
  return panel;
}

}  // namespace host
