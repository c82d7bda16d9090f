/*
 * Turns comma-separated lines of FlightGear property values into token values, live from a UDP
 * socket or replayed from a capture. FeedLayout holds each token's sources in order of preference,
 * and Index flattens their distinct properties into one field order. ProtocolXml writes that order
 * and ParseLine reads by it, so sender and reader must use the same layout. FeedSocket::Drain and
 * FeedCapture::At both pass their lines through ParseLine and return the newest readable result,
 * while counting the bad ones. FeedTrouble puts a socket's status into words for the user.
 */
#include "host/flights/flightgear_feed.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/base/name_suggestions.h"
#include "host/base/number_text.h"

namespace host::flights {
namespace {

using Converted = std::optional<double>;

// 118.1 MHz to the BCD word 0x1810 of its two decimals: the value, as
// FlightGear prints a float (118.099998) or a double, is first rounded to
// its channel, then the channel's name cut after two decimals (118.025 is
// channel "18.02").
Converted MegahertzToBcd(double mhz, int spacing_khz) {
  // Testing for "not inside the range" also turns away NaN, for which both comparisons are false.
  if (!(mhz >= 100 && mhz < 200)) return std::nullopt;
  const long khz = std::lround(mhz * 1000 / spacing_khz) * spacing_khz;
  // Rounding can carry past the band: 199.99 at 25 kHz spacing becomes 200000, whose four digits
  // would read 0000.
  if (khz >= 200000) return std::nullopt;
  // 118100 kHz gives 1810, and the loop puts its digits into four-bit groups from the lowest up.
  // The integer division does the cutting: 118025 gives 1802.
  int digits = int((khz - 100000) / 10);
  uint32_t word = 0;
  for (int shift = 0; shift < 16; shift += 4, digits /= 10) word |= uint32_t(digits % 10) << shift;
  return word;
}

// ADF kHz to tenths; none outside what the radio's 0.0 to 1999.9 can show.
std::optional<long> AdfTenths(double khz) {
  // The upper bound is where rounding would reach 20000 tenths: 1999.94 still gives 19999, but
  // 1999.95 would need a fifth whole digit.
  if (!(khz >= 0 && khz < 1999.95)) return std::nullopt;
  return std::lround(khz * 10);
}

// Packs the hundreds, tens and units of the whole kHz: 1234.5 has 12345 tenths, so units is 234
// and the word 0x234. AdfToExtension carries the 1 and the 5 that are missing here.
Converted AdfToBcd(double khz) {
  const auto tenths = AdfTenths(khz);
  if (!tenths) return std::nullopt;
  const long units = *tenths / 10 % 1000;  // the thousands digit goes to the extension
  return double((units / 100) << 8 | (units / 10 % 10) << 4 | units % 10);
}

// The other half of AdfToBcd's split: the thousands digit sits in bit 8 and the tenths digit in
// the low bits, so 1234.5 gives 256 + 5 = 261. Both halves start from the same rounded tenths, so
// they cannot disagree about a carry.
Converted AdfToExtension(double khz) {
  const auto tenths = AdfTenths(khz);
  if (!tenths) return std::nullopt;
  return double((*tenths >= 10000 ? 256 : 0) + *tenths % 10);
}

// 7700 to 0x7700: each decimal digit in four bits.
Converted CodeToBcd(double code) {
  // A code with a fraction is refused rather than rounded, since a neighbouring code would be a
  // different code.
  if (!(code >= 0 && code <= 9999) || code != std::floor(code)) return std::nullopt;
  int digits = int(code);
  uint32_t word = 0;
  for (int shift = 0; shift < 16; shift += 4, digits /= 10) word |= uint32_t(digits % 10) << shift;
  return word;
}

// Ties a conversion to the name a feed map writes for it and to its arithmetic. A plain function
// pointer takes both the captureless lambdas and the named functions, and lets the table be
// constexpr.
struct ConversionRow {
  FeedConversion conversion;
  std::string_view name;
  Converted (*convert)(double);
};

constexpr ConversionRow kConversions[] = {
    {FeedConversion::Same, "same", [](double v) -> Converted { return v; }},
    {FeedConversion::Negated, "negated", [](double v) -> Converted { return -v; }},
    {FeedConversion::BoolToOne, "bool-to-one",
     [](double v) -> Converted { return v != 0 ? 1 : 0; }},
    {FeedConversion::InRangeToAvailability, "in-range-to-availability",
     [](double v) -> Converted { return v != 0 ? 1 : -1; }},
    {FeedConversion::InRangeHidesFlag, "in-range-hides-flag",
     [](double v) -> Converted { return v != 0 ? -1 : 0; }},
    {FeedConversion::FeetToMetres, "feet-to-metres",
     [](double v) -> Converted { return v * 0.3048; }},
    {FeedConversion::MetresToNauticalMiles, "metres-to-nautical-miles",
     [](double v) -> Converted { return v / 1852; }},
    // to the 1/256 m/s the vertical-speed token counts in
    {FeedConversion::FeetPerMinuteTo256thsMps, "feet-per-minute-to-256ths-mps",
     [](double v) -> Converted { return v * 0.3048 / 60 * 256; }},
    {FeedConversion::MachTo20480ths, "mach-to-20480ths",
     [](double v) -> Converted { return v * 20480; }},
    {FeedConversion::GTo624ths, "g-to-624ths", [](double v) -> Converted { return v * 624; }},
    // degrees to the dial's units: 0.12 at 20, 0.18 at 30
    {FeedConversion::AlphaToDial, "alpha-to-dial", [](double v) -> Converted { return v * 0.006; }},
    // FlightGear's ball is at the end of its tube at 1.1 and runs left as
    // the value grows; ours is there at 127 and runs right.
    {FeedConversion::SlipSkidToBall, "slip-skid-to-ball",
     [](double v) -> Converted { return -v * 127 / 1.1; }},
    // a needle's deflection (-1..1) to dots (2 at full scale); the course
    // token is positive when the course lies left, the needle's right
    {FeedConversion::CourseNormToDots, "course-norm-to-dots",
     [](double v) -> Converted { return -2 * v; }},
    {FeedConversion::GlideNormToDots, "glide-norm-to-dots",
     [](double v) -> Converted { return 2 * v; }},
    // gear legs, flaps, airbrake from 0..1 to the simulator's 0..16383
    {FeedConversion::NormTo16383, "norm-to-16383", [](double v) -> Converted { return v * 16383; }},
    {FeedConversion::FahrenheitToRankine, "fahrenheit-to-rankine",
     [](double v) -> Converted { return v + 459.67; }},
    {FeedConversion::ComMegahertzToBcd, "com-megahertz-to-bcd",
     [](double v) { return MegahertzToBcd(v, 25); }},
    {FeedConversion::NavMegahertzToBcd, "nav-megahertz-to-bcd",
     [](double v) { return MegahertzToBcd(v, 50); }},
    {FeedConversion::AdfKilohertzToBcd, "adf-kilohertz-to-bcd", AdfToBcd},
    {FeedConversion::AdfKilohertzToExtension, "adf-kilohertz-to-extension", AdfToExtension},
    {FeedConversion::CodeToBcd, "code-to-bcd", CodeToBcd},
    {FeedConversion::RpmToPercent, "rpm-to-percent",
     [](double v) -> Converted { return v / 2700 * 100; }},
};

const ConversionRow& RowOf(FeedConversion conversion) {
  for (const ConversionRow& row : kConversions)
    if (row.conversion == conversion) return row;
  // A conversion with no row in the table passes values through unchanged.
  return kConversions[0];
}

// This form carries its own number, so it is handled apart from the table and added by hand to the
// list in the error message.
constexpr std::string_view kTimes = "times:";

// Quotes pass through as they are, which is enough for element text, the one place ProtocolXml
// puts the result; an attribute value would need them escaped too. Going character by character
// keeps an ampersand just written from being escaped again.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// A property path as FlightGear writes one: nothing that could end the
// XML element or the line it is written in.
bool IsPropertyPath(std::string_view path) {
  // A comma is refused as well, which matters because FieldsLine joins the paths with commas. The
  // cast is needed because isalnum is undefined for negative char values.
  return path.size() > 1 && path[0] == '/' && std::ranges::all_of(path, [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '-' || c == '_' ||
                  c == '.' || c == '[' || c == ']';
         });
}

// The words are views into the line, so the text behind it must outlive them. Counting the
// carriage return as a blank lets map files with Windows line ends read the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r", at);
    if (start == std::string_view::npos) break;
    // When no blank follows, find_first_of gives npos, and min turns that into the end of the
    // line.
    const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// Reads a map row's third word, either times:F or a name from the table. With times:0.5 the factor
// becomes 0.5, which ParseLine multiplies in after the conversion. The where text opens each
// error, so the user is led to the row at fault.
FeedSourceRow SourceFromMap(std::string_view property, std::string_view conversion,
                            const std::string& where) {
  FeedSourceRow source{std::string(property)};
  if (conversion.rfind(kTimes, 0) == 0) {
    std::string why;
    const auto factor = ParseNumberText(conversion.substr(kTimes.size()), &why);
    if (!factor || !std::isfinite(*factor))
      throw FeedMapError(where + ": " + std::string(conversion) + " needs a finite number" +
                         (why.empty() ? "" : " (" + why + ")"));
    source.factor = *factor;
    return source;
  }
  std::vector<std::string_view> names;
  for (const ConversionRow& row : kConversions) {
    if (row.name == conversion) {
      source.conversion = row.conversion;
      return source;
    }
    // Gathered during the search, so that a failed one already has the names to suggest from and
    // to list.
    names.push_back(row.name);
  }
  std::string list;
  for (const std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
  throw FeedMapError(where + ": no conversion '" + std::string(conversion) + "'" +
                     DidYouMean(conversion, names) + "; there are " + list + " and times:F");
}

}  // namespace

std::string_view FeedConversionName(FeedConversion conversion) { return RowOf(conversion).name; }

// None means the value has no meaning for the token, either because it is not finite or because
// the conversion refused it, such as a frequency outside its band.
std::optional<double> ConvertFeedValue(FeedConversion conversion, double value) {
  if (!std::isfinite(value)) return std::nullopt;
  return RowOf(conversion).convert(value);
}

// Builds the default layout from the catalogue. Tokens without a feed property get no row, and the
// fallback goes in second because ParseLine takes the first source that has a value.
FeedLayout::FeedLayout() {
  for (const TokenInfo& info : TokenCatalogue()) {
    if (info.feed.property == nullptr) continue;
    FeedRow row{info.token, {{info.feed.property, info.feed.conversion}}};
    if (info.feed_fallback.property != nullptr)
      row.sources.push_back({info.feed_fallback.property, info.feed_fallback.conversion});
    rows_.push_back(std::move(row));
  }
  Index();
}

FeedLayout FeedLayout::WithMapFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw FeedMapError("cannot read the feed map " + path);
  std::stringstream text;
  text << file.rdbuf();
  // The map is applied to a local layout, so one that throws halfway yields no layout at all
  // rather than a half-changed one.
  FeedLayout layout;
  layout.ApplyMap(text.str(), path);
  return layout;
}

// Overlays map text on the rows already there. The first line for a token replaces its sources,
// and later lines for it add fallbacks in order: two lines giving one token /a and then /b leave
// the sources /a, /b. Tokens the map does not mention keep what they had.
void FeedLayout::ApplyMap(std::string_view text, const std::string& origin) {
  std::vector<int32_t> named;  // tokens whose sources this map has begun
  int number = 0;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a newline uses up all the text that is left, which ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++number;
    // Everything from the first # on is a comment. A line without one stays whole, as substr
    // clamps npos.
    line = line.substr(0, line.find('#'));
    const std::vector<std::string_view> words = Words(line);
    if (words.empty()) continue;
    const std::string where = origin + ":" + std::to_string(number);
    if (words.size() > 3)
      throw FeedMapError(where + ": a row is TOKEN PROPERTY [CONVERSION], or TOKEN none");
    std::string why;
    const auto token = ParseToken(words[0], &why);
    if (!token) throw FeedMapError(where + ": " + why);
    if (FindToken(*token) == nullptr)
      throw FeedMapError(where + ": token " + std::to_string(*token) +
                         " is not in the variable catalogue");
    auto row = std::ranges::find(rows_, *token, &FeedRow::token);
    const bool first_mention = std::ranges::find(named, *token) == named.end();
    if (words.size() == 1)
      throw FeedMapError(where + ": token " + std::string(words[0]) +
                         " needs a property, or none to feed it nothing");
    if (words[1] == "none") {
      if (words.size() > 2) throw FeedMapError(where + ": none takes no conversion");
      if (row != rows_.end()) rows_.erase(row);
      // Recorded although the row is gone, so a later line for this token counts as a further
      // mention and starts a new row.
      named.push_back(*token);
      continue;
    }
    if (!IsPropertyPath(words[1]))
      throw FeedMapError(where + ": '" + std::string(words[1]) +
                         "' is not a property path (/instrumentation/nav[0]/in-range)");
    const FeedSourceRow source =
        SourceFromMap(words[1], words.size() > 2 ? words[2] : "same", where);
    if (row == rows_.end()) {
      rows_.push_back({*token, {}});
      // Taken afresh because push_back may have moved the rows and left the old iterator invalid.
      row = rows_.end() - 1;
    }
    // Clears the catalogue's sources once per map; clearing at each mention would leave just the
    // last line's source and no fallbacks.
    if (first_mention) {
      row->sources.clear();
      named.push_back(*token);
    }
    row->sources.push_back(source);
  }
  // The field order depends on the finished rows, so it is rebuilt after the last line. Until then
  // the fields still describe the earlier rows.
  Index();
}

