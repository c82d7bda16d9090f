// The bench engine's own work, without drawing:
// - BM_UpdateCycle: one update cycle of every gauge of the module placed
//   once, on the demo's carrier approach (SERVICE_UPDATE, variables, callbacks,
//   failures and what each element shows);
// - BM_MouseWalk: finding the area, cursor and tooltip under the pointer for
//   every pixel of a grid over the navigation display and a COM radio.
#include <benchmark/benchmark.h>

#include <string>

#include "host/engine.h"
#include "panels/approach_state.h"

namespace {

struct WholeModule {
  host::Engine engine{KESTROVAN_MODULE_PATH};
  size_t elements = 0;

  WholeModule() {
    panels::SetVariables(engine, panels::CarrierApproachVariables(KESTROVAN_MODULE_PATH));
    for (GaugeHeader* gauge : engine.Gauges()) engine.Place(gauge->name, gauge->name);
    engine.Cycle(2);
    for (const std::string& id : engine.PlacementIds()) elements += engine.View(id).elements.size();
  }
};

WholeModule& TheModule() {
  static WholeModule module;
  return module;
}

void BM_UpdateCycle(benchmark::State& state) {
  WholeModule& module = TheModule();
  double airspeed_kt = 140;
  for (auto _ : state) {
    // A value that changes every cycle, as in flight.
    airspeed_kt = airspeed_kt > 141 ? 139 : airspeed_kt + 0.01;
    module.engine.SetVariable(61, airspeed_kt);
    module.engine.Cycle();
  }
  state.counters["placements"] = double(module.engine.PlacementIds().size());
  state.counters["elements"] = double(module.elements);
  state.counters["cycles/s"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_UpdateCycle)->Unit(benchmark::kMicrosecond);

void BM_MouseWalk(benchmark::State& state) {
  WholeModule& module = TheModule();
  const char* const gauges[] = {"Navigation_Display", "Radio_COM1"};
  int64_t lookups = 0;
  for (auto _ : state) {
    for (const char* id : gauges) {
      for (int32_t y = 0; y < 150; y += 5) {
        for (int32_t x = 0; x < 150; x += 5) {
          host::MouseInput input;
          input.x = x;
          input.y = y;
          input.action = host::MouseAction::Move;
          benchmark::DoNotOptimize(module.engine.Mouse(id, input));
          ++lookups;
        }
      }
    }
  }
  state.counters["lookups/s"] = benchmark::Counter(double(lookups), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MouseWalk)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
