/*
 * Describes a gauge by running it: DescribeGauge places it in the engine, cycles it once, reads
 * its elements and mouse areas, then clicks each child for which it found a free point, on a
 * placement of its own, and gathers the events sent. DescribeScope traces token lookups meanwhile
 * and unloads what was placed. The result is a GaugeDescription, which DescriptionText and
 * DescriptionJson turn into output without touching the engine. The gauge list groups the engine's
 * gauges by subsystem, and the parameters page is built from the gauge notes alone.
 */
#include "host/describe/gauge_description.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "host/catalogue/help_texts.h"
#include "host/catalogue/token_catalogue.h"
#include "host/element_kinds.h"
#include "host/events/event_model.h"
#include "host/mouse_router.h"

namespace host::describe {
namespace {

using json = nlohmann::ordered_json;

// %g keeps six significant digits and drops trailing zeros: 1931.67 stays as it is, while 1234567
// becomes 1.23457e+06. The longest such text fits well within 32 characters.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Name and unit come from the same row, so a token the catalogue lacks has null for both and keeps
// only its number. VariableText and VariableJson depend on this.
VariableUse Variable(int32_t token) {
  const TokenInfo* info = FindToken(token);
  return {.token = token, .name = info ? info->name : nullptr, .unit = info ? info->unit : nullptr};
}

// An event that FindKeyEvent has no row for is still reported, with a null name that the text
// output leaves out and the JSON output writes as null.
EventUse Event(const KeyEvent& event) {
  const KeyEventInfo* row = FindKeyEvent(event.event);
  return {.event = event.event, .value = event.value, .name = row ? row->name : nullptr};
}

// A value outside the four known actions still gets a wording, so an odd failure record can be
// described instead of stopping the run.
const char* FailureAction(int32_t action) {
  switch (action) {
    case FAILURE_NO_EFFECT:
      return "no effect";
    case FAILURE_FREEZE:
      return "freeze";
    case FAILURE_ZERO:
      return "zero";
    case FAILURE_HIDE:
      return "hide";
  }
  return "unknown action";
}

std::vector<const char*> DrawingOf(uint32_t flags) {
  constexpr struct {
    uint32_t flag;
    const char* name;
  } kFlags[] = {{DRAW_TRANSPARENT, "transparent"}, {DRAW_ERASE, "erase"}, {DRAW_BRIGHT, "bright"},
                {DRAW_SMOOTH, "smooth"},           {DRAW_LIT, "lit"},     {DRAW_HIDDEN, "hidden"}};
  std::vector<const char*> names;
  for (const auto& f : kFlags)
    if (flags & f.flag) names.push_back(f.name);
  return names;
}

// What the number an axis shows does, read off the kind's record.
std::string AxisMeaning(const Element* element, size_t axis) {
  switch (element->kind) {
    case ElementKind::Needle: {
      const auto& needle = KindOf<NeedleElement>(element);
      // With no table or no entries there is no first or last point to read below, so the value is
      // worded as a plain angle.
      if (needle.table == nullptr || needle.table_entries < 1)
        return "the needle's clockwise turn in degrees";
      // Only the first and last entries are quoted. A four-point table from 491.67 to 2111.67
      // gives "the dial is calibrated from 491.67 to 2111.67 (4 points; ...".
      return "the dial is calibrated from " + Number(needle.table[0].value) + " to " +
             Number(needle.table[needle.table_entries - 1].value) + " (" +
             std::to_string(needle.table_entries) +
             " points; beyond them the needle goes on along the end segment)";
    }
    case ElementKind::String: {
      const auto& string = KindOf<StringElement>(element);
      // strnlen stops at the end of the font array, so a name that fills it without a terminating
      // NUL is not read past.
      return "text of up to " + std::to_string(string.character_count) + " characters in " +
             std::string(string.font, strnlen(string.font, sizeof string.font));
    }
    case ElementKind::Icon: {
      const auto& icon = KindOf<IconElement>(element);
      // With picture 360 and a count of 3 the wording is "0 to 2 draws picture 360 + the value"; a
      // count of 1 would read "0 to 0", hence its own sentence.
      if (icon.picture_count == 1)
        return "0 draws picture " + std::to_string(element->picture) + "; anything else draws none";
      return "0 to " + std::to_string(icon.picture_count - 1) + " draws picture " +
             std::to_string(element->picture) + " + the value; anything else draws none";
    }
    case ElementKind::Slider: {
      const auto& slider = KindOf<SliderElement>(element);
      return axis == 0 ? Number(slider.x_scale) + " pixels right per unit"
                       : Number(slider.y_scale) + " pixels down per unit";
    }
    case ElementKind::MovingImage: {
      const auto& moving = KindOf<MovingImageElement>(element);
      if (axis == 0 ? moving.x_min == moving.x_max : moving.y_min == moving.y_max)
        return axis == 0 ? "does not move across" : "does not move down";
      return axis == 0 ? "from " + Number(moving.x_min) + " to " + Number(moving.x_max) +
                             " across the strip"
                       : "from " + Number(moving.y_min) + " to " + Number(moving.y_max) +
                             " down the strip";
    }
    case ElementKind::Sprite: {
      const auto& sprite = KindOf<SpriteElement>(element);
      if (axis == 0) return Number(sprite.x_scale) + " pixels right per unit";
      if (axis == 1) return Number(sprite.y_scale) + " pixels down per unit";
      return Number(sprite.turn_scale) + " degrees counter-clockwise per unit";
    }
    case ElementKind::StaticImage:
      break;
  }
  return {};
}

std::vector<int32_t> PicturesOf(const Element* element) {
  switch (element->kind) {
    case ElementKind::String:
      return {};
    case ElementKind::Icon: {
      std::vector<int32_t> pictures;
      // The count comes from the gauge's record, so it is held to 0 to 64: a negative count lists
      // no picture and a huge one cannot swell the list. Numbers run on from the element's own
      // picture, which DescriptionText relies on when it prints only the first and the last.
      const int32_t count = std::clamp(KindOf<IconElement>(element).picture_count, 0, 64);
      for (int32_t i = 0; i < count; ++i) pictures.push_back(element->picture + i);
      return pictures;
    }
    case ElementKind::MovingImage:  // the strip, and the window it is seen through
      return {element->picture, element->picture + 1};
    default:
      return {element->picture};
  }
}

ElementDescription DescribeElement(size_t index, Element* element) {
  ElementDescription described{.index = index,
                               .kind = element->kind,
                               .pictures = PicturesOf(element),
                               .drawing = DrawingOf(element->image_flags)};
  // The row is chosen by the number of axes: one is "value", two are "x" and "y", three add
  // "turn". The loop below does not run for an element without axes, so row -1 is never read.
  static constexpr const char* kAxisNames[3][3] = {{"value"}, {"x", "y"}, {"x", "y", "turn"}};
  const ElementAxes axes = AxesOf(element);
  for (size_t i = 0; i < axes.span().size(); ++i) {
    const ElementAxis& axis = axes.span()[i];
    AxisDescription about{.axis = kAxisNames[axes.count - 1][i],
                          .callback = axis.callback != nullptr,
                          .meaning = AxisMeaning(element, i)};
    // Token 0 stands for no variable; about.variable then stays unset and the text says "no
    // variable".
    if (axis.source != nullptr && axis.source->token != 0)
      about.variable = Variable(axis.source->token);
    described.axes.push_back(std::move(about));
  }
  // A string shows its first variable; the other two are for its callback.
  if (element->kind == ElementKind::String) {
    const ElementVariables variables = VariablesOf(element);
    for (size_t i = 1; i < variables.span().size(); ++i)
      if (variables.span()[i]->token != 0)
        described.axes.push_back({.axis = "also reads",
                                  .variable = Variable(variables.span()[i]->token),
                                  .meaning = "for its callback"});
  }
  // A failure list ends with system 0; the record checks bound its length.
  for (const FailureRecord* failure = element->failures;
       failure != nullptr && failure->system != 0 && described.failures.size() < 64; ++failure)
    described.failures.push_back({failure->system, FailureAction(failure->action)});
  return described;
}

// A point of `rect` where the walk finds child `entry` on top, if any: the
// centre, else the first of a grid over the rectangle (the radios' small
// switch halves lie over their knob halves).
std::optional<PixelPoint> PointOnTop(const Placement& placement, std::optional<PictureSize> size,
                                     size_t entry, const MouseRect& rect) {
  // FindMouseArea is asked because a point inside rect may still belong to another child lying
  // over it. The range test comes first since the coordinates are 64-bit and the casts to int32_t
  // would otherwise change them.
  auto on_top = [&](int64_t x, int64_t y) {
    if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) return false;
    return FindMouseArea(placement.MouseList(), placement.MouseCount(), size, int32_t(x),
                         int32_t(y))
               .child == entry;
  };
  if (on_top(rect.x + rect.width / 2, rect.y + rect.height / 2))
    return PixelPoint{int32_t(rect.x + rect.width / 2), int32_t(rect.y + rect.height / 2)};
  constexpr int64_t kSteps = 8;
  for (int64_t j = 0; j <= kSteps; ++j)
    for (int64_t i = 0; i <= kSteps; ++i) {
      // Nine steps each way, both edges included: a width of 41 gives offsets 0, 5, 10 and so on
      // to 40. The width less one keeps the last column inside the rectangle, and a width of zero
      // or less tries only rect.x.
      const int64_t x = rect.x + std::max<int64_t>(rect.width - 1, 0) * i / kSteps;
      const int64_t y = rect.y + std::max<int64_t>(rect.height - 1, 0) * j / kSteps;
      if (on_top(x, y)) return PixelPoint{int32_t(x), int32_t(y)};
    }
  return std::nullopt;
}

// A parent's tooltip: its first tooltip entry's text or help number, else
// its own help number.
void ParentTooltip(const MouseArea* list, size_t count, size_t parent,
                   MouseAreaDescription& described) {
  int depth = 0;
  for (size_t i = parent + 1; i < count && list[i].kind != AREA_END; ++i) {
    if (list[i].kind == AREA_PARENT) ++depth;
    // depth counts the parents nested inside this one, so that only its direct tooltips are taken.
    // At depth 0 a parent end is this parent's own and stops the search; at depth 1 the
    // post-decrement steps back to 0 and the search goes on.
    if (list[i].kind == AREA_PARENT_END && depth-- == 0) break;
    if (list[i].kind == AREA_TOOLTIP && depth == 0) {
      if (list[i].target.text != nullptr) {
        described.tooltip = list[i].target.text;
        return;
      }
      // An entry with neither text nor help number does not end the search; a later direct tooltip
      // may still supply one.
      if (list[i].help != 0) {
        described.help = list[i].help;
        break;
      }
    }
  }
  // An entry with its own text has returned above, so what is left is a number: the entry's, or
  // else the parent's. The number is kept beside any text found for it, and DescriptionText prints
  // it only when the tooltip is empty.
  if (described.help == 0) described.help = list[parent].help;
  if (const char* text = FindHelpText(described.help)) described.tooltip = text;
}

// While it lives, the module's lookups are traced into `tokens`; and the
// placements describe made are unloaded whatever happens, so that a
// refusal halfway leaves the engine as it was.
class DescribeScope {
 public:
  // tokens must outlive the scope, because the engine is given its address until the destructor
  // clears the trace.
  DescribeScope(Engine& engine, std::set<int32_t>& tokens) : engine_(engine) {
    engine_.TraceLookups(&tokens);
  }
  // DescribeGauge and Probe unload their own placements when nothing goes wrong, so TryFind tells
  // which ids remain. "describe: click" can stand in placed_ many times, and the same test covers
  // that.
  ~DescribeScope() {
    engine_.TraceLookups(nullptr);
    for (const std::string& id : placed_)
      if (engine_.TryFind(id) != nullptr) engine_.Unload(id);
  }
  DescribeScope(const DescribeScope&) = delete;
  DescribeScope& operator=(const DescribeScope&) = delete;
  Placement& Place(const std::string& id, std::string_view gauge, const char* parameters) {
    Placement& placed = engine_.Place(id, gauge, parameters);
    // The id is noted only after Place returns, so a placement that throws leaves no id to unload.
    placed_.push_back(id);
    return placed;
  }

