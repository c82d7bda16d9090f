/*
 * Answers JSON commands for an engine, one object in and one object out. Run reads lines from a
 * stream, HandleLine parses one and turns the reply into text, and Handle looks the name up in
 * kCommands, checks that the caller may use it and runs the handler. Handlers report trouble by
 * throwing, and Handle turns every standard exception into an error reply, so a bad command does
 * not end the session. What lasts between commands is in the engine, the render cache and the live
 * cockpit, not in the handlers' own object.
 */
#include "host/protocol/script_session.h"

#include <istream>
#include <ostream>
#include <span>
#include <vector>

#include "frame/saturate.h"
#include "host/base/name_suggestions.h"
#include "host/catalogue/help_texts.h"
#include "host/catalogue/token_catalogue.h"
#include "host/element_kinds.h"
#include "host/engine_error.h"
#include "host/panel_file.h"
#include "host/protocol/command_fields.h"
#include "host/protocol/command_text.h"
#include "host/protocol/query_commands.h"
#include "platform/sound_control.h"

namespace host {
namespace {

using protocol::AppendField;
using protocol::BoolFieldOr;
using protocol::CommandCaller;
using protocol::CommandError;
using protocol::ErrorReply;
using protocol::Field;
using protocol::IntegerField;
using protocol::IntegerFieldOr;
using protocol::json;
using protocol::Number;
using protocol::NumberField;
using protocol::OptionalStringField;
using protocol::StringField;
using protocol::StringFieldOr;

// Handle makes one for each command, so nothing kept in a member here would reach the next. All
// handlers have the same signature, which lets kCommands point to them; they return a success
// reply or throw.
class Commands {
 public:
  Commands(Engine& engine, const protocol::PanelLoader& load_panel,
           protocol::RenderCache& render_cache, protocol::CockpitCommands* cockpit)
      : engine_(engine), load_panel_(load_panel), render_cache_(render_cache), cockpit_(cockpit) {}

  // Without "id" the gauge's own name becomes the id, and the reply repeats it so that the script
  // knows what to use in later commands.
  json Place(const json& command) {
    const std::string gauge = StringField(command, "gauge");
    const std::string id = StringFieldOr(command, "id", gauge);
    const std::optional<std::string> parameters = OptionalStringField(command, "params");
    // A missing "params" goes down as null, an empty one as an empty string, so the engine can
    // tell them apart. The pointer is into the local string and is good only for this call.
    engine_.Place(id, gauge, parameters ? parameters->c_str() : nullptr);
    return {{"ok", true}, {"id", id}};
  }

  json Set(const json& command) {
    const json& vars = Field(command, "vars");
    if (!vars.is_object()) throw CommandError("\"vars\" must be an object of token: value");
    // Check every entry before changing any.
    std::vector<std::pair<int32_t, double>> values;
    for (auto it = vars.begin(); it != vars.end(); ++it) {
      const int32_t token = protocol::TokenKey(it.key());
      if (!it->is_number() && !it->is_boolean())
        throw CommandError("the value of token " + it.key() + " must be a number");
      // Flags may be given as true or false and are stored as 1.0 or 0.0. A null, a string or a
      // list has been refused above.
      values.emplace_back(token,
                          it->is_boolean() ? (it->get<bool>() ? 1.0 : 0.0) : it->get<double>());
    }
    // Reached only when every entry has passed, so one bad value in "vars" leaves all the
    // variables as they were.
    for (auto [token, value] : values) engine_.SetVariable(token, value);
    return {{"ok", true}};
  }

  json Cycle(const json& command) {
    const int32_t count = IntegerFieldOr(command, "n", 1);
    // Zero is allowed. The upper limit bounds how long one command can keep the session busy.
    if (count < 0 || count > kMaxCyclesPerCommand)
      throw CommandError("\"n\" must be 0 to " + std::to_string(kMaxCyclesPerCommand));
    engine_.Cycle(count);
    return {{"ok", true}};
  }

