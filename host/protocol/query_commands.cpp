/*
 * Answers three queries with JSON: one placement in detail, the values of variables, and the
 * systems named in elements' failure lists. InspectCommand walks the elements of the engine's view
 * and pairs each by index with the placement's state to find the variables it reads. Both it and
 * ValuesCommand turn readings into JSON through ReadValueJson, so a variable is written alike in
 * either reply. SystemsCommand goes through the placements and regroups their failure lists by
 * system.
 */
#include "host/protocol/query_commands.h"

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "frame/named_lists.h"
#include "frame/saturate.h"
#include "host/catalogue/token_catalogue.h"
#include "host/element_kinds.h"
#include "host/element_outline.h"
#include "host/mouse_router.h"

namespace host::protocol {
namespace {

json ReadValueJson(const VariableTable& variables, int32_t token, TokenKind catalogue_kind) {
  // Set by Reading; this kind, not the catalogue's, decides how the value is written.
  TokenKind kind;
  const double reading = variables.Reading(token, catalogue_kind, &kind);
  return ValueJson(kind, reading);
}

json AreasJson(const Placement& placement, std::optional<PictureSize> size) {
  const MouseArea* list = placement.MouseList();
  const size_t count = placement.MouseCount();
  const std::vector<MouseRect> rects = MouseAreaRects(list, count, size);
  json areas = json::array();
  for (size_t i = 0; i < rects.size() && list[i].kind != AREA_END; ++i) {
    const MouseArea& area = list[i];
    // Other kinds are left out but still counted: a parent, another kind and a child give the
    // indexes 0 and 2.
    if (area.kind != AREA_PARENT && area.kind != AREA_CHILD) continue;
    const MouseRect& rect = rects[i];
    json entry = {{"index", i}, {"kind", area.kind == AREA_CHILD ? "child" : "parent"}};
    if (rect.unbounded) {
      entry["x"] = entry["y"] = entry["width"] = entry["height"] = nullptr;  // the whole gauge
    } else {
      entry["x"] = rect.x;
      entry["y"] = rect.y;
      entry["width"] = rect.width;
      entry["height"] = rect.height;
    }
    if (area.kind == AREA_CHILD) {
      entry["cursor"] = CursorText(area.cursor);
      entry["repeat"] = (area.mouse_flags & MOUSE_REPEAT) != 0;
      entry["drag"] = (area.mouse_flags & MOUSE_LEFT_DRAG) != 0;
    }
    areas.push_back(std::move(entry));
  }
  return areas;
}

json OutlineJson(const std::optional<ElementOutline>& outline) {
  if (!outline) return nullptr;
  const ElementOutline::Box box = outline->Bounds();
  return {{"x", Number(box.x)},
          {"y", Number(box.y)},
          {"width", Number(box.width)},
          {"height", Number(box.height)},
          {"turn_deg", Number(outline->turn_deg)}};
}

}  // namespace

json ElementJson(size_t index, const ElementView& view) {
  json element = {{"index", index},          {"kind", KindName(view.kind)},
                  {"picture", view.picture}, {"flags", view.image_flags},
                  {"hidden", view.hidden},   {"lit", view.lit}};
  // What the kind shows, in one order for every kind.
  const uint32_t fields = KindRow(view.kind).view_fields;
  if (fields & kViewValue) element["value"] = Number(view.value);
  if (fields & kViewNeedleAngle) element["angle"] = Number(view.needle_angle_deg);
  if (fields & kViewIconIndex)
    element["icon_index"] = view.icon_index ? json(*view.icon_index) : json(nullptr);
  if (fields & kViewText) element["text"] = view.text;
  if (fields & kViewPosition) {
    element["x"] = Number(view.x);
    element["y"] = Number(view.y);
  }
  if (fields & kViewTurn) element["turn"] = Number(view.turn);
  if (fields & kViewOffset) {
    element["dx"] = view.offset_known ? Number(view.dx) : json(nullptr);
    element["dy"] = view.offset_known ? Number(view.dy) : json(nullptr);
  }
  if (fields & kViewSpriteTurn) element["turn_deg"] = Number(view.sprite_turn_deg);
  return element;
}

std::string CursorText(int32_t cursor) {
  const char* name = CursorName(cursor);
  // A cursor without a name is given as its number in text, so the field is a string either way.
  return name != nullptr ? name : std::to_string(cursor);
}

json InspectCommand(Engine& engine, const json& command, const InkTest& ink) {
  const std::string id = StringField(command, "id");
  Placement& placement = engine.Find(id);
  const PlacementView& view = engine.View(id);
  // One size serves both the area list and the hit test below, so the two work from the same
  // whole-gauge rectangle.
  const std::optional<PictureSize> size =
      engine.BackgroundSize(*placement.Header(), placement.Module());
  const PictureSizes& pictures = engine.PicturesOf(placement.Module());
  std::optional<PixelPoint> at;
  // Either coordinate asks for a point, and NumberField then throws if the other is missing.
  if (command.contains("x") || command.contains("y"))
    at = PixelPoint{ToInt32(NumberField(command, "x")), ToInt32(NumberField(command, "y"))};

  json elements = json::array();
  // Each match overwrites the one before, so the last in the view's order wins: if elements 0, 3
  // and 5 hold the point, the reply says 5.
  std::optional<size_t> under;
  for (size_t i = 0; i < view.elements.size(); ++i) {
    const ElementView& element = view.elements[i];
    json entry = ElementJson(i, element);
    json variables = json::array();
    // The index is checked because the view and the states are separate lists; an element without
    // a state keeps an empty variables list.
    if (i < placement.States().size() && placement.States()[i].element != nullptr) {
      const ElementVariables read = VariablesOf(placement.States()[i].element);
      for (const SimVariable* variable : read.span()) {
        if (variable->token == 0) continue;
        const TokenInfo* info = FindToken(variable->token);
        variables.push_back({{"token", variable->token},
                             {"name", info ? json(info->name) : json(nullptr)},
                             {"value", ReadValueJson(engine.Variables(), variable->token,
                                                     KindOfToken(variable->token))}});
      }
    }
    entry["variables"] = std::move(variables);
    const std::optional<ElementOutline> outline = OutlineOf(element, pictures);
    // The pixel's middle, as the renderer samples it.
    const double x = at ? at->x + 0.5 : 0, y = at ? at->y + 0.5 : 0;
    // The outline is tested first, then the ink. With no ink test, or one that gives no answer,
    // the outline alone decides.
    if (at && outline && outline->Contains(x, y) && (!ink || ink(element, x, y).value_or(true)))
      under = i;
    entry["outline"] = OutlineJson(outline);
    elements.push_back(std::move(entry));
  }
  json reply = {
      {"ok", true},
      {"id", id},
      {"gauge", placement.GaugeName()},
      {"size", size ? json{{"width", size->width}, {"height", size->height}} : json(nullptr)},
      {"areas", AreasJson(placement, size)},
      {"elements", std::move(elements)}};
  if (at) {
    // The mouse area is looked up apart from the drawn element, so either may be null while the
    // other is set.
    const MouseHit hit =
        FindMouseArea(placement.MouseList(), placement.MouseCount(), size, at->x, at->y);
    reply["at"] = {{"x", at->x},
                   {"y", at->y},
                   {"element", under ? json(*under) : json(nullptr)},
                   {"area", hit.child ? json(*hit.child) : json(nullptr)}};
  }
  return reply;
}

json ValueJson(TokenKind kind, double reading) {
  // A flag is written as a whole number, 1 and not 1.0; other kinds keep their fraction.
  if (kind == TokenKind::Flag) return static_cast<int32_t>(reading);
  return Number(reading);
}

json ValuesCommand(Engine& engine, const json& command) {
  // The whole catalogue, or the tokens asked for, each once, where it was
  // first named.
  std::vector<std::pair<int32_t, TokenKind>> tokens;
  if (command.contains("vars")) {
    const json& vars = command["vars"];
    if (!vars.is_array()) throw CommandError("\"vars\" must be an array of names or tokens");
    // Names are resolved to tokens before this set sees them, so a name and its token number count
    // as one.
    std::unordered_set<int32_t> named;
    for (const json& entry : vars) {
      // A number must be a JSON integer from 1 to INT32_MAX: 0, -3 and 12.0 are refused. An
      // unsigned value too large for int64 turns negative in get and is refused as well.
      int32_t token;
      if (entry.is_string()) {
        token = TokenKey(entry.get<std::string>());
      } else if (entry.is_number_integer() && entry.get<int64_t>() > 0 &&
                 entry.get<int64_t>() <= INT32_MAX) {
        token = static_cast<int32_t>(entry.get<int64_t>());
      } else {
        throw CommandError("\"vars\" entries must be names or token numbers");
      }
      if (named.insert(token).second) tokens.emplace_back(token, KindOfToken(token));
    }
  } else {
    tokens.reserve(TokenCatalogue().size());
    for (const TokenInfo& info : TokenCatalogue()) tokens.emplace_back(info.token, info.kind);
  }
  // Appended, not looked up: a lookup in an ordered object walks its keys,
  // which made the whole catalogue's values quadratic (the live cockpit
  // asks for them every cycle).
  json values = json::object();
  auto& entries = values.get_ref<json::object_t&>();
  entries.reserve(tokens.size());
  for (const auto& [token, kind] : tokens)
    entries.emplace_back(std::to_string(token), ReadValueJson(engine.Variables(), token, kind));
  return {{"ok", true}, {"values", std::move(values)}};
}

json SystemsCommand(Engine& engine) {
  // The set only tells whether a placement was already noted, as it sorts its ids. If B and then A
  // carry system 3, B in two elements, `ordered` holds B, A while the set holds A, B.
  std::map<int32_t, std::set<std::string>> carriers;
  std::map<int32_t, std::vector<std::string>> ordered;  // placements in placement order
  for (const std::string& id : engine.PlacementIds()) {
    for (const ElementState& state : engine.Find(id).States()) {
      if (state.element == nullptr) continue;
      const FailureRecord* failure = state.element->failures;
      // A list ends with system 0; the record checks bound its length.
      for (int i = 0; failure != nullptr && failure[i].system != 0 && i < 64; ++i) {
        if (carriers[failure[i].system].insert(id).second) ordered[failure[i].system].push_back(id);
      }
    }
  }
  json systems = json::array();
  // The map gives systems in rising order. A system that no element carries is not listed, even if
  // it has failed.
  for (const auto& [system, ids] : ordered) {
    // A number not in the named list is still reported, with a null name.
    const auto* named = named_list::Find(failure::kList, static_cast<failure::System>(system));
    systems.push_back({{"system", system},
                       {"name", named ? json(named->name) : json(nullptr)},
                       {"failed", engine.FailedSystems().count(system) != 0},
                       {"placements", ids}});
  }
  return {{"ok", true}, {"systems", systems}};
}

}  // namespace host::protocol