// Gives each distinct property one field, in order of first use, and notes which field each source
// reads. Rows with sources /a, /b and /b, /c give the fields /a, /b, /c and the indexes [0, 1] and
// [1, 2]. This must run after a change to rows_, because ParseLine and ProtocolXml look up
// field_of_source_ by row and source position.
void FeedLayout::Index() {
  fields_.clear();
  field_of_source_.clear();
  for (const FeedRow& row : rows_) {
    std::vector<size_t> fields;
    for (const FeedSourceRow& source : row.sources) {
      auto it = std::ranges::find(fields_, source.property);
      if (it == fields_.end()) it = fields_.insert(fields_.end(), source.property);
      fields.push_back(size_t(it - fields_.begin()));
    }
    field_of_source_.push_back(std::move(fields));
  }
}

std::string FeedLayout::ProtocolXml() const {
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!-- The Kestrovan panel bench's live feed. Copy this file to FlightGear's\n"
      "     Protocol folder (/usr/share/games/flightgear/Protocol on Debian) and\n"
      "     start fgfs with this option, after its two dashes:\n"
      "       generic=socket,out,18,127.0.0.1,5500,udp,kestrovan\n"
      "     Made by kestrovan-panel feed-protocol from the bench's variable\n"
      "     catalogue (and a feed map, if one was given: the bench must read with\n"
      "     the same map). Each property comes as FlightGear's own text of it, at\n"
      "     its full precision; a property the aircraft lacks comes empty, and\n"
      "     the bench takes the token's fallback. -->\n"
      "<PropertyList>\n <generic>\n  <output>\n"
      "   <binary_mode>false</binary_mode>\n"
      "   <line_separator>newline</line_separator>\n"
      "   <var_separator>,</var_separator>\n";
  // Chunks are written in field order, since a value's place in the line is all that identifies it
  // to ParseLine. The inner loops search field_of_source_ backwards for the tokens that use the
  // field, to name them in the chunk.
  for (size_t field = 0; field < fields_.size(); ++field) {
    std::string name, tokens;
    for (size_t r = 0; r < rows_.size(); ++r) {
      for (size_t s = 0; s < rows_[r].sources.size(); ++s) {
        if (field_of_source_[r][s] != field) continue;
        const TokenInfo* info = FindToken(rows_[r].token);
        name += (name.empty() ? "" : ", ") + std::string(info ? info->name : "token") +
                (s > 0 ? " (fallback)" : "");
        tokens += (tokens.empty() ? "" : ", ") + std::to_string(rows_[r].token);
      }
    }
    xml += "   <chunk>\n    <name>" + XmlEscaped(name) + " - token " + tokens +
           "</name>\n    <type>string</type>\n    <format>%s</format>\n    <node>" +
           XmlEscaped(fields_[field]) + "</node>\n   </chunk>\n";
  }
  return xml + "  </output>\n </generic>\n</PropertyList>\n";
}

