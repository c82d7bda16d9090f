#include "host/server/cockpit_session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>

#include "host/catalogue/token_catalogue.h"
#include "host/events/event_model.h"
#include "host/protocol/command_text.h"
#include "host/protocol/query_commands.h"
#include "host/protocol/render_command.h"
#include "host/render/module_pictures.h"

namespace host::server {
namespace {

using protocol::CommandError;
using protocol::ErrorReply;
using protocol::json;

// Turns the cycle count into flight time: cycle 36 is 2.0 s. demo_motion.cpp has its own constant
// of the same value; the two must stay equal for time_s to match the demo's swings.
constexpr double kCyclesPerSecond = 18;

// The commands a cycle sends itself, made once.
const json kCycleCommand = {{"cmd", "cycle"}};
const json kSoundsCommand = {{"cmd", "sounds"}};
const json kEventsCommand = {{"cmd", "events"}};

// The array a reply holds under `key`, for its items to be moved out; an
// empty one put there when there is none (a refused command).
json::array_t& Items(json& reply, const char* key) {
  json& items = reply[key];
  if (!items.is_array()) items = json::array();
  return items.get_ref<json::array_t&>();
}

// A replay from the page does only what the page may do itself: each kind
// of entry needs the command that does the same from the page.
void CheckReplayable(const flights::Timeline& timeline) {
  auto need = [](const char* command, const std::string& what) {
    if (!MayCall(command, protocol::CommandCaller::Page))
      throw CommandError("a replay does only what the page may do: " + what + " needs \"" +
                         command + "\", which is not available from the page");
  };
  if (!timeline.placings.empty())
    need("place", "its place list (" + std::to_string(timeline.placings.size()) + " entries)");
  if (!timeline.variables.empty()) need("set", "its variables");
  for (const flights::Action& action : timeline.actions) {
    if (action.mouse) need("mouse", "a click (" + action.entry + ")");
    if (action.failure) need("fail", "a failure (" + action.entry + ")");
    if (action.key_event)
      throw CommandError("a replay does only what the page may do: a key event (" + action.entry +
                         ") is not something the page sends");
  }
}

// "83.3": a cycle's time in seconds, for messages.
std::string Seconds(int cycle) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", cycle / kCyclesPerSecond);
  return text;
}

// The windows, then the textures of the 3D cockpit: every surface the page
// may show, each under its surface number.
std::vector<const PanelWindow*> Surfaces(const PanelFile& panel) {
  std::vector<const PanelWindow*> surfaces;
  for (const auto* list : {&panel.windows, &panel.vcockpits})
    for (const PanelWindow& surface : *list) surfaces.push_back(&surface);
  return surfaces;
}

// A texture starts closed, as it would cover the panel; in a file of
// textures only, the first starts open, so that the page shows something.
bool ShownAtStart(const PanelFile& panel, const PanelWindow& surface) {
  if (!surface.vcockpit) return surface.visible;
  return panel.windows.empty() && &surface == &panel.vcockpits.front();
}

}  // namespace

CockpitSession::CockpitSession(Engine& engine, const PanelFile& panel,
                               render::PictureStore& pictures, render::FontCache& fonts,
                               FlightChoice flight)
    : engine_(engine),
      panel_(panel),
      pictures_(&pictures),
      fonts_(fonts),
      script_(engine),
      flight_(std::move(flight)),
      served_kind_(flight_.kind),
      start_variables_(engine.Variables()),
      start_failed_(engine.FailedSystems()) {
  script_.AnswerCockpitCommands(this);
  waiting_ = flight_.wait_for_start && flight_.kind != FlightKind::Still;
  for (const PanelWindow* surface : Surfaces(panel_))
    shown_[panel_.SurfaceNumber(*surface)] = ShownAtStart(panel_, *surface);
  // What the page sets, clicks and fails goes into a recording while one runs.
  script_.ObserveCommands([this](const protocol::json& command) {
    const std::string name = command.value("cmd", "");
    // A pointer's rest changes nothing: a click records one action.
    const bool rest = name == "mouse" && command.value("action", "click") == "move";
    if (recorder_ && (name == "set" || name == "mouse" || name == "fail") && !rest)
      recorder_->Command(command);
  });
  BuildScene(1);
  if (flight_.kind == FlightKind::Timeline && flight_.timeline) MakePlayer(*flight_.timeline);
  if (flight_.kind == FlightKind::Demo) motion_.emplace(engine_);
  ShowBeforeTheFlight();
  if (flight_.kind == FlightKind::Demo)
    for (const std::string& command : flight_.demo_commands) Handle(command);
}