 private:
  Engine& engine_;
  std::vector<std::string> placed_;
};

// Clicks a child once on a placement of its own and keeps what went out.
void Probe(Engine& engine, DescribeScope& scope, std::string_view gauge, const char* parameters,
           MouseAreaDescription& area) {
  // A child with no point found on top has nowhere to be clicked, so nothing is placed for it.
  if (!area.clicked) return;
  const std::string id = "describe: click";
  scope.Place(id, gauge, parameters);
  // Counted after Place, so what the gauge sends at install is not put down to the click.
  // DescribeGauge records those events itself from its main placement.
  const uint64_t events_before = engine.Record().EventCount();
  const size_t windows_before = engine.Record().WindowToggles().size();
  auto takes = [&](std::string_view action) {
    return std::ranges::find(area.takes, action) != area.takes.end();
  };
  const MouseInput at{.x = area.clicked->x, .y = area.clicked->y};
  // A child that takes both left clicks and drags gets only the click. A right click follows on
  // the same placement, so sent holds the left button's events first, then the right one's.
  if (takes("left click")) {
    engine.Mouse(id, at);
  } else if (takes("left drag")) {
    MouseInput drag = at;
    drag.action = MouseAction::Drag;
    // The drag starts and ends at the same point, so it has no length.
    drag.drag_from = area.clicked;
    engine.Mouse(id, drag);
  }
  if (takes("right click")) {
    MouseInput right = at;
    right.button = MouseButton::Right;
    engine.Mouse(id, right);
  }
  for (const KeyEvent& event : engine.Record().EventsSince(events_before))
    area.sent.push_back(Event(event));
  const auto& windows = engine.Record().WindowToggles();
  // The record also holds earlier toggles, so only the entries beyond the count taken before the
  // click are copied.
  area.windows.assign(windows.begin() + std::ptrdiff_t(windows_before), windows.end());
  engine.Unload(id);
}

std::string VariableText(const VariableUse& variable) {
  if (variable.name == nullptr)
    return "token " + std::to_string(variable.token) + " (not in the catalogue)";
  return "\"" + std::string(variable.name) + "\" (token " + std::to_string(variable.token) + ", " +
         variable.unit + ")";
}

std::string EventText(const EventUse& event) {
  return std::to_string(event.event) + (event.name ? " \"" + std::string(event.name) + "\"" : "") +
         " value " + std::to_string(event.value);
}

json VariableJson(const VariableUse& variable) {
  // A braced list whose entries are all pairs beginning with a string becomes a JSON object. A
  // null C string has to be turned into a JSON null by hand.
  return {{"token", variable.token},
          {"name", variable.name ? json(variable.name) : json(nullptr)},
          {"unit", variable.unit ? json(variable.unit) : json(nullptr)}};
}

json EventJson(const EventUse& event) {
  return {{"event", event.event},
          {"name", event.name ? json(event.name) : json(nullptr)},
          {"value", event.value}};
}

}  // namespace

