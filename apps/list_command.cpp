// kestrovan-panel list [--module PATH]: the module's gauges in Linkage
// order with their width and background size ("?" where the picture's size
// is not known).
#include <cstdio>
#include <iostream>

#include "apps/commands.h"
#include "apps/verb_command_line.h"
#include "host/engine.h"
#include "host/engine_error.h"

// Prints one row per gauge, numbered from 1 in the order engine.Gauges() yields them. An
// EngineError, for instance from loading the module, ends the verb with kExitFailed.
int RunListCommand(VerbArguments arguments) {
  VerbCommandLine command_line(
      "list", "The module's gauges in Linkage order, with width and background size.");
  if (const auto status = command_line.Parse(arguments)) return *status;
  try {
    host::Engine engine(command_line.ModulePath());
    // The column widths must match the row format below: the 8 of "width" covers the 5 digits plus
    // " mm" of each row.
    std::printf("%3s  %-30s %8s  %-10s %s\n", "#", "gauge", "width", "background", "picture");
    int number = 0;
    for (const GaugeHeader* gauge : engine.Gauges()) {
      const auto size = engine.BackgroundSize(*gauge);
      const std::string background =
          size ? std::to_string(size->width) + " x " + std::to_string(size->height) : "?";
      // The element list may be null or start with a null entry. Such a gauge has no first picture
      // number to read, and its row shows "-".
      const bool has_root = gauge->elements && gauge->elements[0];
      const std::string picture = has_root ? std::to_string(gauge->elements[0]->picture) : "-";
      std::printf("%3d  %-30s %5d mm  %-10s %s\n", ++number, gauge->name, gauge->width_mm,
                  background.c_str(), picture.c_str());
    }
    return kExitOk;
  } catch (const host::EngineError& error) {
    std::cerr << "kestrovan-panel list: " << error.what() << '\n';
    return kExitFailed;
  }
}
