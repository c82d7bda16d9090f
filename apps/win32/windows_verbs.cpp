// The Windows bench (kestrovan-panel.exe) implements the verbs list and
// script and the whole JSON-lines protocol except "render": drawing needs
// cairo, which the Windows build leaves out. The verbs and the command that
// draw answer with a clear error instead.
#include <iostream>

#include "apps/commands.h"
#include "host/protocol/render_command.h"

int RunRenderCommand(VerbArguments) {
  std::cerr << "kestrovan-panel render: not in the Windows bench (use the Linux bench to draw)\n";
  return kExitUsage;
}

int RunDemoCommand(VerbArguments) {
  std::cerr << "kestrovan-panel demo: not in the Windows bench (use the Linux bench to draw)\n";
  return kExitUsage;
}

namespace host::protocol {

PanelFile LoadNamedPanel(const std::optional<std::string>& path) {
  if (!path) throw CommandError("this session has no default panel: name a \"panel\" file");
  return LoadPanelFile(*path);
}

json RenderCommand(Engine&, const json&, const PanelLoader&) {
  throw CommandError("render is not in the Windows bench (use the Linux bench to draw)");
}

}  // namespace host::protocol
