// The bench engine on a private module copy, and a GoogleTest fixture
// around it:
//
//   class RadioTest : public kestrovan::testing::EngineFixture {};
//   TEST_F(RadioTest, WholeKnobStepsUp) {
//     LoadRealModule();
//     Place("com1", "Radio_COM1");
//     Set(23, 0x1802);
//     Cycle();
//     Click("com1", 40, 110);
//     EXPECT_EQ(TakeEvents(), (std::vector<host::KeyEvent>{{...}}));
//   }
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/engine.h"
#include "tests/support/module_copy.h"

namespace kestrovan::testing {

// The sizes of the test module's pictures.
std::unique_ptr<host::FixedPictureSizes> TestModulePictureSizes();

// An engine that owns the module copy it loaded (the copy outlives it).
class PrivateEngine {
 public:
  explicit PrivateEngine(const std::string& module_source,
                         std::unique_ptr<host::PictureSizes> pictures = nullptr);
  host::Engine& engine() { return *engine_; }

 private:
  PrivateModuleCopy copy_;
  std::unique_ptr<host::Engine> engine_;
};

class EngineFixture : public ::testing::Test {
 protected:
  // Each loads a fresh private copy, replacing any engine loaded before.
  host::Engine& LoadRealModule();
  host::Engine& LoadTestModule();
  host::Engine& Load(const std::string& module_source,
                     std::unique_ptr<host::PictureSizes> pictures = nullptr);

  host::Engine& engine();

  host::Placement& Place(const std::string& id, std::string_view gauge,
                         const char* parameters = nullptr);
  void Set(int32_t token, double value) { engine().SetVariable(token, value); }
  void Cycle(int count = 1) { engine().Cycle(count); }
  const host::PlacementView& View(const std::string& id) { return engine().View(id); }
  // What element `index` (chain order, 0 the root) showed at the last cycle.
  const host::ElementView& Shown(const std::string& id, size_t index);

  host::MouseResult Move(const std::string& id, int32_t x, int32_t y);
  host::MouseResult Click(const std::string& id, int32_t x, int32_t y,
                          host::MouseButton button = host::MouseButton::Left);
  host::MouseResult Hold(const std::string& id, int32_t x, int32_t y, int32_t ms,
                         host::MouseButton button = host::MouseButton::Left);
  host::MouseResult Drag(const std::string& id, int32_t x, int32_t y,
                         std::optional<PixelPoint> from = std::nullopt);
  host::MouseResult Release(const std::string& id, int32_t x, int32_t y);  // the button up

  std::vector<host::KeyEvent> TakeEvents() { return engine().Record().TakeEvents(); }
  std::vector<uint32_t> TakeWindowToggles() { return engine().Record().TakeWindowToggles(); }

  void TearDown() override { private_engine_.reset(); }

 private:
  std::unique_ptr<PrivateEngine> private_engine_;
};

// The real module with what its sound layer needs: the host's main window
// (the owner of every sound device) and a clean play log on the recorder.
//
//   class AdfTest : public kestrovan::testing::CockpitFixture {
//     void SetUp() override { LoadCockpit(AdfPictureSizes()); Place("adf", "Radio_ADF"); }
//   };
//   ... Click("adf", 20, 30);  EXPECT_EQ(TakeClicks(), (std::vector<std::string>{"wave 10"}));
class CockpitFixture : public EngineFixture {
 protected:
  host::Engine& LoadCockpit(std::unique_ptr<host::PictureSizes> pictures = nullptr);

  // The waves played since the last call (or the load), in order; the sound
  // clock then moves past every one, so none still plays.
  std::vector<std::string> TakeClicks();
};

}  // namespace kestrovan::testing
