/*
 * Computes what each element of a placement shows. ResetView lays out one view per element state,
 * in the same order, from the records alone; UpdateElements then goes through the elements,
 * refreshing variables, reading each axis, applying failures and handing the resulting values to
 * FillDrawn for the geometry. The last shown values and text live in the ElementState, so a frozen
 * element can hold them from cycle to cycle. The element records are shared with module callbacks,
 * so they are read again in each cycle.
 */
#include "host/update_cycle.h"

#include <cmath>
#include <cstring>

#include "frame/saturate.h"
#include "host/calibration.h"
#include "host/engine_error.h"
#include "host/record_checks.h"

namespace host {
namespace {

using Values = std::array<double, 3>;

struct FailureEffect {
  bool hide = false;
  bool zero = false;
  bool freeze = false;
};

// The list ends at the first record with system 0 or after kMaxFailureRecords. Flags add up over
// the records, so two failed systems can both hide and freeze one element; UpdateElements settles
// which wins.
FailureEffect FailureEffectOf(const Element* element, const std::set<int32_t>& failed) {
  FailureEffect effect;
  if (element->failures == nullptr || failed.empty()) return effect;
  for (size_t i = 0; i < kMaxFailureRecords && element->failures[i].system != 0; ++i) {
    const FailureRecord& record = element->failures[i];
    if (!failed.count(record.system)) continue;
    if (record.action == FAILURE_HIDE) effect.hide = true;
    if (record.action == FAILURE_ZERO) effect.zero = true;
    if (record.action == FAILURE_FREEZE) effect.freeze = true;
  }
  return effect;
}

void RefreshVariables(Element* element, const VariableTable& variables) {
  const ElementVariables element_variables = VariablesOf(element);
  for (SimVariable* variable : element_variables.span()) {
    // Saved before the value is overwritten, so callbacks find last cycle's value here.
    variable->previous_value = variable->value;
    // Token 0 stands for no variable and reads 0 without a table lookup.
    if (variable->token != 0)
      variables.Fill(*variable);
    else
      SetNumberValue(*variable, 0);
  }
}

// Call it after the element's callback, which may rewrite the text. The buffer must have room for
// character_count + 1 bytes, since the terminator goes at that index; a shorter text ends at its
// own terminator.
std::string TextOf(Element* element) {
  auto& string = KindOf<StringElement>(element);
  const auto count = static_cast<size_t>(string.character_count);
  string.text[count] = '\0';  // a callback that forgot the terminator cannot run us past the buffer
  return std::string(string.text, strnlen(string.text, count));
}

// Checks the entry count again (install may have rewritten the copy) and
// fills the table's angles if no needle used it before.
void UseTable(const NeedleElement& needle, DialAngleTables& tables, const std::string& gauge) {
  if (needle.table_entries < kMinTableEntries || needle.table_entries > kMaxTableEntries)
    throw EngineError("gauge '" + gauge + "': calibration table now has " +
                      std::to_string(needle.table_entries) + " entries (2..16)");
  tables.Fill(needle);
}

// How far into the long picture the window looks on one axis: v = min shows
// the start, v = max the end; values beyond the range stay at its ends.
double MovingOffset(double value, double min, double max, int32_t picture_px, int32_t window_px) {
  // A 300 px picture in a 100 px window can travel 200 px, so a value a quarter of the way from
  // min to max gives 50.
  const double travel_px = static_cast<double>(picture_px) - window_px;
  // Equal limits would divide by zero below. A reversed range (min above max) still works, because
  // both differences change sign.
  if (min == max || travel_px == 0) return 0;
  double fraction = (value - min) / (max - min);
  if (!(fraction > 0)) fraction = 0;  // also NaN
  if (fraction > 1) fraction = 1;
  return fraction * travel_px;
}

// Runs after the callbacks in a cycle, so a picture or flag they changed shows at once.
void FillBase(ElementView& view, const Element* element) {
  view.element = element;
  view.kind = element->kind;
  view.picture = element->picture;
  view.image_flags = element->image_flags;
  view.hidden = (element->image_flags & DRAW_HIDDEN) != 0;
  view.lit = (element->image_flags & DRAW_LIT) != 0;
}

// Expects the values after failures were applied, in axis order: one value, or x, y, or x, y,
// turn. Views are reused between cycles, so each case must write every field it owns.
void FillDrawn(ElementView& view, ElementState& state, const Values& values,
               const CycleInputs& inputs, const std::string& gauge) {
  const PictureSizes& pictures = inputs.pictures;
  Element* element = state.element;
  switch (element->kind) {
    case ElementKind::StaticImage:
      break;
    case ElementKind::Needle: {
      const auto& needle = KindOf<NeedleElement>(element);
      view.value = values[0];
      if (needle.table) {
        // Must come before the lookup, which builds its span from the entry count checked here.
        UseTable(needle, inputs.dial_angles, gauge);
        view.needle_angle_deg = NeedleDirectionDeg(
            {needle.table, static_cast<size_t>(needle.table_entries)}, view.value);
        // The picture's rightward axis is turned to the direction.
        view.needle_rotation_deg = view.needle_angle_deg - 90;
      } else {
        // Without a table the value itself is the angle and there is no quarter turn: 90 rotates
        // the picture by 90, whereas a table direction of 90 rotates it by 0.
        view.needle_angle_deg = view.value;
        view.needle_rotation_deg = view.value;
      }
      break;
    }
    case ElementKind::String:
      view.value = values[0];
      break;
    case ElementKind::Slider: {
      const auto& slider = KindOf<SliderElement>(element);
      view.x = values[0];
      view.y = values[1];
      view.dx = view.x * slider.x_scale;
      view.dy = view.y * slider.y_scale;
      break;
    }
    case ElementKind::Icon: {
      const auto& icon = KindOf<IconElement>(element);
      // With four pictures 3.9 selects index 3, while 4.0 and -0.1 select none.
      view.value = values[0];
      // Only 0 .. count - 1 selects a picture; NaN fails both comparisons.
      if (view.value >= 0 && view.value < icon.picture_count)
        view.icon_index = ToInt32(std::floor(view.value));
      else
        view.icon_index.reset();
      break;
    }
    case ElementKind::MovingImage: {
      const auto& moving = KindOf<MovingImageElement>(element);
      view.x = values[0];
      view.y = values[1];
      const auto picture = pictures.SizeOf(element->picture);
      // The window is the picture numbered one above the element's own; the test keeps that
      // addition from overflowing.
      const auto window =
          element->picture < INT32_MAX ? pictures.SizeOf(element->picture + 1) : std::nullopt;
      // Both sizes are needed for the travel. If one is unknown the offsets are 0 and this flag
      // tells that apart from a real 0.
      view.offset_known = picture && window;
      if (view.offset_known) {
        view.dx = MovingOffset(view.x, moving.x_min, moving.x_max, picture->width, window->width);
        view.dy = MovingOffset(view.y, moving.y_min, moving.y_max, picture->height, window->height);
      } else {
        view.dx = view.dy = 0;
      }
      break;
    }
    case ElementKind::Sprite: {
      const auto& sprite = KindOf<SpriteElement>(element);
      view.x = values[0];
      view.y = values[1];
      view.turn = values[2];
      view.dx = view.x * sprite.x_scale;
      view.dy = view.y * sprite.y_scale;
      view.sprite_turn_deg = view.turn * sprite.turn_scale;
      break;
    }
  }
}

}  // namespace

double ShownValue(const SimVariable& variable, const VariableTable& variables) {
  if (variable.token == 0) return 0;
  if (variables.KindOf(variable.token) == TokenKind::Flag) return IntegerValue(variable);
  return NumberValue(variable);
}

void ResetView(Placement& placement) {
  PlacementView& view = placement.View();
  view.id = placement.Id();
  view.gauge = placement.GaugeName();
  // Drops everything computed earlier. The element states are left alone, so a value held by a
  // freeze survives a reset.
  view.elements.assign(placement.States().size(), ElementView{});
  for (size_t i = 0; i < view.elements.size(); ++i) {
    ElementView& element_view = view.elements[i];
    FillBase(element_view, placement.States()[i].element);
    if (element_view.kind == ElementKind::String)
      element_view.text = TextOf(placement.States()[i].element);
  }
}

void UpdateElements(Placement& placement, const CycleInputs& inputs) {
  PlacementView& view = placement.View();
  // Covers a placement that was not reset yet; the loop below indexes both lists with the same i.
  if (view.elements.size() != placement.States().size()) ResetView(placement);

  for (size_t i = 0; i < placement.States().size(); ++i) {
    ElementState& state = placement.States()[i];
    Element* element = state.element;

    // Comes first, since both the callbacks and ShownValue read these records.
    RefreshVariables(element, inputs.variables);
    // Axes the element does not have stay 0.
    Values values{};
    const ElementAxes axes = AxesOf(element);
    for (size_t k = 0; k < axes.count; ++k) {
      // A callback replaces the variable's value; an axis without one must have a source.
      const ElementAxis& axis = axes.axes[k];
      values[k] =
          axis.callback ? axis.callback(element) : ShownValue(*axis.source, inputs.variables);
    }
    std::string text = element->kind == ElementKind::String ? TextOf(element) : std::string();

    const FailureEffect failure = FailureEffectOf(element, inputs.failed_systems);
    // Zero wins over freeze. An element that has shown nothing yet takes its live value once and
    // holds it from the next cycle: shown 5 and then frozen, it stays at 5 though its callback
    // returns 8.
    const bool keep_last = failure.freeze && !failure.zero && state.has_shown;
    // Clears the numbers but not the text. The zeros are then stored as shown, so a later freeze
    // holds them.
    if (failure.zero) values = Values{};
    if (keep_last) {
      values = state.shown;
      text = state.shown_text;
    } else {
      state.shown = values;
      state.shown_text = text;
      state.has_shown = true;
    }

    ElementView& element_view = view.elements[i];
    FillBase(element_view, element);
    // FillBase has just set this from the flags, so a hide ends by itself once the system works
    // again. Values go on being computed meanwhile.
    element_view.hidden = element_view.hidden || failure.hide;
    element_view.text = std::move(text);
    FillDrawn(element_view, state, values, inputs, placement.GaugeName());
    // Done last, so that during the next cycle it still tells where this one ended.
    element->previous_position = element->position;
  }
}

}  // namespace host
