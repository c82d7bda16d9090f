/*
 * Reads the JSON of a flight into a Timeline and answers what its tracks and element checks ask
 * for at a cycle. Loading and parsing both end in ReadTimeline, which takes the flight's length
 * first, since the times in its entries are checked against it, and then hands each entry to a
 * reader of its kind. A "start" leads back into the same path for another flight, with a depth
 * count carried along in Reading. Whatever is refused comes out as a TimelineError naming the
 * file, and the entry where one is known. Actions and expectations leave sorted by cycle.
 */
#include "host/flights/timeline.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/base/name_suggestions.h"
#include "host/catalogue/token_catalogue.h"
#include "host/events/event_model.h"

namespace host::flights {
namespace {

using json = nlohmann::json;

// Reading one entry of the file; every complaint names the file and entry.
class Reader {
 public:
  // The path is kept by reference and must outlive the reader; the entry is its own copy. An empty
  // entry stands for the top of the file and is left out of messages.
  Reader(const std::string& path, std::string entry) : path_(path), entry_(std::move(entry)) {}

  // Marked noreturn so that a function may end in Fail without returning a value. A message reads
  // like "a.flight.json: variables[2]: missing "keys"".
  [[noreturn]] void Fail(const std::string& reason) const {
    throw TimelineError(path_ + ": " + (entry_.empty() ? "" : entry_ + ": ") + reason);
  }
  const std::string& Entry() const { return entry_; }

  // Every key of the entry is one it knows ("note" is for people).
  void OnlyKeys(const json& object, std::initializer_list<std::string_view> known) const {
    // Without this check a misspelt optional key would go unnoticed: "interpolat": "step" would
    // leave the track linear.
    for (auto it = object.begin(); it != object.end(); ++it)
      if (std::ranges::find(known, std::string_view(it.key())) == known.end())
        Fail("unknown key \"" + it.key() + "\"" +
             DidYouMean(it.key(), std::span(known.begin(), known.size())));
  }

  // The result refers into `object`, so it is good only while the parsed document lives.
  const json& Member(const json& object, const char* name) const {
    auto it = object.find(name);
    if (it == object.end()) Fail(std::string("missing \"") + name + "\"");
    return *it;
  }
  // `cycles` itself is out of range: with 100 the last time allowed is 99. A number written 5.0 is
  // refused too, as JSON's parser keeps it as floating point.
  int Cycle(const json& value, int cycles) const {
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() >= cycles)
      Fail("a time must be a whole cycle from 0 to " + std::to_string(cycles - 1));
    return static_cast<int>(value.get<int64_t>());
  }
  // A number, or a string holding a hexadecimal word ("0x1A30") for the
  // BCD frequencies and codes.
  double Value(const json& value) const {
    // The "0x" is cut off first because from_chars takes no prefix in base 16. "0x1A30" gives
    // 6704; "0x" alone, trailing characters and words over 32 bits all fall through to the
    // refusal.
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      uint32_t word = 0;
      if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const char* begin = text.data() + 2;
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(begin, end, word, 16);
        if (error == std::errc() && stop == end) return word;
      }
    }
    Fail("a value must be a number or a hexadecimal word such as \"0x1A30\"");
  }
  // A word such as "left" or "hold" where the entry may leave it out; a
  // value that is no string reads as no word, which the caller refuses
  // naming the words it takes.
  static std::string Word(const json& object, const char* name, const char* absent) {
    if (!object.contains(name)) return absent;
    return object[name].is_string() ? object[name].get<std::string>() : std::string();
  }
  std::string String(const json& object, const char* name) const {
    const json& value = Member(object, name);
    if (!value.is_string() || value.get<std::string>().empty())
      Fail(std::string("\"") + name + "\" must be a non-empty string");
    const std::string text = value.get<std::string>();
    // JSON can spell a NUL as an escape and std::string carries it along, so the test for
    // emptiness does not catch it. Read as a C string, the text would end there.
    if (text.find('\0') != std::string::npos)
      Fail(std::string("\"") + name + "\" holds a NUL character");
    return text;
  }
  // A key event by number, or by its name in the bench's event table
  // ("AP master", without regard to case).
  uint32_t Event(const json& object, const char* name, int64_t lowest) const {
    // `lowest` bounds only an event given as a number; a name found in the table gives that row's
    // event as it is. The names passed on the way are gathered for the suggestion in the error.
    const json& value = Member(object, name);
    if (!value.is_string()) return static_cast<uint32_t>(Integer(object, name, lowest, INT32_MAX));
    const std::string text = value.get<std::string>();
    std::vector<std::string_view> names;
    for (const KeyEventInfo& row : KeyEventTable()) {
      if (SameNameIgnoringCase(row.name, text)) return row.event;
      names.emplace_back(row.name);
    }
    Fail("no key event named \"" + text + "\"" + DidYouMean(text, names));
  }
  // The range is tested in 64 bits before narrowing, so 4294967296 is refused instead of turning
  // into 0. Callers must keep both bounds within int32_t for the cast to hold.
  int32_t Integer(const json& object, const char* name, int64_t lowest, int64_t highest) const {
    const json& value = Member(object, name);
    if (!value.is_number_integer() || value.get<int64_t>() < lowest ||
        value.get<int64_t>() > highest)
      Fail(std::string("\"") + name + "\" must be a whole number from " + std::to_string(lowest) +
           " to " + std::to_string(highest));
    return static_cast<int32_t>(value.get<int64_t>());
  }

 private:
  const std::string& path_;
  std::string entry_;
};

