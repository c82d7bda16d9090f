#include "host/variable_table.h"

#include "frame/saturate.h"
#include "host/catalogue/token_catalogue.h"

namespace host {

VariableValue VariableTable::Value(int32_t token) const {
  auto it = values_.find(token);
  if (it != values_.end()) return it->second;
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

void VariableTable::SetNumber(int32_t token, double number) {
  SimVariable variable{};
  SetNumberValue(variable, number);
  values_[token] = variable.value;
}

void VariableTable::SetInteger(int32_t token, int32_t integer) {
  SimVariable variable{};
  SetIntegerValue(variable, integer);
  values_[token] = variable.value;
}

void VariableTable::Set(int32_t token, double value) {
  if (KindOfToken(token) == TokenKind::Flag)
    SetInteger(token, ToInt32(value));
  else
    SetNumber(token, value);
}

void VariableTable::Fill(SimVariable& variable) const {
  variable.value = Value(variable.token);
}

}  // namespace host
