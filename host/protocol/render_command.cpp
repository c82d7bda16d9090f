/*
 * Turns a "render" command into a PNG file and a JSON reply, drawing either one placement or a
 * whole panel window or 3D cockpit texture. RenderCommand picks the path from the key the command
 * holds; both paths get the decoded pictures and fonts from the session's RenderCache and end in
 * Reply. A window render may place new gauges in the engine, and takes them away again if it
 * fails. ElementInk answers from the same cached pictures whether an element shows at a pixel, so
 * inspecting a gauge decodes nothing twice.
 */
#include "host/protocol/render_command.h"

#include "host/render/element_drawing.h"
#include "host/render/gauge_render.h"
#include "host/render/image_file.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"

namespace host::protocol {

// The load count belongs to the pictures: it is the engine's count at the time they were read. The
// fonts do not depend on the module and outlive a reload.
struct RenderCache::Parts {
  uint64_t module_loads = 0;
  std::unique_ptr<render::PictureStore> pictures;
  render::FontCache fonts;
};

// Constructor and destructor stand here, not in the header, because unique_ptr can delete Parts
// only where the type is complete.
RenderCache::RenderCache() : parts_(std::make_unique<Parts>()) {}
RenderCache::~RenderCache() = default;

// A different load count means another module is running, so the old store is dropped and a new
// one made. References into the old store are dead after that; a caller must not keep them across
// a reload.
RenderCache::Parts& RenderCache::For(const Engine& engine) {
  if (parts_->pictures == nullptr || parts_->module_loads != engine.ModuleLoads()) {
    parts_->pictures =
        std::make_unique<render::PictureStore>(render::ModulePictures(engine.ModuleHandle()));
    // Noted only once the store is built: if building it throws, the old count stays and the next
    // call tries again.
    parts_->module_loads = engine.ModuleLoads();
  }
  parts_->pictures->TakeMissingMet();  // what earlier renders met is theirs
  return *parts_;
}

namespace {

// "night" darkens the panel; the instrument lighting is as the panel lights
// and the dimmer stand unless "instruments" gives its level for this
// picture; "flood" is the flood light's.
render::Lighting LightingField(const json& command, Engine& engine) {
  // With "night": true and "flood": 0.5 this gives daylight 0.0 and flood 0.5; with neither,
  // daylight 1.0 and flood 0.
  const render::LightingSettings settings{
      .daylight = BoolFieldOr(command, "night", false) ? 0.0 : 1.0,
      .flood = LevelField(command, "flood").value_or(0)};
  render::Lighting lighting = render::ResolveLighting(settings, engine.Variables());
  // Replaces the level resolved above, so it must come after it. The test is for presence, so an
  // explicit 0 turns the instrument lighting down and is not taken for a missing field.
  if (const auto instruments = LevelField(command, "instruments"))
    lighting.instruments = render::LightingLevel(*instruments);
  return lighting;
}

// A missing name and an empty one are refused alike. RenderCommand calls this first, so nothing is
// placed or drawn for a command with no file to write to.
std::string PngField(const json& command) {
  const std::optional<std::string> png = OptionalStringField(command, "png");
  if (!png || png->empty()) throw CommandError("render needs \"png\": the file to write");
  return *png;
}

// Must be called after the drawing: "missing" takes what the store has met since RenderCache::For
// emptied it. "placed" stays empty unless RenderWindow fills it.
json Reply(const std::string& png, render::PixelSize size, render::PictureStore& pictures) {
  return {{"ok", true},
          {"png", png},
          {"width", size.width},
          {"height", size.height},
          {"placed", json::array()},
          {"missing", pictures.TakeMissingMet()}};
}

json RenderPlacement(Engine& engine, const json& command, const std::string& png,
                     RenderCache& cache) {
  const Placement& placement = engine.Find(StringField(command, "id"));
  const std::optional<int32_t> width = RangeField(command, "width", 1, 8192, "pixels");
  const std::optional<int32_t> height = RangeField(command, "height", 1, 8192, "pixels");
  // A width alone is accepted, a height alone is not.
  if (height && !width) throw CommandError("\"height\" needs \"width\"");
  RenderCache::Parts& parts = cache.For(engine);
  render::PictureStore& pictures = *parts.pictures;
  const render::GaugeRenderResult drawn = render::RenderGaugePng(
      engine, placement, pictures, parts.fonts,
      {.width = width, .height = height, .lighting = LightingField(command, engine), .png = png});
  // The size replied is the one the renderer reports, which also covers a command that gave no
  // size.
  return Reply(png, drawn.placed, pictures);
}

json RenderWindow(Engine& engine, const json& command, const std::string& png,
                  const PanelLoader& load_panel, RenderCache& cache) {
  // RenderCommand lets exactly one of the keys through, so a command without "vcockpit" got here
  // by "window".
  const bool texture = command.contains("vcockpit");
  const std::optional<int32_t> asked =
      texture ? RangeField(command, "vcockpit", 0, kMaxPanelSectionNumber, "texture numbers")
              : RangeField(command, "window", 0, 99, "window numbers");
  const std::optional<std::string> panel_path = OptionalStringField(command, "panel");
  // Resolved before any new gauge is cycled, so the picture is lit by the variables as the command
  // found them.
  const render::Lighting lighting = LightingField(command, engine);
  try {
    const PanelFile panel = load_panel(panel_path);
    const PanelWindow* surface = texture ? panel.VCockpit(*asked) : panel.Window(*asked);
    if (surface == nullptr)
      throw CommandError(panel.path + " has no " +
                         PanelWindow{.number = *asked, .vcockpit = texture}.Label() +
                         " (kestrovan-panel panel " + panel.path + " shows what it holds)");
    // The scene knows windows and textures by this one surface number, which is what every call on
    // it below takes, not the number in the command.
    const int window = panel.SurfaceNumber(*surface);
    // Fetched before the scene is made, since the scene is handed the store and fonts and For may
    // replace the store.
    RenderCache::Parts& parts = cache.For(engine);
    render::PictureStore& pictures = *parts.pictures;
    render::PanelScene scene(engine, panel, pictures, parts.fonts, window);
    // All or nothing: a render that fails takes its placements away again.
    try {
      // Only gauges placed by this render are cycled, to give them something to draw. Those from
      // earlier renders keep their state, so rendering a window twice does not advance them.
      for (const std::string& id : scene.NewPlacements()) engine.CyclePlacement(id);
      scene.Render(window, lighting);
      std::string error;
      // Inside the inner try, so that a file that cannot be written also undoes the placements.
      if (!render::WritePng(scene.Surface(window), png, &error))
        throw CommandError("cannot write " + error);
    } catch (...) {
      scene.UnloadNewPlacements();
      throw;
    }
    json reply = Reply(png, scene.Window(window).size(), pictures);
    reply["placed"] = scene.NewPlacements();
    reply["boxes"] = BoxesJson(scene.Boxes());
    reply["problems"] = scene.Problems();
    if (!panel.warnings.empty()) reply["warnings"] = SummarisePanelWarnings(panel);
    return reply;
  } catch (const PanelFileError& error) {
    // The header promises CommandError or EngineError, so a panel file's error is passed on as a
    // CommandError with the same text.
    throw CommandError(error.what());
  }
}

}  // namespace

PanelFile LoadNamedPanel(const std::optional<std::string>& path) {
  if (!path) throw CommandError("this session has no default panel: name a \"panel\" file");
  return LoadPanelFile(*path);
}

json RenderCommand(Engine& engine, const json& command, const PanelLoader& load_panel,
                   RenderCache& cache) {
  const std::string png = PngField(command);
  const bool by_id = command.contains("id");
  const int surfaces = int(command.contains("window")) + int(command.contains("vcockpit"));
  // Counts the keys: none gives 0, "id" with "window" gives 2, "window" with "vcockpit" gives 2,
  // and each is refused.
  if (int(by_id) + surfaces != 1)
    throw CommandError("render takes one of \"id\", \"window\" and \"vcockpit\"");
  return by_id ? RenderPlacement(engine, command, png, cache)
               : RenderWindow(engine, command, png, load_panel, cache);
}

InkTest ElementInk(Engine& engine, const Placement& placement, RenderCache& cache) {
  // The cache holds the main module's pictures only, so for a gauge of another module the test
  // answers "cannot tell" everywhere.
  if (!engine.IsMainModule(placement.Module()))
    return [](const ElementView&, double, double) { return std::optional<bool>(); };
  // The returned test keeps a reference to this store. It must not outlive the cache, nor be used
  // after a later For has replaced the store.
  render::PictureStore& pictures = *cache.For(engine).pictures;
  return [&pictures](const ElementView& view, double x, double y) -> std::optional<bool> {
    const auto placed = render::PictureOf(view, pictures, render::Lighting::Day);
    if (!placed) return std::nullopt;
    // Pure black shows nothing where the element is transparent, and a
    // window's black is outside its opening.
    const auto shows = [](const render::Picture& picture, double px, double py, bool transparent) {
      // Checked before the casts below, as a negative double cannot be cast to size_t. Written as
      // a negated "inside" so that NaN counts as outside too.
      if (!(px >= 0 && py >= 0 && px < picture.width() && py < picture.height())) return false;
      // Pixels lie row by row: in a picture 100 wide, (3.7, 2.2) reads pixel 2 * 100 + 3 = 203.
      const uint32_t pixel =
          picture.image().pixels[size_t(py) * size_t(picture.width()) + size_t(px)];
      // The top byte is masked off, so 0xFF000000 is black as well as 0.
      return !transparent || (pixel & 0xFFFFFF) != 0;
    };
    // The window is tested first, in its own coordinates: where it is closed, the picture behind
    // it does not matter.
    if (placed->window != nullptr &&
        !shows(*placed->window, x - placed->window_at.x, y - placed->window_at.y, true))
      return false;
    render::Affine to_picture;
    // Maps the gauge pixel back into the unturned picture, which is how a needle is tested at any
    // angle. A mapping with no inverse squeezes the picture to nothing, so it shows nowhere.
    if (!placed->to_gauge.Invert(&to_picture)) return false;
    return shows(*placed->picture, to_picture.MapX(x, y), to_picture.MapY(x, y),
                 placed->transparent);
  };
}

// An empty list gives [] and not null, so a reader can loop over it without a test.
json BoxesJson(const std::vector<render::PlaceholderBox>& boxes) {
  json listed = json::array();
  for (const render::PlaceholderBox& box : boxes)
    listed.push_back({{"id", box.id},
                      {"line", box.line},
                      {"gauge", box.label},
                      {"x", box.x},
                      {"y", box.y},
                      {"width", box.width},
                      {"height", box.height}});
  return listed;
}

}  // namespace host::protocol