// The order here is the order in which an expectation's quantities are collected and a kind's
// quantities are listed in messages. A quantity missing from this array would never be read from
// an entry.
constexpr ElementQuantity kQuantities[] = {
    ElementQuantity::Value, ElementQuantity::X,  ElementQuantity::Y,     ElementQuantity::Turn,
    ElementQuantity::Dx,    ElementQuantity::Dy, ElementQuantity::Index, ElementQuantity::Angle};

std::string EntryName(const char* list, size_t index) {
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// A list left out reads as an empty one, which is static so that the returned reference stays
// valid. A list given as null or as an object is an error.
const json& ListOf(const json& root, const char* name, const std::string& path) {
  static const json kEmpty = json::array();
  auto it = root.find(name);
  if (it == root.end()) return kEmpty;
  if (!it->is_array()) throw TimelineError(path + ": \"" + name + "\" must be a list");
  return *it;
}

// Leaves the track with at least one key and with strictly rising cycles, both of which
// VariableTrack::ValueAt relies on.
VariableTrack ReadTrack(const json& item, const Reader& reader, int cycles) {
  if (!item.is_object()) reader.Fail("must be an object with \"var\" and \"keys\"");
  reader.OnlyKeys(item, {"var", "keys", "interpolate", "note"});
  VariableTrack track{.entry = reader.Entry()};
  const json& name = reader.Member(item, "var");
  std::string error;
  const std::optional<int32_t> token =
      name.is_string() ? ParseToken(name.get<std::string>(), &error) : std::nullopt;
  if (!token) reader.Fail(name.is_string() ? error : "\"var\" must be a name or a token number");
  track.token = *token;

  track.interpolation = Interpolation::Linear;
  if (item.contains("interpolate")) {
    const json& mode = item["interpolate"];
    if (mode == "step")
      track.interpolation = Interpolation::Step;
    else if (mode != "linear")
      reader.Fail("\"interpolate\" must be \"linear\" or \"step\"");
  }
  // Comes after "interpolate" is read so that it overrides even an explicit "linear": a flag going
  // from 0 at cycle 0 to 1 at cycle 10 stays 0 at cycle 5 instead of being 0.5.
  if (KindOfToken(track.token) == TokenKind::Flag) track.interpolation = Interpolation::Step;

  const json& keys = reader.Member(item, "keys");
  if (!keys.is_array() || keys.empty()) reader.Fail("\"keys\" must be a list of [cycle, value]");
  for (const json& key : keys) {
    if (!key.is_array() || key.size() != 2) reader.Fail("each key must be [cycle, value]");
    // A key may stand one past the last cycle, so that a ramp can aim at the flight's end: in 100
    // cycles, keys [0, 0] and [100, 50] give 49.5 at cycle 99.
    const int cycle = reader.Cycle(key[0], cycles + 1);
    // Equal cycles are refused as well as falling ones: ValueAt searches the keys by cycle and
    // divides by the distance between neighbours.
    if (!track.keys.empty() && cycle <= track.keys.back().cycle)
      reader.Fail("key cycles must rise (" + std::to_string(cycle) + " after " +
                  std::to_string(track.keys.back().cycle) + ")");
    track.keys.push_back({cycle, reader.Value(key[1])});
  }
  return track;
}

Action ReadAction(const json& item, const Reader& reader, int cycles) {
  if (!item.is_object()) reader.Fail("must be an object");
  reader.OnlyKeys(item, {"at", "mouse", "x", "y", "button", "action", "ms", "from_x", "from_y",
                         "fail", "repair", "key", "value", "note"});
  Action action{.entry = reader.Entry(), .cycle = reader.Cycle(reader.Member(item, "at"), cycles)};
  // Once exactly one kind is known to be there, the branches below need no further check, and the
  // last one can take "fail" or "repair" for granted.
  const int kinds = int(item.contains("mouse")) + int(item.contains("fail")) +
                    int(item.contains("repair")) + int(item.contains("key"));
  if (kinds != 1) reader.Fail("takes exactly one of \"mouse\", \"fail\", \"repair\", \"key\"");
  if (item.contains("mouse")) {
    MouseAct mouse{.id = reader.String(item, "mouse")};
    mouse.input.x = reader.Integer(item, "x", INT32_MIN, INT32_MAX);
    mouse.input.y = reader.Integer(item, "y", INT32_MIN, INT32_MAX);
    // A "button" that is not a string comes back from Word as an empty string, so it fails this
    // same comparison.
    const std::string button = reader.Word(item, "button", "left");
    if (button != "left" && button != "right") reader.Fail("\"button\" must be left or right");
    mouse.input.button = button == "left" ? MouseButton::Left : MouseButton::Right;
    const std::string kind = reader.Word(item, "action", "click");
    if (kind == "click") {
      mouse.input.action = MouseAction::Click;
    } else if (kind == "hold") {
      mouse.input.action = MouseAction::Hold;
      // Only a hold reads "ms", and it must have one, from 0 to kMaxHoldMs.
      mouse.input.hold_ms = reader.Integer(item, "ms", 0, kMaxHoldMs);
    } else if (kind == "drag") {
      mouse.input.action = MouseAction::Drag;
      if (mouse.input.button != MouseButton::Left) reader.Fail("a drag moves with the left button");
      // Either coordinate calls for both, since Integer refuses a missing one: "from_x" without
      // "from_y" is an error rather than a point with a made-up half. With neither, drag_from is
      // not set.
      if (item.contains("from_x") || item.contains("from_y"))
        mouse.input.drag_from = PixelPoint{reader.Integer(item, "from_x", INT32_MIN, INT32_MAX),
                                           reader.Integer(item, "from_y", INT32_MIN, INT32_MAX)};
    } else if (kind == "move") {
      mouse.input.action = MouseAction::Move;
    } else if (kind == "release") {
      mouse.input.action = MouseAction::Release;
    } else {
      reader.Fail("\"action\" must be click, hold, drag, release or move");
    }
    action.mouse = mouse;
  } else if (item.contains("key")) {
    // An event number below 65536 is refused here, while an expectation's "event" may go down to
    // 0. A "value" left out is sent as 0.
    action.key_event = KeyEventAct{
        reader.Event(item, "key", 65536),
        item.contains("value") ? static_cast<uint32_t>(reader.Integer(item, "value", 0, INT32_MAX))
                               : 0u};
  } else {
    // Both words take the same number, from 1 up; the flag alone tells a failure from a repair.
    const bool failed = item.contains("fail");
    action.failure =
        FailureAct{reader.Integer(item, failed ? "fail" : "repair", 1, INT32_MAX), failed};
  }
  return action;
}

// One entry may check an element, the events sent and the waves played together, but must have at
// least one of the three. An optional that stays unset means that the entry does not ask about
// that part.
Expectation ReadExpectation(const json& item, const Reader& reader, int cycles) {
  if (!item.is_object()) reader.Fail("must be an object");
  reader.OnlyKeys(item,
                  {"at", "id", "element", "value", "x", "y", "turn", "dx", "dy", "index", "angle",
                   "within", "text", "hidden", "sent", "sent_in_order", "played", "note"});
  Expectation expect{.entry = reader.Entry(),
                     .cycle = reader.Cycle(reader.Member(item, "at"), cycles)};
  // A note is for people: what is not text is left out, not refused.
  if (item.contains("note") && item["note"].is_string()) expect.note = item["note"];
  const bool element = item.contains("id");
  // An "id" makes "element" compulsory, and the checks below are read only along with it.
  if (element) {
    expect.id = reader.String(item, "id");
    expect.element = static_cast<size_t>(reader.Integer(item, "element", 0, 4096));
    // Each quantity may be a number or a hexadecimal word, as for a key's value. Whether the
    // element's kind has that quantity is not tested here, since the kind is not known from the
    // file; KindHasQuantity answers that.
    for (const ElementQuantity quantity : kQuantities)
      if (item.contains(QuantityKey(quantity)))
        expect.quantities.push_back({quantity, reader.Value(item[QuantityKey(quantity)])});
    if (item.contains("within")) {
      const json& within = item["within"];
      if (!within.is_number() || !(within.get<double>() >= 0))
        reader.Fail("\"within\" must be a number of at least 0");
      expect.within = within.get<double>();
    }
    if (item.contains("text")) expect.text = reader.String(item, "text");
    if (item.contains("hidden")) {
      if (!item["hidden"].is_boolean()) reader.Fail("\"hidden\" must be true or false");
      expect.hidden = item["hidden"].get<bool>();
    }
    // "within" does not count as a check by itself, as it is only a tolerance.
    if (expect.quantities.empty() && !expect.text && !expect.hidden)
      reader.Fail(
          "an element check needs one of \"value\", \"x\", \"y\", \"turn\", \"dx\", \"dy\", "
          "\"index\", \"angle\", \"text\" or \"hidden\"");
  }
  for (const char* name : {"sent", "sent_in_order"}) {
    if (!item.contains(name)) continue;
    // Set already on the second pass only when the entry has both names, as the first pass fills
    // it even from an empty list.
    if (expect.sent) reader.Fail("takes \"sent\" or \"sent_in_order\", not both");
    const json& sent = item[name];
    const std::string shape =
        std::string("\"") + name + "\" must be a list of {\"event\", \"value\"}";
    if (!sent.is_array()) reader.Fail(shape);
    // Made before the list is read, so an empty list is kept as a present but empty one, and
    // satisfies the test at the end that the entry checks something. Leaving the key out does not.
    expect.sent.emplace();
    expect.sent_in_order = std::string(name) == "sent_in_order";
    for (const json& event : sent) {
      if (!event.is_object()) reader.Fail(shape);
      expect.sent->push_back({reader.Event(event, "event", 0),
                              event.contains("value") ? static_cast<uint32_t>(reader.Integer(
                                                            event, "value", 0, INT32_MAX))
                                                      : 0u});
    }
  }
  if (item.contains("played")) {
    const json& played = item["played"];
    if (!played.is_array()) reader.Fail("\"played\" must be a list of wave names");
    // As with the events, an empty list counts as a check and is kept apart from no list.
    expect.played.emplace();
    for (const json& wave : played) {
      if (!wave.is_string()) reader.Fail("\"played\" must be a list of wave names");
      expect.played->push_back(wave.get<std::string>());
    }
  }
  if (!element && !expect.sent && !expect.played)
    reader.Fail("checks an element (\"id\"), the events \"sent\" or the waves \"played\"");
  return expect;
}

}  // namespace

