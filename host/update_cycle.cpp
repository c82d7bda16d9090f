/*
 * Brings a placement's views up to date with the variables, one element at a time in chain order.
 * Each element's axis values come from a callback or straight from a variable, failed systems may
 * then override them, and the element kind's row turns the outcome into the finished view. The
 * values last shown live in the element's state between cycles, which is what a freeze falls back
 * on. UpdateElements resets the view by itself when its size does not match the states.
 */
#include "host/update_cycle.h"

#include "host/element_kinds.h"
#include "host/record_checks.h"

namespace host {
namespace {

// Several failed systems can act on one element, so their effects add up here. UpdateElements
// settles conflicts: zero wins over freeze, and hide applies alongside either.
struct FailureEffect {
  bool hide = false;
  bool zero = false;
  bool freeze = false;
};

FailureEffect FailureEffectOf(const Element* element, const std::set<int32_t>& failed) {
  FailureEffect effect;
  if (element->failures == nullptr || failed.empty()) return effect;
  // The list ends at the first record with system 0 or at kMaxFailureRecords, so a full list needs
  // no end mark.
  for (size_t i = 0; i < kMaxFailureRecords && element->failures[i].system != 0; ++i) {
    const FailureRecord& record = element->failures[i];
    if (!failed.count(record.system)) continue;
    if (record.action == FAILURE_HIDE) effect.hide = true;
    if (record.action == FAILURE_ZERO) effect.zero = true;
    if (record.action == FAILURE_FREEZE) effect.freeze = true;
  }
  return effect;
}

void RefreshVariables(const ElementVariables& element_variables, const VariableTable& variables) {
  for (SimVariable* variable : element_variables.span()) {
    // Saved before the refresh overwrites it, so the callbacks that run afterwards can compare
    // both values.
    variable->previous_value = variable->value;
    if (variable->token != 0)
      variables.Fill(*variable);
    else
      SetNumberValue(*variable, 0);
  }
}

void FillBase(ElementView& view, const Element* element) {
  view.element = element;
  view.kind = element->kind;
  view.picture = element->picture;
  view.image_flags = element->image_flags;
  view.hidden = (element->image_flags & DRAW_HIDDEN) != 0;
  view.lit = (element->image_flags & DRAW_LIT) != 0;
}

}  // namespace

double ShownValue(const SimVariable& variable, const VariableTable& variables) {
  if (variable.token == 0) return 0;
  // A flag keeps its integer in the value's first four bytes, so reading it as a double would give
  // an unrelated number.
  if (variables.KindOf(variable.token) == TokenKind::Flag) return IntegerValue(variable);
  return NumberValue(variable);
}

void ResetView(Placement& placement) {
  PlacementView& view = placement.View();
  view.id = placement.Id();
  view.gauge = placement.GaugeName();
  view.elements.assign(placement.States().size(), ElementView{});
  for (size_t i = 0; i < view.elements.size(); ++i) {
    ElementView& element_view = view.elements[i];
    FillBase(element_view, placement.States()[i].element);
    if (element_view.kind == ElementKind::String)
      element_view.text = StringText(placement.States()[i].element);
  }
}

void UpdateElements(Placement& placement, const CycleInputs& inputs) {
  PlacementView& view = placement.View();
  if (view.elements.size() != placement.States().size()) ResetView(placement);
  const ViewInputs view_inputs{.pictures = inputs.pictures,
                               .dial_angles = inputs.dial_angles,
                               .gauge = placement.GaugeName()};

  for (size_t i = 0; i < placement.States().size(); ++i) {
    ElementState& state = placement.States()[i];
    Element* element = state.element;

    const ElementKindRow& row = KindRow(element->kind);
    const ElementAxes axes = row.axes(element);
    // Must come before the axis loop: callbacks and ShownValue both read the records filled here.
    RefreshVariables(row.variables(element, axes), inputs.variables);
    AxisValues values{};
    for (size_t k = 0; k < axes.count; ++k) {
      const ElementAxis& axis = axes.axes[k];
      values[k] =
          axis.callback ? axis.callback(element) : ShownValue(*axis.source, inputs.variables);
    }
    std::string text = element->kind == ElementKind::String ? StringText(element) : std::string();

    const FailureEffect failure = FailureEffectOf(element, inputs.failed_systems);
    // A freeze needs something to hold, so an element that has not shown anything yet takes its
    // current values once. If it last showed 250 and the variable now gives 300, it stays at 250
    // until the failure ends.
    const bool keep_last = failure.freeze && !failure.zero && state.has_shown;
    if (failure.zero) values = AxisValues{};
    if (keep_last) {
      values = state.shown;
      text = state.shown_text;
    } else {
      // Skipped while frozen, so the held values survive. Zeroed values are stored too, so a
      // freeze that follows a zero holds 0.
      state.shown = values;
      state.shown_text = text;
      state.has_shown = true;
    }

    ElementView& element_view = view.elements[i];
    // Copied again each cycle because callbacks may have changed the record's picture or flags.
    FillBase(element_view, element);
    element_view.hidden = element_view.hidden || failure.hide;
    element_view.text = std::move(text);
    // The kind as the callbacks left it, as the view's common part has it.
    KindRow(element->kind).view(element_view, *element, values, view_inputs);
    // Moved on last, so the callbacks and the view step still see the previous cycle's position.
    element->previous_position = element->position;
  }
}

}  // namespace host