void CockpitSession::ShowBeforeTheFlight() {
  // A timeline's first cycle is the first the gauges see, as `play` flies
  // it (a gauge's first update may start what it holds, or arm a switch
  // the flight clicks at once): its frames and checks are play's.
  if (player_) return;
  // Every gauge shows its state before the first page connects; what
  // that cycle sent is nobody's news.
  Run(kCycleCommand);
  Run(kEventsCommand);
  Run(kSoundsCommand);
}

CockpitSession::~CockpitSession() = default;

void CockpitSession::Notice(std::string text) { notice_ = std::move(text); }

void CockpitSession::PanelReloaded(const PanelFile& panel) {
  std::vector<std::string> placed;
  for (const PanelWindow* surface : Surfaces(panel_)) {
    const int number = panel_.SurfaceNumber(*surface);
    if (!scene_->HasWindow(number)) continue;
    for (const std::string& id : scene_->PlacementIds(number)) placed.push_back(id);
  }
  scene_.reset();
  for (const std::string& id : placed)
    if (engine_.TryFind(id) != nullptr) engine_.Unload(id);
  std::map<int, bool> shown;
  for (const PanelWindow* surface : Surfaces(panel)) {
    const int number = panel.SurfaceNumber(*surface);
    auto kept = shown_.find(number);
    shown[number] = kept != shown_.end() ? kept->second : ShownAtStart(panel, *surface);
  }
  PanelFile old_panel = std::move(panel_);
  std::map<int, bool> old_shown = std::move(shown_);
  panel_ = panel;
  shown_ = std::move(shown);
  try {
    BuildScene(scale_);
  } catch (...) {
    // The new panel could not be placed: the old one comes back.
    scene_.reset();
    panel_ = std::move(old_panel);
    shown_ = std::move(old_shown);
    BuildScene(scale_);
    throw;
  }
}

void CockpitSession::ModuleReloaded(render::PictureStore& pictures) {
  scene_.reset();  // it drew with the old module's pictures
  pictures_ = &pictures;
  own_pictures_.reset();
  BuildScene(scale_);
}

void CockpitSession::BuildScene(double scale) {
  scene_.reset();
  scene_ = std::make_unique<render::PanelScene>(engine_, panel_, *pictures_, fonts_, std::nullopt,
                                                1024, scale);
  scale_ = scale;
  encoders_.clear();
  layout_changed_ = true;
}

// An unknown number counts as hidden. find is used because operator[] would add an entry, and the
// entries of shown_ decide which numbers the "window" command accepts.
bool CockpitSession::WindowShown(int number) const {
  auto it = shown_.find(number);
  return it != shown_.end() && it->second;
}

// Reads and clears in one step, so each rebuild is reported once; several rebuilds between two
// calls count as one.
bool CockpitSession::TakeLayoutChanged() { return std::exchange(layout_changed_, false); }

// Goes straight to the script session, past the kPageCommands check, so the server can use cycle,
// events and sounds, which pages cannot.
json CockpitSession::Run(const json& command) { return script_.Handle(command); }

void CockpitSession::MakePlayer(const flights::Timeline& timeline) {
  player_.reset();  // the old player goes before the new one places the gauges
  player_ = std::make_unique<flights::FlightPlayer>(engine_, timeline);
  player_->BeforeUpdate([this](Engine& engine) { ApplyFeed(engine); });
  player_->GiveWayTo(&held_);
  player_->OnChecked([this](size_t index) {
    results_reached_.push_back(index);
    Report(
        flights::ExpectationLine(player_->Flown().expectations[index], player_->Results()[index]));
  });
  plays_taken_ = 0;
  all_results_due_ = true;
  results_reached_.clear();
}

void CockpitSession::StepFlight(bool live) {
  player_->Step();
  if (player_->NextCycle() == 1) {
    // The dimmer as the page last turned it, over the flight's first keys.
    render::ApplyInstrumentDimmer(lighting_, engine_.Variables());
    DrawFirstFrame();
  }
  const auto& plays = player_->Plays();
  for (; plays_taken_ < plays.size(); ++plays_taken_) {
    if (!live) continue;  // the cycles a seek flies through are not heard
    const platform::SoundPlayRecord& play = plays[plays_taken_];
    pending_sounds_.push_back({{"wave", play.source},
                               {"volume", play.volume},
                               {"loop", play.loop},
                               {"frames", play.frames}});
  }
  if (player_->Done())
    Report("flight ended: " + flights::ResultsSummary(player_->Flown(), player_->Results()));
}