// These words are both the keys looked up in an expectation and the names shown in messages, so
// changing one changes the file format. The keys ReadExpectation allows are spelled out separately
// and must be kept in step.
const char* QuantityKey(ElementQuantity quantity) {
  switch (quantity) {
    case ElementQuantity::Value:
      return "value";
    case ElementQuantity::X:
      return "x";
    case ElementQuantity::Y:
      return "y";
    case ElementQuantity::Turn:
      return "turn";
    case ElementQuantity::Dx:
      return "dx";
    case ElementQuantity::Dy:
      return "dy";
    case ElementQuantity::Index:
      return "index";
    case ElementQuantity::Angle:
      return "angle";
  }
  return "?";
}

// The one table of what each kind can be asked: QuantitiesOfKind lists from it and ShownQuantity
// refuses by it, so the message and the check agree. A kind not named here has no quantities.
bool KindHasQuantity(ElementKind kind, ElementQuantity quantity) {
  const bool moves = kind == ElementKind::Slider || kind == ElementKind::MovingImage ||
                     kind == ElementKind::Sprite;
  switch (quantity) {
    case ElementQuantity::Value:
      return kind == ElementKind::Needle || kind == ElementKind::Icon ||
             kind == ElementKind::String;
    case ElementQuantity::X:
    case ElementQuantity::Y:
    case ElementQuantity::Dx:
    case ElementQuantity::Dy:
      return moves;
    case ElementQuantity::Turn:
      return kind == ElementKind::Sprite;
    case ElementQuantity::Index:
      return kind == ElementKind::Icon;
    case ElementQuantity::Angle:
      return kind == ElementKind::Needle;
  }
  return false;
}

