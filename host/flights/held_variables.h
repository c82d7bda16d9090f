// What the pilot holds. A variable the user set, or moved with a control of
// the panel (a click, a held button, a drag), stays as the user left it: a
// flight's keyframes and a live feed's lines pass it by until the user lets
// it go. One set of held tokens serves the flight player and the feed, so
// both give way the same.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "host/variables/variable_table.h"

namespace host::flights {

class HeldVariables {
 public:
  void Hold(int32_t token) { tokens_.insert(token); }
  // Whether it was held.
  bool Release(int32_t token) { return tokens_.erase(token) > 0; }
  void ReleaseAll() { tokens_.clear(); }
  bool Held(int32_t token) const { return tokens_.contains(token); }
  const std::set<int32_t>& Tokens() const { return tokens_; }

  // Stores the value unless the user holds the token; whether it stored.
  bool SetUnlessHeld(VariableTable& variables, int32_t token, double value) const;
  // A feed's line: each value its token is not held for.
  void ApplyUnlessHeld(VariableTable& variables,
                       const std::vector<std::pair<int32_t, double>>& values) const;
  // Does `act` (a control of the user's) and holds every catalogue variable
  // it changed, or set moving: what the control moved is the user's now.
  void HoldWhatChanges(VariableTable& variables, const std::function<void()>& act);

 private:
  std::set<int32_t> tokens_;
};

}  // namespace host::flights
