// Rendering checks where the picture proves the behaviour: the HUD's pitch
// ladder banks the way the attitude indicator's sphere does, and the heading
// tape shows the heading under the middle of its window.
#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

#include "host/render/fonts.h"
#include "host/render/module_pictures.h"
#include "host/render/placement_renderer.h"
#include "tests/gauges/hud/hud_fixture.h"

namespace {

using namespace hud_testing;

class HudRenderTest : public HudTest {
 protected:
  // The readouts brought fontconfig up; its caches live until released,
  // after everything that drew is gone.
  void TearDown() override {
    renderer_.reset();
    store_.reset();
    fonts_.reset();
    host::render::ReleaseFontLibraries();
    HudTest::TearDown();
  }

  // Renders placement `id` at its own size by day.
  void Render(const std::string& id, host::render::PixelSize size) {
    renderer_.reset();
    store_ = std::make_unique<host::render::PictureStore>(
        host::render::ModulePictures(engine().ModuleHandle()));
    renderer_ = std::make_unique<host::render::PlacementRenderer>(*store_, *fonts_, size, size);
    renderer_->Update(View(id), host::render::Lighting::Day);
  }
  uint32_t Pixel(int x, int y) {
    cairo_surface_t* surface = renderer_->native_surface();
    cairo_surface_flush(surface);
    const auto* row = reinterpret_cast<const uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    return row[x] & 0xFFFFFF;
  }
  static bool Near(uint32_t pixel, uint32_t rgb, int tolerance) {
    for (int shift : {0, 8, 16}) {
      if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance)
        return false;
    }
    return true;
  }
  // The first row from `top` to `bottom` in column x whose pixel is near `rgb`.
  std::optional<int> FirstRow(int x, int top, int bottom, uint32_t rgb, int tolerance) {
    for (int y = top; y <= bottom; ++y)
      if (Near(Pixel(x, y), rgb, tolerance)) return y;
    return std::nullopt;
  }

  // The row from `top` to `bottom` in column x where the green is brightest:
  // the middle of a line drawn smooth across the column.
  int GreenestRow(int x, int top, int bottom) {
    int best_row = top, best_green = -1;
    for (int y = top; y <= bottom; ++y) {
      const int green = int((Pixel(x, y) >> 8) & 0xFF);
      if (green > best_green) {
        best_green = green;
        best_row = y;
      }
    }
    return best_row;
  }

  std::unique_ptr<host::render::FontCache> fonts_ = std::make_unique<host::render::FontCache>();
  std::unique_ptr<host::render::PictureStore> store_;
  std::unique_ptr<host::render::PlacementRenderer> renderer_;
};

constexpr uint32_t kBrightGreen = 0x08F539;  // step 0, as a cairo pixel (0xRRGGBB)
constexpr uint32_t kSphereEarth = 0x6B4221;  // the attitude sphere's lower half

TEST_F(HudRenderTest, LadderBanksTheWayTheAttitudeSphereDoes) {
  SwitchOn();
  Place("adi", "IFIS_Attitude");
  for (double bank_deg : {20.0, -20.0}) {
    SCOPED_TRACE(bank_deg);
    Set(78, 0);
    Set(80, bank_deg);
    Cycle();
    const double expected_slope = std::tan(bank_deg * M_PI / 180);  // rows down per column right

    // The HUD's horizon line, 24 columns either side of the boresight (104, 84),
    // clear of the boresight, the marker and the 5-degree bars.
    Render("hud", {210, 210});
    const int hud_left = GreenestRow(104 - 24, 70, 98);
    const int hud_right = GreenestRow(104 + 24, 70, 98);
    const double hud_slope = double(hud_right - hud_left) / 48;

    // The sphere's horizon: the first row of earth 70 columns either side of
    // its centre (124, 125).
    Render("adi", {250, 250});
    const auto sphere_left = FirstRow(124 - 70, 40, 210, kSphereEarth, 40);
    const auto sphere_right = FirstRow(124 + 70, 40, 210, kSphereEarth, 40);
    ASSERT_TRUE(sphere_left && sphere_right);
    const double sphere_slope = double(*sphere_right - *sphere_left) / 140;

    EXPECT_NEAR(hud_slope, expected_slope, 0.06);
    EXPECT_NEAR(sphere_slope, expected_slope, 0.06);
  }
}

TEST_F(HudRenderTest, HeadingTapeShowsTheHeadingUnderTheWindowsMiddle) {
  SwitchOn();
  for (int heading : {47, 352}) {
    SCOPED_TRACE(heading);
    Set(84, heading);
    Cycle();
    Render("hud", {210, 210});
    const host::render::Picture* tape = store_->Find(5120);
    ASSERT_NE(tape, nullptr);
    // Compare the window's upper 11 rows (numerals and ticks, clear of the
    // plate's index) with the tape at every offset; the best one must put
    // x = 60 + 3h under the window's middle, 60 pixels in.
    int best_offset = -1;
    double best_difference = std::numeric_limits<double>::infinity();
    for (int offset = 0; offset <= 1080; ++offset) {
      double difference = 0;
      for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 121; ++col) {
          const bool drawn_green = Near(Pixel(44 + col, 142 + row), kBrightGreen, 60);
          const uint32_t ink = tape->image().pixels[row * tape->width() + offset + col] & 0xFFFFFF;
          difference += drawn_green != Near(ink, kBrightGreen, 60);
        }
      }
      if (difference < best_difference) {
        best_difference = difference;
        best_offset = offset;
      }
    }
    EXPECT_EQ(best_offset + 60, 60 + 3 * heading);
    EXPECT_EQ(best_difference, 0);
  }
}

}  // namespace