GaugeDescription DescribeGauge(Engine& engine, std::string_view gauge, const char* parameters) {
  const GaugeHeader* header = engine.Module().FindGauge(gauge);
  // Thrown before anything is placed or traced, so an unknown name leaves the engine untouched.
  if (header == nullptr) throw EngineError(engine.Module().NoGaugeMessage(gauge));
  GaugeDescription described{.name = header->name, .width_mm = header->width_mm};
  if (parameters != nullptr) described.parameters = parameters;
  described.subsystem = SubsystemOf(gauge);
  // A gauge without a note keeps the defaults, and its empty key list reads as "none: the gauge
  // does not read its parameter string".
  if (const GaugeNote* note = FindGaugeNote(gauge)) {
    described.parameter_keys = note->parameters;
    described.shares = note->shares;
  }

  // The placed copy: install may move tokens, events and help numbers (an
  // engine dial placed for engine 2).
  std::set<int32_t> looked_up;
  // Built after looked_up and so destroyed before it, as the trace needs. It starts ahead of
  // Place, so lookups made at install are traced too.
  DescribeScope scope(engine, looked_up);
  const uint64_t events_before = engine.Record().EventCount();
  const std::string id = "describe: " + described.name;
  Placement& placement = scope.Place(id, gauge, parameters);
  engine.CyclePlacement(id);
  // Taken before any click, so at this point sent holds the events of install and the first cycle
  // only.
  std::vector<KeyEvent> sent = engine.Record().EventsSince(events_before);
  described.background = engine.BackgroundSize(*placement.Header());
  std::set<int32_t> read;
  for (size_t i = 0; i < placement.States().size(); ++i) {
    Element* element = placement.States()[i].element;
    if (i == 0) described.background_picture = element->picture;
    described.elements.push_back(DescribeElement(i, element));
    const ElementVariables variables = VariablesOf(element);
    for (SimVariable* variable : variables.span())
      if (variable->token != 0) read.insert(variable->token);
  }

  const MouseArea* list = placement.MouseList();
  const size_t count = placement.MouseCount();
  const std::vector<MouseRect> rects = MouseAreaRects(list, count, described.background);
  int depth = 0;
  for (size_t i = 0; i < count && list[i].kind != AREA_END; ++i) {
    const MouseArea& area = list[i];
    // An end entry steps back before anything is described, and a parent steps forward only after
    // its own depth is stored, so an outer parent is 0, its children 1 and the parent's next
    // sibling 0 again.
    if (area.kind == AREA_PARENT_END) --depth;
    if (area.kind != AREA_PARENT && area.kind != AREA_CHILD) continue;
    MouseAreaDescription about{.entry = i,
                               .child = area.kind == AREA_CHILD,
                               .depth = depth,
                               .x = rects[i].x,
                               .y = rects[i].y,
                               .width = rects[i].width,
                               .height = rects[i].height};
    if (area.kind == AREA_PARENT) {
      ParentTooltip(list, count, i, about);
      ++depth;
    } else {
      const char* cursor = CursorName(area.cursor);
      about.cursor = cursor != nullptr ? cursor : "other";
      if (area.mouse_flags & MOUSE_LEFT_CLICK) about.takes.push_back("left click");
      if (area.mouse_flags & MOUSE_RIGHT_CLICK) about.takes.push_back("right click");
      if (area.mouse_flags & MOUSE_LEFT_DRAG) about.takes.push_back("left drag");
      if (area.mouse_flags & MOUSE_REPEAT) about.takes.push_back("repeat");
      if (area.event != 0) about.host_event = Event({uint32_t(area.event), 0});
      about.callback = area.target.callback != nullptr;
      // Worked out while the placement is still loaded, since it searches that placement's own
      // mouse list; Probe later uses the stored point on another placement of the same gauge and
      // parameters.
      about.clicked = PointOnTop(placement, described.background, i, rects[i]);
    }
    described.mouse_areas.push_back(std::move(about));
  }
  // The main placement goes before the clicks begin; list and placement must not be used after
  // this.
  engine.Unload(id);
  for (MouseAreaDescription& area : described.mouse_areas) {
    if (!area.child) continue;
    Probe(engine, scope, gauge, parameters, area);
    for (const EventUse& event : area.sent) sent.push_back({event.event, event.value});
  }

  // Merged after the probes, so tokens looked up during a click are included. Both are sets, so a
  // token that is an element's variable and is also looked up appears once, and the tokens come
  // out in ascending order.
  read.insert(looked_up.begin(), looked_up.end());
  for (int32_t token : read) described.reads.push_back(Variable(token));
  std::ranges::sort(sent, [](const KeyEvent& a, const KeyEvent& b) {
    return a.event != b.event ? a.event < b.event : a.value < b.value;
  });
  // unique drops only equal neighbours, so it needs the sort above. The same event with two
  // different values stays as two entries.
  sent.erase(std::unique(sent.begin(), sent.end()), sent.end());
  for (const KeyEvent& event : sent) described.sends.push_back(Event(event));
  return described;
}

