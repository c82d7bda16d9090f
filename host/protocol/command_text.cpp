/*
 * Parses by events: sax_parse calls QuietDomBuilder as it reads, and the wrapped library builder
 * assembles the value in `result`. On bad input parse_error stores a message and stops the parse,
 * so ParseCommandText can return the reason without an exception.
 */
#include "host/protocol/command_text.h"

#include <type_traits>

namespace host::protocol {

namespace {

// nlohmann's own DOM builder, told not to throw; only its error callback is
// ours, to keep the message the exception would have carried.
class QuietDomBuilder {
 public:
  // The false turns off the library builder's exceptions; `result` is held by reference and must
  // outlive the builder.
  explicit QuietDomBuilder(json& result) : dom_(result, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(json::number_float_t value, const json::string_t& text) {
    return dom_.number_float(value, text);
  }
  bool string(json::string_t& value) { return dom_.string(value); }
  bool binary(json::binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return dom_.start_object(size); }
  bool key(json::string_t& value) { return dom_.key(value); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t size) { return dom_.start_array(size); }
  bool end_array() { return dom_.end_array(); }

  template <class Exception>
  bool parse_error(std::size_t, const std::string& last_token, const Exception& error) {
    // The first message stands. Returning false tells the parser to stop.
    if (!message_.empty()) return false;
    // The parser reports a number too large for a double as out_of_range: 1e999 gives "bad
    // command: number overflow: 1e999 is beyond ...", with the number cut at 40 characters.
    if constexpr (std::is_base_of_v<json::out_of_range, Exception>) {
      // The library's text names its own exception number; the user wants
      // the number they wrote.
      message_ = "bad command: number overflow: " + last_token.substr(0, 40) +
                 " is beyond the largest number (about 1.8e308)";
    } else {
      message_ = std::is_base_of_v<json::parse_error, Exception> ? "bad JSON: " : "bad command: ";
      message_ += error.what();
    }
    return false;
  }

  const std::string& message() const { return message_; }

 private:
  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::string message_;
};

}  // namespace

std::optional<json> ParseCommandText(std::string_view text, std::string* error) {
  json result;
  QuietDomBuilder builder(result);
  // Text after the first value is an error too, as sax_parse is strict by default.
  if (!json::sax_parse(text.begin(), text.end(), &builder) || !builder.message().empty()) {
    *error = builder.message().empty() ? "bad JSON: unreadable" : builder.message();
    return std::nullopt;
  }
  return result;
}

}  // namespace host::protocol
