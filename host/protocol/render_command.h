// The "render" command of the JSON-lines protocol:
//
//   {"cmd":"render","id":"asi","png":"asi.png"}
//       draws placement "asi" as its last cycle left it, at its own size
//       (or "width" and optionally "height" in pixels);
//   {"cmd":"render","window":0,"png":"main.png"}
//       draws window 0 of the session's default panel (the built-in cockpit
//       in kestrovan-panel) or of the panel file named by "panel". Its
//       gauges are placed under "Window00.gaugeNN" the first time, cycled
//       once, and from then on are ordinary placements that "set", "cycle",
//       "mouse" and "show" reach by those ids.
//   {"cmd":"render","vcockpit":1,"panel":"panel.cfg","png":"vc.png"}
//       draws the texture [VCockpit01] of the 3D cockpit flat, as a window;
//       its gauges are placed under "VCockpit01.gaugeNN".
//   All take "night": true for the cockpit at night, its instrument lighting
//   as the panel lights and their dimmer stand or at "instruments" (0 to 1),
//   and "flood" (0 to 1) for the flood light over the panel.
//
// Reply: {"ok":true,"png":PATH,"width":W,"height":H,"placed":[ids made
// now],"missing":[pictures that could not be drawn]}.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/panel_file.h"
#include "host/protocol/command_fields.h"

namespace host::render {
struct PlaceholderBox;
}  // namespace host::render

namespace host::protocol {

// The panel a window render draws: the named file, or (no name) the
// session's default panel. Throws PanelFileError.
using PanelLoader = std::function<PanelFile(const std::optional<std::string>& path)>;

// Loads named files only; without a name there is no panel to draw.
PanelFile LoadNamedPanel(const std::optional<std::string>& path);

// What the renders of one session keep between them: the module's pictures
// as decoded (read again once the module is reloaded) and the fonts, so that
// a session that renders often decodes each bitmap once.
class RenderCache {
 public:
  RenderCache();
  ~RenderCache();
  RenderCache(const RenderCache&) = delete;
  RenderCache& operator=(const RenderCache&) = delete;
  struct Parts;
  // The parts for the module the engine runs now.
  Parts& For(const Engine& engine);

 private:
  std::unique_ptr<Parts> parts_;
};

// Throws CommandError or EngineError for a command it cannot carry out.
json RenderCommand(Engine& engine, const json& command, const PanelLoader& load_panel,
                   RenderCache& cache);

// Whether an element shows a pixel of its own at gauge pixel (x, y): not a
// pure black one of a transparent picture, nor one outside the opening of
// the window a moving image or sprite is seen through. None when the bench
// cannot tell (a string, a gauge of another module); an empty test where
// the bench does not draw. Inspect's element under a pixel asks it, so that
// a glass laid over a whole dial does not hide the needle under it.
using InkTest = std::function<std::optional<bool>(const ElementView& view, double x, double y)>;
InkTest ElementInk(Engine& engine, const Placement& placement, RenderCache& cache);

// The gauges of other libraries drawn as boxes, as the render reply and the
// live cockpit's layout list them.
json BoxesJson(const std::vector<render::PlaceholderBox>& boxes);

}  // namespace host::protocol
