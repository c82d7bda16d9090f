#include "panels/default_panel.h"

#include <cstddef>

extern const char kCockpitPanelText[];
extern const size_t kCockpitPanelText_size;

namespace panels {

std::string_view DefaultCockpitPanel() { return {kCockpitPanelText, kCockpitPanelText_size}; }

}  // namespace panels
