/*
 * Runs a host engine on a private copy of a gauge module and gives tests short calls to drive it.
 * A load must come first: it replaces the current PrivateEngine, and placing, viewing and mouse
 * calls then go through engine() to the new one. The mouse helpers differ only in the event they
 * fill in. CockpitFixture adds the main window and the sound play log, which lets a test read back
 * which waves its clicks played.
 */
#include "tests/support/engine_fixture.h"

#include "platform/sound_control.h"
#include "platform/top_level_windows.h"
#include "tests/fixtures/test_module/test_module.h"

namespace kestrovan::testing {

std::unique_ptr<host::FixedPictureSizes> TestModulePictureSizes() {
  using namespace test_module;
  auto sizes = std::make_unique<host::FixedPictureSizes>();
  // Keyed by the picture ids of the test module, so a picture added there and needed by a test has
  // to be given its size here too.
  sizes->Add(kCalibrationBackground, {200, 200});
  sizes->Add(kElementBackground, {200, 150});
  sizes->Add(kMovingStrip, {100, 60});
  sizes->Add(kMovingStrip + 1, {20, 20});
  sizes->Add(kMouseBackground, {200, 100});
  sizes->Add(kLifecycleBackground, {50, 50});
  return sizes;
}

// copy_ is declared before engine_, so the file exists when the engine is given its path.
// Destruction runs the other way round, and the engine is gone before the folder is removed.
// Swapping the two members would break both.
PrivateEngine::PrivateEngine(const std::string& module_source,
                             std::unique_ptr<host::PictureSizes> pictures)
    : copy_(module_source),
      engine_(std::make_unique<host::Engine>(copy_.Path(), std::move(pictures))) {}

host::Engine& EngineFixture::LoadRealModule() { return Load(RealModulePath()); }

host::Engine& EngineFixture::LoadTestModule() {
  return Load(TestModulePath(), TestModulePictureSizes());
}

host::Engine& EngineFixture::Load(const std::string& module_source,
                                  std::unique_ptr<host::PictureSizes> pictures) {
  // Ends the old engine before the new one is built, so the two never overlap. References obtained
  // from the earlier engine are invalid from here on.
  private_engine_.reset();
  private_engine_ = std::make_unique<PrivateEngine>(module_source, std::move(pictures));
  return private_engine_->engine();
}

host::Engine& EngineFixture::engine() {
  // Turns a forgotten load into a clear test failure instead of a null dereference.
  if (!private_engine_) throw std::logic_error("load a module first");
  return private_engine_->engine();
}

host::Placement& EngineFixture::Place(const std::string& id, std::string_view gauge,
                                      const char* parameters) {
  return engine().Place(id, gauge, parameters);
}

// Checks the index first, so a chain shorter than the test expects is reported with the
// placement's id and the index asked for.
const host::ElementView& EngineFixture::Shown(const std::string& id, size_t index) {
  const host::PlacementView& view = engine().View(id);
  if (index >= view.elements.size())
    throw std::out_of_range(id + " has no element " + std::to_string(index));
  return view.elements[index];
}

host::MouseResult EngineFixture::Move(const std::string& id, int32_t x, int32_t y) {
  return engine().Mouse(id, {.x = x, .y = y, .action = host::MouseAction::Move});
}

host::MouseResult EngineFixture::Click(const std::string& id, int32_t x, int32_t y,
                                       host::MouseButton button) {
  return engine().Mouse(id, {.x = x, .y = y, .button = button, .action = host::MouseAction::Click});
}

host::MouseResult EngineFixture::Hold(const std::string& id, int32_t x, int32_t y, int32_t ms,
                                      host::MouseButton button) {
  return engine().Mouse(
      id, {.x = x, .y = y, .button = button, .action = host::MouseAction::Hold, .hold_ms = ms});
}

host::MouseResult EngineFixture::Drag(const std::string& id, int32_t x, int32_t y,
                                      std::optional<PixelPoint> from) {
  // An empty start point is passed on as it is, leaving the engine to treat the drag as having
  // none.
  return engine().Mouse(id, {.x = x, .y = y, .action = host::MouseAction::Drag, .drag_from = from});
}

host::MouseResult EngineFixture::Release(const std::string& id, int32_t x, int32_t y) {
  return engine().Mouse(id, {.x = x, .y = y, .action = host::MouseAction::Release});
}

host::Engine& CockpitFixture::LoadCockpit(std::unique_ptr<host::PictureSizes> pictures) {
  // Creates the window only when there is none, so repeated loads share one. It has to exist
  // before the module asks for an owner for its sound device.
  if (platform::FindTopLevelWindow(platform::DEFAULT_MAIN_WINDOW_CLASS) == 0)
    platform::CreateTopLevelWindow(platform::DEFAULT_MAIN_WINDOW_CLASS);
  // Drops plays left by an earlier test, so the first TakeClicks reports only what happened since
  // this load.
  platform::ClearSoundPlayLog();
  return Load(RealModulePath(), std::move(pictures));
}

// Reading empties the log, so a second call with no click in between returns an empty list.
std::vector<std::string> CockpitFixture::TakeClicks() {
  std::vector<std::string> waves;
  for (const platform::SoundPlayRecord& play : platform::SoundPlayLog())
    waves.push_back(play.source);
  platform::ClearSoundPlayLog();
  platform::AdvanceSoundClock(1'000'000);
  return waves;
}

}  // namespace kestrovan::testing