std::string DescriptionText(const GaugeDescription& d) {
  std::ostringstream out;
  out << d.name << (d.subsystem ? std::string(" \u2014 ") + d.subsystem : "") << '\n';
  if (d.parameters) out << "  placed with the parameter string \"" << *d.parameters << "\"\n";
  out << "  size       " << d.width_mm << " mm wide; background picture " << d.background_picture;
  if (d.background)
    out << ", " << d.background->width << " x " << d.background->height << " pixels";
  out << "\n\n  elements   (in chain order: \"element\" of an expectation, \"index\" of `show`)\n";
  for (const ElementDescription& e : d.elements) {
    out << "    " << e.index << "  " << KindName(e.kind);
    if (!e.pictures.empty()) {
      out << "  picture" << (e.pictures.size() > 1 ? "s " : " ") << e.pictures.front();
      if (e.pictures.size() > 1) out << " to " << e.pictures.back();
    }
    if (!e.drawing.empty()) {
      out << "  (";
      for (size_t i = 0; i < e.drawing.size(); ++i) out << (i ? ", " : "") << e.drawing[i];
      out << ")";
    }
    out << '\n';
    for (const AxisDescription& axis : e.axes) {
      out << "       " << axis.axis << ": "
          << (axis.variable ? VariableText(*axis.variable) : std::string("no variable"))
          << (axis.callback ? ", through a callback" : "");
      if (!axis.meaning.empty()) out << "; " << axis.meaning;
      out << '\n';
    }
    if (!e.failures.empty()) {
      out << "       failures:";
      for (const FailureUse& f : e.failures)
        out << " system " << f.system << " " << f.action << ";";
      // Each failure ends in a semicolon; stepping back one character lets the line end overwrite
      // the last one.
      out.seekp(-1, std::ios::cur);
      out << '\n';
    }
  }
  out << "\n  mouse      (gauge pixels, as a flight's \"mouse\" action gives them; each child "
         "is\n             clicked once, in list order, to see what it sends)\n";
  if (d.mouse_areas.empty()) out << "    none\n";
  for (const MouseAreaDescription& a : d.mouse_areas) {
    out << "    " << std::string(size_t(a.depth) * 2, ' ') << (a.child ? "child " : "parent ")
        << a.x << "," << a.y << " " << a.width << " x " << a.height;
    if (!a.child) {
      if (!a.tooltip.empty())
        out << "  tooltip \"" << a.tooltip << "\"";
      else if (a.help != 0)
        out << "  help " << a.help;
      out << '\n';
      continue;
    }
    out << "  cursor " << a.cursor << ", takes ";
    for (size_t i = 0; i < a.takes.size(); ++i) out << (i ? ", " : "") << a.takes[i];
    if (a.takes.empty()) out << "nothing";
    out << '\n' << "    " << std::string(size_t(a.depth) * 2, ' ') << "      ";
    // The host event is named even when a callback is set too, and the callback then goes
    // unmentioned; the JSON output gives both.
    if (a.host_event)
      out << "the host sends " << EventText(*a.host_event);
    else if (a.callback)
      out << "a callback acts";
    else
      out << "nothing acts";
    if (!a.clicked) {
      out << "; covered by other children everywhere\n";
      continue;
    }
    out << "; clicked at " << a.clicked->x << "," << a.clicked->y << ": ";
    if (a.sent.empty() && a.windows.empty()) out << "sent nothing";
    for (size_t i = 0; i < a.sent.size(); ++i) out << (i ? ", " : "sent ") << EventText(a.sent[i]);
    // A comma goes before a window unless it is the first item, so with no event sent the line
    // reads "toggled panel window 3".
    for (size_t i = 0; i < a.windows.size(); ++i)
      out << (i || !a.sent.empty() ? ", " : "") << "toggled panel window " << a.windows[i];
    out << '\n';
  }
  out << "\n  parameters ";
  if (d.parameter_keys.empty())
    out << "none: the gauge does not read its parameter string\n";
  else
    out << "(docs/parameters.md)\n";
  for (const ParameterKey& key : d.parameter_keys)
    out << "    \"" << key.key << "\"  " << key.meaning << '\n';
  out << "\n  reads" << (d.reads.empty() ? "      no variable" : "") << '\n';
  for (const VariableUse& v : d.reads) out << "    " << VariableText(v) << '\n';
  out << "\n  sends" << (d.sends.empty() ? "      no key event" : "")
      << "  (seen at install, at the first cycle and from one click of each child, from the "
         "bench's starting state)\n";
  for (const EventUse& e : d.sends) out << "    " << EventText(e) << '\n';
  out << "\n  shares     " << (d.shares ? d.shares : "no module-wide state with other gauges")
      << '\n';
  return out.str();
}

