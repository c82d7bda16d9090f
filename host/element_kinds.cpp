/*
 * Gives each kind of gauge element a row of functions, so that code handling elements can work
 * through the table instead of switching on the kind. A row's axes function hands out the
 * addresses of the element's variables with their callbacks, its check rejects a malformed record,
 * and its view turns the axis values into angles, pixel shifts or a picture index. The values
 * given to a view must stand in the order in which the axes function listed the axes. StringText
 * stands beside the table and fetches the characters of a string element.
 */
#include "host/element_kinds.h"

#include <cmath>
#include <cstring>

#include "frame/saturate.h"
#include "host/engine_error.h"
#include "host/record_checks.h"

namespace host {
namespace {

// Being [[noreturn]], it lets a check end on the call. `where` comes first in the message,
// followed by a colon and what is wrong.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw EngineError(where + ": " + what);
}

// The variables of a kind whose every variable is an axis.
ElementVariables AxisVariables(Element*, const ElementAxes& axes) {
  ElementVariables result;
  // Keeps the axis order and passes every source on, without looking at its token. The pointers
  // lead into the element, so they are good only as long as it is.
  for (const ElementAxis& axis : axes.span()) result.variables[result.count++] = axis.source;
  return result;
}

ElementAxes NoAxes(Element*) { return {}; }
// A do-nothing function fills the slot, so `view` can be called for every row. `check` is
// different: it is null for kinds with nothing to check and must be tested before a call.
void NoView(ElementView&, const Element&, const AxisValues&, const ViewInputs&) {}

// A static image shows its picture: no axes, nothing to compute.

// --- needle -----------------------------------------------------------------

ElementAxes NeedleAxes(Element* element) {
  auto& needle = KindOf<NeedleElement>(element);
  return {.axes = {{{&needle.source, needle.callback}}}, .count = 1};
}

// A needle without a table is valid, but then its entry count must be 0. With a table, 2 and 16
// entries pass while 1 and 17 fail.
void CheckNeedle(const Element& element, const std::string& where) {
  const auto& needle = KindOf<NeedleElement>(&element);
  if (needle.table == nullptr) {
    if (needle.table_entries != 0)
      Fail(where,
           "needle has " + std::to_string(needle.table_entries) + " table entries but no table");
  } else if (needle.table_entries < kMinTableEntries || needle.table_entries > kMaxTableEntries) {
    Fail(where,
         "calibration table has " + std::to_string(needle.table_entries) + " entries (2..16)");
  }
}

// Checks the entry count again (install may have rewritten the copy) and
// fills the table's angles if no needle used it before.
void UseTable(const NeedleElement& needle, DialAngleTables& tables, const std::string& gauge) {
  // The count is tested before Fill and before NeedleView casts it to size_t, where a negative
  // number would become a huge length.
  if (needle.table_entries < kMinTableEntries || needle.table_entries > kMaxTableEntries)
    throw EngineError("gauge '" + gauge + "': calibration table now has " +
                      std::to_string(needle.table_entries) + " entries (2..16)");
  tables.Fill(needle);
}

// With a table, the value is looked up as a direction and the picture is turned by 90 degrees
// less: direction 90 gives rotation 0, direction 0 gives -90. UseTable has to run before the
// lookup, because it checks the count the lookup relies on and fills the angles.
void NeedleView(ElementView& view, const Element& element, const AxisValues& values,
                const ViewInputs& inputs) {
  const auto& needle = KindOf<NeedleElement>(&element);
  view.value = values[0];
  if (needle.table) {
    UseTable(needle, inputs.dial_angles, inputs.gauge);
    view.needle_angle_deg =
        NeedleDirectionDeg({needle.table, static_cast<size_t>(needle.table_entries)}, view.value);
    // The picture's rightward axis is turned to the direction.
    view.needle_rotation_deg = view.needle_angle_deg - 90;
  } else {
    // Without a table the value already is the angle in degrees, so nothing is subtracted: 30
    // gives 30 for both fields.
    view.needle_angle_deg = view.value;
    view.needle_rotation_deg = view.value;
  }
}

// --- string -----------------------------------------------------------------

ElementAxes StringAxes(Element* element) {
  // Only the first source is an axis, paired with the callback; StringVariables reports the whole
  // set.
  auto& string = KindOf<StringElement>(element);
  return {.axes = {{{&string.sources[0], string.callback}}}, .count = 1};
}

ElementVariables StringVariables(Element* element, const ElementAxes&) {
  ElementVariables result;
  // Taken by reference on purpose: the address of a loop copy would be dangling once the loop
  // moved on.
  for (SimVariable& source : KindOf<StringElement>(element).sources)
    result.variables[result.count++] = &source;
  return result;
}

void CheckString(const Element& element, const std::string& where) {
  // StringText writes a terminator at index character_count, so the upper limit also keeps that
  // write within the text buffer, and the lower one keeps its cast to size_t from a negative
  // number.
  const int32_t count = KindOf<StringElement>(&element).character_count;
  if (count < 1 || count > kMaxStringCharacters)
    Fail(where, "string holds " + std::to_string(count) + " characters (1..255)");
}

// Sets the number alone; the characters come from StringText, which needs an element it can write
// to.
void StringView(ElementView& view, const Element&, const AxisValues& values, const ViewInputs&) {
  view.value = values[0];
}

// --- slider -----------------------------------------------------------------

ElementAxes SliderAxes(Element* element) {
  auto& slider = KindOf<SliderElement>(element);
  // x first, then y: SliderView reads values[0] and values[1] by this order.
  return {.axes = {{{&slider.x_source, slider.x_callback}, {&slider.y_source, slider.y_callback}}},
          .count = 2};
}

void SliderView(ElementView& view, const Element& element, const AxisValues& values,
                const ViewInputs&) {
  const auto& slider = KindOf<SliderElement>(&element);
  view.x = values[0];
  view.y = values[1];
  // The scale turns the variable's unit into a shift: x = 10 with x_scale 0.5 gives dx = 5. The
  // unscaled value stays in view.x.
  view.dx = view.x * slider.x_scale;
  view.dy = view.y * slider.y_scale;
}

// --- icon -------------------------------------------------------------------

ElementAxes IconAxes(Element* element) {
  auto& icon = KindOf<IconElement>(element);
  return {.axes = {{{&icon.source, icon.callback}}}, .count = 1};
}

void CheckIcon(const Element& element, const std::string& where) {
  const int32_t count = KindOf<IconElement>(&element).picture_count;
  if (count < 1 || count > kMaxIconPictures)
    Fail(where, "icon has " + std::to_string(count) + " pictures (1..64)");
}

void IconView(ElementView& view, const Element& element, const AxisValues& values,
              const ViewInputs&) {
  const auto& icon = KindOf<IconElement>(&element);
  view.value = values[0];
  // Only 0 .. count - 1 selects a picture; NaN fails both comparisons.
  if (view.value >= 0 && view.value < icon.picture_count)
    view.icon_index = ToInt32(std::floor(view.value));
  else
    view.icon_index.reset();
}

// --- moving image -----------------------------------------------------------

ElementAxes MovingImageAxes(Element* element) {
  auto& moving = KindOf<MovingImageElement>(element);
  return {.axes = {{{&moving.x_source, moving.x_callback}, {&moving.y_source, moving.y_callback}}},
          .count = 2};
}

// How far into the long picture the window looks on one axis: v = min shows
// the start, v = max the end; values beyond the range stay at its ends.
double MovingOffset(double value, double min, double max, int32_t picture_px, int32_t window_px) {
  // The travel is how far the window can move: a 300 px picture behind a 100 px window gives 200,
  // so value 5 in the range 0 to 10 gives an offset of 100. Widening to double first keeps the
  // subtraction from overflowing int32.
  const double travel_px = static_cast<double>(picture_px) - window_px;
  // An empty range would divide by zero below, so it shows the start of the picture.
  if (min == max || travel_px == 0) return 0;
  // A range given backwards works too, as both signs flip: min 10, max 0 and value 2 give -8 / -10
  // = 0.8.
  double fraction = (value - min) / (max - min);
  if (!(fraction > 0)) fraction = 0;  // also NaN
  if (fraction > 1) fraction = 1;
  return fraction * travel_px;
}

void MovingImageView(ElementView& view, const Element& element, const AxisValues& values,
                     const ViewInputs& inputs) {
  const auto& moving = KindOf<MovingImageElement>(&element);
  view.x = values[0];
  view.y = values[1];
  const auto picture = inputs.pictures.SizeOf(element.picture);
  // The window's size is that of the picture numbered one after the element's own. The comparison
  // keeps the + 1 from overflowing at INT32_MAX, where the window counts as unknown.
  const auto window =
      element.picture < INT32_MAX ? inputs.pictures.SizeOf(element.picture + 1) : std::nullopt;
  view.offset_known = picture && window;
  if (view.offset_known) {
    view.dx = MovingOffset(view.x, moving.x_min, moving.x_max, picture->width, window->width);
    view.dy = MovingOffset(view.y, moving.y_min, moving.y_max, picture->height, window->height);
  } else {
    // Zero is also a real offset, that of the picture's start, so offset_known has to be read to
    // tell the two apart.
    view.dx = view.dy = 0;
  }
}

// --- sprite -----------------------------------------------------------------

ElementAxes SpriteAxes(Element* element) {
  auto& sprite = KindOf<SpriteElement>(element);
  // SpriteView takes x, y and turn from values[0] to values[2], so this order and those indexes
  // must change together.
  return {.axes = {{{&sprite.x_source, sprite.x_callback},
                    {&sprite.y_source, sprite.y_callback},
                    {&sprite.turn_source, sprite.turn_callback}}},
          .count = 3};
}

void SpriteView(ElementView& view, const Element& element, const AxisValues& values,
                const ViewInputs&) {
  const auto& sprite = KindOf<SpriteElement>(&element);
  view.x = values[0];
  view.y = values[1];
  view.turn = values[2];
  view.dx = view.x * sprite.x_scale;
  view.dy = view.y * sprite.y_scale;
  // turn_scale brings the value to degrees: a turn of 0.5 with scale 180 gives 90. The result is
  // not wrapped to one revolution.
  view.sprite_turn_deg = view.turn * sprite.turn_scale;
  view.offset_known = true;  // the shift is the picture's own, known without its size
}

}  // namespace

