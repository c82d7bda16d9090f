/*
 * Loads gauge modules, makes placements of their gauges, and drives those through install, attach,
 * update and unload. The engine is also the HostSink the modules call back into, so a
 * ScopedHostSink is set up around the calls into module code here. Placements share one variable
 * store, one set of failed systems and one recorder, which key events from mouse areas and from
 * modules reach by the same path. A placement has to be gone before its module closes, and that
 * rule fixes the order of steps in unloading, reloading and destruction.
 */
#include "host/engine.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>

#include "host/base/name_suggestions.h"
#include "host/engine_error.h"
#include "host/events/event_model.h"
#include "host/module_picture_sizes.h"
#include "host/update_cycle.h"
#include "platform/sound_control.h"

namespace host {
namespace {

// Whether two names reach one file (the same path, a hard or symbolic link);
// a name that reaches no file is no file's.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // This overload reports a missing file through the error code instead of throwing, so a name
  // that reaches nothing simply compares as different.
  const bool same = std::filesystem::equivalent(a, b, error);
  return !error && same;
}

}  // namespace

Engine::Engine(const std::string& module_path, std::unique_ptr<PictureSizes> pictures)
    : pictures_(std::move(pictures)),
      module_path_(module_path),
      module_(std::make_unique<ModuleHost>(module_path, static_cast<HostSink*>(this))) {
  // Remembered for Reload: sizes made from the module's handle must be made again for the next
  // module, while sizes handed in by the caller are kept.
  own_picture_sizes_ = !pictures_;
  if (!pictures_) pictures_ = MakeModulePictureSizes(module_->Handle());
}

Engine::~Engine() {
  // Each extra module closes after its last placement goes.
  while (!placements_.empty()) Unload(placements_.front()->Id());
  // Needed for an extra module that was opened but never had a placement, since no Unload of its
  // own would lead to its closing.
  CloseUnusedModules();
  module_->Close();
}

// ---- modules ----

ModuleHost& Engine::OpenModule(const std::string& path) {
  if (SameFile(path, module_path_)) return *module_;
  // The stored path is compared as text first, so a module is still found by the name it was
  // opened with when its file has since gone from the disk.
  for (ExtraModule& extra : extra_modules_)
    if (extra.path == path || SameFile(path, extra.path)) return *extra.host;
  ExtraModule extra{.path = path,
                    .host = std::make_unique<ModuleHost>(path, static_cast<HostSink*>(this))};
  extra.pictures = MakeModulePictureSizes(extra.host->Handle());
  // The list joins in the new module only once its picture sizes exist, so a throw above leaves
  // the list unchanged. Growing the list moves the entries but not the hosts they point to, and
  // references returned earlier stay valid until that module closes.
  extra_modules_.push_back(std::move(extra));
  return *extra_modules_.back().host;
}

