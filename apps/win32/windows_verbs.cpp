// The Windows bench (kestrovan-panel.exe) implements the verbs list,
// describe and script and the whole JSON-lines protocol except "render":
// drawing needs cairo, playing flights a FlightGear feed over POSIX sockets,
// and the live cockpit both, which the Windows build leaves out. Its verb
// table leaves those verbs out (apps/main.cpp); the command that draws
// answers with a clear error instead.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <iostream>

#include "apps/commands.h"
#include "host/protocol/render_command.h"

namespace {

// Replies end in a bare line feed, as on Linux: the C runtime's text mode
// would write CR LF. Input stays in text mode, which takes either.
const bool binary_stdout = [] {
  std::fflush(stdout);
  return _setmode(_fileno(stdout), _O_BINARY) != -1;
}();

}  // namespace

// Nothing draws here, so no font library keeps anything.
void ReleaseVerbResources() {}

namespace host::protocol {

PanelFile LoadNamedPanel(const std::optional<std::string>& path) {
  if (!path) throw CommandError("this session has no default panel: name a \"panel\" file");
  return LoadPanelFile(*path);
}

// Nothing to keep: this bench does not draw.
struct RenderCache::Parts {};
RenderCache::RenderCache() = default;
RenderCache::~RenderCache() = default;

json RenderCommand(Engine&, const json&, const PanelLoader&, RenderCache&) {
  throw CommandError("render is not in the Windows bench (use the Linux bench to draw)");
}

// No pictures decoded: inspect names elements by their outlines alone.
InkTest ElementInk(Engine&, const Placement&, RenderCache&) { return {}; }

}  // namespace host::protocol
