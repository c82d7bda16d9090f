/*
 * Carries out a script's render command by drawing either one placement or a whole panel window
 * into a PNG file. RenderScriptCommand picks the path; both draw, write the file and only then
 * build the reply, so a reply means the write succeeded. Each command makes its own picture store
 * and font cache, so the problems it reports are those of this command. Bad fields and failed
 * writes leave through Refuse as an EngineError.
 */
#include "host/render/script_render.h"

#include <cmath>

#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "host/render/panel_source.h"

namespace host::render {
namespace {

using json = nlohmann::ordered_json;

[[noreturn]] void Refuse(const std::string& reason) { throw EngineError(reason); }

std::string PngField(const json& command) {
  auto png = command.find("png");
  if (png == command.end() || !png->is_string() || png->get<std::string>().empty())
    Refuse("render needs \"png\": the file to write");
  return png->get<std::string>();
}

// An absent field gives nullopt and leaves the choice to the caller; one that is present but
// unusable is refused.
std::optional<int> SizeField(const json& command, const char* name) {
  auto field = command.find(name);
  if (field == command.end()) return std::nullopt;
  // Anything but a number becomes NaN, which fails both comparisons, so the negated range test
  // refuses it along with 0 and 8193. The floor test catches 2.5, while 640.0 passes as 640.
  const double value = field->is_number() ? field->get<double>() : NAN;
  if (!(value >= 1 && value <= 8192) || value != std::floor(value))
    Refuse(std::string("\"") + name + "\" must be a whole number of pixels from 1 to 8192");
  return int(value);
}

Lighting LightingField(const json& command) {
  auto night = command.find("night");
  if (night == command.end()) return Lighting::Day;
  if (!night->is_boolean()) Refuse("\"night\" must be true or false");
  return night->get<bool>() ? Lighting::Night : Lighting::Day;
}

// Call this after drawing, because the store's problems are read here. "placed" starts empty and
// RenderWindow fills it in.
json Reply(const std::string& png, PixelSize size, const PictureStore& pictures) {
  return {{"ok", true},
          {"png", png},
          {"width", size.width},
          {"height", size.height},
          {"placed", json::array()},
          {"missing", pictures.problems()}};
}

void Write(cairo_surface_t* surface, const std::string& png) {
  std::string error;
  if (!WritePng(surface, png, &error)) Refuse("cannot write " + error);
}

json RenderPlacement(Engine& engine, const json& command, const std::string& png) {
  // On a const json, operator[] requires the key to exist; RenderScriptCommand has checked that
  // before coming here.
  if (!command["id"].is_string()) Refuse("\"id\" must be a string");
  Placement& placement = engine.Find(command["id"].get<std::string>());
  const PlacementView& view = placement.View();
  PictureStore pictures(ModulePictures(engine.ModuleHandle()));
  FontCache fonts;
  // A size the engine does not know is passed on as 0 x 0. If no usable size comes back, the
  // command stops before a renderer is made.
  const auto known = engine.BackgroundSize(placement.Template());
  const PixelSize background = BackgroundSize(
      view, pictures, known ? PixelSize{known->width, known->height} : PixelSize{0, 0});
  if (background.width <= 0 || background.height <= 0)
    Refuse("the size of '" + view.id + "' is not known: its background picture cannot be read");
  const std::optional<int> width = SizeField(command, "width");
  const std::optional<int> height = SizeField(command, "height");
  if (height && !width) Refuse("\"height\" needs \"width\"");
  // With "width" alone, PlacedSize gets no height and settles it from the background; with neither
  // field the picture keeps its own size.
  const PixelSize placed = width ? PlacedSize(background, *width, height) : background;
  PlacementRenderer renderer(pictures, fonts, background, placed);
  renderer.Update(view, LightingField(command));
  Write(renderer.surface(), png);
  return Reply(png, placed, pictures);
}

json RenderWindow(Engine& engine, const json& command, const std::string& png) {
  const json& number = command["window"];
  // The range is tested on 64 bits before narrowing: 4294967296 cut to an int would pass as window
  // 0. A value written as 3.0 is not an integer to the json library and is refused.
  if (!number.is_number_integer() || number.get<int64_t>() < 0 || number.get<int64_t>() > 99)
    Refuse("\"window\" must be a window number from 0 to 99");
  const int window = int(number.get<int64_t>());
  std::optional<std::string> panel_path;
  if (command.contains("panel")) {
    if (!command["panel"].is_string()) Refuse("\"panel\" must be a file name");
    panel_path = command["panel"].get<std::string>();
  }
  const Lighting lighting = LightingField(command);
  // Panel file errors are rethrown as EngineError, the type the header promises to callers.
  try {
    const PanelFile panel = LoadPanelOrDefault(panel_path);
    if (panel.Window(window) == nullptr)
      Refuse(panel.path + " has no [Window" + (window < 10 ? "0" : "") + std::to_string(window) +
             "]");
    PictureStore pictures(ModulePictures(engine.ModuleHandle()));
    FontCache fonts;
    PanelScene scene(engine, panel, pictures, fonts, window);
    // The cycle has to come before Render, so that gauges placed just now have been updated once
    // when they are drawn.
    for (const std::string& id : scene.NewPlacements()) engine.CyclePlacement(id);
    scene.Render(window, lighting);
    Write(scene.Surface(window), png);
    json reply = Reply(png, scene.Window(window).size(), pictures);
    reply["placed"] = scene.NewPlacements();
    return reply;
  } catch (const PanelFileError& error) {
    Refuse(error.what());
  }
}

}  // namespace

json RenderScriptCommand(Engine& engine, const json& command) {
  // The output name is checked first, so a command without one is refused before it can place or
  // cycle gauges.
  const std::string png = PngField(command);
  const bool by_id = command.contains("id");
  const bool by_window = command.contains("window");
  // Equal flags mean that both fields were given or neither was.
  if (by_id == by_window) Refuse("render takes either \"id\" or \"window\"");
  return by_id ? RenderPlacement(engine, command, png) : RenderWindow(engine, command, png);
}

}  // namespace host::render