  json Show(const json& command) {
    const PlacementView& view = engine_.View(StringField(command, "id"));
    json elements = json::array();
    // Each element is listed with its place in the view as its index.
    for (size_t i = 0; i < view.elements.size(); ++i)
      elements.push_back(protocol::ElementJson(i, view.elements[i]));
    return {{"ok", true}, {"id", view.id}, {"gauge", view.gauge}, {"elements", elements}};
  }

  // Every field is read and checked before the engine sees the input, so a refused command moves
  // nothing. Left button and click are the defaults: an id, "x" and "y" make a whole command.
  json Mouse(const json& command) {
    const std::string id = StringField(command, "id");
    MouseInput input;
    // Coordinates may come as fractions or huge numbers; a plain cast of a double outside the
    // int32 range would be undefined.
    input.x = ToInt32(NumberField(command, "x"));
    input.y = ToInt32(NumberField(command, "y"));
    const std::string button = StringFieldOr(command, "button", "left");
    if (button == "left")
      input.button = MouseButton::Left;
    else if (button == "right")
      input.button = MouseButton::Right;
    else
      throw CommandError("\"button\" must be \"left\" or \"right\"");
    const std::string action = StringFieldOr(command, "action", "click");
    if (action == "click")
      input.action = MouseAction::Click;
    else if (action == "hold")
      input.action = MouseAction::Hold;
    else if (action == "drag")
      input.action = MouseAction::Drag;
    else if (action == "move")
      input.action = MouseAction::Move;
    else if (action == "release")
      input.action = MouseAction::Release;
    else
      throw CommandError(
          "\"action\" must be \"click\", \"hold\", \"drag\", \"release\" or \"move\"");
    if (input.action == MouseAction::Drag && input.button != MouseButton::Left)
      throw CommandError("a drag moves with the left button");
    input.hold_ms = IntegerFieldOr(command, "ms", 0);
    if (input.hold_ms < 0 || input.hold_ms > kMaxHoldMs)
      throw CommandError("\"ms\" must be 0 to " + std::to_string(kMaxHoldMs));
    // One of the two keys is enough to make this a point, and then both are read. With neither,
    // the input keeps its default start.
    if (command.contains("from_x") || command.contains("from_y"))
      input.drag_from = PixelPoint{ToInt32(NumberField(command, "from_x")),
                                   ToInt32(NumberField(command, "from_y"))};

    const MouseResult result = engine_.Mouse(id, input);
    const MouseHit& hit = result.hit;
    // Stays null when the pointer met no child of the mouse list.
    json area = nullptr;
    // Tests whether there is a child, not its index: child 0 is a hit too.
    if (hit.child) {
      area = {{"index", *hit.child},
              {"x", hit.child_rect.x},
              {"y", hit.child_rect.y},
              {"width", hit.child_rect.width},
              {"height", hit.child_rect.height}};
      // The hit gives only an index, so the flags are looked up in the placement's mouse list and
      // each bit becomes a true or false. "drag" stands for a left drag only.
      const uint32_t flags = engine_.Find(id).MouseList()[*hit.child].mouse_flags;
      area["repeat"] = (flags & MOUSE_REPEAT) != 0;
      area["drag"] = (flags & MOUSE_LEFT_DRAG) != 0;
      area["right"] = (flags & MOUSE_RIGHT_CLICK) != 0;
    }
    // The two texts are tested for null first, because a JSON string cannot be built from a null
    // char pointer. Help number 0 means no help and is sent as null.
    return {{"ok", true},
            {"area", area},
            {"cursor", protocol::CursorText(hit.cursor)},
            {"tooltip", hit.tooltip_text ? json(hit.tooltip_text) : json(nullptr)},
            {"help", hit.help != 0 ? json(hit.help) : json(nullptr)},
            {"help_text", FindHelpText(hit.help) ? json(FindHelpText(hit.help)) : json(nullptr)},
            {"actions", result.actions}};
  }

