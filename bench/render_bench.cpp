// Rendering the main panel of the built-in cockpit (panels/cockpit.cfg) on
// the demo's carrier approach:
// - BM_FullFrame: every placement drawn again and the whole window composed;
// - BM_NeedleFrame: one frame in which only one needle moved (the airspeed
//   pointer, one degree back and forth), so one placement is drawn again and
//   only its part of the window composed;
// - BM_PlainCopy: copying the finished window surface once, the yardstick
//   the other two are measured against (counter "x_copy").
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "host/engine.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/panel_source.h"
#include "panels/flight_state.h"

namespace {

using host::render::Lighting;

// The cockpit placed once for all benchmarks.
struct Cockpit {
  host::Engine engine{KESTROVAN_MODULE_PATH};
  host::render::PictureStore pictures{host::render::ModulePictures(engine.ModuleHandle())};
  host::render::FontCache fonts;
  host::PanelFile panel = panels::LoadPanelOrDefault(std::nullopt);
  std::unique_ptr<host::render::PanelScene> scene;
  std::vector<const host::PlacementView*> views;

  Cockpit() {
    for (const panels::FlightVariable& v : panels::CarrierApproachState())
      engine.SetVariable(v.token, v.value);
    scene = std::make_unique<host::render::PanelScene>(engine, panel, pictures, fonts, 0);
    engine.Cycle(2);
    for (const std::string& id : scene->PlacementIds(0)) views.push_back(&engine.View(id));
    scene->Render(0, Lighting::Day);
  }
  host::render::WindowRenderer& window() { return scene->Window(0); }
};

Cockpit& TheCockpit() {
  static Cockpit cockpit;
  return cockpit;
}

// Seconds for one plain copy of the window surface, averaged.
double CopySeconds(cairo_surface_t* source) {
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(source),
                                 cairo_image_surface_get_height(source));
  constexpr int kCopies = 200;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCopies; ++i) {
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kCopies;
  cairo_surface_destroy(target);
  return seconds;
}

void ReportAgainstCopy(benchmark::State& state, double frame_seconds) {
  state.counters["fps"] = 1.0 / frame_seconds;
  state.counters["x_copy"] = frame_seconds / CopySeconds(TheCockpit().window().surface());
}

void BM_FullFrame(benchmark::State& state) {
  Cockpit& cockpit = TheCockpit();
  double seconds = 0;
  int drawn = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    cockpit.window().InvalidateAll();
    drawn = cockpit.window().Render(cockpit.views, Lighting::Day).placements_drawn;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["placements"] = drawn;
  ReportAgainstCopy(state, seconds / double(state.iterations()));
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond);

// The first needle of the airspeed indicator, or of any gauge of the window.
std::optional<std::pair<size_t, size_t>> FindNeedle(Cockpit& cockpit) {
  const std::vector<std::string>& ids = cockpit.scene->PlacementIds(0);
  std::optional<std::pair<size_t, size_t>> any;
  for (size_t p = 0; p < ids.size(); ++p) {
    const auto& elements = cockpit.views[p]->elements;
    for (size_t e = 0; e < elements.size(); ++e) {
      if (elements[e].kind != ElementKind::Needle || elements[e].hidden) continue;
      if (cockpit.views[p]->gauge == "Airspeed") return std::make_pair(p, e);
      if (!any) any = std::make_pair(p, e);
    }
  }
  return any;
}

void BM_NeedleFrame(benchmark::State& state) {
  Cockpit& cockpit = TheCockpit();
  const auto needle = FindNeedle(cockpit);
  if (!needle) {
    state.SkipWithError("no needle shows on the main panel");
    return;
  }
  // Two copies of the needle's placement view, one degree apart.
  const auto [placement, element] = *needle;
  host::PlacementView moved[2] = {*cockpit.views[placement], *cockpit.views[placement]};
  moved[1].elements[element].needle_rotation_deg += 1;
  std::vector<const host::PlacementView*> views = cockpit.views;
  cockpit.window().Render(views, Lighting::Day);

  double seconds = 0;
  int frame = 0, drawn = 0;
  for (auto _ : state) {
    views[placement] = &moved[++frame % 2];
    const auto start = std::chrono::steady_clock::now();
    drawn = cockpit.window().Render(views, Lighting::Day).placements_drawn;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["placements"] = drawn;
  state.SetLabel(cockpit.views[placement]->gauge);
  ReportAgainstCopy(state, seconds / double(state.iterations()));
  cockpit.window().Render(cockpit.views, Lighting::Day);
}
BENCHMARK(BM_NeedleFrame)->Unit(benchmark::kMicrosecond);

void BM_PlainCopy(benchmark::State& state) {
  cairo_surface_t* source = TheCockpit().window().surface();
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(source),
                                 cairo_image_surface_get_height(source));
  for (auto _ : state) {
    cairo_t* cr = cairo_create(target);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
  }
  state.SetBytesProcessed(state.iterations() * int64_t(cairo_image_surface_get_stride(source)) *
                          cairo_image_surface_get_height(source));
  cairo_surface_destroy(target);
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