json DescriptionJson(const GaugeDescription& d) {
  // json::array() starts as an empty list where a default json would be null, so a gauge without
  // elements gives [] and not null.
  json elements = json::array();
  for (const ElementDescription& e : d.elements) {
    json axes = json::array();
    for (const AxisDescription& axis : e.axes)
      axes.push_back({{"axis", axis.axis},
                      {"variable", axis.variable ? VariableJson(*axis.variable) : json(nullptr)},
                      {"callback", axis.callback},
                      {"meaning", axis.meaning}});
    json failures = json::array();
    for (const FailureUse& f : e.failures)
      failures.push_back({{"system", f.system}, {"action", f.action}});
    elements.push_back({{"index", e.index},
                        {"kind", KindName(e.kind)},
                        {"pictures", e.pictures},
                        {"axes", axes},
                        {"failures", failures},
                        {"drawing", e.drawing}});
  }
  json areas = json::array();
  for (const MouseAreaDescription& a : d.mouse_areas) {
    json area = {{"entry", a.entry},
                 {"kind", a.child ? "child" : "parent"},
                 {"depth", a.depth},
                 {"rect", {a.x, a.y, a.width, a.height}}};
    // Parents carry tooltip and help, children the remaining keys, so a reader of the JSON must
    // look at "kind" first.
    if (!a.child) {
      area["tooltip"] = a.tooltip.empty() ? json(nullptr) : json(a.tooltip);
      area["help"] = a.help;
    } else {
      json sent = json::array();
      for (const EventUse& e : a.sent) sent.push_back(EventJson(e));
      area["cursor"] = a.cursor;
      area["takes"] = a.takes;
      area["host_event"] = a.host_event ? EventJson(*a.host_event) : json(nullptr);
      area["callback"] = a.callback;
      area["clicked"] = a.clicked ? json({a.clicked->x, a.clicked->y}) : json(nullptr);
      area["sent"] = sent;
      area["windows"] = a.windows;
    }
    areas.push_back(area);
  }
  json keys = json::array();
  for (const ParameterKey& key : d.parameter_keys)
    keys.push_back({{"key", key.key}, {"meaning", key.meaning}});
  json reads = json::array();
  for (const VariableUse& v : d.reads) reads.push_back(VariableJson(v));
  json sends = json::array();
  for (const EventUse& e : d.sends) sends.push_back(EventJson(e));
  return {{"gauge", d.name},
          {"subsystem", d.subsystem ? json(d.subsystem) : json(nullptr)},
          {"parameters", d.parameters ? json(*d.parameters) : json(nullptr)},
          {"width_mm", d.width_mm},
          {"background",
           {{"picture", d.background_picture},
            {"width", d.background ? json(d.background->width) : json(nullptr)},
            {"height", d.background ? json(d.background->height) : json(nullptr)}}},
          {"elements", elements},
          {"mouse", areas},
          {"parameter_keys", keys},
          {"reads", reads},
          {"sends", sends},
          {"shares", d.shares ? json(d.shares) : json(nullptr)}};
}