  // The live cockpit asks every cycle: built without copies.
  json Events(const json&) {
    // Taking the events removes them from the record, so each is reported once. A second reader
    // would get only what the first left, which is why the table keeps this command to scripts.
    const std::vector<KeyEvent> taken = engine_.Record().TakeEvents();
    json events = json::array();
    // The JSON type has no reserve of its own, so the array beneath it is reached for one.
    events.get_ref<json::array_t&>().reserve(taken.size());
    for (const KeyEvent& event : taken) {
      json entry = json::object();
      AppendField(entry, "event", event.event);
      AppendField(entry, "value", event.value);
      events.push_back(std::move(entry));
    }
    json reply = json::object();
    AppendField(reply, "ok", true);
    AppendField(reply, "events", std::move(events));
    AppendField(reply, "windows", engine_.Record().TakeWindowToggles());
    AppendField(reply, "shown", engine_.Record().ShownWindows());  // the panel windows shown now
    return reply;
  }

  // What the gauges played since the last call, on the output's clock.
  json Sounds(const json&) {
    json sounds = json::array();
    // The log is the platform layer's and not this session's: whoever reads and clears it does so
    // for the whole process.
    for (const platform::SoundPlayRecord& play : platform::SoundPlayLog()) {
      // Divided by 1000.0 to keep the fraction: a start of 1500 microseconds is sent as 1.5 ms.
      sounds.push_back({{"wave", play.source},
                        {"start_ms", play.start_us / 1000.0},
                        {"frames", play.frames},
                        {"volume", play.volume},
                        {"playing", play.still_playing}});
    }
    // Cleared only after the rows are copied, so the next call lists just what was played since.
    platform::ClearSoundPlayLog();
    return {{"ok", true}, {"sounds", sounds}};
  }

  // "failed" defaults to true: {"system":21} fails system 21, and adding "failed": false puts it
  // right again.
  json Fail(const json& command) {
    const int32_t system = IntegerField(command, "system");
    engine_.SetFailed(system, BoolFieldOr(command, "failed", true));
    return {{"ok", true}};
  }

  json Unload(const json& command) {
    engine_.Unload(StringField(command, "id"));
    return {{"ok", true}};
  }

  // The module file again (rebuilt), or "module": another file; every
  // placement is made again and cycled once, the variables kept. A module
  // that does not load is an error reply and the one running is kept.
  json Reload(const json& command) {
    const ReloadResult result = engine_.Reload(OptionalStringField(command, "module"));
    // The gauges made again have drawn nothing yet, so each gets one cycle. Those that could not
    // be made are in result.failed; they are not cycled, only named in the reply.
    for (const std::string& id : result.placed) engine_.CyclePlacement(id);
    return {{"ok", true},
            {"module", result.module_path},
            {"placed", result.placed},
            {"failed", result.failed}};
  }

  // Sets the text the engine's record holds as the answer to a calculator expression. Without
  // "expression" it is the answer to kAtcIdExpression.
  json Calculator(const json& command) {
    const std::string text = StringField(command, "text");
    const std::string expression = StringFieldOr(command, "expression", kAtcIdExpression);
    engine_.Record().SetCalculatorAnswer(expression, text);
    return {{"ok", true}};
  }

  // The two long lists are built row by row with each value moved in: a
  // braced row would copy every value once more.
  json Variables(const json&) {
    const std::span<const TokenInfo> catalogue = TokenCatalogue();
    json variables = json::array();
    variables.get_ref<json::array_t&>().reserve(catalogue.size());
    for (const TokenInfo& info : catalogue) {
      json row = json::object();
      // Room for the five fields below. Only a size hint, but keep it in step when a field is
      // added.
      row.get_ref<json::object_t&>().reserve(5);
      AppendField(row, "token", info.token);
      AppendField(row, "name", info.name);
      AppendField(row, "unit", info.unit);
      AppendField(row, "kind", info.kind == TokenKind::Flag ? "flag" : "number");
      // A variable with no feed property has a null pointer here, sent as null.
      AppendField(row, "feed", info.feed.property ? json(info.feed.property) : json(nullptr));
      variables.push_back(std::move(row));
    }
    return OkWith("variables", std::move(variables));
  }

