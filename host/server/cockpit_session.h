// The cockpit behind `kestrovan-panel serve`, without the network: the
// panel's windows placed on the bench engine, the update cycle with its
// flight, and what the pages are sent — the layout, the windows' changed
// rectangles (host/server/frame_codec.h), and a state message per cycle
// with the flight's time, the windows shown, the variables that changed,
// the key events, window toggles and sounds since the last one.
//
// Pages send commands as JSON objects. They go through the same
// ScriptSession as `script`, whose command table says which the page may
// use (not those that would change the panel or write files, nor those the
// cycle here takes for every page). The cockpit answers its own:
//   {"cmd":"pause","paused":true}   stops (or restarts) the update cycle
//   {"cmd":"step"}                  one cycle while paused
//   {"cmd":"lighting","night":true,"instruments":0.8,"flood":0.2}
//                                   day or night, the instrument lighting's
//                                   dimmer (0 switches the panel lights off),
//                                   the flood light; each field if given
//   {"cmd":"view","scale":1.5}      windows drawn at 1.5 panel pixels a pixel
//   {"cmd":"window","window":1,"shown":true}   the window menu
//   {"cmd":"hold","vars":["61"]}    keeps variables as they stand: the
//                                   flight's keys and the feed pass them by
//   {"cmd":"release","vars":["61"]} lets them go ({"all":true}: every one)
// A variable the page sets, and every variable a click, hold or drag of the
// page's moves, is held until released; the state message's "held" lists
// them.
//
// Steering a timeline flight (the timeline bar):
//   {"cmd":"pause","paused":false}  plays it: the flight is the update cycle,
//                                   so its pause is the cycle's pause
//   {"cmd":"restart"}               from its start, nothing held
//   {"cmd":"seek","cycle":1500}     (or "time_s": 83.3) shows that cycle
//   {"cmd":"speed","speed":0.5}     0.25, 0.5, 1, 2 or 4 cycles a tick
//   {"cmd":"replay","served":true}  after a replay: the flight serve began with
// A restart puts back everything the flight changed: the module is loaded
// afresh (its gauges' own state, a selector's position, starts over), the
// variables and failures are as the cockpit started, and what the pilot
// held is let go (the flight is flown as written). A seek forward flies on
// to the cycle; a seek back restarts and flies again from cycle 0 to it,
// keeping what the pilot holds at the values held (the pilot asked to see
// another moment, not to give the controls back). The cycles flown on the
// way are neither drawn nor heard; the expectations they pass are checked.
// A "seq" field in a command comes back in its reply.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine.h"
#include "host/flights/flight_player.h"
#include "host/flights/flight_recorder.h"
#include "host/flights/flightgear_feed.h"
#include "host/flights/held_variables.h"
#include "host/flights/timeline.h"
#include "host/panel_file.h"
#include "host/protocol/command_fields.h"
#include "host/protocol/script_session.h"
#include "host/render/panel_scene.h"
#include "host/server/demo_motion.h"
#include "host/server/frame_codec.h"

namespace host::server {

struct OutMessage {
  bool binary = false;
  std::string data;
  int window = -1;               // a frame's
  std::vector<PixelRect> rects;  // what a frame changed
  SharedPicture picture;         // what a page holds once it applied the frame
};

enum class FlightKind { Still, Demo, Timeline };

struct FlightChoice {
  FlightKind kind = FlightKind::Demo;
  std::optional<flights::Timeline> timeline;  // for FlightKind::Timeline
  // The flight (demo or timeline) waits until Start(): serve starts it when
  // the first page connects, so that nobody misses its beginning.
  bool wait_for_start = false;
  // A restart, a seek back and a replay fly from a fresh copy of the module
  // (its gauges' own state starts again too). The server fuzzer keeps the
  // one module: libFuzzer goes on reading a closed module's coverage counters.
  bool fresh_module_on_restart = true;
  // Commands (JSON text) sent as the page sends them each time the demo
  // motion starts, at first and when a replay gives way to it again: the
  // switches it flies with (a refused one, for a panel without its gauge,
  // changes nothing).
  std::vector<std::string> demo_commands;
};

// The update cycle's speeds: cycles flown per cycle of wall time.
inline constexpr double kSpeeds[] = {0.25, 0.5, 1, 2, 4};

inline constexpr double kMinScale = 0.25;
inline constexpr double kMaxScale = 2.0;

class CockpitSession : private protocol::CockpitCommands {
 public:
  // Places the panel's gauges (PanelFileError, EngineError as PanelScene).
  CockpitSession(Engine& engine, const PanelFile& panel, render::PictureStore& pictures,
                 render::FontCache& fonts, FlightChoice flight);
  ~CockpitSession();