// A needle gives "value, angle" and a sprite "x, y, turn, dx, dy".
std::string QuantitiesOfKind(ElementKind kind) {
  std::string names;
  for (const ElementQuantity quantity : kQuantities)
    if (KindHasQuantity(kind, quantity))
      names += (names.empty() ? "" : ", ") + std::string(QuantityKey(quantity));
  return names.empty() ? "nothing but \"hidden\"" : names;
}

// The kind is tested first, so a field of the view that means nothing for its kind is never handed
// out as a reading.
std::optional<double> ShownQuantity(const ElementView& view, ElementQuantity quantity) {
  if (!KindHasQuantity(view.kind, quantity)) return std::nullopt;
  switch (quantity) {
    case ElementQuantity::Value:
      return view.value;
    case ElementQuantity::X:
      return view.x;
    case ElementQuantity::Y:
      return view.y;
    case ElementQuantity::Turn:
      return view.turn;
    case ElementQuantity::Dx:
      return view.dx;
    case ElementQuantity::Dy:
      return view.dy;
    case ElementQuantity::Index:
      // An icon may have no index to show; none is returned then rather than a number that an
      // expectation could match by chance.
      if (!view.icon_index) return std::nullopt;
      return *view.icon_index;
    case ElementQuantity::Angle:
      return view.needle_angle_deg;
  }
  return std::nullopt;
}