namespace {

// Subsystems in the order they first appear in the module, each with its
// gauges in the module's order.
std::vector<std::pair<std::string, std::vector<std::string>>> BySubsystem(const Engine& engine) {
  std::vector<std::pair<std::string, std::vector<std::string>>> groups;
  // The reference points into groups and is good only until the next new group is added, since
  // emplace_back may move them all. The loop below uses it at once.
  auto group = [&](const std::string& name) -> std::vector<std::string>& {
    for (auto& [subsystem, gauges] : groups)
      if (subsystem == name) return gauges;
    return groups.emplace_back(name, std::vector<std::string>{}).second;
  };
  for (const GaugeHeader* gauge : engine.Gauges()) {
    const char* subsystem = SubsystemOf(gauge->name);
    group(subsystem ? subsystem : "other").push_back(gauge->name);
  }
  std::erase_if(groups, [](const auto& g) { return g.second.empty(); });
  return groups;
}

}  // namespace

std::string GaugeListText(const Engine& engine) {
  std::ostringstream out;
  for (const auto& [subsystem, gauges] : BySubsystem(engine)) {
    out << subsystem << '\n';
    std::string line = "   ";
    for (const std::string& gauge : gauges) {
      // A line starts with three blanks and each name adds one before it. At 60 characters, a
      // 17-letter name makes 78 and stays, while an 18-letter one makes 79 and starts a new line.
      if (line.size() + gauge.size() + 1 > 78) {
        out << line << '\n';
        line = "   ";
      }
      line += " " + gauge;
    }
    out << line << "\n";
  }
  out << "\n'kestrovan-panel describe GAUGE' says what one of them holds.\n";
  return out.str();
}