  // One cycle's time: the update cycle unless paused (a step asked for runs
  // one), then, when `draw`, the shown windows drawn and their changes;
  // then the state message.
  std::vector<OutMessage> Tick(bool draw);
  // A window's rectangles as the last cycle drew them, as a frame from
  // `base`, what a page that missed the frames that changed them holds
  // (FrameEncoder::Since). "" when the window is not drawn.
  std::string CatchUpFrame(int window, const SharedPicture& base,
                           const std::vector<PixelRect>& rects) const;
  // The window's picture as the last cycle's frame left it (none when not drawn).
  SharedPicture Picture(int window) const;
  // What a page gets when it connects, and again when the layout changed:
  // the layout, every shown window whole, and the whole state.
  std::vector<OutMessage> Welcome();
  // The reply (JSON text) to one command; what `caller` may send is the
  // command table's to say.
  std::string Handle(std::string_view command_text,
                     protocol::CommandCaller caller = protocol::CommandCaller::Page);
  // Whether a command changed the layout since the last call.
  bool TakeLayoutChanged();
  // After the engine reloaded the module: the pictures read through the new
  // module, the scene built again with them, and every page sent the whole
  // layout again (its connection stays).
  void ModuleReloaded(render::PictureStore& pictures);
  // After the panel file changed: the old panel's placements unloaded, the
  // new panel's windows placed and drawn, the pages sent the whole layout.
  // Windows both panels have keep whether they are shown. A panel that
  // cannot be placed throws as the constructor does, and the old one is
  // placed again.
  void PanelReloaded(const PanelFile& panel);
  // A line the pages show in their bar until the next one ("" clears it):
  // a rebuilt module or panel that could not be loaded, or what was.
  void Notice(std::string text);
  // A live FlightGear feed: its newest line's values go in before each
  // cycle's update (over a flight's keyframes), and what it has seen into
  // each state message's "feed". The socket must outlive the session.
  void AttachFeed(flights::FeedSocket& feed) { feed_ = &feed; }
  // Starts a flight that waits for its start (the state says "waiting").
  void Start() { waiting_ = false; }
  bool Waiting() const { return waiting_; }
  // Lines for people as a timeline flight goes: each expectation's result
  // as it is reached, what a seek or restart did, a summary at the end.
  void OnFlightReport(std::function<void(const std::string&)> report) {
    report_ = std::move(report);
  }
  // Called after a restart loaded the module afresh: what reads through the
  // module's handle (the waves) must read through the new one.
  void OnModuleLoaded(std::function<void()> hook) { on_module_loaded_ = std::move(hook); }
  // Where the timeline flight stands, in the words of the report.
  std::optional<std::string> FlightSummary() const;
  bool FlightDone() const { return player_ && player_->Done(); }

  int64_t Cycles() const { return cycles_; }
  bool Paused() const { return paused_; }
  double Scale() const { return scale_; }
  bool WindowShown(int number) const;
  render::PanelScene& Scene() { return *scene_; }

