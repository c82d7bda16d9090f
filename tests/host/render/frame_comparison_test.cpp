// The renderer against the one it replaced (tests/host/render/reference), which
// drew every placement whole at the gauge's own size and scaled it: frames
// of the built-in cockpit, flown so that every needle moves, by day and by
// night, in the windows (most placements scaled, a few at their own size)
// and gauge by gauge at their own size, must match it within a small
// tolerance, placement by placement. Drawing straight at the placed size
// filters the edges of moving pictures a little differently; anything drawn
// in the wrong place, in the wrong tone or not at all shows as many pixels
// far off.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/approach_drift.h"
#include "panels/approach_state.h"
#include "panels/panel_source.h"
#include "tests/host/render/reference/reference_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::render::IntRect;
using host::render::Lighting;

// How far two drawings of one rectangle are apart, per pixel the largest
// channel difference (alpha included).
struct Difference {
  double mean = 0;       // over the pixels
  double far_share = 0;  // share of pixels more than kFar apart
  int worst = 0;
};
constexpr int kFar = 48;

Difference Compare(cairo_surface_t* a, cairo_surface_t* b, IntRect rect, int ax = 0, int ay = 0) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  rect =
      rect.Intersect({0, 0, cairo_image_surface_get_width(b), cairo_image_surface_get_height(b)});
  Difference d;
  if (rect.Empty()) return d;
  long sum = 0, far = 0;
  for (int y = rect.y0; y < rect.y1; ++y) {
    const auto* row_a = reinterpret_cast<const uint32_t*>(
        cairo_image_surface_get_data(a) + (y + ay) * cairo_image_surface_get_stride(a));
    const auto* row_b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) +
                                                          y * cairo_image_surface_get_stride(b));
    for (int x = rect.x0; x < rect.x1; ++x) {
      const uint32_t pa = row_a[x + ax], pb = row_b[x];
      int most = 0;
      for (int shift = 0; shift < 32; shift += 8)
        most = std::max(most, std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)));
      sum += most;
      far += most > kFar;
      d.worst = std::max(d.worst, most);
    }
  }
  const double pixels = double(rect.Width()) * rect.Height();
  d.mean = sum / pixels;
  d.far_share = far / pixels;
  return d;
}

// Each placement within the tolerance: on average under 2.5 levels in 255,
// and at most one pixel in 200 far off (the soft edge of a moving needle).
void ExpectClose(const Difference& d, const std::string& what) {
  EXPECT_LT(d.mean, 2.5) << what << ": far " << d.far_share << ", worst " << d.worst;
  EXPECT_LT(d.far_share, 0.005) << what << ": mean " << d.mean << ", worst " << d.worst;
}

// The approach on short final, as the demo's pictures show it.
const std::vector<panels::HeldValue>& ShortFinal() {
  static const std::vector<panels::HeldValue> values =
      panels::CarrierApproachVariables(kestrovan::testing::RealModulePath());
  return values;
}

class FrameComparisonTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override {
    host::Engine& engine = LoadRealModule();
    panels::SetVariables(engine, ShortFinal());
    pictures_ = std::make_unique<host::render::PictureStore>(
        host::render::ModulePictures(engine.ModuleHandle()));
  }
  void TearDown() override {
    scene_.reset();
    pictures_.reset();
    EngineFixture::TearDown();
  }
  void Fly(int frame) {
    for (const panels::HeldValue& v : ShortFinal()) {
      for (const panels::Drift& drift : panels::kApproachDrifts)
        if (drift.token == v.token) Set(v.token, v.value + drift.per_frame * frame);
    }
    Cycle();
  }
  std::vector<const host::PlacementView*> Views(int window) {
    std::vector<const host::PlacementView*> views;
    for (const std::string& id : scene_->PlacementIds(window)) views.push_back(&View(id));
    return views;
  }

  host::PanelFile panel_ = panels::LoadPanelOrDefault(std::nullopt);
  host::render::FontCache fonts_;
  std::unique_ptr<host::render::PictureStore> pictures_;
  std::unique_ptr<host::render::PanelScene> scene_;
};