  json Gauges(const json&) {
    json gauges = json::array();
    for (const GaugeHeader* gauge : engine_.Gauges()) {
      // Empty when the engine has no size for the background; the row then has null in place of
      // [width, height].
      const auto size = engine_.BackgroundSize(*gauge);
      json row = json::object();
      row.get_ref<json::object_t&>().reserve(3);
      AppendField(row, "name", gauge->name);
      AppendField(row, "width_mm", gauge->width_mm);
      AppendField(row, "background",
                  size ? json::array({size->width, size->height}) : json(nullptr));
      gauges.push_back(std::move(row));
    }
    return OkWith("gauges", std::move(gauges));
  }

  json Render(const json& command) {
    return protocol::RenderCommand(engine_, command, load_panel_, render_cache_);
  }
  json Values(const json& command) { return protocol::ValuesCommand(engine_, command); }
  json Systems(const json&) { return protocol::SystemsCommand(engine_); }
  json Inspect(const json& command) {
    // The id is needed here to build the ink test for that placement; InspectCommand gets the
    // whole command and the test. The test refers to cached pictures, which is fine as it lives
    // only for this call.
    const std::string id = StringField(command, "id");
    return protocol::InspectCommand(engine_, command,
                                    protocol::ElementInk(engine_, engine_.Find(id), render_cache_));
  }

  // A command the live cockpit answers.
  template <json (protocol::CockpitCommands::*Handler)(const json&)>
  json Cockpit(const json& command) {
    // The table is the same for every session, so these commands are known even where there is no
    // live cockpit, and the lack of one is found here. The template wraps a CockpitCommands method
    // as a Commands method so that it fits a table row.
    if (cockpit_ == nullptr) throw CommandError("only the live cockpit answers this command");
    return (cockpit_->*Handler)(command);
  }

 private:
  // The list is taken by value and moved on, so a caller that moves it in pays for no copy. "ok"
  // goes in first because Run tells errors by how the reply's text begins.
  static json OkWith(const char* key, json value) {
    json reply = json::object();
    AppendField(reply, "ok", true);
    AppendField(reply, key, std::move(value));
    return reply;
  }

