/*
 * Turns FlightGear's generic-protocol lines into token values in the simulator's units. One field
 * table, built from the token catalogue, serves both the XML that tells FlightGear what to send
 * and the parser, which matches values to tokens purely by position. FeedSocket receives the
 * datagrams, and its Drain splits them into lines, has ParseFeedLine convert each and keeps only
 * the newest good one. When the catalogue's fed rows change, the line changes with them, so
 * FlightGear then needs a newly made XML file.
 */
#include "host/flights/flightgear_feed.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "host/catalogue/token_catalogue.h"

namespace host::flights {
namespace {

// Stands in where no conversion is needed, so that every field has a function and the parser can
// call it without a null test.
double Same(double value) { return value; }
double Negated(double value) { return -value; }
// Feet per minute to the 1/256 m/s the vertical-speed token counts in.
double FeetPerMinuteTo256thsMps(double fpm) { return fpm * 0.3048 / 60 * 256; }
// Mach 0.8 becomes 16384.
double MachTo20480ths(double mach) { return mach * 20480; }
double GTo624ths(double g) { return g * 624; }
// Angle of attack in degrees to the dial's units: 0.12 at 20, 0.18 at 30.
double AlphaToDial(double degrees) { return degrees * 0.006; }
// A needle's normalised deflection (-1..1) to dots (+-2 at full scale); the
// course token is positive when the course lies left, the needle's right.
double CourseNormToDots(double norm) { return -2 * norm; }
double GlideNormToDots(double norm) { return 2 * norm; }
double BoolToOne(double value) { return value != 0 ? 1 : 0; }
// A normalised position (0..1: gear legs, flaps, airbrake) to the
// simulator's 0..16383.
double NormTo16383(double norm) { return norm * 16383; }
// 3280.84 feet become 1000 metres.
double FeetToMetres(double feet) { return feet / 3.28084; }
double FahrenheitToRankine(double fahrenheit) { return fahrenheit + 459.67; }
// 118.025 MHz to the BCD word 0x1802: the radios keep two decimals, cut
// (not rounded: 118.025 is channel .02), with room for the last bit of the
// double (118.1 is 18.0999... above 100).
double MegahertzToBcd(double mhz) {
  // The word has no place for the leading 1, so only 100 up to but not including 200 can be
  // written. The negated form sends a NaN to 0 as well.
  if (!(mhz >= 100 && mhz < 200)) return 0;
  const int hundredths = int(std::floor((mhz - 100) * 100 + 1e-4));
  uint32_t word = 0;
  int digits = hundredths;
  // Takes the decimal digits from the lowest up, one nibble each: 1802 yields 2, 0, 8 and 1, which
  // makes 0x1802.
  for (int shift = 0; shift < 16; shift += 4) {
    word |= uint32_t(digits % 10) << shift;
    digits /= 10;
  }
  return word;
}

struct Conversion {
  int32_t token;
  double (*convert)(double);
};
// Tokens whose unit is not the property's; every other fed token takes the
// property's value as it comes.
constexpr Conversion kConversions[] = {
    {23, MegahertzToBcd},
    {24, MegahertzToBcd},
    {27, MegahertzToBcd},
    {64, MachTo20480ths},
    {65, FeetPerMinuteTo256thsMps},
    {80, Negated},
    {325, NormTo16383},
    {326, NormTo16383},
    {327, NormTo16383},
    {328, NormTo16383},
    {329, NormTo16383},
    {332, NormTo16383},
    {333, NormTo16383},
    {334, NormTo16383},
    {351, GTo624ths},
    {567, FahrenheitToRankine},
    {577, FahrenheitToRankine},
    {587, FahrenheitToRankine},
    {597, FahrenheitToRankine},
    {614, FeetToMetres},
    {789, AlphaToDial},
    {849, CourseNormToDots},
    {850, GlideNormToDots},
    {852, BoolToOne},
    {870, MegahertzToBcd},
};

std::vector<FeedField> MakeFields() {
  std::vector<FeedField> fields;
  for (const TokenInfo& info : TokenCatalogue()) {
    if (info.feed == nullptr) continue;
    // The field keeps a pointer to the property's text, not a copy, so the catalogue's strings
    // must live as long as the fields. Of two conversions for one token the later would win, as
    // the search does not stop at a match.
    FeedField field{info.token, info.feed, Same};
    for (const Conversion& conversion : kConversions)
      if (conversion.token == info.token) field.convert = conversion.convert;
    fields.push_back(field);
  }
  return fields;
}

}  // namespace

std::span<const FeedField> FeedFields() {
  // Built on the first call and then kept until the program ends, so spans handed out stay valid;
  // the language makes this initialisation happen once even with several threads calling.
  static const std::vector<FeedField> fields = MakeFields();
  return fields;
}

std::string FeedProtocolXml() {
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!-- The Kestrovan panel bench's feed: drop into FlightGear's Protocol folder and start\n"
      "     fgfs --generic=socket,out,18,127.0.0.1,5500,udp,kestrovan\n"
      "     Made from the bench's variable catalogue (kestrovan-panel feed-protocol). -->\n"
      "<PropertyList>\n <generic>\n  <output>\n"
      "   <line_separator>newline</line_separator>\n"
      "   <var_separator>,</var_separator>\n";
  for (const FeedField& field : FeedFields()) {
    // Used without a null test because each field's token was itself taken from the catalogue.
    const TokenInfo* info = FindToken(field.token);
    xml += "   <chunk>\n    <name>" + std::string(info->name) + " (token " +
           std::to_string(field.token) +
           ")</name>\n    <type>float</type>\n    <format>%f</format>\n" + "    <node>" +
           field.property + "</node>\n   </chunk>\n";
  }
  return xml + "  </output>\n </generic>\n</PropertyList>\n";
}

std::optional<FeedValues> ParseFeedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::span<const FeedField> fields = FeedFields();
  FeedValues values;
  size_t start = 0;
  for (size_t i = 0; i < fields.size(); ++i) {
    const size_t comma = line.find(',', start);
    const bool last = i + 1 == fields.size();
    // The last field must have no comma after it and the others must have one, which refuses short
    // and long lines alike. With three fields, "1,2" fails at the second and "1,2,3,4" at the
    // third.
    if (last != (comma == std::string_view::npos)) return std::nullopt;
    std::string_view text = line.substr(start, last ? std::string_view::npos : comma - start);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    double value = 0;
    // from_chars ignores the locale, so the decimal point is always a dot. It does not skip
    // spaces, hence the trimming before it, and stops at the first character that does not fit, so
    // end must be the field's end: "12abc" is refused. It does read "inf" and "nan", which the
    // isfinite test turns away.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
      return std::nullopt;
    values.emplace_back(fields[i].token, fields[i].convert(value));
    // After the last field comma is npos and this wraps to 0, but the loop ends before start is
    // used again.
    start = comma + 1;
  }
  return values;
}