// The first and last values hold outside the keys. With keys [10, 100] and [20, 200], cycle 5
// gives 100, cycle 25 gives 200, and cycle 14 gives 140 when linear or 100 when stepped. There
// must be at least one key.
double VariableTrack::ValueAt(int cycle) const {
  if (cycle <= keys.front().cycle) return keys.front().value;
  if (cycle >= keys.back().cycle) return keys.back().value;
  // Finds the first key after `cycle`. The two returns above leave only cycles strictly between
  // the first key and the last, so that key exists and has one before it; a single-key track never
  // gets here.
  const auto next = std::ranges::upper_bound(keys, cycle, {}, &Keyframe::cycle);
  const Keyframe& to = *next;
  const Keyframe& from = *(next - 1);
  if (interpolation == Interpolation::Step) return from.value;
  const double fraction = double(cycle - from.cycle) / double(to.cycle - from.cycle);
  return from.value + fraction * (to.value - from.value);
}

// Cycle 0 counts even when the first key is later, so the track gives a starting value. With keys
// at 10 and 20, a linear track also sets at every cycle from 10 to 20, a stepped one only at 10
// and 20; after the last key neither sets again.
bool VariableTrack::SetsAt(int cycle) const {
  if (cycle == 0) return true;
  if (std::ranges::binary_search(keys, cycle, {}, &Keyframe::cycle)) return true;
  return interpolation == Interpolation::Linear && cycle > keys.front().cycle &&
         cycle < keys.back().cycle;
}