size_t FeedLineFields(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Fields are one more than the commas, so an empty line counts as one field.
  return size_t(std::ranges::count(line, ',')) + 1;
}

// None means the line as a whole is unreadable. A readable line can still return an empty list,
// when no source has a usable value.
std::optional<FeedValues> FeedLayout::ParseLine(std::string_view line) const {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // Checked before reading anything: with a field too many or too few, values would land on the
  // wrong tokens.
  if (FeedLineFields(line) != fields_.size()) return std::nullopt;
  // Each field: none when empty (the aircraft has no such property) or not
  // finite (a host's nan is no value to show).
  std::vector<std::optional<double>> numbers;
  numbers.reserve(fields_.size());
  size_t start = 0;
  for (size_t i = 0; i < fields_.size(); ++i) {
    // The last field has no comma after it, so npos is clamped to the end of the line. The start
    // then lies past the end, but the count checked above stops the loop first.
    const size_t comma = std::min(line.find(',', start), line.size());
    std::string_view text = line.substr(start, comma - start);
    start = comma + 1;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) {
      numbers.emplace_back();
    } else if (text == "true" || text == "false") {
      numbers.emplace_back(text == "true" ? 1 : 0);
    } else {
      double value = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      // Text that is not wholly a number, or a number too large for a double, rejects the whole
      // line, whereas an empty or nan field just leaves its own source without a value.
      if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
      numbers.emplace_back(std::isfinite(value) ? std::optional<double>(value) : std::nullopt);
    }
  }
  FeedValues values;
  for (size_t r = 0; r < rows_.size(); ++r) {
    for (size_t s = 0; s < rows_[r].sources.size(); ++s) {
      const std::optional<double>& number = numbers[field_of_source_[r][s]];
      // An absent value moves on to the token's next source, which is how a fallback comes into
      // play.
      if (!number) continue;
      const FeedSourceRow& source = rows_[r].sources[s];
      if (const auto value = ConvertFeedValue(source.conversion, *number))
        values.emplace_back(rows_[r].token, *value * source.factor);
      break;  // the first present source decides, even when its value means nothing
    }
  }
  return values;
}

