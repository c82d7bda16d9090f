// The bench's simulator variables, keyed by token. Numeric variables hold a
// double; flag variables a 32-bit integer in the first four bytes. Unknown
// tokens read 0.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "frame/sim_variable.h"

namespace host {

class VariableTable {
 public:
  VariableValue Value(int32_t token) const;
  double Number(int32_t token) const;
  int32_t Integer(int32_t token) const;

  void SetNumber(int32_t token, double number);
  void SetInteger(int32_t token, int32_t integer);
  // Stores according to the token's kind in the catalogue: flags as integers.
  void Set(int32_t token, double value);

  // Fills a record the way the host's LookupVariable does.
  void Fill(SimVariable& variable) const;

 private:
  std::unordered_map<int32_t, VariableValue> values_;
};

}  // namespace host