void CockpitSession::DrawFirstFrame() {
  // The renderer keeps in layers what has not moved since a scene's first
  // frame, so a frame depends on when that first one was drawn: a scene
  // made afresh and drawn after the flight's first cycle, as `play` draws
  // its first, draws every later cycle of the flight as play does, pixel
  // for pixel (a seek's too).
  RenewScene();
  const render::Lighting lighting = render::ResolveLighting(lighting_, engine_.Variables());
  for (const PanelWindow* window : Surfaces(panel_)) {
    const int number = panel_.SurfaceNumber(*window);
    if (WindowShown(number) && scene_->HasWindow(number)) scene_->Render(number, lighting);
  }
}

void CockpitSession::RunCycle() {
  if (player_ && !player_->Done()) {
    StepFlight(true);
  } else {
    if (motion_) motion_->Apply(engine_, cycles_, held_.Tokens());
    ApplyFeed(engine_);
    Run(kCycleCommand);
    json sounds = Run(kSoundsCommand);
    for (json& play : Items(sounds, "sounds")) {
      json sound = json::object();
      protocol::AppendField(sound, "wave", std::move(play["wave"]));
      protocol::AppendField(sound, "volume", std::move(play["volume"]));
      protocol::AppendField(sound, "loop", false);
      protocol::AppendField(sound, "frames", std::move(play["frames"]));
      pending_sounds_.push_back(std::move(sound));
    }
  }
  if (recorder_) recorder_->Command(kCycleCommand);
  ++cycles_;
}

void CockpitSession::ApplyFeed(Engine& engine) {
  if (!feed_values_) return;
  held_.ApplyUnlessHeld(engine.Variables(), *feed_values_);
  feed_values_.reset();
}

json CockpitSession::FeedJson() const {
  const flights::FeedStatus status = feed_->Status();
  json feed = json::object();
  auto& fields = feed.get_ref<json::object_t&>();
  fields.emplace_back("lines_per_second", status.lines_per_second);
  fields.emplace_back("seconds_since_line",
                      status.seconds_since_line ? json(*status.seconds_since_line) : json(nullptr));
  fields.emplace_back("lines", status.lines);
  fields.emplace_back("bad_lines", status.bad_lines);
  fields.emplace_back("trouble", flights::FeedTrouble(*feed_, status));
  return feed;
}

std::vector<OutMessage> CockpitSession::Tick(bool draw) {
  // Read even while paused, so the bar stays true and no backlog waits.
  if (feed_)
    if (auto values = feed_->Drain()) feed_values_ = std::move(values);
  // Below speed 1 a cycle runs every second or fourth tick, above it two
  // or four run in one: the frames and the page's work stay at one a tick.
  if (step_) {
    RunCycle();
    step_ = false;
  } else if (!paused_ && !waiting_) {
    speed_credit_ += speed_;
    for (; speed_credit_ >= 1; speed_credit_ -= 1) RunCycle();
  }
  // Events and toggles come from the cycle and from the commands since.
  json events = Run(kEventsCommand);
  for (json& event : Items(events, "events")) {
    const KeyEventInfo* info = FindKeyEvent(event.value("event", 0u));
    protocol::AppendField(event, "name", info ? json(info->name) : json(nullptr));
    pending_events_.push_back(std::move(event));
  }
  for (json& ident : Items(events, "windows")) pending_toggles_.push_back(std::move(ident));
  // The bench's record of the shown windows is the truth for every window
  // with an ident: TogglePanelWindow and the panel-window events (the panel
  // toggles' show, hide, toggle) both change it.
  for (const PanelWindow& window : panel_.windows) {
    if (!window.ident || *window.ident < 0) continue;
    const bool now = engine_.Record().WindowShown(static_cast<uint32_t>(*window.ident));
    if (now && !shown_[window.number]) newly_shown_.insert(window.number);
    shown_[window.number] = now;
  }

  std::vector<OutMessage> out;
  if (draw) Draw(out);
  out.push_back({false, StateJson(false).dump(-1, ' ', false, json::error_handler_t::replace)});
  return out;
}

void CockpitSession::Draw(std::vector<OutMessage>& out) {
  const render::Lighting lighting = render::ResolveLighting(lighting_, engine_.Variables());
  for (const PanelWindow* window : Surfaces(panel_)) {
    const int number = panel_.SurfaceNumber(*window);
    if (!WindowShown(number) || !scene_->HasWindow(number)) {
      encoders_[number].Reset();  // whole again when it opens
      continue;
    }
    scene_->Render(number, lighting);
    EncodedFrame frame = encoders_[number].Next(number, scene_->Window(number).surface());
    if (frame.message.empty()) continue;
    out.push_back(
        {true, std::move(frame.message), number, std::move(frame.rects), std::move(frame.picture)});
  }
  newly_shown_.clear();
}