// Splits the text at its last colon, so "udp:5500" has no address part and listens on the loopback
// address. Each failure throws, so a constructed feed has a bound socket.
FeedSocket::FeedSocket(const std::string& address_text, const FeedLayout& layout)
    : layout_(layout), started_(Clock::now()) {
  constexpr std::string_view kScheme = "udp:";
  if (address_text.rfind(kScheme, 0) != 0)
    throw std::runtime_error("a feed is udp:[ADDRESS:]PORT, not '" + address_text + "'");
  std::string rest = address_text.substr(kScheme.size());
  std::string address = "127.0.0.1";
  if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
    address = rest.substr(0, colon);
    rest = rest.substr(colon + 1);
  }
  int port = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), port);
  // The parse must use up the whole text, so "5500x" is refused, as is an empty port.
  if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || port < 0 ||
      port > 65535)
    throw std::runtime_error("the feed's port must be 0 to 65535, not '" + rest + "'");
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(uint16_t(port));
  if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
    throw std::runtime_error("the feed's address must be an IPv4 address, not '" + address + "'");
  // Non-blocking is what lets Drain stop once the queue is empty instead of holding up the cycle.
  // Close-on-exec keeps the socket out of programs this process starts.
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::runtime_error(std::string("feed socket: ") + std::strerror(errno));
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
    // Saved before close, which may overwrite errno. The close is needed here because a destructor
    // does not run when its constructor throws.
    const std::string reason = std::strerror(errno);
    ::close(socket_);
    throw std::runtime_error("cannot listen for the feed on " + address + ":" + rest + ": " +
                             reason);
  }
  // With port 0 the system picks a free port, so the real number has to be read back from the
  // bound socket.
  socklen_t length = sizeof where;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&where), &length);
  port_ = ntohs(where.sin_port);
  address_ = address;
}