FeedSocket::FeedSocket(const std::string& address_text) {
  constexpr std::string_view kScheme = "udp:";
  if (address_text.rfind(kScheme, 0) != 0)
    throw std::runtime_error("a feed is udp:[ADDRESS:]PORT, not '" + address_text + "'");
  std::string rest = address_text.substr(kScheme.size());
  std::string address = "127.0.0.1";
  // The last colon parts address from port; without one, the loopback default stays and the whole
  // rest is the port.
  if (const size_t colon = rest.rfind(':'); colon != std::string::npos) {
    address = rest.substr(0, colon);
    rest = rest.substr(colon + 1);
  }
  int port = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), port);
  if (rest.empty() || error != std::errc() || end != rest.data() + rest.size() || port < 0 ||
      port > 65535)
    throw std::runtime_error("the feed's port must be 0 to 65535, not '" + rest + "'");
  sockaddr_in where{};
  where.sin_family = AF_INET;
  where.sin_port = htons(uint16_t(port));
  if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1)
    throw std::runtime_error("the feed's address must be an IPv4 address, not '" + address + "'");
  // Non-blocking, because Drain reads until nothing is waiting and would otherwise hang there;
  // close-on-exec keeps the socket out of programs started from this one.
  socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) throw std::runtime_error(std::string("feed socket: ") + std::strerror(errno));
  if (::bind(socket_, reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
    // The reason is saved first because close may overwrite errno. The socket must be closed here,
    // as the destructor does not run when a constructor throws.
    const std::string reason = std::strerror(errno);
    ::close(socket_);
    throw std::runtime_error("cannot listen for the feed on " + address + ":" + rest + ": " +
                             reason);
  }
  // With port 0 the system picks a free port, so the number actually bound is read back for Port.
  socklen_t length = sizeof where;
  ::getsockname(socket_, reinterpret_cast<sockaddr*>(&where), &length);
  port_ = ntohs(where.sin_port);
}

FeedSocket::~FeedSocket() {
  if (socket_ >= 0) ::close(socket_);
}

std::optional<FeedValues> FeedSocket::Drain() {
  std::optional<FeedValues> newest;
  // Larger than any UDP datagram can be, so recv never cuts one short.
  char datagram[65536];
  for (;;) {
    const ssize_t received = ::recv(socket_, datagram, sizeof datagram, 0);
    // On a datagram socket 0 means an empty datagram, not the end of the data, so only a negative
    // result leaves the loop.
    if (received < 0) break;  // nothing more waiting (or an error: try again next cycle)
    std::string_view text(datagram, size_t(received));
    // A datagram may carry several lines; each counts.
    while (!text.empty()) {
      // The last line of a datagram needs no newline. Nothing is carried over to the next
      // datagram, so a line must arrive whole in one.
      const size_t newline = text.find('\n');
      const std::string_view line = text.substr(0, newline);
      if (!line.empty()) {
        ++lines_;
        // A bad line is counted but leaves newest as it was, so an earlier good line from the same
        // call is still returned.
        if (auto values = ParseFeedLine(line))
          newest = std::move(values);
        else
          ++bad_lines_;
      }
      if (newline == std::string_view::npos) break;
      text.remove_prefix(newline + 1);
    }
  }
  return newest;
}

}  // namespace host::flights
