/*
 * Held tokens turn away values from flights and feeds, while a user's control is run between two
 * snapshots of the whole catalogue, and what differs becomes held.
 */
#include "host/flights/held_variables.h"

#include <cmath>
#include <optional>
#include <span>

#include "host/catalogue/token_catalogue.h"

namespace host::flights {
namespace {

struct Seen {
  double reading;
  std::optional<double> target;
};

// NaN counts as equal to NaN; by plain == a variable reading NaN would look changed, and be held,
// after each control.
bool Same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

// The target counts as well as the reading: a variable just set moving may still read what it did
// before.
bool Same(const Seen& a, const Seen& b) {
  if (!Same(a.reading, b.reading) || a.target.has_value() != b.target.has_value()) return false;
  return !a.target || Same(*a.target, *b.target);
}

}  // namespace

bool HeldVariables::SetUnlessHeld(VariableTable& variables, int32_t token, double value) const {
  if (Held(token)) return false;
  variables.Set(token, value);
  return true;
}

void HeldVariables::ApplyUnlessHeld(VariableTable& variables,
                                    const std::vector<std::pair<int32_t, double>>& values) const {
  for (const auto& [token, value] : values) SetUnlessHeld(variables, token, value);
}

void HeldVariables::HoldWhatChanges(VariableTable& variables, const std::function<void()>& act) {
  const std::span<const TokenInfo> catalogue = TokenCatalogue();
  auto see = [&](const TokenInfo& info) {
    TokenKind kind;
    return Seen{variables.Reading(info.token, info.kind, &kind), variables.TargetOf(info.token)};
  };
  std::vector<Seen> before;
  before.reserve(catalogue.size());
  for (const TokenInfo& info : catalogue) before.push_back(see(info));
  act();
  // Both passes walk the catalogue in the same order, so index i is the same token.
  for (size_t i = 0; i < catalogue.size(); ++i)
    if (!Same(before[i], see(catalogue[i]))) Hold(catalogue[i].token);
}

}  // namespace host::flights
