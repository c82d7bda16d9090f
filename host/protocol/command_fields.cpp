/*
 * Reads typed values out of a JSON command and builds small pieces of a reply. Field is the lookup
 * that insists on a key, and the plain string, number and integer readers stack on it, each adding
 * a check. The optional readers first test whether the key is there, so a value that is present
 * but of the wrong type throws instead of giving way to the fallback.
 */
#include "host/protocol/command_fields.h"

#include <cmath>

#include "host/catalogue/token_catalogue.h"

namespace host::protocol {

// The reference points into `command` and lasts only as long as it does.
const json& Field(const json& command, const char* name) {
  auto it = command.find(name);
  if (it == command.end()) throw CommandError(std::string("missing \"") + name + "\"");
  return *it;
}

std::string StringField(const json& command, const char* name) {
  const json& value = Field(command, name);
  if (!value.is_string()) throw CommandError(std::string("\"") + name + "\" must be a string");
  std::string text = value.get<std::string>();
  // Names and parameters go on as C strings: a NUL would silently cut them.
  if (text.find('\0') != std::string::npos)
    throw CommandError(std::string("\"") + name + "\" must not contain a NUL character");
  return text;
}

std::string StringFieldOr(const json& command, const char* name, const std::string& fallback) {
  return command.contains(name) ? StringField(command, name) : fallback;
}

std::optional<std::string> OptionalStringField(const json& command, const char* name) {
  // An explicit null counts as absent here, while StringFieldOr refuses it. The contains test
  // comes first because a const operator[] must not be given a missing key.
  if (!command.contains(name) || command[name].is_null()) return std::nullopt;
  return StringField(command, name);
}

double NumberField(const json& command, const char* name) {
  const json& value = Field(command, name);
  // The library does not count booleans as numbers, so they are taken before the number check.
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if (!value.is_number()) throw CommandError(std::string("\"") + name + "\" must be a number");
  return value.get<double>();
}

std::optional<double> LevelField(const json& command, const char* name) {
  if (!command.contains(name)) return std::nullopt;
  const double value = NumberField(command, name);
  // Put as a negation so that NaN, which fails both comparisons, is refused.
  if (!(value >= 0 && value <= 1))
    throw CommandError(std::string("\"") + name + "\" must be a level from 0 to 1");
  return value;
}

int32_t IntegerField(const json& command, const char* name) {
  const double value = NumberField(command, name);
  // The range is tested before the cast below, which is undefined for a double outside int32: 2.5
  // fails on floor, 2147483648 on the range.
  if (!std::isfinite(value) || value != std::floor(value) || value < INT32_MIN || value > INT32_MAX)
    throw CommandError(std::string("\"") + name + "\" must be a whole number");
  return static_cast<int32_t>(value);
}

int32_t IntegerFieldOr(const json& command, const char* name, int32_t fallback) {
  return command.contains(name) ? IntegerField(command, name) : fallback;
}

std::optional<int32_t> RangeField(const json& command, const char* name, int32_t lowest,
                                  int32_t highest, const char* unit) {
  if (!command.contains(name)) return std::nullopt;
  const json& value = command[name];
  // Anything but a number, booleans included, becomes NaN and fails the range test, so it gets the
  // same message. With 1 to 10, 10 passes and 2.5 does not.
  const double number = value.is_number() ? value.get<double>() : NAN;
  if (!(number >= lowest && number <= highest) || number != std::floor(number))
    throw CommandError(std::string("\"") + name + "\" must be a whole number of " + unit +
                       " from " + std::to_string(lowest) + " to " + std::to_string(highest));
  return static_cast<int32_t>(number);
}

bool BoolFieldOr(const json& command, const char* name, bool fallback) {
  if (!command.contains(name)) return fallback;
  if (!command[name].is_boolean())
    throw CommandError(std::string("\"") + name + "\" must be true or false");
  return command[name].get<bool>();
}

int32_t TokenKey(const std::string& key) {
  std::string error;
  const std::optional<int32_t> token = ParseToken(key, &error);
  if (!token) throw CommandError(error);
  return *token;
}

json Number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

void AppendField(json& object, const char* key, json value) {
  // emplace_back on the ordered object's underlying vector does not compare keys; a repeated key
  // would be stored twice.
  object.get_ref<json::object_t&>().emplace_back(key, std::move(value));
}

json ErrorReply(std::string message) {
  json reply = json::object();
  reply.get_ref<json::object_t&>().reserve(3);  // room for a "seq"
  AppendField(reply, "ok", false);
  AppendField(reply, "error", std::move(message));
  return reply;
}

}  // namespace host::protocol
