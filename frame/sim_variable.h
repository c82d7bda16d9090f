// A simulator variable bound to an element, or built on the spot for a
// LookupVariable call. The host fills `value`: a double for numeric
// variables, a 32-bit integer in the first four bytes for flag variables.
#pragma once

#include <cstdint>
#include <cstring>

union VariableValue {
  double number;
  int32_t integer;
};
static_assert(sizeof(VariableValue) == 8);

struct SimVariable {
  int32_t token;         // host variable number; 0 = no variable
  void* host_reference;  // host-owned, null in the module
  int32_t host_type;     // host-owned, 0 in the module
  VariableValue value;
  VariableValue previous_value;  // host-owned: the value of the previous cycle
};

// Reads the value as a number (the variable's kind is known to the reader).
inline double NumberValue(const SimVariable& variable) {
  double number;
  std::memcpy(&number, &variable.value, sizeof number);
  return number;
}

// Reads the first four bytes of the value as a 32-bit integer (flag variables).
inline int32_t IntegerValue(const SimVariable& variable) {
  int32_t integer;
  std::memcpy(&integer, &variable.value, sizeof integer);
  return integer;
}

inline void SetNumberValue(SimVariable& variable, double number) {
  std::memcpy(&variable.value, &number, sizeof number);
}

// Stores an integer in the first four bytes and clears the other four.
inline void SetIntegerValue(SimVariable& variable, int32_t integer) {
  unsigned char bytes[sizeof(VariableValue)] = {};
  std::memcpy(bytes, &integer, sizeof integer);
  std::memcpy(&variable.value, bytes, sizeof bytes);
}