json GaugeListJson(const Engine& engine) {
  json subsystems = json::array();
  for (const auto& [subsystem, gauges] : BySubsystem(engine))
    subsystems.push_back({{"subsystem", subsystem}, {"gauges", gauges}});
  return {{"subsystems", subsystems}};
}

std::string ParametersMarkdown() {
  std::ostringstream out;
  out << "# Parameter strings\n\n"
         "A gauge line of a panel file may end with a parameter string, after the\n"
         "position and size: `gauge05=Kestrovan_Instr!Engine_LP_RPM, 10, 10, 100, , 2`.\n"
         "The gauges below read theirs; every other gauge ignores it. Keys are found\n"
         "as the simulator's gauges find them: the first occurrence of the key's\n"
         "characters, and \"/\", \"#\" and \"'\" start a comment after which no key is\n"
         "recognised. `kestrovan-panel describe GAUGE` shows the same keys beside the\n"
         "gauge's elements and mouse areas; `--params` places the gauge with a string.\n\n"
         "This page is made by `kestrovan-panel describe --parameters` from the table\n"
         "`describe` reads (a test keeps the two the same).\n";
  // Gauges sharing one set of keys are listed together.
  for (size_t i = 0; i < GaugeNotes().size(); ++i) {
    const GaugeNote& note = GaugeNotes()[i];
    if (note.parameters.empty()) continue;
    // Sharing is told by the address of the key table, not by its text, and only between
    // neighbours. If notes 0 and 1 share a table, note 0 lists both gauges, note 1 is skipped
    // here, and note 2 opens the next section.
    if (i > 0 && GaugeNotes()[i - 1].parameters.data() == note.parameters.data()) continue;
    std::vector<std::string> gauges;
    for (size_t j = i;
         j < GaugeNotes().size() && GaugeNotes()[j].parameters.data() == note.parameters.data();
         ++j)
      gauges.push_back(std::string("`") + GaugeNotes()[j].gauge + "`");
    out << "\n## ";
    for (size_t g = 0; g < gauges.size(); ++g) out << (g ? ", " : "") << gauges[g];
    out << "\n\n| Key | Meaning |\n|---|---|\n";
    for (const ParameterKey& key : note.parameters)
      out << "| `" << key.key << "` | " << key.meaning << " |\n";
  }
  return out.str();
}

std::string SeeDescription(std::string_view gauge) {
  return "see `kestrovan-panel describe " + std::string(gauge) + "`";
}

}  // namespace host::describe