std::string CockpitSession::CatchUpFrame(int window, const SharedPicture& base,
                                         const std::vector<PixelRect>& rects) const {
  auto it = encoders_.find(window);
  return it == encoders_.end() ? std::string() : it->second.Since(window, base, rects);
}

SharedPicture CockpitSession::Picture(int window) const {
  auto it = encoders_.find(window);
  return it == encoders_.end() ? nullptr : it->second.Picture();
}

std::vector<OutMessage> CockpitSession::Welcome() {
  std::vector<OutMessage> out;
  out.push_back({false, LayoutJson().dump(-1, ' ', false, json::error_handler_t::replace)});
  // A window the pages are sent frames of comes as they hold it (later
  // frames build on it); one not drawn since it opened is drawn now, and
  // comes whole to every page at the next cycle.
  const render::Lighting lighting = render::ResolveLighting(lighting_, engine_.Variables());
  for (const PanelWindow* window : Surfaces(panel_)) {
    const int number = panel_.SurfaceNumber(*window);
    if (!WindowShown(number) || !scene_->HasWindow(number)) continue;
    auto it = encoders_.find(number);
    std::optional<EncodedFrame> held =
        it == encoders_.end() ? std::nullopt : it->second.Whole(number);
    if (!held) {
      scene_->Render(number, lighting);
      held = FrameEncoder().Next(number, scene_->Window(number).surface());
    }
    if (held->message.empty()) continue;
    out.push_back(
        {true, std::move(held->message), number, std::move(held->rects), std::move(held->picture)});
  }
  out.push_back({false, StateJson(true).dump(-1, ' ', false, json::error_handler_t::replace)});
  return out;
}

json CockpitSession::LayoutJson() {
  json windows = json::array();
  for (const PanelWindow* surface : Surfaces(panel_)) {
    const PanelWindow& window = *surface;
    const int number = panel_.SurfaceNumber(window);
    if (!scene_->HasWindow(number)) continue;
    render::WindowRenderer& renderer = scene_->Window(number);
    const auto& ids = scene_->PlacementIds(number);
    json placements = json::array();
    for (size_t i = 0; i < renderer.placement_count() && i < ids.size(); ++i) {
      const render::PlacementMapping& m = renderer.mapping(i);
      placements.push_back({{"id", ids[i]},
                            {"gauge", engine_.View(ids[i]).gauge},
                            {"x", m.x},
                            {"y", m.y},
                            {"width", m.placed.width},
                            {"height", m.placed.height},
                            {"bg_width", m.background.width},
                            {"bg_height", m.background.height}});
    }
    json entry = {{"number", number},
                  {"title", window.vcockpit ? window.Name() : window.title},
                  {"ident", window.ident ? json(*window.ident) : json(nullptr)},
                  {"position", window.position},
                  {"width", renderer.size().width},
                  {"height", renderer.size().height},
                  {"panel_width", window.width ? *window.width : renderer.size().width},
                  {"placements", placements},
                  {"boxes", protocol::BoxesJson(scene_->Boxes(number))}};
    if (window.vcockpit) entry["vcockpit"] = window.number;  // "VC 01 — $Panel_1" in the menu
    windows.push_back(std::move(entry));
  }
  // What the panel file asked for that the bench does not run or show.
  json problems = SummarisePanelWarnings(panel_);
  for (const std::string& problem : scene_->Problems()) problems.push_back(problem);
  return {{"type", "layout"},
          {"scale", scale_},
          {"repeat_ms", kMouseRepeatIntervalMs},  // how often a held repeating area acts
          {"windows", windows},
          {"other_libraries", DescribeOtherLibraries(scene_->BoxedLibraries())},
          {"problems", problems}};
}

