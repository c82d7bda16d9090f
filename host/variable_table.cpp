/*
 * Keeps simulator values in a hash map by token, each with its kind. Typed reads and writes pass
 * through a temporary SimVariable, so the record's own accessors decide how the bytes are used.
 */
#include "host/variable_table.h"

#include "frame/saturate.h"

namespace host {

VariableValue VariableTable::Value(int32_t token) const {
  auto it = values_.find(token);
  if (it != values_.end()) return it->second.value;
  // A missing token is not inserted, so reading leaves the table unchanged.
  VariableValue zero;
  zero.number = 0;
  return zero;
}

double VariableTable::Number(int32_t token) const {
  SimVariable variable{};
  variable.value = Value(token);
  return NumberValue(variable);
}

int32_t VariableTable::Integer(int32_t token) const {
  SimVariable variable{};
  variable.value = Value(token);
  return IntegerValue(variable);
}

TokenKind VariableTable::KindOf(int32_t token) const {
  auto it = values_.find(token);
  return it != values_.end() ? it->second.kind : KindOfToken(token);
}

void VariableTable::SetNumber(int32_t token, double number) {
  SimVariable variable{};
  SetNumberValue(variable, number);
  values_[token] = {variable.value, TokenKind::Number};
}

void VariableTable::SetInteger(int32_t token, int32_t integer) {
  SimVariable variable{};
  SetIntegerValue(variable, integer);
  values_[token] = {variable.value, TokenKind::Flag};
}

void VariableTable::Set(int32_t token, double value) {
  // Goes by the catalogue, not the stored kind: a token it lists as a number becomes one again
  // here, even after SetInteger made it a flag.
  if (KindOfToken(token) == TokenKind::Flag)
    SetInteger(token, ToInt32(value));
  else
    SetNumber(token, value);
}

void VariableTable::Fill(SimVariable& variable) const {
  variable.value = Value(variable.token);
}

}  // namespace host
