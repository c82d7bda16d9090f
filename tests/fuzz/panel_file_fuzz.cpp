// The panel file parser on any text: it stops only at a line beyond its
// bounds, and what it reads is within the limits the renderer draws.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/panel_file.h"

namespace {

bool Within(const std::optional<int>& side) {
  return !side || (*side >= 1 && *side <= host::kMaxPanelPixels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const host::PanelFile panel = host::ParsePanelFile(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.cfg");
    for (const auto* list : {&panel.windows, &panel.vcockpits}) {
      for (const host::PanelWindow& window : *list) {
        if (!Within(window.width) || !Within(window.height) || !Within(window.pixel_width) ||
            !Within(window.pixel_height))
          __builtin_trap();
        // A width of 0 is a line that leaves it out: the gauge keeps its own size.
        for (const host::PanelGauge& gauge : window.gauges) {
          if (gauge.width < 0 || gauge.width > host::kMaxPanelPixels || !Within(gauge.height) ||
              gauge.x < -host::kMaxPanelPixels || gauge.x > host::kMaxPanelPixels ||
              gauge.y < -host::kMaxPanelPixels || gauge.y > host::kMaxPanelPixels ||
              gauge.gauge.empty() || gauge.library.empty())
            __builtin_trap();
        }
      }
    }
    for (const host::PanelWarning& warning : panel.warnings)
      if (warning.message.rfind("fuzz.cfg:", 0) != 0) __builtin_trap();
    host::SummarisePanelWarnings(panel);
  } catch (const host::PanelFileError& error) {
    const std::string_view why = error.what();
    if (why.find("NUL byte") == why.npos && why.find("bytes") == why.npos) __builtin_trap();
  }
  return 0;
}
