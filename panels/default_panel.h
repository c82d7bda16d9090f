// The cockpit the bench shows when no panel file is named: panels/cockpit.cfg
// as it was when the bench was built.
#pragma once

#include <string_view>

namespace panels {

// The text of the built-in cockpit.cfg.
std::string_view DefaultCockpitPanel();
// The name errors in it are reported under.
inline constexpr const char* kDefaultCockpitName = "cockpit.cfg (built in)";

}  // namespace panels