FeedSocket::~FeedSocket() {
  if (socket_ >= 0) ::close(socket_);
}

// Empties the queue at each call, so the cockpit follows the latest state and does not lag behind
// a sender faster than the cycles. Of several readable lines the last one wins, and none comes
// back when no readable line was waiting.
std::optional<FeedValues> FeedSocket::Drain(Clock::time_point now) {
  std::optional<FeedValues> newest;
  // Larger than the biggest UDP payload over IPv4, so a datagram is never cut short.
  char datagram[65536];
  for (;;) {
    const ssize_t received = ::recv(socket_, datagram, sizeof datagram, 0);
    if (received < 0) break;  // nothing more waiting (or an error: try again next cycle)
    std::string_view text(datagram, size_t(received));
    // A datagram may carry several lines; each counts.
    while (!text.empty()) {
      const size_t newline = text.find('\n');
      const std::string_view line = text.substr(0, newline);
      if (!line.empty()) {
        // The hook runs before parsing, so it sees unreadable lines as well.
        if (on_line_) on_line_(line);
        ++lines_;
        last_line_ = now;
        recent_lines_.push_back(now);
        if (auto values = layout_.ParseLine(line)) {
          newest = std::move(values);
          // One readable line clears the complaint, so the status tells how the latest line fared
          // and not that a bad one came at some time.
          bad_line_fields_.reset();
        } else {
          ++bad_lines_;
          bad_line_fields_ = FeedLineFields(line);
        }
      }
      if (newline == std::string_view::npos) break;
      text.remove_prefix(newline + 1);
    }
  }
  // Entries are added in time order, so dropping old ones from the front is enough to keep the
  // last second's.
  while (!recent_lines_.empty() && now - recent_lines_.front() > std::chrono::seconds(1))
    recent_lines_.pop_front();
  return newest;
}

