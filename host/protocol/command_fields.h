// The fields of a protocol command, read with one set of checks so that
// every command words its errors the same way ("missing \"id\"", "\"n\" must
// be a whole number"). A field that cannot be used throws CommandError, whose
// message becomes the reply's error.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace host::protocol {

// Replies keep their keys in the order written, "ok" first.
using json = nlohmann::ordered_json;

class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const json& Field(const json& command, const char* name);
// Strings with a NUL character in them are refused.
std::string StringField(const json& command, const char* name);
std::string StringFieldOr(const json& command, const char* name, const std::string& fallback);
std::optional<std::string> OptionalStringField(const json& command, const char* name);
// A number; true and false count as 1 and 0.
double NumberField(const json& command, const char* name);
// Whole numbers only, within int32.
int32_t IntegerField(const json& command, const char* name);
int32_t IntegerFieldOr(const json& command, const char* name, int32_t fallback);
// A whole number from `lowest` to `highest`, if the field is there.
std::optional<int32_t> RangeField(const json& command, const char* name, int32_t lowest,
                                  int32_t highest, const char* unit);
bool BoolFieldOr(const json& command, const char* name, bool fallback);
// A level from 0 to 1 (a light, a dimmer), if the field is there.
std::optional<double> LevelField(const json& command, const char* name);

// A "vars" key: a token number or a catalogue name.
int32_t TokenKey(const std::string& key);

// JSON has no NaN or infinity: they are written as null.
json Number(double value);

// Appends a field to an object, the value moved in, without looking for the
// key first (each key is added once). A braced list copies every value it
// holds and allocates for each pair; on the paths that run every cycle
// replies are built this way instead.
void AppendField(json& object, const char* key, json value);

// {"ok":false,"error":message}
json ErrorReply(std::string message);

}  // namespace host::protocol