// --- the table --------------------------------------------------------------

constexpr ElementKindRow kElementKinds[kElementKindCount] = {
    {.kind = ElementKind::StaticImage,
     .name = "static",
     .record_size = sizeof(StaticImageElement),
     .view_fields = 0,
     .axes = NoAxes,
     .variables = AxisVariables,
     .check = nullptr,
     .view = NoView},
    {.kind = ElementKind::Needle,
     .name = "needle",
     .record_size = sizeof(NeedleElement),
     .view_fields = kViewValue | kViewNeedleAngle,
     .axes = NeedleAxes,
     .variables = AxisVariables,
     .check = CheckNeedle,
     .view = NeedleView},
    {.kind = ElementKind::String,
     .name = "string",
     .record_size = sizeof(StringElement),
     .view_fields = kViewValue | kViewText,
     .axes = StringAxes,
     .variables = StringVariables,
     .check = CheckString,
     .view = StringView},
    {.kind = ElementKind::Slider,
     .name = "slider",
     .record_size = sizeof(SliderElement),
     .view_fields = kViewPosition | kViewOffset,
     .axes = SliderAxes,
     .variables = AxisVariables,
     .check = nullptr,
     .view = SliderView},
    {.kind = ElementKind::Icon,
     .name = "icon",
     .record_size = sizeof(IconElement),
     .view_fields = kViewValue | kViewIconIndex,
     .axes = IconAxes,
     .variables = AxisVariables,
     .check = CheckIcon,
     .view = IconView},
    {.kind = ElementKind::MovingImage,
     .name = "moving",
     .record_size = sizeof(MovingImageElement),
     .view_fields = kViewPosition | kViewOffset,
     .axes = MovingImageAxes,
     .variables = AxisVariables,
     .check = nullptr,
     .view = MovingImageView},
    {.kind = ElementKind::Sprite,
     .name = "sprite",
     .record_size = sizeof(SpriteElement),
     .view_fields = kViewPosition | kViewTurn | kViewOffset | kViewSpriteTurn,
     .axes = SpriteAxes,
     .variables = AxisVariables,
     .check = nullptr,
     .view = SpriteView},
};
static_assert(std::size(kElementKinds) == kElementKindCount);
// Lets a row be found by using the kind as the index. Swapping two rows, or adding a kind in the
// middle of the enum without moving the rows, stops the build instead of sending an element to
// another kind's functions.
static_assert(
    [] {
      for (size_t i = 0; i < kElementKindCount; ++i)
        if (static_cast<size_t>(kElementKinds[i].kind) != i) return false;
      return true;
    }(),
    "row i is the row of kind i");