 private:
  protocol::json Run(const protocol::json& command);
  // The cockpit's own commands (rows of the command table).
  protocol::json Pause(const protocol::json& command) override;
  protocol::json Step(const protocol::json& command) override;
  protocol::json Lighting(const protocol::json& command) override;
  protocol::json View(const protocol::json& command) override;
  protocol::json Window(const protocol::json& command) override;
  protocol::json Record(const protocol::json& command) override;
  protocol::json Replay(const protocol::json& command) override;
  protocol::json Hold(const protocol::json& command) override;
  protocol::json Release(const protocol::json& command) override;
  protocol::json Restart(const protocol::json& command) override;
  protocol::json Seek(const protocol::json& command) override;
  protocol::json Speed(const protocol::json& command) override;
  protocol::json HeldJson() const;
  // The timeline flown now, if any.
  const flights::Timeline* FlownTimeline() const;
  // The cockpit as it started, with `timeline` (or the served flight's
  // demo motion or stillness) ready at its first cycle. Throws
  // CommandError when the module cannot be loaded again.
  void StartAgain(const flights::Timeline* timeline, bool keep_held);
  void MakePlayer(const flights::Timeline& timeline);
  void ShowBeforeTheFlight();
  void DrawFirstFrame();
  // The flight's next cycle; `live` cycles are heard and recorded.
  void StepFlight(bool live);
  void Report(const std::string& line) const {
    if (report_) report_(line);
  }
  void RunCycle();
  void ApplyFeed(Engine& engine);
  protocol::json FeedJson() const;
  void BuildScene(double scale);
  // The scene made again over placements made again (a fresh module): the
  // same layout, so the pages keep theirs and get only what now differs.
  void RenewScene();
  protocol::json LayoutJson();
  protocol::json StateJson(bool everything);
  void Draw(std::vector<OutMessage>& out);

  Engine& engine_;
  PanelFile panel_;                 // a copy: a changed panel file replaces it
  render::PictureStore* pictures_;  // replaced when the module is reloaded
  render::FontCache& fonts_;
  ScriptSession script_;
  FlightChoice flight_;
  FlightKind served_kind_;  // what serve began with, which a replay replaces
  std::unique_ptr<flights::FlightPlayer> player_;
  std::unique_ptr<flights::Timeline> replayed_;  // a recording the page replays (player_ flies it)
  std::unique_ptr<flights::FlightRecorder> recorder_;  // while the page records
  std::string notice_;
  flights::FeedSocket* feed_ = nullptr;
  std::optional<flights::FeedValues> feed_values_;  // the newest line's, until a cycle takes them
  std::optional<DemoMotion> motion_;
  size_t plays_taken_ = 0;

  std::unique_ptr<render::PanelScene> scene_;
  std::map<int, FrameEncoder> encoders_;
  std::map<int, bool> shown_;
  std::set<int> newly_shown_;
  double scale_ = 1;
  bool layout_changed_ = false;

  int64_t cycles_ = 0;
  bool paused_ = false;
  bool step_ = false;
  bool waiting_ = false;
  double speed_ = 1;
  double speed_credit_ = 0;  // cycles owed at a speed below 1, or due above it
  // The cockpit as it started, which a restart puts back.
  VariableTable start_variables_;
  std::set<int32_t> start_failed_;
  std::unique_ptr<render::PictureStore> own_pictures_;  // read from a module a restart loaded
  std::function<void(const std::string&)> report_;
  std::function<void()> on_module_loaded_;
  bool all_results_due_ = false;         // a new player: the next state lists every expectation
  std::vector<size_t> results_reached_;  // expectations checked since the last state message
  render::LightingSettings lighting_;
  flights::HeldVariables held_;  // what the pilot set or moved: the flight leaves it alone
  // Each catalogue variable as the last state message had it, in the
  // catalogue's order (empty before the first).
  struct SentValue {
    TokenKind kind;
    double reading;
  };
  std::vector<SentValue> last_values_;
  std::vector<SentValue> next_values_;  // the cycle's reading, kept to spare an allocation
  uint64_t sent_generation_ = 0;        // the variables' generation last_values_ holds
  protocol::json pending_events_ = protocol::json::array();
  protocol::json pending_toggles_ = protocol::json::array();
  protocol::json pending_sounds_ = protocol::json::array();
};

}  // namespace host::server
