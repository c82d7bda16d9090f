// kestrovan-panel panel FILE [--json] [--verbose] [--module PATH]: the panel
// checker. What the bench makes of an aircraft's panel.cfg, window by window
// and line by line (host/render/panel_check.h), before it is loaded in the
// simulator. Exit status 0 when every gauge line of ours can be placed
// (warnings or not), 1 when one cannot or the file holds no window, 2 for a
// file that cannot be read and for bad usage.
#include <iostream>
#include <string>

#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/engine.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_check.h"

int RunPanelCommand(VerbArguments arguments) {
  VerbCommandLine command_line(
      "panel",
      "What the bench makes of a panel file: each window's and texture's size, ident and "
      "bitmaps, each gauge line placed or why not, and the file's warnings.");
  CLI::App& app = command_line.app();
  std::string path;
  bool json = false;
  bool verbose = false;
  app.add_option("FILE", path, "the panel file (an aircraft's panel/panel.cfg)")->required();
  app.add_flag("--json", json, "the report as one JSON object, for tools");
  app.add_flag("--verbose", verbose, "every warning on a line of its own");
  if (const auto status = command_line.Parse(arguments)) return *status;
  try {
    const host::PanelFile panel = host::LoadPanelFile(path);
    host::Engine engine(command_line.ModulePath());
    host::render::PictureStore pictures(host::render::ModulePictures(engine.ModuleHandle()));
    host::render::FontCache fonts;
    const host::render::PanelCheck check = host::render::CheckPanel(engine, panel, pictures, fonts);
    std::cout << (json ? host::render::PanelCheckJson(panel, check)
                       : host::render::PanelCheckText(panel, check, verbose));
    return check.Placeable() ? kExitOk : kExitFailed;
  } catch (const host::PanelFileError& error) {
    std::cerr << "kestrovan-panel panel: " << error.what() << '\n';
    return kExitUsage;
  } catch (const host::EngineError& error) {
    std::cerr << "kestrovan-panel panel: " << error.what() << '\n';
    return kExitFailed;
  }
}
