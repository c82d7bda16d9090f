// Rendering the main panel of the built-in cockpit (panels/cockpit.cfg) on
// the demo's carrier approach, flown on so that every needle, card, drum
// and text moves from frame to frame. Each frame benchmark takes the number
// of drawing threads as its argument (1, and the machine's hardware
// threads, and 4 to show how it scales) and reports "x_copy", its time
// over a plain copy of the window measured in the same run:
// - BM_FullFrame: a flight frame in which every placement is drawn again
//   and the whole window repainted;
// - BM_FlightFrame: the flight's frames one after the other, each placement
//   drawn again when what it shows changed (nearly all of them);
// - BM_NeedleFrame: one frame in which only one needle moved (the airspeed
//   pointer, one degree back and forth), so one placement is drawn again;
// - BM_FirstFrame: the whole cockpit (every window) from nothing: pictures
//   decoded, layers and caches built, every window drawn once; then the
//   first flight frame, in which the moving elements leave the layers
//   (counter "first_s", the seconds of both);
// - BM_PlainCopy: copying the finished window surface once, the yardstick.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "host/engine.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "host/render/thread_pool.h"
#include "panels/approach_drift.h"
#include "panels/approach_state.h"
#include "panels/panel_source.h"

namespace {

using host::render::Lighting;

constexpr int kFlightFrames = 36;

// The approach on short final, as the demo's pictures show it.
const std::vector<panels::HeldValue>& ShortFinal() {
  static const std::vector<panels::HeldValue> values =
      panels::CarrierApproachVariables(KESTROVAN_MODULE_PATH);
  return values;
}

// Sets the flight state of frame `frame` (0: short final as the demo shows it).
void Fly(host::Engine& engine, int frame) {
  for (const panels::HeldValue& v : ShortFinal()) {
    double value = v.value;
    for (const panels::Drift& drift : panels::kApproachDrifts)
      if (drift.token == v.token) value += drift.per_frame * (frame % 12 - 6);
    engine.SetVariable(v.token, value);
  }
}

// The cockpit placed once for all benchmarks.
struct Cockpit {
  host::Engine engine{KESTROVAN_MODULE_PATH};
  host::render::PictureStore pictures{host::render::ModulePictures(engine.ModuleHandle())};
  host::render::FontCache fonts;
  host::PanelFile panel = panels::LoadPanelOrDefault(std::nullopt);
  std::unique_ptr<host::render::PanelScene> scene;
  std::vector<const host::PlacementView*> views;
  std::vector<std::vector<host::PlacementView>> flight;
  std::vector<std::vector<const host::PlacementView*>> flight_views;

  Cockpit() {
    panels::SetVariables(engine, ShortFinal());
    scene = std::make_unique<host::render::PanelScene>(engine, panel, pictures, fonts, 0);
    engine.Cycle(2);
    for (const std::string& id : scene->PlacementIds(0)) views.push_back(&engine.View(id));
    scene->Render(0, Lighting::Day);
    // The flight's frames, as the update cycle leaves them.
    for (int frame = 0; frame < kFlightFrames; ++frame) {
      Fly(engine, frame);
      engine.Cycle();
      std::vector<host::PlacementView>& copies = flight.emplace_back();
      for (const std::string& id : scene->PlacementIds(0)) copies.push_back(engine.View(id));
    }
    for (const std::vector<host::PlacementView>& frame : flight) {
      std::vector<const host::PlacementView*>& pointers = flight_views.emplace_back();
      for (const host::PlacementView& view : frame) pointers.push_back(&view);
    }
    Fly(engine, 0);
    engine.Cycle(2);
  }
  // Draws every flight frame once, so that every element that moves is
  // known to move.
  void WarmUp(int threads) {
    window().SetThreads(threads);
    for (const auto& views : flight_views) window().Render(views, Lighting::Day);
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
  cockpit.WarmUp(int(state.range(0)));
  double seconds = 0;
  int drawn = 0;
  size_t frame = 0;
  for (auto _ : state) {
    const auto& views = cockpit.flight_views[frame++ % cockpit.flight_views.size()];
    const auto start = std::chrono::steady_clock::now();
    cockpit.window().InvalidateAll();
    drawn = cockpit.window().Render(views, Lighting::Day).placements_drawn;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["placements"] = drawn;
  state.counters["threads"] = cockpit.window().threads();
  ReportAgainstCopy(state, seconds / double(state.iterations()));
}

void BM_FlightFrame(benchmark::State& state) {
  Cockpit& cockpit = TheCockpit();
  cockpit.WarmUp(int(state.range(0)));
  double seconds = 0;
  int64_t drawn = 0;
  size_t frame = 0;
  for (auto _ : state) {
    const auto& views = cockpit.flight_views[frame++ % cockpit.flight_views.size()];
    const auto start = std::chrono::steady_clock::now();
    drawn += cockpit.window().Render(views, Lighting::Day).placements_drawn;
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["placements"] = double(drawn) / double(state.iterations());
  state.counters["threads"] = cockpit.window().threads();
  ReportAgainstCopy(state, seconds / double(state.iterations()));
}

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
  cockpit.window().SetThreads(int(state.range(0)));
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
  state.counters["threads"] = cockpit.window().threads();
  state.SetLabel(cockpit.views[placement]->gauge);
  ReportAgainstCopy(state, seconds / double(state.iterations()));
  cockpit.window().Render(cockpit.views, Lighting::Day);
}

void BM_FirstFrame(benchmark::State& state) {
  Cockpit& cockpit = TheCockpit();
  const int threads = int(state.range(0));
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    host::render::PictureStore pictures(
        host::render::ModulePictures(cockpit.engine.ModuleHandle()));
    host::render::PanelScene scene(cockpit.engine, cockpit.panel, pictures, cockpit.fonts);
    for (const host::PanelWindow& window : cockpit.panel.windows) {
      scene.Window(window.number).SetThreads(threads);
      scene.Render(window.number, Lighting::Day);
    }
    scene.Window(0).Render(cockpit.flight_views[1], Lighting::Day);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["first_s"] = seconds / double(state.iterations());
  state.counters["threads"] = threads;
  ReportAgainstCopy(state, seconds / double(state.iterations()));
}

// One drawing thread, 4, and as many as the machine has.
void Threads(benchmark::internal::Benchmark* b) {
  const int hardware = host::render::HardwareThreads();
  b->Arg(1);
  if (hardware > 4) b->Arg(4);
  if (hardware > 1) b->Arg(hardware);
  b->ArgName("threads");
}
BENCHMARK(BM_FullFrame)->Apply(Threads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlightFrame)->Apply(Threads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NeedleFrame)->Apply(Threads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstFrame)->Apply(Threads)->Unit(benchmark::kMillisecond)->Iterations(3);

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