namespace {

// How many flights a "start" may chain (a flight starting from one that
// starts from another ...), so that two files naming each other end.
constexpr int kMaxStartDepth = 4;

// What is passed down a chain of starts: the built-in flights, which are only viewed and must
// outlive the parse, and how many starts have been followed so far.
struct Reading {
  std::span<const BuiltInFlight> built_in;
  int depth = 0;
};

// Declared ahead because reading is recursive: a timeline's start loads or parses another flight,
// which comes back to ReadTimeline.
Timeline ReadTimeline(std::string_view text, const std::string& path, const Reading& reading);
Timeline LoadTimelineFile(const std::string& path, const Reading& reading);

// Turns the JSON library's exceptions into a TimelineError. One raised for a flight further down
// the chain passes through unchanged, so the message names that flight's file and not this one.
Timeline ParseWithin(std::string_view text, const std::string& path, const Reading& reading) {
  try {
    return ReadTimeline(text, path, reading);
  } catch (const json::exception& error) {
    throw TimelineError(path + ": " + error.what());
  }
}

// The flight a "start" names: a file beside this one (".flight.json" added
// to a bare name), else a built-in flight of that name.
std::shared_ptr<const Timeline> StartFlight(const std::string& from, const std::string& path,
                                            const Reading& reading, const Reader& reader) {
  // The flight asked for has depth 0 and each start adds one, so four starts in a row are read and
  // a fifth is refused.
  if (reading.depth >= kMaxStartDepth)
    reader.Fail("flights may start from one another at most " + std::to_string(kMaxStartDepth) +
                " deep");
  std::string file = from;
  // "cruise" becomes "cruise.flight.json", while "cruise.json" is taken as written.
  if (!file.ends_with(".json")) file += ".flight.json";
  const std::filesystem::path beside = std::filesystem::path(path).parent_path() / file;
  const Reading deeper{reading.built_in, reading.depth + 1};
  std::error_code error;
  // A file is looked for first, so it wins over a built-in flight of the same name. The overload
  // with an error code makes a path that cannot be examined count as no file, without throwing.
  if (std::filesystem::is_regular_file(beside, error))
    return std::make_shared<const Timeline>(LoadTimelineFile(beside.string(), deeper));
  std::vector<std::string_view> names;
  for (const BuiltInFlight& flight : reading.built_in) {
    // Matches with or without the ending, as for files. The flight is parsed under its own path,
    // so a start inside it is looked for beside that path and not beside the file that led here.
    if (flight.name == from || std::string(flight.name) + ".flight.json" == from)
      return std::make_shared<const Timeline>(
          ParseWithin(flight.text, std::string(flight.path), deeper));
    names.push_back(flight.name);
  }
  reader.Fail("no flight \"" + from + "\": " + beside.string() + " is not a file" +
              (names.empty() ? std::string() : " and no built-in flight has that name") +
              DidYouMean(from, names));
}

StartPoint ReadStart(const json& item, const std::string& path, const Reading& reading) {
  const Reader reader(path, "\"start\"");
  if (!item.is_object()) reader.Fail("must be an object with \"from\" and \"at\"");
  reader.OnlyKeys(item, {"from", "at", "note"});
  StartPoint start{.from = reader.String(item, "from")};
  start.flight = StartFlight(start.from, path, reading, reader);
  // "at" is a cycle of the other flight, so that flight has to be read before its length can bound
  // it.
  start.at = reader.Cycle(reader.Member(item, "at"), start.flight->cycles);
  return start;
}

}  // namespace

// Every entry is read with its own checks; an entry of a type they did not
// foresee ("button": 300) still ends as a TimelineError, never an uncaught
// exception of the JSON library.
Timeline ParseTimeline(std::string_view text, const std::string& path,
                       std::span<const BuiltInFlight> built_in) {
  return ParseWithin(text, path, Reading{built_in});
}

namespace {
Timeline ReadTimeline(std::string_view text, const std::string& path, const Reading& reading) {
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& error) {  // parse errors, and numbers too large for a double
    throw TimelineError(path + ": not JSON: " + error.what());
  }
  if (!root.is_object()) throw TimelineError(path + ": a timeline is a JSON object");