json CockpitSession::StateJson(bool everything) {
  // Every cycle: read straight from the variables in the catalogue's order,
  // and only what changed is made JSON (a welcome gets everything), as
  // the protocol's "values" gives it.
  // Nothing stored since the last state message: nothing to walk.
  const uint64_t generation = engine_.Variables().Generation();
  json changed = json::object();
  if (everything || last_values_.empty() || generation != sent_generation_) {
    const std::span<const TokenInfo> catalogue = TokenCatalogue();
    std::vector<SentValue>& values = next_values_;
    values.resize(catalogue.size());
    auto& entries = changed.get_ref<json::object_t&>();
    for (size_t i = 0; i < catalogue.size(); ++i) {
      SentValue& now = values[i];
      now.reading = engine_.Variables().Reading(catalogue[i].token, catalogue[i].kind, &now.kind);
      // NaN and the infinities all go as null: no change between them.
      const bool same = i < last_values_.size() && last_values_[i].kind == now.kind &&
                        (last_values_[i].reading == now.reading ||
                         (!std::isfinite(last_values_[i].reading) && !std::isfinite(now.reading)));
      if (everything || !same)
        entries.emplace_back(std::to_string(catalogue[i].token),
                             protocol::ValueJson(now.kind, now.reading));
    }
    if (!everything) {  // a welcome leaves the others' changes
      last_values_.swap(next_values_);
      sent_generation_ = generation;
    }
  }

  json shown = json::object();
  for (const auto& [number, is_shown] : shown_) shown[std::to_string(number)] = is_shown;
  // Built field by field: a braced list would copy every value and event
  // once more, each cycle.
  json state = json::object();
  auto& fields = state.get_ref<json::object_t&>();
  fields.reserve(32);
  auto add = [&fields](const char* key, json value) { fields.emplace_back(key, std::move(value)); };
  add("type", "state");
  add("cycle", cycles_);
  add("time_s", double(cycles_) / kCyclesPerSecond);
  add("paused", paused_);
  add("night", lighting_.daylight == 0.0);
  {
    const render::Lighting lit = render::ResolveLighting(lighting_, engine_.Variables());
    add("instruments", lit.instruments);
    add("flood", lit.flood);
  }
  add("flight", flight_.kind == FlightKind::Still  ? "still"
                : flight_.kind == FlightKind::Demo ? "demo"
                : replayed_                        ? replayed_->path
                                                   : flight_.timeline->path);
  add("recording", recorder_ != nullptr);
  add("notice", notice_);
  add("feed", feed_ ? FeedJson() : json(nullptr));
  add("flight_done", player_ ? player_->Done() : false);
  add("waiting", waiting_);
  add("speed", speed_);
  {
    // The timeline bar's: the flight's length, the cycle it shows (-1
    // before its first), what serve began with, and the expectations'
    // results when they changed.
    const flights::Timeline* timeline = FlownTimeline();
    add("flight_title", timeline ? json(timeline->title) : json(nullptr));
    add("flight_cycles", timeline ? timeline->cycles : 0);
    add("flight_cycle", player_ ? player_->NextCycle() - 1 : -1);
    add("served_flight", served_kind_ == FlightKind::Still  ? "still"
                         : served_kind_ == FlightKind::Demo ? "demo"
                         : flight_.timeline->title.empty()  ? flight_.timeline->path
                                                            : flight_.timeline->title);
    add("replaying", replayed_ != nullptr);
    // Every expectation in a welcome and after a (re)start; else only the
    // results reached since the last state message: a flight with many
    // checks would otherwise send all of them at each one.
    auto result_json = [this](size_t index) {
      const flights::ExpectationResult& result = player_->Results()[index];
      std::string why;
      for (const std::string& reason : result.reasons) why += (why.empty() ? "" : "; ") + reason;
      return json{{"index", index},
                  {"status", result.status == flights::ExpectationStatus::Pending ? "pending"
                             : result.status == flights::ExpectationStatus::Held  ? "held"
                                                                                  : "failed"},
                  {"why", why}};
    };
    if (everything || all_results_due_) {
      json expectations = json::array();
      for (size_t i = 0; player_ && i < player_->Results().size(); ++i) {
        const flights::Expectation& expect = player_->Flown().expectations[i];
        json entry = result_json(i);
        entry["at"] = expect.cycle;
        entry["entry"] = expect.entry;
        entry["text"] = flights::DescribeExpectation(expect);
        entry["note"] = expect.note;
        expectations.push_back(std::move(entry));
      }
      add("expectations", std::move(expectations));
    } else if (!results_reached_.empty()) {
      json reached = json::array();
      for (size_t index : results_reached_) reached.push_back(result_json(index));
      add("expectations_reached", std::move(reached));
    }
    if (!everything) {
      all_results_due_ = false;
      results_reached_.clear();
    }
  }
  add("held", HeldJson());
  add("windows", std::move(shown));
  add("values", std::move(changed));
  add("events", std::exchange(pending_events_, json::array()));
  add("toggles", std::exchange(pending_toggles_, json::array()));
  add("sounds", std::exchange(pending_sounds_, json::array()));
  if (everything) add("failed", Run({{"cmd", "systems"}}).value("systems", json::array()));
  return state;
}

