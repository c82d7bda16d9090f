// The bench's simulator variables, keyed by token. Numeric variables hold a
// double; flag variables a 32-bit integer in the first four bytes. Each value
// is stored with its kind, so a flag stays a flag however it was set (a
// token the catalogue does not know becomes a flag when set as an integer).
// Unknown tokens read 0.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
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
  // Whether a value was ever stored for the token (else it reads 0).
  bool Holds(int32_t token) const { return values_.contains(token); }
  // The number a token reads as its kind gives it (a flag's integer as a
  // number), in one lookup: `catalogue_kind` is the token's kind in the
  // catalogue, which a caller walking the catalogue has at hand.
  double Reading(int32_t token, TokenKind catalogue_kind, TokenKind* kind) const;

  void SetNumber(int32_t token, double number);
  void SetInteger(int32_t token, int32_t integer);
  // Stores according to the token's kind in the catalogue: flags as integers
  // (saturated, NaN as 0), numbers as doubles.
  void Set(int32_t token, double value);

  // Goes up each time a value is stored (set, or moved on by Advance), so
  // that a reader walking many variables can tell that none has changed.
  uint64_t Generation() const { return generation_; }
  // Takes `other`'s values and motions (a saved state put back); the
  // generation still goes up, so that readers see the change.
  void ReplaceWith(const VariableTable& other);

  // Fills a record the way the host's LookupVariable does.
  void Fill(SimVariable& variable) const;

  // Motions: the simulation's moving parts (gear legs, flaps, airbrake,
  // hook). The token moves towards `target` at `per_second` units a second
  // of simulated time, one step per update cycle, and stays there. Setting
  // the token by hand (SetNumber, SetInteger, Set) stops its motion.
  void MoveTowards(int32_t token, double target, double per_second);
  // Where the token is moving to, if it moves.
  std::optional<double> TargetOf(int32_t token) const;
  // Moves every moving token on by `seconds`; the engine calls it once per
  // cycle, before the gauges update.
  void Advance(double seconds);

 private:
  struct Motion {
    double target;
    double per_second;
  };
  void Store(int32_t token, double number);
  std::map<int32_t, Motion> motions_;  // ordered: the same steps every run
  struct Stored {
    VariableValue value;
    TokenKind kind;
  };
  std::unordered_map<int32_t, Stored> values_;
  uint64_t generation_ = 0;
};

}  // namespace host
