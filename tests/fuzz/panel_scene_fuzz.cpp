// A panel window parsed, placed on the real module, cycled and drawn. The
// first byte picks one of the module's own gauges (so each gauge that lands
// in the module's table is covered), placed first in window 0; the rest of
// the input is more panel text. Drawing is kept to small windows so that a
// run stays fast; larger ones are still parsed and placed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "host/engine.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "host/render/thread_pool.h"

namespace {

struct Bench {
  host::Engine engine{KESTROVAN_MODULE_PATH};
  host::render::PictureStore pictures{host::render::ModulePictures(engine.ModuleHandle())};
  host::render::FontCache fonts;
};

Bench& TheBench() {
  static Bench* bench = new Bench;  // kept for the whole run: a session's engine
  return *bench;
}

}  // namespace

// Frames are drawn on the calling thread: `make fuzz` already runs a fuzzer
// process on every core, and drawing threads would only contend with them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::render::SetDefaultDrawingThreads(1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Bench& bench = TheBench();
  const auto gauges = bench.engine.Gauges();
  const std::string gauge = gauges[data[0] % gauges.size()]->name;
  const std::string text = "[Window00]\ngauge00=Kestrovan_Instr!" + gauge + ", 0, 0, 48\n" +
                           std::string(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const host::PanelFile panel = host::ParsePanelFile(text, "fuzz.cfg");
    host::render::PanelScene scene(bench.engine, panel, bench.pictures, bench.fonts);
    bench.engine.Cycle(2);
    // Every window and every texture of the 3D cockpit.
    for (const auto* list : {&panel.windows, &panel.vcockpits}) {
      for (const host::PanelWindow& window : *list) {
        const int number = panel.SurfaceNumber(window);
        if (!scene.HasWindow(number)) __builtin_trap();  // each is placed
        const auto drawn = scene.Window(number).size();
        if (int64_t(drawn.width) * drawn.height <= 256 * 256)
          scene.Render(number, (data[0] & 0x80) ? host::render::Lighting::Night
                                                : host::render::Lighting::Day);
      }
    }
    scene.UnloadNewPlacements();
  } catch (const host::PanelFileError&) {
  } catch (const host::EngineError&) {
  }
  if (!bench.engine.PlacementIds().empty()) __builtin_trap();  // nothing stays placed
  return 0;
}
