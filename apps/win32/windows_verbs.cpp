// The Windows bench (kestrovan-panel.exe) implements the verbs list and
// script and the whole JSON-lines protocol except "render": drawing needs
// cairo, which the Windows build leaves out. The verbs and the command that
// draw answer with a clear error instead.
#include <iostream>

#include "apps/commands.h"
#include "host/engine_error.h"
#include "host/render/script_render.h"

int RunRenderCommand(VerbArguments) {
  std::cerr << "kestrovan-panel render: not in the Windows bench (use the Linux bench to draw)\n";
  return kExitUsage;
}

int RunDemoCommand(VerbArguments) {
  std::cerr << "kestrovan-panel demo: not in the Windows bench (use the Linux bench to draw)\n";
  return kExitUsage;
}

namespace host::render {

nlohmann::ordered_json RenderScriptCommand(Engine&, const nlohmann::ordered_json&) {
  throw EngineError("render is not in the Windows bench");
}

}  // namespace host::render