// KindOf views a record as the type of its kind, so a buffer too small for the largest kind would
// be overrun. A new, larger record type has to be added to AnyElementRecord as well.
static_assert(
    [] {
      for (const ElementKindRow& row : kElementKinds)
        if (row.record_size > sizeof(AnyElementRecord)) return false;
      return true;
    }(),
    "a copy of any kind fits in one AnyElementRecord");

// An element with nothing of its own (its copy is the common part only).
constexpr ElementKindRow kUnknownElementKind = {.kind = ElementKind::StaticImage,
                                                .name = "unknown",
                                                .record_size = sizeof(Element),
                                                .view_fields = 0,
                                                .axes = NoAxes,
                                                .variables = AxisVariables,
                                                .check = nullptr,
                                                .view = NoView};

// Expects a string element whose character_count passes CheckString. It writes into the element,
// which is why the parameter is not const.
std::string StringText(Element* element) {
  auto& string = KindOf<StringElement>(element);
  const auto count = static_cast<size_t>(string.character_count);
  string.text[count] = '\0';  // a callback that forgot the terminator cannot run us past the buffer
  // Stops at the first terminator: a count of 5 with "AB" and a zero in the buffer returns "AB",
  // and five characters without one return all five.
  return std::string(string.text, strnlen(string.text, count));
}

}  // namespace host
