// The bench's simulator variables, keyed by token. Numeric variables hold a
// double; flag variables a 32-bit integer in the first four bytes. Each value
// is stored with its kind, so a flag stays a flag however it was set (a
// token the catalogue does not know becomes a flag when set as an integer).
// Unknown tokens read 0.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "frame/sim_variable.h"
#include "host/catalogue/token_catalogue.h"

namespace host {

class VariableTable {
 public:
  VariableValue Value(int32_t token) const;
  double Number(int32_t token) const;
  int32_t Integer(int32_t token) const;
  // The kind the value was stored with; the catalogue's for a token never set.
  TokenKind KindOf(int32_t token) const;

  void SetNumber(int32_t token, double number);
  void SetInteger(int32_t token, int32_t integer);
  // Stores according to the token's kind in the catalogue: flags as integers
  // (saturated, NaN as 0), numbers as doubles.
  void Set(int32_t token, double value);

  // Fills a record the way the host's LookupVariable does.
  void Fill(SimVariable& variable) const;

 private:
  struct Stored {
    VariableValue value;
    TokenKind kind;
  };
  std::unordered_map<int32_t, Stored> values_;
};

}  // namespace host
