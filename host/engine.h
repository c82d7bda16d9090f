// The bench's host engine: what the simulator's panel system does for a
// gauge module. It loads the module, places gauges (each placement its own
// copy of the records), drives the lifecycle and the update cycle, supplies
// variables, routes the mouse, and records the key events, window toggles
// and calculator calls the gauges make. One thread; one call at a time.
//
//   host::Engine engine("build/Kestrovan_Instr.gau");
//   engine.Place("asi", "Airspeed");
//   engine.SetVariable(61, 250);
//   engine.Cycle();
//   const host::PlacementView& view = engine.View("asi");
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/element_view.h"
#include "host/engine_error.h"
#include "host/host_link.h"
#include "host/main_window.h"
#include "host/module_host.h"
#include "host/mouse_router.h"
#include "host/picture_sizes.h"
#include "host/placement.h"
#include "host/recorder.h"
#include "host/variables/variable_table.h"

namespace host {

// While a button is held over a child that repeats, its action repeats every
// this many milliseconds after the press.
inline constexpr int32_t kMouseRepeatIntervalMs = 100;
// One update cycle of simulated time (the panel updates 18 times a second);
// the sound recorder's clock moves on by this much per cycle.
inline constexpr uint64_t kCyclePeriodUs = 55556;
// Longest hold the bench simulates in one call.
inline constexpr int32_t kMaxHoldMs = 60000;

enum class MouseButton { Left, Right };
enum class MouseAction {
  Move,     // the pointer rests there: cursor and tooltip only
  Click,    // press and release
  Hold,     // press, keep down for hold_ms (repeating where the child repeats), release
  Drag,     // the pointer moves there with the left button held
  Release,  // the left button comes up: a drag's pressed child lets the pointer go
};

struct MouseInput {
  int32_t x = 0;  // gauge background pixels
  int32_t y = 0;
  MouseButton button = MouseButton::Left;
  MouseAction action = MouseAction::Click;
  int32_t hold_ms = 0;
  // Drag only: where the left button went down. The child pressed there
  // takes the press (if it takes left clicks) and then the move, with the
  // position kept within 0..width and 0..height of that child. Without it,
  // the move goes to the child under the pointer. The callback is told the
  // action that happened: MOUSE_LEFT_CLICK for the press, MOUSE_LEFT_DRAG
  // alone for the move (a callback that follows the pointer takes both as
  // the left button; a click-only child is not called for the move).
  // The pressed child keeps the pointer for the moves that follow without a
  // `drag_from`, until a Release (or a press elsewhere): the simulator
  // presses once and then only moves.
  std::optional<PixelPoint> drag_from;
};

struct MouseResult {
  MouseHit hit;     // what lies under (x, y), or the dragged child
  int actions = 0;  // how many times the child acted (callback calls or events sent)
};

struct PlaceOptions {
  bool attach = true;  // send SERVICE_ATTACH right after SERVICE_INSTALL
  // The module whose gauge is placed: null for the engine's own, else one
  // that OpenModule gave.
  ModuleHost* module = nullptr;
};

// What a module reload did.
struct ReloadResult {
  std::string module_path;          // the file loaded
  std::vector<std::string> placed;  // placements made again, in order
  std::vector<std::string> failed;  // "id: reason" for those the new module refused
};

class Engine final : private HostSink {
 public:
  // Loads the module file. `pictures` gives the picture sizes; by default
  // they are read from the module's own bitmaps. Throws EngineError.
  explicit Engine(const std::string& module_path, std::unique_ptr<PictureSizes> pictures = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The module.
  const ModuleHost& Module() const { return *module_; }
  platform::ModuleHandle ModuleHandle() const { return module_->Handle(); }
  std::span<GaugeHeader* const> Gauges() const { return module_->Gauges(); }
  // The module file as the user named it (the one Reload reads again).
  const std::string& ModulePath() const { return module_path_; }
  // How many modules this engine has loaded: it changes at every reload,
  // when whatever was read from the old module must be read again.
  uint64_t ModuleLoads() const { return module_loads_; }

  // Loads the module file again (a rebuilt one), or `path` instead: the new
  // module is loaded (an instance of its own), then every placement
  // gets SERVICE_UNLOAD, the old module is unloaded, and every placement is
  // made again in the same order with the same id, gauge, parameter string
  // and attachment. Variables, failures, panel windows and flight time are
  // the engine's and stay. A file that does not load, or lacks a gauge that
  // is placed, throws EngineError and the module running is kept. The
  // module's handle changes: pictures read through the old one must be
  // read again. Extra modules (OpenModule) stay loaded, handles and all;
  // their placements are made again from them.
  ReloadResult Reload(const std::optional<std::string>& path = std::nullopt);
  const PictureSizes& Pictures() const { return *pictures_; }
  // The size of the gauge's background (its root picture), if known;
  // `module` is the module the gauge is from (null: the engine's own).
  std::optional<PictureSize> BackgroundSize(const GaugeHeader& gauge,
                                            const ModuleHost* module = nullptr) const;

  // Extra modules: other gauge module files whose gauges are placed beside
  // the engine's own (a panel file naming another build of ours). Each file
  // is loaded once, on Linux as an instance of its own with its own
  // module-wide state: asking again for the same file (the same path, or a
  // hard or symbolic link to it) gives the module already loaded, and the
  // engine's own module file gives the engine's module, never a second
  // load of it. An extra module is closed (module deinit, then unloaded)
  // once no placement uses it: after its last placement's SERVICE_UNLOAD,
  // by CloseUnusedModules, or with the engine. Throws ModuleLoadError when
  // the file does not load.
  ModuleHost& OpenModule(const std::string& path);
  void CloseUnusedModules();
  // The extra modules loaded now, in the order they were loaded.
  std::vector<const ModuleHost*> ExtraModules() const;
  // Whether `module` is the engine's own (null counts as the engine's own).
  bool IsMainModule(const ModuleHost* module) const {
    return module == nullptr || module == module_.get();
  }
  // The sizes of a module's pictures (the engine's own: Pictures()).
  const PictureSizes& PicturesOf(const ModuleHost* module) const;

  // Placements. Place copies the gauge, fills in the parameter string (null
  // stays null), sends SERVICE_INSTALL with its module's handle, checks the
  // copy again and, unless told not to, sends SERVICE_ATTACH. Throws
  // EngineError for an unknown gauge, a taken id or a malformed record.
  Placement& Place(const std::string& id, std::string_view gauge, const char* parameters = nullptr,
                   PlaceOptions options = {});
  void Attach(const std::string& id);
  // SERVICE_UNLOAD, then the copy is dropped.
  void Unload(const std::string& id);
  // Any service number with any extra, as a host might send it.
  void SendService(const std::string& id, int32_t service, uint32_t extra);
  Placement& Find(const std::string& id);  // throws for an unknown id
  Placement* TryFind(const std::string& id);
  std::vector<std::string> PlacementIds() const;  // in placement order

  // Update cycles of every live placement, in placement order: each gets
  // SERVICE_UPDATE, then its elements are updated.
  void Cycle(int count = 1);
  void CyclePlacement(const std::string& id);
  // What the placement showed at its last cycle (before any: the records).
  const PlacementView& View(const std::string& id);

  // Variables: stored by the token's catalogue kind (flags as integers).
  VariableTable& Variables() { return variables_; }
  void SetVariable(int32_t token, double value) { variables_.Set(token, value); }
  // While set, every token the module looks up (LookupVariable) is added to
  // *tokens; null stops it. For the tests that check the catalogue.
  void TraceLookups(std::set<int32_t>* tokens) { traced_lookups_ = tokens; }

  // Failed systems, applied to every element that lists them.
  void SetFailed(int32_t system, bool failed);
  const std::set<int32_t>& FailedSystems() const { return failed_; }

  // The mouse over a placement.
  MouseResult Mouse(const std::string& id, const MouseInput& input);

  // Key events sent by the gauges (and by event children), window toggles
  // and calculator answers.
  Recorder& Record() { return recorder_; }
  // Sends a key event the way the host does: recorded, then applied to the
  // variables where the bench models it.
  void SendKeyEvent(uint32_t event, uint32_t value);

 private:
  // HostSink: calls from module code.
  void LookupVariable(SimVariable& variable) override;
  void TriggerKeyEvent(uint32_t event, uint32_t value) override;
  void TogglePanelWindow(uint32_t ident) override;
  const char* ExecuteCalculatorCode(const char* expression, double* number,
                                    int32_t* integer) override;

  std::string UnknownPlacementMessage(const std::string& id) const;

  struct ExtraModule {
    std::string path;  // the file as it was named
    std::unique_ptr<ModuleHost> host;
    std::unique_ptr<PictureSizes> pictures;
  };

  void Service(Placement& placement, int32_t service, uint32_t extra);
  ModuleHost& ModuleOf(const Placement& placement) const;
  const ExtraModule* FindExtra(const ModuleHost* module) const;
  void UpdatePlacement(Placement& placement);
  int ActChild(Placement& placement, size_t child, int64_t x, int64_t y, uint32_t flags);

  std::unique_ptr<PictureSizes> pictures_;
  bool own_picture_sizes_ = false;  // read from the module (again at a reload)
  std::string module_path_;
  uint64_t module_loads_ = 1;
  VariableTable variables_;
  Recorder recorder_;
  // The child a drag pressed, which keeps the pointer until the release.
  struct DragPress {
    std::string id;
    size_t child;
    MouseHit hit;
  };
  std::optional<DragPress> drag_press_;
  std::set<int32_t> failed_;
  std::set<int32_t>* traced_lookups_ = nullptr;
  std::vector<std::unique_ptr<Placement>> placements_;
  MainWindow main_window_;  // registered before the module loads, as the simulator's window is
  std::unique_ptr<ModuleHost> module_;      // loaded after, closed before, the rest
  std::vector<ExtraModule> extra_modules_;  // in load order; closed before module_
  bool keep_extra_modules_ = false;         // while Reload places again
};

}  // namespace host