  Timeline timeline{.path = path};
  const Reader top(path, "");
  // Read before the lists, since their times are checked against it.
  timeline.cycles = top.Integer(root, "cycles", 1, kMaxFlightCycles);
  if (root.contains("flight")) {
    if (!root["flight"].is_string()) throw TimelineError(path + ": \"flight\" must be a string");
    timeline.title = root["flight"].get<std::string>();
  }
  // The whole chain of starts is loaded here, so a fault in an earlier flight fails this one at
  // once instead of when it is flown.
  if (root.contains("start")) timeline.start = ReadStart(root["start"], path, reading);
  const json& placings = ListOf(root, "place", path);
  for (size_t i = 0; i < placings.size(); ++i) {
    const Reader reader(path, EntryName("place", i));
    if (!placings[i].is_object()) reader.Fail("must be an object with \"gauge\"");
    reader.OnlyKeys(placings[i], {"id", "gauge", "params", "note"});
    Placing placing{.gauge = reader.String(placings[i], "gauge")};
    // Without an "id" the placing goes by its gauge's name. Nothing here compares the ids, so two
    // placings may end up with the same one.
    placing.id = placings[i].contains("id") ? reader.String(placings[i], "id") : placing.gauge;
    // A null "params" is the same as none; an empty string is refused by String.
    if (placings[i].contains("params") && !placings[i]["params"].is_null())
      placing.parameters = reader.String(placings[i], "params");
    timeline.placings.push_back(placing);
  }
  const json& variables = ListOf(root, "variables", path);
  for (size_t i = 0; i < variables.size(); ++i)
    timeline.variables.push_back(
        ReadTrack(variables[i], Reader(path, EntryName("variables", i)), timeline.cycles));
  const json& actions = ListOf(root, "actions", path);
  for (size_t i = 0; i < actions.size(); ++i)
    timeline.actions.push_back(
        ReadAction(actions[i], Reader(path, EntryName("actions", i)), timeline.cycles));
  const json& expectations = ListOf(root, "expect", path);
  for (size_t i = 0; i < expectations.size(); ++i)
    timeline.expectations.push_back(
        ReadExpectation(expectations[i], Reader(path, EntryName("expect", i)), timeline.cycles));
  // Checked after the known entries, so a mistake inside one of those is reported first. "note" is
  // not among the names allowed at this level.
  for (auto it = root.begin(); it != root.end(); ++it) {
    static constexpr std::string_view kKnown[] = {"flight",    "cycles",  "start", "place",
                                                  "variables", "actions", "expect"};
    if (std::ranges::find(kKnown, it.key()) == std::end(kKnown))
      throw TimelineError(path + ": unknown entry \"" + it.key() + "\"" +
                          DidYouMean(it.key(), kKnown));
  }
  // Stable, so entries of the same cycle keep their order in the file: a hold and a release both
  // at cycle 40 stay in the order written.
  std::ranges::stable_sort(timeline.actions, {}, &Action::cycle);
  std::ranges::stable_sort(timeline.expectations, {}, &Expectation::cycle);
  return timeline;
}
}  // namespace

Timeline LoadTimeline(const std::string& path, std::span<const BuiltInFlight> built_in) {
  return LoadTimelineFile(path, Reading{built_in});
}

namespace {
// The checks go from cheap to costly: a directory or an oversized file is turned away before
// anything is read into memory.
Timeline LoadTimelineFile(const std::string& path, const Reading& reading) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    throw TimelineError(path + ": not a file" + (error ? " (" + error.message() + ")" : ""));
  // On failure file_size returns the largest value of its type, so a file whose size cannot be
  // found is refused here too.
  if (std::filesystem::file_size(path, error) > kMaxTimelineBytes)
    throw TimelineError(path + ": larger than " + std::to_string(kMaxTimelineBytes >> 20) + " MB");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw TimelineError(path + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  // Only a real read error sets bad() on the file. An empty file passes and is then refused as not
  // JSON.
  if (file.bad()) throw TimelineError(path + ": cannot be read");
  return ParseWithin(text.str(), path, reading);
}
}  // namespace

}  // namespace host::flights
