// Where the library file of a gauge line lies, looked up as the simulator
// looks it up. The library as the line writes it (folders included, with /
// or \) is taken relative to the panel file's folder, with ".gau" added,
// then ".dll", unless it already ends in one of them; a name without
// folders is then looked for in the same way in the folder of the bench's
// module, which plays the simulator's Gauges folder there. Our own library
// (Kestrovan_Instr) without folders is the bench's module itself when no
// file of that name lies beside the panel.
//
// Names are tried as written: Linux file names are case-sensitive, so
// "kestrovan_instr" does not find Kestrovan_Instr.gau there.
//
// Only a panel read from a file looks anything up; the built-in cockpit
// and text parsed without a file name no library files.
#pragma once

#include <optional>
#include <string>

#include "host/panel_file.h"

namespace host {

// The file, or none when there is no such file (the line's library is then
// the bench's module if it is ours, else a box). A found file may still
// turn out not to be a module.
std::optional<std::string> FindGaugeLibrary(const PanelFile& panel, const PanelGauge& gauge,
                                            const std::string& module_path);

}  // namespace host