FeedStatus FeedSocket::Status(Clock::time_point now) const {
  using Seconds = std::chrono::duration<double>;
  FeedStatus status;
  status.lines = lines_;
  status.bad_lines = bad_lines_;
  // Counted against now rather than taken from the queue's size, because time may have passed
  // since the last Drain trimmed it.
  status.lines_per_second = double(std::ranges::count_if(
      recent_lines_, [&](auto time) { return now - time <= std::chrono::seconds(1); }));
  status.seconds_listening = Seconds(now - started_).count();
  if (last_line_) status.seconds_since_line = Seconds(now - *last_line_).count();
  // Before the first line there is no last one to measure from, so the time spent listening stands
  // in. A feed that has just started is therefore not silent at once.
  status.silent =
      status.seconds_since_line.value_or(status.seconds_listening) >= kFeedSilentSeconds;
  status.bad_line_fields = bad_line_fields_;
  return status;
}

// Starts with # like a comment, so the capture reader has to test for it before it skips comments.
constexpr std::string_view kFieldsLine = "# fields\t";

std::string FeedCapture::FieldsLine(const FeedLayout& layout) {
  std::string line(kFieldsLine);
  // The address comparison picks out the first field, the one that gets no comma before it.
  for (const std::string& field : layout.Fields())
    line += (&field == layout.Fields().data() ? "" : ",") + field;
  return line;
}

FeedCapture::FeedCapture(const std::string& path, const FeedLayout& layout) : layout_(layout) {
  std::ifstream file(path);
  if (!file) throw FeedMapError("cannot read the feed capture " + path);
  std::string line;
  int number = 0, previous = 0;
  while (std::getline(file, line)) {
    ++number;
    if (line.rfind(kFieldsLine, 0) == 0) {
      std::string_view names = std::string_view(line).substr(kFieldsLine.size());
      layout_field_.clear();
      while (true) {
        const size_t comma = names.find(',');
        // A captured property this layout does not use maps to none, and InLayoutOrder then drops
        // its values.
        const auto it = std::ranges::find(layout.Fields(), names.substr(0, comma));
        layout_field_.push_back(it == layout.Fields().end()
                                    ? std::nullopt
                                    : std::optional<size_t>(it - layout.Fields().begin()));
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
      }
      continue;
    }
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    int cycle = -1;
    // The number must fill everything before the tab. As previous starts at 0, negative cycles are
    // refused, while equal ones are allowed because several lines can come before one cycle.
    const auto [end, error] =
        std::from_chars(line.data(), line.data() + std::min(tab, line.size()), cycle);
    if (tab == std::string::npos || error != std::errc() || end != line.data() + tab ||
        cycle < previous)
      throw FeedMapError(path + ":" + std::to_string(number) +
                         ": a capture line is CYCLE<TAB>LINE, with cycles that do not go back");
    previous = cycle;
    lines_by_cycle_.emplace_back(cycle, line.substr(tab + 1));
  }
}