std::string CockpitSession::Handle(std::string_view command_text, protocol::CommandCaller caller) {
  constexpr auto kReplace = json::error_handler_t::replace;  // module texts need not be UTF-8
  std::string parse_error;
  const std::optional<json> parsed = protocol::ParseCommandText(command_text, &parse_error);
  if (!parsed) return ErrorReply(std::move(parse_error)).dump(-1, ' ', false, kReplace);
  const json& command = *parsed;
  // What the page may send is the command table's to say (script_session.cpp).
  const std::string name =
      command.is_object() && command.contains("cmd") && command["cmd"].is_string()
          ? command["cmd"].get<std::string>()
          : "";
  json reply;
  if (name == "mouse")  // what the pilot's control moved is the pilot's
    held_.HoldWhatChanges(engine_.Variables(), [&] { reply = script_.Handle(command, caller); });
  else
    reply = script_.Handle(command, caller);
  if (reply.value("ok", false) && name == "set") {
    for (auto it = command["vars"].begin(); it != command["vars"].end(); ++it)
      held_.Hold(protocol::TokenKey(it.key()));
  }
  json seq = command.is_object() && command.contains("seq") ? command["seq"] : json(nullptr);
  if (!seq.is_null()) reply["seq"] = seq;
  return reply.dump(-1, ' ', false, kReplace);
}

json CockpitSession::Pause(const json& command) {
  paused_ = protocol::BoolFieldOr(command, "paused", true);
  if (!paused_) waiting_ = false;  // play starts a flight that waits for a page
  return {{"ok", true}, {"paused", paused_}};
}

json CockpitSession::Step(const json&) {
  if (!paused_) throw CommandError("step runs one cycle while paused");
  step_ = true;
  return {{"ok", true}};
}

json CockpitSession::Lighting(const json& command) {
  // Each field changes what it names; a bare command means night.
  const bool bare =
      !command.contains("night") && !command.contains("instruments") && !command.contains("flood");
  const std::optional<double> instruments = protocol::LevelField(command, "instruments");
  const std::optional<double> flood = protocol::LevelField(command, "flood");
  if (bare || command.contains("night"))
    lighting_.daylight = protocol::BoolFieldOr(command, "night", true) ? 0.0 : 1.0;
  if (flood) lighting_.flood = *flood;
  if (instruments) {
    lighting_.instruments = instruments;
    render::ApplyInstrumentDimmer(lighting_, engine_.Variables());
  }
  const render::Lighting lit = render::ResolveLighting(lighting_, engine_.Variables());
  return {{"ok", true},
          {"night", lighting_.daylight == 0.0},
          {"instruments", lit.instruments},
          {"flood", lit.flood}};
}

json CockpitSession::View(const json& command) {
  const double scale = protocol::NumberField(command, "scale");
  if (!(scale >= kMinScale && scale <= kMaxScale))
    throw CommandError("\"scale\" must be from 0.25 to 2");
  const double quantised = std::round(scale * 16) / 16;  // fewer rebuilds while resizing
  if (quantised != scale_) BuildScene(quantised);
  return {{"ok", true}, {"scale", scale_}};
}

json CockpitSession::Window(const json& command) {
  const int32_t number = protocol::IntegerField(command, "window");
  if (shown_.count(number) == 0) throw CommandError("no window " + std::to_string(number));
  const bool shown = protocol::BoolFieldOr(command, "shown", !shown_[number]);
  if (shown && !shown_[number]) newly_shown_.insert(number);
  shown_[number] = shown;
  // Kept in the bench's record too, so the gauges' toggles and the menu agree.
  const PanelWindow* window = panel_.Window(number);
  if (window && window->ident && *window->ident >= 0)
    engine_.Record().ShowWindow(static_cast<uint32_t>(*window->ident), shown);
  return {{"ok", true}, {"window", number}, {"shown", shown}};
}

json CockpitSession::Record(const json& command) {
  // {"on": true} starts a recording; {"on": false} ends it and answers the
  // timeline file's text, which "replay" (or `play`) flies again.
  if (protocol::BoolFieldOr(command, "on", true)) {
    // One recording at a time (all pages' commands go into it): starting
    // another would throw away the one running.
    if (recorder_)
      throw CommandError("a recording runs already (" + std::to_string(recorder_->Cycles()) +
                         " cycles so far): end it with {\"cmd\":\"record\",\"on\":false} first");
    recorder_ = std::make_unique<flights::FlightRecorder>();
    return {{"ok", true}, {"recording", true}};
  }
  if (!recorder_) throw CommandError("no recording runs");
  json reply = {{"ok", true},
                {"recording", false},
                {"cycles", recorder_->Cycles()},
                {"timeline", recorder_->Timeline("recorded in the live cockpit")}};
  recorder_.reset();
  return reply;
}

