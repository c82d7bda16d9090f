/*
 * Chooses by whether a path is present: an empty string still counts as a named file.
 */
#include "panels/panel_source.h"

#include "panels/default_panel.h"

namespace panels {

host::PanelFile LoadPanelOrDefault(const std::optional<std::string>& path) {
  if (path) return host::LoadPanelFile(*path);
  return host::ParsePanelFile(DefaultCockpitPanel(), kDefaultCockpitName);
}

}  // namespace panels
