// The panel toggles of the built-in cockpit open and close its windows in
// the bench: the panel-window events show and hide the window their value
// names, the main panel is drawn with the shown windows over it at their
// screen positions, and the protocol's `events` lists what happened.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "host/protocol/script_session.h"
#include "host/render/fonts.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/panel_source.h"
#include "tests/support/engine_fixture.h"

namespace {

// After the last test, with every surface gone, what fontconfig keeps for
// the program's life is freed, so the leak checker sees none.
class FontLibraries : public ::testing::Environment {
 public:
  void TearDown() override { host::render::ReleaseFontLibraries(); }
};
const ::testing::Environment* const kFontLibraries =
    ::testing::AddGlobalTestEnvironment(new FontLibraries);

using host::render::Lighting;
using host::render::PanelScene;

constexpr int32_t kButton = 9;  // inside every toggle's button

// The cockpit's toggles and windows (panels/cockpit.cfg).
constexpr const char* kRadiosToggle = "Window00.gauge84";     // tRADIO_STACK_PANEL
constexpr const char* kThrottleToggle = "Window00.gauge85";   // tTHROTTLE_PANEL
constexpr const char* kIfrToggle = "Window00.gauge88";        // no parameters
constexpr const char* kRadioStackClose = "Window01.gauge06";  // cRADIO_STACK_PANEL
constexpr uint32_t kRadioStack = 50;
constexpr uint32_t kThrottle = 10;

uint32_t Pixel(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

class CockpitWindowsTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    LoadRealModule();
    panel_ = panels::LoadPanelOrDefault(std::nullopt);
  }
  host::PanelFile panel_;
};

TEST_F(CockpitWindowsTest, TogglesShowAndHideTheWindowsTheyName) {
  host::render::PictureStore pictures(host::render::ModulePictures(engine().ModuleHandle()));
  host::render::FontCache fonts;
  PanelScene scene(engine(), panel_, pictures, fonts);  // every window placed
  const host::Recorder& record = engine().Record();
  EXPECT_EQ(record.ShownWindows(), (std::set<uint32_t>{0})) << "as the file's visible= say";

  Click(kRadiosToggle, kButton, kButton);
  Click(kThrottleToggle, kButton, kButton);
  EXPECT_EQ(record.ShownWindows(), (std::set<uint32_t>{0, kThrottle, kRadioStack}));
  Click(kRadioStackClose, kButton, kButton);
  EXPECT_FALSE(record.WindowShown(kRadioStack));
  Click(kRadioStackClose, kButton, kButton);
  EXPECT_FALSE(record.WindowShown(kRadioStack)) << "closing a closed window keeps it closed";
  Click(kThrottleToggle, kButton, kButton);
  EXPECT_FALSE(record.WindowShown(kThrottle)) << "toggled back";

  EXPECT_EQ(TakeEvents(), (std::vector<host::KeyEvent>{{66506, kRadioStack},
                                                       {66506, kThrottle},
                                                       {66508, kRadioStack},
                                                       {66508, kRadioStack},
                                                       {66506, kThrottle}}));
  // The parameterless toggle goes through TogglePanelWindow: the main panel.
  Click(kIfrToggle, kButton, kButton);
  EXPECT_FALSE(record.WindowShown(0));
  Click(kIfrToggle, kButton, kButton);
  EXPECT_TRUE(record.WindowShown(0));
  EXPECT_EQ(TakeWindowToggles(), (std::vector<uint32_t>{0, 0}));

  // A scene made later keeps what the toggles did.
  Click(kRadiosToggle, kButton, kButton);
  PanelScene again(engine(), panel_, pictures, fonts, 0);
  EXPECT_TRUE(record.WindowShown(kRadioStack));
}

TEST_F(CockpitWindowsTest, MainPanelIsDrawnWithTheShownWindowsOverIt) {
  host::render::PictureStore pictures(host::render::ModulePictures(engine().ModuleHandle()));
  host::render::FontCache fonts;
  const host::PanelWindow& radio_stack = *panel_.WindowByIdent(kRadioStack);
  {
    PanelScene scene(engine(), panel_, pictures, fonts, 0);
    EXPECT_FALSE(scene.HasWindow(radio_stack.number)) << "hidden windows are not placed";
    Cycle();
    scene.Render(0, Lighting::Day);
    EXPECT_EQ(scene.Surface(0), scene.Window(0).surface()) << "nothing over the main panel";
    Click(kRadiosToggle, kButton, kButton);
  }
  PanelScene scene(engine(), panel_, pictures, fonts, 0);
  ASSERT_TRUE(scene.HasWindow(radio_stack.number)) << "the shown window comes with the panel";
  Cycle();
  scene.Render(0, Lighting::Day);
  // Position 8: the lower right corner of the screen.
  const PixelPoint at = scene.ScreenPosition(radio_stack);
  EXPECT_EQ(at.x, 1600 - 740);
  EXPECT_EQ(at.y, 1000 - 410);
  cairo_surface_t* screen = scene.Surface(0);
  cairo_surface_t* main = scene.Window(0).surface();
  cairo_surface_t* radios = scene.Window(radio_stack.number).surface();
  int differing = 0;
  for (int y = 20; y < 400; y += 40) {
    for (int x = 20; x < 730; x += 40) {
      EXPECT_EQ(Pixel(screen, at.x + x, at.y + y), Pixel(radios, x, y)) << x << ", " << y;
      differing += Pixel(main, at.x + x, at.y + y) != Pixel(radios, x, y);
    }
  }
  EXPECT_GT(differing, 50) << "the radio stack hides the panel under it";
  EXPECT_EQ(Pixel(screen, 100, 100), Pixel(main, 100, 100)) << "the rest is the main panel";

  // The main panel hidden: the view outside, with the radio stack still over it.
  Click(kIfrToggle, kButton, kButton);
  scene.Render(0, Lighting::Day);
  EXPECT_EQ(Pixel(scene.Surface(0), 5, 5), 0x7E9CB8u);
  EXPECT_EQ(Pixel(scene.Surface(0), at.x + 20, at.y + 20), Pixel(radios, 20, 20));
}

TEST_F(CockpitWindowsTest, ProtocolEventsListTheTogglesAndTheShownWindows) {
  host::ScriptSession session(engine(), panels::LoadPanelOrDefault);
  const std::string render = R"({"cmd":"render","window":0,"png":"/dev/null"})";
  // Render to place the cockpit; writing to /dev/null may or may not be
  // accepted by cairo, so only the placement is relied on.
  session.HandleLine(render);
  ASSERT_NE(engine().TryFind(kRadiosToggle), nullptr);
  session.HandleLine(R"({"cmd":"mouse","id":"Window00.gauge84","x":9,"y":9})");
  session.HandleLine(R"({"cmd":"mouse","id":"Window00.gauge88","x":9,"y":9})");
  EXPECT_EQ(session.HandleLine(R"({"cmd":"events"})"),
            R"({"ok":true,"events":[{"event":66506,"value":50}],"windows":[0],"shown":[50]})");
}

}  // namespace