json CockpitSession::Replay(const json& command) {
  if (protocol::BoolFieldOr(command, "served", false)) {
    // Back to what serve began with, from its start.
    StartAgain(served_kind_ == FlightKind::Timeline ? &*flight_.timeline : nullptr, false);
    return {{"ok", true}, {"cycles", flight_.timeline ? flight_.timeline->cycles : 0}};
  }
  const std::string text = protocol::StringField(command, "timeline");
  // A start flight is read from a file beside the timeline's: the page's
  // text must not make the server open its files (nor fly, in a start
  // flight, what the page may not do).
  if (const json root = json::parse(text, nullptr, false);
      root.is_object() && root.contains("start"))
    throw CommandError(
        "a replay flies from the cockpit's start: its \"start\" would read a flight from the "
        "server's files");
  // Everything that can fail comes first: a replay refused leaves the
  // flight running as it was.
  std::unique_ptr<flights::Timeline> timeline;
  try {
    timeline =
        std::make_unique<flights::Timeline>(flights::ParseTimeline(text, "the replayed recording"));
    CheckReplayable(*timeline);
    // What the recording's clicks and checks name must be there.
    flights::FlightPlayer trial(engine_, *timeline);
  } catch (const flights::TimelineError& error) {
    throw CommandError(error.what());
  }
  // The recording is what the pilot did: it flies all of it again, from
  // the cockpit's start, as a restart of it would.
  std::unique_ptr<flights::Timeline> previous = std::move(replayed_);
  replayed_ = std::move(timeline);
  try {
    StartAgain(replayed_.get(), false);
  } catch (...) {
    replayed_ = std::move(previous);
    throw;
  }
  return {{"ok", true}, {"cycles", replayed_->cycles}};
}

const flights::Timeline* CockpitSession::FlownTimeline() const {
  return player_ ? &player_->Flown() : nullptr;
}

void CockpitSession::StartAgain(const flights::Timeline* timeline, bool keep_held) {
  // The module first: a file that no longer loads leaves everything as it was.
  const flights::Timeline* flown = FlownTimeline();
  try {
    if (flight_.fresh_module_on_restart) engine_.Reload();
  } catch (const EngineError& error) {
    throw CommandError(std::string("the flight cannot start again: ") + error.what());
  }
  // Its pictures through the new module (the scene that read the old ones
  // goes first); the layout stays.
  scene_.reset();
  own_pictures_ =
      std::make_unique<render::PictureStore>(render::ModulePictures(engine_.ModuleHandle()));
  pictures_ = own_pictures_.get();
  if (on_module_loaded_) on_module_loaded_();
  // The flight's own gauges are placed by its player again.
  if (flown)
    for (const flights::Placing& placing : flown->placings)
      if (engine_.TryFind(placing.id)) engine_.Unload(placing.id);
  player_.reset();
  motion_.reset();
  RenewScene();

  // What the pilot holds keeps its value and its kind.
  VariableTable& variables = engine_.Variables();
  std::vector<std::tuple<int32_t, TokenKind, double>> kept;
  if (keep_held)
    for (int32_t token : held_.Tokens())
      kept.emplace_back(token, variables.KindOf(token),
                        variables.KindOf(token) == TokenKind::Flag ? variables.Integer(token)
                                                                   : variables.Number(token));
  else
    held_.ReleaseAll();
  variables.ReplaceWith(start_variables_);
  for (const auto& [token, kind, value] : kept) {
    if (kind == TokenKind::Flag)
      variables.SetInteger(token, static_cast<int32_t>(value));
    else
      variables.SetNumber(token, value);
  }
  for (int32_t system : std::set<int32_t>(engine_.FailedSystems()))
    if (!start_failed_.contains(system)) engine_.SetFailed(system, false);
  for (int32_t system : start_failed_) engine_.SetFailed(system, true);

  flight_.kind = timeline ? FlightKind::Timeline : served_kind_;
  if (timeline != replayed_.get()) replayed_.reset();
  if (timeline) {
    try {
      MakePlayer(*timeline);
    } catch (const flights::TimelineError& error) {
      throw CommandError(error.what());  // checked when it first started: not expected
    }
  } else if (flight_.kind == FlightKind::Demo) {
    motion_.emplace(engine_);
  }
  speed_credit_ = 0;
  ShowBeforeTheFlight();
  if (flight_.kind == FlightKind::Demo)
    for (const std::string& command : flight_.demo_commands) Handle(command);
}

