// A live feed from FlightGear: its generic protocol sends one line per frame,
// the values of the properties our gauges read, separated by commas. The
// feed's table (token, the properties it may come from, the conversion of
// each) is the catalogue's feed column, which a user's feed map can extend
// or override; the protocol file that asks FlightGear for those lines is
// made from the same table (FeedLayout::ProtocolXml), so the two never
// disagree.
//
// Every field is sent as FlightGear's own text of the property: a property
// the aircraft does not have comes as an empty field, and the token takes
// its fallback property instead (radio altitude from the height above
// ground on aircraft without a radar altimeter), so one protocol file
// serves every aircraft.
//
//   fgfs --generic=socket,out,18,127.0.0.1,5500,udp,kestrovan
//   kestrovan-panel serve --feed udp:127.0.0.1:5500
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/catalogue/token_catalogue.h"

namespace host::flights {

// A conversion as a feed map names it: "feet-to-metres", "same".
std::string_view FeedConversionName(FeedConversion conversion);
// The property's value in the token's unit; none where the value has no
// meaning for the token (a frequency outside the band, a code that is not
// four digits 0 to 7), so the token keeps what it had.
std::optional<double> ConvertFeedValue(FeedConversion conversion, double value);

// Where a token may come from, with the value multiplied by `factor` after
// the conversion (a map's "times:F").
struct FeedSourceRow {
  std::string property;
  FeedConversion conversion = FeedConversion::Same;
  double factor = 1;
};

// One token and its sources: the first one whose field is not empty wins.
struct FeedRow {
  int32_t token = 0;
  std::vector<FeedSourceRow> sources;
};

using FeedValues = std::vector<std::pair<int32_t, double>>;

class FeedMapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FeedLayout {
 public:
  // The catalogue's feed column.
  FeedLayout();
  // The catalogue's, with a feed map file's rows over it. Throws
  // FeedMapError naming the file and line.
  static FeedLayout WithMapFile(const std::string& path);
  // The same from the map's text (`origin` names it in errors).
  void ApplyMap(std::string_view text, const std::string& origin);

  std::span<const FeedRow> Rows() const { return rows_; }
  // The properties a line carries, in line order (each once).
  std::span<const std::string> Fields() const { return fields_; }

  // The generic-protocol XML for FlightGear's Protocol folder.
  std::string ProtocolXml() const;

  // The values of one line, converted; none for a line that is not as many
  // fields as the layout has, or has a field that is neither empty, a
  // number, nor true or false.
  std::optional<FeedValues> ParseLine(std::string_view line) const;

 private:
  void Index();

  std::vector<FeedRow> rows_;
  std::vector<std::string> fields_;
  std::vector<std::vector<size_t>> field_of_source_;  // per row, per source
};

// The fields of a line as FlightGear separates them.
size_t FeedLineFields(std::string_view line);

// What the feed has seen, for the live cockpit's bar and the silence note.
struct FeedStatus {
  uint64_t lines = 0;
  uint64_t bad_lines = 0;
  double lines_per_second = 0;
  std::optional<double> seconds_since_line;  // none before the first
  double seconds_listening = 0;
  // Quiet for kFeedSilentSeconds (from the start or since the last line).
  bool silent = false;
  // The field count of the newest line while it could not be read, for the
  // note that FlightGear's protocol file is not this layout's.
  std::optional<size_t> bad_line_fields;
};
inline constexpr double kFeedSilentSeconds = 5;

// A UDP socket the feed's datagrams arrive on; bound to loopback unless an
// address is given. "udp:127.0.0.1:5500" or "udp:5500".
class FeedSocket {
 public:
  using Clock = std::chrono::steady_clock;
  // Throws std::runtime_error with the reason. The layout must outlive it.
  FeedSocket(const std::string& address_text, const FeedLayout& layout);
  ~FeedSocket();
  FeedSocket(const FeedSocket&) = delete;
  FeedSocket& operator=(const FeedSocket&) = delete;

  // Reads every datagram waiting (without blocking); the values of the
  // newest line that parsed, if any did.
  std::optional<FeedValues> Drain(Clock::time_point now = Clock::now());
  uint16_t Port() const { return port_; }
  const std::string& Address() const { return address_; }
  const FeedLayout& Layout() const { return layout_; }
  uint64_t Lines() const { return lines_; }
  uint64_t BadLines() const { return bad_lines_; }
  FeedStatus Status(Clock::time_point now = Clock::now()) const;
  // Every line as it arrives, good or bad (for a capture file).
  void OnLine(std::function<void(std::string_view line)> observer) {
    on_line_ = std::move(observer);
  }

 private:
  const FeedLayout& layout_;
  int socket_ = -1;
  std::string address_;
  uint16_t port_ = 0;
  uint64_t lines_ = 0;
  uint64_t bad_lines_ = 0;
  std::optional<size_t> bad_line_fields_;
  Clock::time_point started_;
  std::optional<Clock::time_point> last_line_;
  std::deque<Clock::time_point> recent_lines_;  // the last second's
  std::function<void(std::string_view)> on_line_;
};

// A capture of a feed: the lines as they came, each with the cycle it was
// applied before, one "CYCLE<TAB>LINE" a line ('#' lines are comments; the
// one "# fields<TAB>/a,/b,..." names the properties of its lines, so that a
// capture still replays after the table has changed: its fields are put in
// the layout's order, and a property it lacks comes empty). Replayed, a
// cycle gets the newest of its lines that reads, as from the socket; the
// same flight again, without FlightGear.
class FeedCapture {
 public:
  // Throws FeedMapError (file, line) for a file that is not a capture.
  FeedCapture(const std::string& path, const FeedLayout& layout);
  std::optional<FeedValues> At(int cycle);
  uint64_t Lines() const { return lines_; }
  uint64_t BadLines() const { return bad_lines_; }

  // The comment line that names a layout's fields, for a capture's head.
  static std::string FieldsLine(const FeedLayout& layout);

 private:
  std::string InLayoutOrder(std::string_view line) const;

  const FeedLayout& layout_;
  std::vector<std::optional<size_t>> layout_field_;  // per capture field; none: not in the layout
  std::vector<std::pair<int, std::string>> lines_by_cycle_;
  size_t next_ = 0;
  uint64_t lines_ = 0;
  uint64_t bad_lines_ = 0;
};

// What is wrong with a feed, with what to check, for stderr and the page:
// silent (the protocol file not loaded, or another address or port), or
// lines of another protocol file. Empty while lines arrive and read.
std::string FeedTrouble(const FeedSocket& feed, const FeedStatus& status);

}  // namespace host::flights