TEST_F(FrameComparisonTest, CockpitWindowsMatchTheFormerRendererByDayAndNight) {
  scene_ = std::make_unique<host::render::PanelScene>(engine(), panel_, *pictures_, fonts_);
  struct Frame {
    int number;
    Lighting lighting;
    bool compare;
  } frames[] = {{0, Lighting::Day, true},   {1, Lighting::Day, false},  {2, Lighting::Day, false},
                {3, Lighting::Day, true},   {4, Lighting::Night, true}, {5, Lighting::Night, false},
                {6, Lighting::Night, true}, {7, Lighting::Day, true}};
  for (const Frame& frame : frames) {
    Fly(frame.number);
    for (const host::PanelWindow& window : panel_.windows) {
      host::render::WindowRenderer& drawn = scene_->Window(window.number);
      const std::vector<const host::PlacementView*> views = Views(window.number);
      scene_->Render(window.number, frame.lighting);
      if (!frame.compare) continue;
      std::vector<reference::Placed> placed;
      for (size_t i = 0; i < drawn.placement_count(); ++i) {
        const host::render::PlacementMapping& m = drawn.mapping(i);
        placed.push_back(
            {m.x, m.y, m.background.width, m.background.height, m.placed.width, m.placed.height});
      }
      cairo_surface_t* expected =
          reference::DrawWindow(drawn.size().width, drawn.size().height, window.background_rgb,
                                views, placed, *pictures_, fonts_, frame.lighting);
      for (size_t i = 0; i < placed.size(); ++i) {
        const reference::Placed& p = placed[i];
        ExpectClose(Compare(expected, drawn.surface(),
                            {p.x, p.y, p.x + p.placed_width, p.y + p.placed_height}),
                    "frame " + std::to_string(frame.number) + ", " + views[i]->id + " (" +
                        views[i]->gauge + ")");
      }
      const Difference whole =
          Compare(expected, drawn.surface(), {0, 0, drawn.size().width, drawn.size().height});
      EXPECT_LT(whole.mean, 0.25) << window.title << " frame " << frame.number;
      cairo_surface_destroy(expected);
    }
  }
}

TEST_F(FrameComparisonTest, GaugesDrawnAloneAtTheirOwnSizeMatchTheFormerRenderer) {
  scene_ = std::make_unique<host::render::PanelScene>(engine(), panel_, *pictures_, fonts_, 0);
  const std::vector<std::string>& ids = scene_->PlacementIds(0);
  std::vector<std::unique_ptr<host::render::PlacementRenderer>> renderers;
  for (size_t i = 0; i < ids.size(); ++i) {
    const host::render::PixelSize size = scene_->Window(0).mapping(i).background;
    renderers.push_back(
        std::make_unique<host::render::PlacementRenderer>(*pictures_, fonts_, size, size));
  }
  for (int frame = 0; frame < 6; ++frame) {
    Fly(frame);
    const Lighting lighting = frame < 4 ? Lighting::Day : Lighting::Night;
    for (size_t i = 0; i < ids.size(); ++i) {
      renderers[i]->Update(View(ids[i]), lighting);
      if (frame != 0 && frame != 3 && frame != 5) continue;
      const host::render::PixelSize size = renderers[i]->background();
      const reference::Placed placed{0, 0, size.width, size.height, size.width, size.height};
      cairo_surface_t* expected =
          reference::DrawPlacement(View(ids[i]), placed, *pictures_, fonts_, lighting);
      ExpectClose(Compare(expected, renderers[i]->surface(), {0, 0, size.width, size.height}),
                  "frame " + std::to_string(frame) + ", " + View(ids[i]).gauge);
      cairo_surface_destroy(expected);
    }
  }
}

}  // namespace
