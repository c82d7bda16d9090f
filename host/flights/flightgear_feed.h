// A live feed from FlightGear: its generic protocol sends one line per frame,
// the values of the properties our gauges read, separated by commas, in the
// order of the bench's variable catalogue (every row with a `feed`
// property). The protocol file that asks FlightGear for those lines is made
// from the same catalogue (FeedProtocolXml), so the two never disagree.
//
//   fgfs --generic=socket,out,18,127.0.0.1,5500,udp,kestrovan
//   kestrovan-panel play flight.json --feed udp:127.0.0.1:5500
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::flights {

// One field of a feed line: the token it fills, the FlightGear property it
// comes from, and how the property's unit becomes the token's.
struct FeedField {
  int32_t token;
  const char* property;
  double (*convert)(double value);
};

// The fields, in line order.
std::span<const FeedField> FeedFields();

// The generic-protocol XML for FlightGear's Protocol folder.
std::string FeedProtocolXml();

using FeedValues = std::vector<std::pair<int32_t, double>>;

// The values of one line, converted; none for a line that is not as many
// numbers as there are fields.
std::optional<FeedValues> ParseFeedLine(std::string_view line);

// A UDP socket the feed's datagrams arrive on; bound to loopback unless an
// address is given. "udp:127.0.0.1:5500" or "udp:5500".
class FeedSocket {
 public:
  // Throws std::runtime_error with the reason.
  explicit FeedSocket(const std::string& address_text);
  ~FeedSocket();
  FeedSocket(const FeedSocket&) = delete;
  FeedSocket& operator=(const FeedSocket&) = delete;

  // Reads every datagram waiting (without blocking); the values of the
  // newest line that parsed, if any did.
  std::optional<FeedValues> Drain();
  uint16_t Port() const { return port_; }
  uint64_t Lines() const { return lines_; }
  uint64_t BadLines() const { return bad_lines_; }

 private:
  int socket_ = -1;
  uint16_t port_ = 0;
  uint64_t lines_ = 0;
  uint64_t bad_lines_ = 0;
};

}  // namespace host::flights