void Engine::CloseUnusedModules() {
  // The last loaded first, as libraries are let go.
  for (size_t i = extra_modules_.size(); i-- > 0;) {
    const ModuleHost* host = extra_modules_[i].host.get();
    const bool used =
        std::any_of(placements_.begin(), placements_.end(),
                    [&](const auto& placement) { return placement->Module() == host; });
    if (used) continue;
    extra_modules_[i].pictures.reset();  // it reads the module's resources
    extra_modules_[i].host->Close();
    // Counting down, the erase shifts only entries that were already looked at.
    extra_modules_.erase(extra_modules_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

std::vector<const ModuleHost*> Engine::ExtraModules() const {
  std::vector<const ModuleHost*> modules;
  for (const ExtraModule& extra : extra_modules_) modules.push_back(extra.host.get());
  return modules;
}

const Engine::ExtraModule* Engine::FindExtra(const ModuleHost* module) const {
  for (const ExtraModule& extra : extra_modules_)
    if (extra.host.get() == module) return &extra;
  return nullptr;
}

const PictureSizes& Engine::PicturesOf(const ModuleHost* module) const {
  // A module that is neither the main one nor in the extra list falls through to the main module's
  // sizes.
  if (const ExtraModule* extra = IsMainModule(module) ? nullptr : FindExtra(module))
    return *extra->pictures;
  return *pictures_;
}

ModuleHost& Engine::ModuleOf(const Placement& placement) const {
  return IsMainModule(placement.Module()) ? *module_ : *placement.Module();
}

// Works in three stages: load and check the new module, take down all placements, then make them
// again in their old order. Both refusals come before the first Unload, so a bad path or a missing
// gauge leaves the running placements as they were.
ReloadResult Engine::Reload(const std::optional<std::string>& path) {
  const std::string source = path.value_or(module_path_);
  // Every load is an instance of its own, even of the file running now.
  std::unique_ptr<ModuleHost> fresh;
  try {
    fresh = std::make_unique<ModuleHost>(source, static_cast<HostSink*>(this));
  } catch (const EngineError& error) {
    throw EngineError(std::string(error.what()) + "; the module running is kept");
  }
  for (const auto& placement : placements_) {
    // Placements from extra modules are passed over, as their gauges do not come from the module
    // being replaced.
    if (!IsMainModule(placement->Module()) || fresh->FindGauge(placement->GaugeName()) != nullptr)
      continue;
    fresh->Close();
    throw EngineError("module '" + source + "' has no gauge '" + placement->GaugeName() +
                      "' (placed as '" + placement->Id() + "'); the module running is kept");
  }

  struct Again {
    std::string id, gauge;
    std::optional<std::string> parameters;
    bool attached;
    ModuleHost* module;  // null: the engine's own
  };
  std::vector<Again> again;
  for (const auto& placement : placements_) {
    const char* parameters = placement->Header()->parameters;
    // Copies are taken because the placements are destroyed before these are used. Null parameters
    // stay distinct from an empty string, so Place later gets null where there was null.
    again.push_back({placement->Id(), placement->GaugeName(),
                     parameters ? std::optional<std::string>(parameters) : std::nullopt,
                     placement->attached,
                     IsMainModule(placement->Module()) ? nullptr : placement->Module()});
  }
  // The extra modules stay loaded while their placements are made again.
  struct KeepExtraModules {
    Engine& engine;
    explicit KeepExtraModules(Engine& e) : engine(e) { engine.keep_extra_modules_ = true; }
    // Runs on a normal return and on an exception alike, and then closes the extra modules whose
    // placements could not be made again.
    ~KeepExtraModules() {
      engine.keep_extra_modules_ = false;
      engine.CloseUnusedModules();
    }
  } keep(*this);
  while (!placements_.empty()) Unload(placements_.front()->Id());
  module_->Close();
  // The old module is closed only after its last placement has been unloaded, and until then both
  // modules are loaded side by side.
  module_ = std::move(fresh);
  ++module_loads_;
  module_path_ = source;
  if (own_picture_sizes_) pictures_ = MakeModulePictureSizes(module_->Handle());

  ReloadResult result{.module_path = source};
  // One failure does not stop the rest: it is listed as the id, a colon and the message, and the
  // next placement is tried.
  for (const Again& placement : again) {
    try {
      Place(placement.id, placement.gauge,
            placement.parameters ? placement.parameters->c_str() : nullptr,
            {.attach = placement.attached, .module = placement.module});
      result.placed.push_back(placement.id);
    } catch (const EngineError& error) {
      result.failed.push_back(placement.id + ": " + error.what());
    }
  }
  return result;
}

std::optional<PictureSize> Engine::BackgroundSize(const GaugeHeader& gauge,
                                                  const ModuleHost* module) const {
  // The background is the picture of the root element, the first in the list; a gauge without
  // elements has no size.
  if (gauge.elements == nullptr || gauge.elements[0] == nullptr) return std::nullopt;
  return PicturesOf(module).SizeOf(gauge.elements[0]->picture);
}

// ---- placements ----

Placement& Engine::Place(const std::string& id, std::string_view gauge, const char* parameters,
                         PlaceOptions options) {
  if (TryFind(id)) throw EngineError("placement id '" + id + "' is already in use");
  // The pointer is looked up before it is used, so a module that has been closed in the meantime
  // is refused here.
  if (!IsMainModule(options.module) && FindExtra(options.module) == nullptr)
    throw EngineError("placement '" + id + "': the module given is not loaded by this engine");
  ModuleHost& module = IsMainModule(options.module) ? *module_ : *options.module;
  const GaugeHeader* gauge_template = module.FindGauge(gauge);
  if (gauge_template == nullptr)
    throw EngineError(IsMainModule(&module) ? module.NoGaugeMessage(gauge)
                                            : "module '" + module.Path() + "' has no gauge '" +
                                                  std::string(gauge) + "'");

  auto placement = std::make_unique<Placement>(id, *gauge_template, parameters, &module);
  Placement& placed = *placement;
  // The placement is in the list while its install service runs. The reference taken above stays
  // good when the list grows, because the list holds pointers.
  placements_.push_back(std::move(placement));
  try {
    Service(placed, SERVICE_INSTALL, module.Handle());
    // Set before the steps below, so that a throw from Recheck, ResetView or Attach still sends
    // the unload service. A throw from the install service itself leaves it false and no unload is
    // sent.
    placed.installed = true;
    // Install may have rewritten pictures, tokens, events and help numbers;
    // from here on only the copy counts.
    placed.Recheck();
    ResetView(placed);
    if (options.attach) Attach(id);
  } catch (...) {
    // Let a gauge that did install release what it acquired.
    if (placed.installed) Service(placed, SERVICE_UNLOAD, 0);
    placements_.pop_back();
    // During a reload, other placements of the same extra module may still be waiting to be made,
    // so closing is left to the guard in Reload.
    if (!keep_extra_modules_) CloseUnusedModules();
    throw;
  }
  return placed;
}

void Engine::Attach(const std::string& id) {
  Placement& placement = Find(id);
  // Attaching twice sends the service once. The flag is set only after the service returns, so a
  // throw leaves the placement unattached.
  if (placement.attached) return;
  Service(placement, SERVICE_ATTACH, 0);
  placement.attached = true;
}

void Engine::Unload(const std::string& id) {
  auto it = std::find_if(placements_.begin(), placements_.end(),
                         [&](const auto& placement) { return placement->Id() == id; });
  if (it == placements_.end()) throw EngineError(UnknownPlacementMessage(id));
  // Taken out of the list first but kept alive here, so the unload service still has its header
  // while lookups by id no longer find it.
  std::unique_ptr<Placement> placement = std::move(*it);
  placements_.erase(it);
  Service(*placement, SERVICE_UNLOAD, 0);
  // Asked now, because the placement is gone after the reset below.
  const bool extra = !IsMainModule(placement->Module());
  placement.reset();  // before its module may go
  if (extra && !keep_extra_modules_) CloseUnusedModules();
}

void Engine::SendService(const std::string& id, int32_t service, uint32_t extra) {
  Service(Find(id), service, extra);
}

void Engine::Service(Placement& placement, int32_t service, uint32_t extra) {
  GaugeHeader* header = placement.Header();
  if (header->service == nullptr) return;
  ScopedHostSink scope(this);
  header->service(header, service, extra);
}

std::string Engine::UnknownPlacementMessage(const std::string& id) const {
  std::vector<std::string_view> ids;
  for (const auto& placement : placements_) ids.emplace_back(placement->Id());
  return "no placement '" + id + "'" + DidYouMean(id, ids);
}

Placement* Engine::TryFind(const std::string& id) {
  for (auto& placement : placements_) {
    if (placement->Id() == id) return placement.get();
  }
  return nullptr;
}

Placement& Engine::Find(const std::string& id) {
  if (Placement* placement = TryFind(id)) return *placement;
  throw EngineError(UnknownPlacementMessage(id));
}

std::vector<std::string> Engine::PlacementIds() const {
  std::vector<std::string> ids;
  for (const auto& placement : placements_) ids.push_back(placement->Id());
  return ids;
}

// ---- update cycle ----

void Engine::UpdatePlacement(Placement& placement) {
  Service(placement, SERVICE_UPDATE, 0);
  // The scope inside Service ended when it returned, and the element callbacks of this cycle need
  // one of their own.
  ScopedHostSink scope(this);
  ModuleHost& module = ModuleOf(placement);
  UpdateElements(placement,
                 CycleInputs{variables_, failed_, PicturesOf(&module), module.DialAngles()});
}

void Engine::Cycle(int count) {
  for (int i = 0; i < count; ++i) {
    // Time moves once per cycle, before any placement is updated, so all of them work from the
    // same step. The period is in microseconds and Advance is given seconds.
    variables_.Advance(kCyclePeriodUs / 1e6);
    for (size_t p = 0; p < placements_.size(); ++p) UpdatePlacement(*placements_[p]);
    platform::AdvanceSoundClock(kCyclePeriodUs);
  }
}

// Updates one placement without moving the variables or the sound clock on.
void Engine::CyclePlacement(const std::string& id) { UpdatePlacement(Find(id)); }

const PlacementView& Engine::View(const std::string& id) { return Find(id).View(); }

void Engine::SetFailed(int32_t system, bool failed) {
  if (failed)
    failed_.insert(system);
  else
    failed_.erase(system);
}

// ---- mouse ----

int Engine::ActChild(Placement& placement, size_t child, int64_t x, int64_t y, uint32_t flags) {
  GaugeHeader* header = placement.Header();
  MouseArea* area = &header->mouse_areas[child];
  if ((area->mouse_flags & flags) == 0) return 0;
  // An event takes precedence: an area that has one never gets its callback called. The return
  // value, 1 or 0, is what Mouse adds up as actions.
  if (area->event != 0) {
    SendKeyEvent(static_cast<uint32_t>(area->event), 0);
    return 1;
  }
  if (area->target.callback == nullptr) return 0;
  // Positions arrive in 64 bits, relative to the child, and are held to the 32-bit range of the
  // context: 3000000000 becomes 2147483647.
  MouseContext context{.x = static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX)),
                       .y = static_cast<int32_t>(std::clamp<int64_t>(y, INT32_MIN, INT32_MAX)),
                       .gauge = header,
                       .area = area};
  ScopedHostSink scope(this);
  area->target.callback(&context, flags);
  return 1;
}

MouseResult Engine::Mouse(const std::string& id, const MouseInput& input) {
  Placement& placement = Find(id);
  const std::optional<PictureSize> size = BackgroundSize(*placement.Header(), placement.Module());
  const MouseArea* list = placement.MouseList();
  const size_t count = placement.MouseCount();

  MouseResult result;
  result.hit = FindMouseArea(list, count, size, input.x, input.y);
  const uint32_t button_flag =
      input.button == MouseButton::Left ? MOUSE_LEFT_CLICK : MOUSE_RIGHT_CLICK;

  // A drag's move without a press goes on with the child pressed before,
  // while its placement still has it.
  std::optional<DragPress> pressed_before;
  // With a count of 4, a remembered child 2 is taken up again and a remembered child 3 is not.
  if (drag_press_ && drag_press_->id == id && drag_press_->child + 1 < count)
    pressed_before = drag_press_;
  // Anything but a plain move ends the remembered drag. The copy above is taken first because a
  // drag that goes on stores it again below.
  if (input.action != MouseAction::Move) drag_press_.reset();

  switch (input.action) {
    case MouseAction::Move:
    case MouseAction::Release:
      break;
    case MouseAction::Click:
    case MouseAction::Hold: {
      if (!result.hit.child) break;
      const size_t child = *result.hit.child;
      const MouseRect& rect = result.hit.child_rect;
      int presses = 1;
      const int32_t hold_ms = std::clamp(input.hold_ms, 0, kMaxHoldMs);
      // A click is one press. A hold on a repeating area adds one for each full interval, so two
      // and a half intervals make 1 + 2 = 3 presses; a negative hold time counts as 0.
      if (input.action == MouseAction::Hold && (list[child].mouse_flags & MOUSE_REPEAT))
        presses += hold_ms / kMouseRepeatIntervalMs;
      for (int i = 0; i < presses; ++i) {
        const int acted =
            ActChild(placement, child, input.x - rect.x, input.y - rect.y, button_flag);
        // The area is read anew for each press, so a callback that changes it can end the repeats
        // early.
        if (acted == 0) break;
        result.actions += acted;
      }
      break;
    }
    case MouseAction::Drag: {
      // A new press point wins over a remembered one. It sends a click at that point and then the
      // drag, so one call can count 2 actions; a continued drag sends only the drag.
      if (input.drag_from || pressed_before) {
        MouseHit pressed = pressed_before ? pressed_before->hit : MouseHit{};
        if (input.drag_from) {
          pressed = FindMouseArea(list, count, size, input.drag_from->x, input.drag_from->y);
          if (!pressed.child) {
            // The press landed on no child, so the result reports the press point rather than the
            // pointer, and no drag is remembered.
            result.hit = pressed;
            break;
          }
          const MouseRect& rect = pressed.child_rect;
          result.actions += ActChild(placement, *pressed.child, input.drag_from->x - rect.x,
                                     input.drag_from->y - rect.y, MOUSE_LEFT_CLICK);
        }
        drag_press_ = DragPress{id, *pressed.child, pressed};
        // Positions are measured from the child's corner and held to its size. With the child at
        // 100 and 20 wide, a pointer at 90 gives 0 and one at 130 gives 20.
        const MouseRect& rect = pressed.child_rect;
        // The pressed child keeps the pointer while the button is down.
        const int64_t x = std::clamp<int64_t>(input.x - rect.x, 0, rect.width);
        const int64_t y = std::clamp<int64_t>(input.y - rect.y, 0, rect.height);
        result.actions += ActChild(placement, *pressed.child, x, y, MOUSE_LEFT_DRAG);
        // The result names the pressed child, even when the pointer is now over another one.
        result.hit.child = pressed.child;
        result.hit.child_rect = pressed.child_rect;
        result.hit.cursor = pressed.cursor;
      } else if (result.hit.child) {
        // With no press to go on from, the child under the pointer gets the drag without a click,
        // and nothing is remembered for the next call.
        const MouseRect& rect = result.hit.child_rect;
        result.actions += ActChild(placement, *result.hit.child, input.x - rect.x, input.y - rect.y,
                                   MOUSE_LEFT_DRAG);
      }
      break;
    }
  }
  return result;
}

// ---- host operations ----

void Engine::SendKeyEvent(uint32_t event, uint32_t value) {
  recorder_.RecordEvent(event, value);
  ApplyKeyEvent(variables_, event, value);
  const KeyEventInfo* row = FindKeyEvent(event);
  // An event without a row in the table has still been recorded and applied to the variables; it
  // just changes no window. For the others the event's value says which window.
  switch (row != nullptr ? row->window : WindowChange::None) {
    case WindowChange::None:
      break;
    case WindowChange::Show:
      recorder_.ShowWindow(value, true);
      break;
    case WindowChange::Hide:
      recorder_.ShowWindow(value, false);
      break;
    case WindowChange::Toggle:
      recorder_.FlipWindow(value);
      break;
  }
}

void Engine::LookupVariable(SimVariable& variable) {
  // The token is noted on every lookup while a trace set is in place, before the variable is
  // filled.
  if (traced_lookups_ != nullptr) traced_lookups_->insert(variable.token);
  variables_.Fill(variable);
}

void Engine::TriggerKeyEvent(uint32_t event, uint32_t value) { SendKeyEvent(event, value); }

// Goes straight to the recorder, so unlike a key event it leaves the variables alone.
void Engine::TogglePanelWindow(uint32_t ident) { recorder_.RecordWindowToggle(ident); }

const char* Engine::ExecuteCalculatorCode(const char* expression, double* number,
                                          int32_t* integer) {
  // Either output may be null. Both are set to 0 whatever the expression, and only the returned
  // text comes from the recorder; a null expression is looked up as an empty one.
  if (number) *number = 0;
  if (integer) *integer = 0;
  return recorder_.CalculatorAnswer(expression ? expression : "");
}

}  // namespace host
