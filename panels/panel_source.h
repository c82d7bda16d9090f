// The panel a bench command works on: a panel file named by the user, or
// the cockpit built into the bench (panels/cockpit.cfg).
#pragma once

#include <optional>
#include <string>

#include "host/panel_file.h"

namespace panels {

// Throws PanelFileError.
host::PanelFile LoadPanelOrDefault(const std::optional<std::string>& path);

}  // namespace panels
