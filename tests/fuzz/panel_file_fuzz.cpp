// The panel file parser on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/panel_file.h"

// Parses any text as a panel file and traps when an accepted panel breaks its size limits: a
// window width, if given, and each gauge width must lie in 1 to kMaxPanelPixels. PanelFileError is
// a normal refusal.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const host::PanelFile panel =
        host::ParsePanelFile(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.cfg");
    for (const host::PanelWindow& window : panel.windows) {
      if (window.width && (*window.width < 1 || *window.width > host::kMaxPanelPixels))
        __builtin_trap();
      for (const host::PanelGauge& gauge : window.gauges)
        if (gauge.width < 1 || gauge.width > host::kMaxPanelPixels) __builtin_trap();
    }
  } catch (const host::PanelFileError&) {
  }
  return 0;
}