void CockpitSession::RenewScene() {
  // Over the placements made again. The windows' last frames stay, so that
  // only what now differs is sent.
  scene_ = std::make_unique<render::PanelScene>(engine_, panel_, *pictures_, fonts_, std::nullopt,
                                                1024, scale_);
}

json CockpitSession::Restart(const json&) {
  const flights::Timeline* timeline = FlownTimeline();
  if (!timeline)
    throw CommandError(
        "restart steers a timeline flight: this cockpit flies none (serve --flight)");
  StartAgain(timeline, false);
  Report("restarted: " + std::string(timeline->title.empty() ? timeline->path : timeline->title));
  return {{"ok", true}, {"cycle", -1}};
}

json CockpitSession::Seek(const json& command) {
  const flights::Timeline* timeline = FlownTimeline();
  if (!timeline)
    throw CommandError("seek steers a timeline flight: this cockpit flies none (serve --flight)");
  const int last = timeline->cycles - 1;
  int cycle;
  if (command.contains("time_s")) {
    const double seconds = protocol::NumberField(command, "time_s");
    if (!(seconds >= 0 && seconds <= last / kCyclesPerSecond + 0.5 / kCyclesPerSecond))
      throw CommandError("\"time_s\" must be from 0 to " + Seconds(last) +
                         " (the flight's last cycle)");
    cycle = std::min(last, int(std::lround(seconds * kCyclesPerSecond)));
  } else {
    const int64_t asked = protocol::IntegerField(command, "cycle");
    if (asked < 0 || asked > last)
      throw CommandError("\"cycle\" must be from 0 to " + std::to_string(last) +
                         " (the flight's cycles)");
    cycle = int(asked);
  }
  // Forward the flight flies on from where it is; back it is flown again
  // from its start.
  const bool back = cycle < player_->NextCycle() - 1;
  if (back) {
    Report("seek to cycle " + std::to_string(cycle) + ": flown again from cycle 0");
    StartAgain(timeline, true);
  }
  while (!player_->Done() && player_->NextCycle() <= cycle) StepFlight(false);
  // What the cycles flown on the way sent is not shown as news.
  Run(kEventsCommand);
  Run(kSoundsCommand);
  speed_credit_ = 0;
  waiting_ = false;
  return {{"ok", true}, {"cycle", player_->NextCycle() - 1}};
}

json CockpitSession::Speed(const json& command) {
  const double speed = protocol::NumberField(command, "speed");
  if (std::find(std::begin(kSpeeds), std::end(kSpeeds), speed) == std::end(kSpeeds))
    throw CommandError("\"speed\" must be 0.25, 0.5, 1, 2 or 4");
  speed_ = speed;
  speed_credit_ = 0;
  return {{"ok", true}, {"speed", speed_}};
}

std::optional<std::string> CockpitSession::FlightSummary() const {
  if (!player_) return std::nullopt;
  return flights::ResultsSummary(player_->Flown(), player_->Results());
}

namespace {

// The tokens a command names in "vars": each checked before any is held
// or let go.
std::vector<int32_t> VarsField(const json& command) {
  const json& vars = command.contains("vars") ? command["vars"] : json();
  if (!vars.is_array() || vars.empty())
    throw CommandError("\"vars\" must be a list of tokens (numbers or names)");
  std::vector<int32_t> tokens;
  for (const json& var : vars)
    tokens.push_back(protocol::TokenKey(var.is_number_integer() ? std::to_string(var.get<int64_t>())
                                        : var.is_string()       ? var.get<std::string>()
                                                                : var.dump()));
  return tokens;
}

}  // namespace

json CockpitSession::HeldJson() const {
  json held = json::array();
  for (int32_t token : held_.Tokens()) held.push_back(token);
  return held;
}

json CockpitSession::Hold(const json& command) {
  for (int32_t token : VarsField(command)) held_.Hold(token);
  return {{"ok", true}, {"held", HeldJson()}};
}

json CockpitSession::Release(const json& command) {
  if (protocol::BoolFieldOr(command, "all", false))
    held_.ReleaseAll();
  else
    for (int32_t token : VarsField(command)) held_.Release(token);
  return {{"ok", true}, {"held", HeldJson()}};
}

}  // namespace host::server
