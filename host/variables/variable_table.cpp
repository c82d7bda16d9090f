/*
 * Holds simulator values by token and moves some of them towards targets as time passes. The
 * public setters end a token's motion before storing, while Advance stores through Store, which
 * leaves motions alone.
 */
#include "host/variables/variable_table.h"

#include <algorithm>
#include <cmath>

#include "frame/saturate.h"

namespace host {

VariableValue VariableTable::Value(int32_t token) const {
  auto it = values_.find(token);
  if (it != values_.end()) return it->second.value;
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

double VariableTable::Reading(int32_t token, TokenKind catalogue_kind, TokenKind* kind) const {
  auto it = values_.find(token);
  *kind = it != values_.end() ? it->second.kind : catalogue_kind;
  if (it == values_.end()) return 0;
  SimVariable variable{};
  variable.value = it->second.value;
  return *kind == TokenKind::Flag ? IntegerValue(variable) : NumberValue(variable);
}

void VariableTable::ReplaceWith(const VariableTable& other) {
  // Worked out before the assignment, which also copies the other table's counter. Going above
  // both means no reader meets a number it has seen: with 7 here and 12 there, the result is 13.
  const uint64_t next = std::max(generation_, other.generation_) + 1;
  *this = other;
  generation_ = next;
}

void VariableTable::SetNumber(int32_t token, double number) {
  motions_.erase(token);
  Store(token, number);
}

// Does not erase the motion, since Advance calls this while its iterator stands on that entry.
void VariableTable::Store(int32_t token, double number) {
  SimVariable variable{};
  SetNumberValue(variable, number);
  values_[token] = {variable.value, TokenKind::Number};
  ++generation_;
}

void VariableTable::SetInteger(int32_t token, int32_t integer) {
  motions_.erase(token);
  SimVariable variable{};
  SetIntegerValue(variable, integer);
  values_[token] = {variable.value, TokenKind::Flag};
  ++generation_;
}

void VariableTable::Set(int32_t token, double value) {
  if (KindOfToken(token) == TokenKind::Flag)
    SetInteger(token, ToInt32(value));
  else
    SetNumber(token, value);
}

void VariableTable::MoveTowards(int32_t token, double target, double per_second) {
  // The negated comparison also turns away NaN. A rejected call leaves any earlier motion of the
  // token running.
  if (!std::isfinite(target) || !(per_second > 0) || !std::isfinite(per_second)) return;
  motions_[token] = {target, per_second};
}

std::optional<double> VariableTable::TargetOf(int32_t token) const {
  auto it = motions_.find(token);
  if (it == motions_.end()) return std::nullopt;
  return it->second.target;
}

void VariableTable::Advance(double seconds) {
  if (!(seconds > 0)) return;
  for (auto it = motions_.begin(); it != motions_.end();) {
    const double now = Number(it->first);
    // At 0.2 units a second, 0.5 seconds make a step of 0.1: a value of 0 heading for 1 becomes
    // 0.1, while 0.95 is within one step and lands exactly on 1, so the target is not overshot.
    const double step = it->second.per_second * seconds;
    const double target = it->second.target;
    // A value that is no number goes straight to the target.
    if (!std::isfinite(now) || std::fabs(target - now) <= step) {
      Store(it->first, target);
      // Erasing returns the next entry, which is why the loop header does not advance the
      // iterator.
      it = motions_.erase(it);
    } else {
      Store(it->first, now < target ? now + step : now - step);
      ++it;
    }
  }
}

void VariableTable::Fill(SimVariable& variable) const { variable.value = Value(variable.token); }

}  // namespace host