  Engine& engine_;
  const protocol::PanelLoader& load_panel_;
  protocol::RenderCache& render_cache_;
  // Null in a session without a live cockpit.
  protocol::CockpitCommands* cockpit_;
};

// The callers are used as bits to be joined with |, so each CommandCaller value must be a bit of
// its own.
constexpr uint32_t kScript = static_cast<uint32_t>(CommandCaller::Script);
constexpr uint32_t kPage = static_cast<uint32_t>(CommandCaller::Page);
constexpr uint32_t kViewer = static_cast<uint32_t>(CommandCaller::Viewer);

// Every command. The page may not change the panel or write files (place,
// unload, render, reload), nor take what the live cockpit's own cycle takes
// for every page (cycle, events, sounds). A viewer (the view-only key)
// only reads: no click, no value set, no failure, nothing every page sees.
struct CommandRow {
  std::string_view name;
  json (Commands::*handler)(const json& command);
  uint32_t callers;  // CommandCaller bits
};

using protocol::CockpitCommands;
// The one place where a command gets its name, handler and callers; Handle and MayCall both read
// it. The live cockpit's rows are for the page only, so a script is turned away by the caller
// check before Cockpit looks for a cockpit.
constexpr CommandRow kCommands[] = {
    {"place", &Commands::Place, kScript},
    {"set", &Commands::Set, kScript | kPage},
    {"cycle", &Commands::Cycle, kScript},
    {"show", &Commands::Show, kScript | kPage | kViewer},
    {"mouse", &Commands::Mouse, kScript | kPage},
    {"events", &Commands::Events, kScript},
    {"fail", &Commands::Fail, kScript | kPage},
    {"unload", &Commands::Unload, kScript},
    {"calculator", &Commands::Calculator, kScript | kPage},
    {"gauges", &Commands::Gauges, kScript | kPage | kViewer},
    {"sounds", &Commands::Sounds, kScript},
    {"variables", &Commands::Variables, kScript | kPage | kViewer},
    {"render", &Commands::Render, kScript},
    {"reload", &Commands::Reload, kScript},
    {"values", &Commands::Values, kScript | kPage | kViewer},
    {"systems", &Commands::Systems, kScript | kPage | kViewer},
    {"inspect", &Commands::Inspect, kScript | kPage | kViewer},
    // The live cockpit's own.
    {"pause", &Commands::Cockpit<&CockpitCommands::Pause>, kPage},
    {"step", &Commands::Cockpit<&CockpitCommands::Step>, kPage},
    {"lighting", &Commands::Cockpit<&CockpitCommands::Lighting>, kPage},
    {"view", &Commands::Cockpit<&CockpitCommands::View>, kPage},
    {"window", &Commands::Cockpit<&CockpitCommands::Window>, kPage},
    {"record", &Commands::Cockpit<&CockpitCommands::Record>, kPage},
    {"replay", &Commands::Cockpit<&CockpitCommands::Replay>, kPage},
    {"hold", &Commands::Cockpit<&CockpitCommands::Hold>, kPage},
    {"release", &Commands::Cockpit<&CockpitCommands::Release>, kPage},
    {"restart", &Commands::Cockpit<&CockpitCommands::Restart>, kPage},
    {"seek", &Commands::Cockpit<&CockpitCommands::Seek>, kPage},
    {"speed", &Commands::Cockpit<&CockpitCommands::Speed>, kPage},
};

// Names must match exactly, case included. The pointer is into the constant table and stays good
// for the whole run; null means there is no such command.
const CommandRow* FindCommand(std::string_view name) {
  for (const CommandRow& row : kCommands)
    if (row.name == name) return &row;
  return nullptr;
}

const char* CallerName(CommandCaller caller) {
  switch (caller) {
    case CommandCaller::Page:
      return "the page";
    case CommandCaller::Viewer:
      return "a view-only page";
    // Leaves the switch for the shared return, which also serves a value outside the enum. With no
    // default label, a compiler can warn when a new caller is left out.
    case CommandCaller::Script:
      break;
  }
  return "script";
}

}  // namespace

// An unknown name gives the same false as a forbidden one. Handle tests the same bits but gives
// each case its own message.
bool MayCall(std::string_view name, CommandCaller caller) {
  const CommandRow* row = FindCommand(name);
  return row != nullptr && (row->callers & static_cast<uint32_t>(caller)) != 0;
}

json ScriptSession::Handle(const json& command, CommandCaller caller) {
  try {
    // Comes first, since a field can be looked up only in an object; a bare number or list stops
    // here with a clear message.
    if (!command.is_object()) throw CommandError("a command must be a JSON object");
    const std::string name = StringField(command, "cmd");
    const CommandRow* row = FindCommand(name);
    if (row == nullptr) {
      // Only commands open to this caller are offered as suggestions, so a viewer who mistypes is
      // not pointed to one that would be refused.
      std::vector<std::string_view> names;
      for (const CommandRow& known : kCommands)
        if (known.callers & static_cast<uint32_t>(caller)) names.push_back(known.name);
      throw CommandError("unknown command \"" + name + "\"" + DidYouMean(name, names));
    }
    if ((row->callers & static_cast<uint32_t>(caller)) == 0)
      throw CommandError("\"" + name + "\" is not available from " + CallerName(caller));
    Commands commands(engine_, load_panel_, render_cache_, cockpit_);
    json reply = (commands.*row->handler)(command);
    // Runs only after the handler has returned: a command that was refused or threw is not shown
    // to the observer.
    if (observer_) observer_(command);
    return reply;
  } catch (const CommandError& error) {
    return ErrorReply(error.what());
  } catch (const EngineError& error) {
    return ErrorReply(error.what());
  } catch (const PanelFileError& error) {
    return ErrorReply(error.what());
  } catch (const json::exception& error) {
    // Must stand before std::exception, its base class, or a field of the wrong type would be
    // reported as an internal error.
    return ErrorReply(std::string("bad command: ") + error.what());
  } catch (const std::exception& error) {
    return ErrorReply(std::string("internal error: ") + error.what());
  }
}

// The reply is written without indentation, and JSON escapes line breaks inside strings, so it
// always fits on one line as the protocol needs.
std::string ScriptSession::HandleLine(std::string_view line) {
  json reply;
  // The JSON reader would stop at a NUL and take the line up to it.
  if (line.find('\0') != std::string_view::npos) {
    reply = ErrorReply("the line contains a NUL byte");
  } else {
    std::string error;
    const std::optional<json> command = protocol::ParseCommandText(line, &error);
    // The command runs with Handle's default caller. Text that does not parse does not reach
    // Handle; the parser's message becomes the reply.
    reply = command ? Handle(*command) : ErrorReply(std::move(error));
  }
  // Texts from the module need not be UTF-8; replace what is not.
  return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

namespace {

// One line of `in` without its newline, at most `limit` bytes of it (the
// rest is read and dropped; *too_long tells). False at the end of input.
bool ReadBoundedLine(std::istream& in, size_t limit, std::string* line, bool* too_long) {
  line->clear();
  *too_long = false;
  // Reads the buffer directly, byte by byte, which leaves the stream's state untouched; that is
  // why the end of input is set by hand below.
  std::streambuf* buffer = in.rdbuf();
  // Tells a last line without a newline from the end of input: "abc" and then the end returns true
  // with "abc", and the next call returns false.
  bool any = false;
  while (true) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // With a limit of 4, "abcdef" leaves "abcd" and sets *too_long, while "abcd" just fits.
    // Reading goes on to the newline, so the next call starts at a fresh line and memory stays
    // bounded.
    if (line->size() < limit)
      line->push_back(static_cast<char>(c));
    else
      *too_long = true;
  }
}

}  // namespace

// Returns how many lines were answered with an error. Such a line does not stop the loop; only the
// end of input or a failed output does.
int ScriptSession::Run(std::istream& in, std::ostream& out) {
  int errors = 0;
  std::string line;
  bool too_long = false;
  while (ReadBoundedLine(in, kMaxProtocolLineBytes, &line, &too_long)) {
    // Blank lines get no reply and are not counted; "\r" is in the set for input with Windows line
    // ends. An overlong line is answered even if the part kept is all blanks.
    if (line.find_first_not_of(" \t\r") == std::string::npos && !too_long) continue;
    const std::string reply = too_long
                                  ? ErrorReply("the line is longer than " +
                                               std::to_string(kMaxProtocolLineBytes) + " bytes")
                                        .dump()
                                  : HandleLine(line);
    // A search fixed at position 0 is a "starts with" test. It relies on "ok" being the first key
    // and on there being no spaces in the text.
    if (reply.rfind(R"({"ok":false)", 0) == 0) ++errors;
    // Flushed after each line, because a program at the other end may wait for this reply before
    // it sends its next command.
    out << reply << '\n' << std::flush;
    if (!out) break;  // nobody can read the replies any more: the caller reports it
  }
  return errors;
}

}  // namespace host
