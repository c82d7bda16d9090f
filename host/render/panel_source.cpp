/*
 * Loads the panel file at the given path, or parses the default cockpit panel without one.
 */
#include "host/render/panel_source.h"

#include "panels/default_panel.h"

namespace host::render {

PanelFile LoadPanelOrDefault(const std::optional<std::string>& path) {
  if (path) return LoadPanelFile(*path);
  return ParsePanelFile(panels::DefaultCockpitPanel(), panels::kDefaultCockpitName);
}

}  // namespace host::render