// Rearranges a captured line by property name. With a capture of /a,/b,/c and a layout of
// /c,/d,/a, the line "1,2,3" becomes "3,,1": /b is dropped, and /d is left empty, which ParseLine
// reads as a property the aircraft lacks.
std::string FeedCapture::InLayoutOrder(std::string_view line) const {
  if (layout_field_.empty()) return std::string(line);          // a capture of this very layout
  if (FeedLineFields(line) != layout_field_.size()) return "";  // unreadable as the layout's too
  std::vector<std::string_view> texts(layout_.Fields().size());
  for (size_t i = 0; i < layout_field_.size(); ++i) {
    const size_t comma = std::min(line.find(','), line.size());
    if (layout_field_[i]) texts[*layout_field_[i]] = line.substr(0, comma);
    // Clamped so that the last field, with no comma after it, leaves an empty line instead of
    // running past the end.
    line.remove_prefix(std::min(comma + 1, line.size()));
  }
  std::string ordered;
  for (size_t i = 0; i < texts.size(); ++i) ordered += (i ? "," : "") + std::string(texts[i]);
  return ordered;
}

// Plays lines forward only: next_ never goes back, so cycles must be asked for in rising order.
// With lines at cycles 0, 0 and 3, At(0) uses up two and returns the second, At(2) returns none,
// and At(3) returns the third. Skipped cycles lose no counts, since the loop passes over their
// lines too.
std::optional<FeedValues> FeedCapture::At(int cycle) {
  std::optional<FeedValues> newest;
  for (; next_ < lines_by_cycle_.size() && lines_by_cycle_[next_].first <= cycle; ++next_) {
    ++lines_;
    if (auto values = layout_.ParseLine(InLayoutOrder(lines_by_cycle_[next_].second)))
      newest = std::move(values);
    else
      ++bad_lines_;
  }
  return newest;
}

// Returns the first trouble that applies, or an empty text when there is none. Silence is tested
// before unreadable lines, so the field count is reported just while lines are still coming in.
std::string FeedTrouble(const FeedSocket& feed, const FeedStatus& status) {
  const std::string where = feed.Address() + ":" + std::to_string(feed.Port());
  const std::string causes =
      ": is kestrovan.xml in FlightGear's Protocol folder (its log says \"Unable to load the "
      "protocol configuration file\" otherwise), and does its option "
      "--generic=socket,out,18," +
      feed.Address() + "," + std::to_string(feed.Port()) +
      ",udp,kestrovan name this address and port?";
  char seconds[32];
  if (status.silent && !status.seconds_since_line) {
    std::snprintf(seconds, sizeof seconds, "%.0f", status.seconds_listening);
    return "no line from FlightGear on " + where + " in " + seconds + " s" + causes;
  }
  if (status.silent) {
    std::snprintf(seconds, sizeof seconds, "%.0f", *status.seconds_since_line);
    return "FlightGear's lines on " + where + " stopped " + seconds + " s ago (paused, or quit?)" +
           causes;
  }
  if (status.bad_line_fields)
    return "FlightGear's lines on " + where + " cannot be read: they carry " +
           std::to_string(*status.bad_line_fields) + " fields, this feed reads " +
           std::to_string(feed.Layout().Fields().size()) +
           " (give FlightGear the protocol file kestrovan-panel feed-protocol prints, with the "
           "same --feed-map)";
  return "";
}

}  // namespace host::flights
