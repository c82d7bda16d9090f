/*
 * Places a panel file's gauges on the engine, gives each window a renderer and a backdrop, and
 * composes the shown windows into one picture. The constructor does the placing and sizing; the
 * drawing calls then work on the windows it filled. Render draws one window, and for the main
 * panel also those over it, and settles which picture Surface hands out, so it has to be called
 * first. RenderScreen lays the same windows out on a screen of any size. Placements stay on the
 * engine when the scene goes, unless UnloadNewPlacements is called, after which the scene has
 * nothing left to draw.
 */
#include "host/render/panel_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/base/name_suggestions.h"
#include "host/gauge_library.h"
#include "host/render/screen_layout.h"
#include "host/render/surface.h"

namespace host::render {
namespace {

constexpr int kMainWindow = 0;
// What shows where the main panel is hidden: the view outside.
constexpr uint32_t kOutsideRgb = 0x7E9CB8;
constexpr uint32_t kWindowEdgeRgb = 0x1A1C1F;

std::string TwoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

}  // namespace

std::string PanelPlacementId(int window, int gauge) {
  return "Window" + TwoDigits(window) + ".gauge" + TwoDigits(gauge);
}

std::string PanelPlacementId(const PanelWindow& window, const PanelGauge& gauge) {
  const std::string id = (window.vcockpit ? "VCockpit" : "Window") + TwoDigits(window.number) +
                         ".gauge" + TwoDigits(gauge.number);
  return gauge.number_shared ? id + ".line" + std::to_string(gauge.line) : id;
}

PanelScene::PanelScene(Engine& engine, const PanelFile& panel, PictureStore& pictures,
                       FontCache& fonts, std::optional<int> only_window, int screen_width,
                       double scale)
    : engine_(engine),
      panel_(panel),
      pictures_(engine, pictures),
      fonts_(fonts),
      screen_width_(screen_width),
      scale_(scale) {
  // The colours hold outside this scene too, so the flag tells the destructor to put the bench's
  // own back, and only if this scene changed them.
  if (panel.colours.night || panel.colours.luminous) {
    SetNightColours(panel.colours.night, panel.colours.luminous);
    sets_colours_ = true;
  }
  // Idents are declared before anything is placed, because Shown asks the record about them, and
  // also for windows that only_window leaves out.
  for (const PanelWindow& window : panel.windows) {
    if (window.ident)  // any number: the toggles send it as an unsigned word
      engine_.Record().DeclareWindow(static_cast<uint32_t>(*window.ident), window.visible);
  }
  // Drawing the main panel draws the windows shown over it too. All or
  // nothing: a gauge that cannot be placed takes the others away again.
  const bool with_shown = !only_window || *only_window == kMainWindow;
  try {
    // With only_window 2 just window 2 is placed, with 0 the main panel and whatever is shown at
    // this moment, with none every window. A window left out here stays out of later pictures even
    // if it is switched on, which is why the drawing code asks HasWindow.
    for (const PanelWindow& window : panel.windows) {
      if (!only_window || *only_window == window.number || (with_shown && Shown(window)))
        PlaceWindow(window);
    }
    for (const PanelWindow& texture : panel.vcockpits)
      if (!only_window || *only_window == panel.SurfaceNumber(texture)) PlaceWindow(texture);
  } catch (...) {
    // A constructor that throws gets no destructor call, so the placements made so far are taken
    // back here, before the modules they used are closed.
    UnloadNewPlacements();
    engine_.CloseUnusedModules();
    throw;
  }
  // Modules opened for a gauge they turned out not to have.
  engine_.CloseUnusedModules();
}

// Frees only what the scene itself drew on. The placements remain on the engine for whoever goes
// on using them.
PanelScene::~PanelScene() {
  if (screen_ != nullptr) cairo_surface_destroy(screen_);
  if (whole_screen_ != nullptr) cairo_surface_destroy(whole_screen_);
  if (sets_colours_) SetNightColours(std::nullopt, std::nullopt);
}

// With an ident the engine's record decides, so a toggle while running takes effect; without one
// the file's setting stands for good.
bool PanelScene::Shown(const PanelWindow& window) const {
  if (window.ident) return engine_.Record().WindowShown(static_cast<uint32_t>(*window.ident));
  return window.visible;
}

PixelPoint PanelScene::ScreenPosition(const PanelWindow& window) const {
  const auto main = windows_.find(kMainWindow);
  const auto own = windows_.find(window.number);
  if (main == windows_.end() || own == windows_.end()) return {0, 0};
  const PixelSize screen = main->second.renderer->size();
  const PixelSize size = own->second.renderer->size();
  // Slots 0, 1 and 2 mean start, middle and end. The middle of a window larger than the main panel
  // comes out negative, so it hangs over both edges equally.
  auto place = [](int slot, int room, int extent) {
    return slot == 0 ? 0 : slot == 1 ? (room - extent) / 2 : room - extent;
  };
  // Positions 0 to 8 form a 3 x 3 grid read row by row. Position 5 is column 2, row 1: a 200 x 100
  // window over a 1000 x 800 panel lands at 800, 350. Other values are clamped to the nearest
  // corner.
  const int position = std::clamp(window.position, 0, 8);
  return {place(position % 3, screen.width, size.width),
          place(position / 3, screen.height, size.height)};
}

// Unloads only what this scene placed; a placement it found under the same id and reused is not in
// the list. The renderers go first, so references from Window() end here. Each id is looked up
// again because its placement may already be gone.
void PanelScene::UnloadNewPlacements() {
  windows_.clear();
  for (auto id = new_placements_.rbegin(); id != new_placements_.rend(); ++id)
    if (engine_.TryFind(*id) != nullptr) engine_.Unload(*id);
  new_placements_.clear();
}

// Works in two passes. Gauges are placed and measured first, since the window may take its size
// from how far they reach, and the renderer needs that size before anything can be added to it.
void PanelScene::PlaceWindow(const PanelWindow& window) {
  struct Placed {
    std::string id;
    int x, y;
    PixelSize background, size;
    const ModuleHost* module;
  };
  std::vector<Placed> placed;
  std::vector<PlaceholderBox> boxes;
  const Scale scale = SurfaceScale(window);
  auto scaled = [](int value, double by) { return int(std::lround(value * by)); };
  for (const PanelGauge& line : window.gauges) {
    // There are three answers: none means a box, a null pointer the engine's own module, and
    // anything else an extra module.
    const std::optional<ModuleHost*> module = LineModule(line);
    const std::string id = PanelPlacementId(window, line);
    if (!module || !PlaceLine(line, id, *module)) {
      // A gauge the bench cannot run: a box where it sits.
      PlaceholderBox box = BoxForLine(line, PanelPlacementId(window, {.number = line.number}));
      if (scale.x != 1 || scale.y != 1) {
        box.x = scaled(box.x, scale.x);
        box.y = scaled(box.y, scale.y);
        box.width = std::max(1, scaled(box.width, scale.x));
        box.height = std::max(1, scaled(box.height, scale.y));
      }
      boxes.push_back(std::move(box));
      if (line.Ours()) continue;  // a gauge we lack: said in problems_
      // Counts boxes of other libraries over the whole scene, not per window.
      auto known = std::find_if(boxed_.begin(), boxed_.end(),
                                [&](const OtherLibrary& l) { return l.name == line.library; });
      if (known == boxed_.end())
        boxed_.push_back({line.library, 1});
      else
        ++known->gauges;
      continue;
    }
    auto fail = [&](const std::string& reason) { throw PanelFileError(Where(line) + reason); };
    const Placement& placement = engine_.Find(id);
    const GaugeHeader* gauge = &placement.Template();
    // The size the module says, else the one its root picture has.
    const auto known = engine_.BackgroundSize(*gauge, placement.Module());
    // If the module gives no size, the fallback is the line's own, square when it has no height.
    const PixelSize fallback = known ? PixelSize{known->width, known->height}
                                     : PixelSize{line.width, line.height.value_or(line.width)};
    const PixelSize background =
        BackgroundSize(engine_.View(id), pictures_.For(placement.Module()), fallback);
    // Without a width the gauge keeps its own size, in the surface's units.
    PixelSize size = line.width > 0 ? PlacedSize(background, line.width, line.height) : background;
    // Tested before scaling so the message can name the line's width as the cause, and again
    // afterwards, when the scale may have pushed the size over the limit.
    if (size.height > kMaxPanelPixels)  // a tall gauge kept in proportion
      fail("drawn " + std::to_string(size.width) + " wide it would be " +
           std::to_string(size.height) + " pixels high, over the limit of " +
           std::to_string(kMaxPanelPixels));
    // Rounding can reach zero at small scales, for example 1 * 0.4, so each side keeps at least
    // one pixel.
    size = {std::max(1, scaled(size.width, scale.x)), std::max(1, scaled(size.height, scale.y))};
    if (size.width > kMaxPanelPixels || size.height > kMaxPanelPixels)  // pixel_size / size_mm
      fail("drawn at the window's pixel_size it would be " + std::to_string(size.width) + " x " +
           std::to_string(size.height) + " pixels, over the limit of " +
           std::to_string(kMaxPanelPixels));
    placed.push_back({id, scaled(line.x, scale.x), scaled(line.y, scale.y), background, size,
                      placement.Module()});
  }

  // Measured from the window's origin: a gauge at x 100 and 80 wide needs 180, and one lying
  // wholly at negative coordinates adds nothing.
  PixelSize extent{0, 0};  // as far as its gauges and boxes reach
  for (const Placed& p : placed) {
    extent.width = std::max(extent.width, p.x + p.size.width);
    extent.height = std::max(extent.height, p.y + p.size.height);
  }
  for (const PlaceholderBox& box : boxes) {
    extent.width = std::max(extent.width, box.x + box.width);
    extent.height = std::max(extent.height, box.y + box.height);
  }
  // The boxes must be in the scene before SetUpBackdrop runs: it copies them into the backdrop
  // maker and skips the maker when there is nothing to draw.
  SceneWindow& scene = windows_[panel_.SurfaceNumber(window)];
  scene.boxes = std::move(boxes);
  SetUpBackdrop(window, scene, extent);
  // Renderer and ids grow in step, because RenderWindow hands over the views in the order of the
  // ids. Each renderer gets the picture store of the module its gauge came from.
  for (const Placed& p : placed) {
    scene.renderer->Add(
        std::make_unique<PlacementRenderer>(pictures_.For(p.module), fonts_, p.background, p.size),
        p.x, p.y);
    scene.ids.push_back(p.id);
  }
}

PanelScene::Scale PanelScene::SurfaceScale(const PanelWindow& window) const {
  // Gauge lines are in size_mm units; the surface is drawn at pixel_size.
  Scale scale{scale_, scale_};
  // With size_mm 400 x 300 and pixel_size 1024 x 768, a unit becomes 2.56 pixels each way. If
  // either height is missing, y follows x and proportions are kept. With only one of the two keys,
  // the file's numbers are multiplied by the scene's scale alone.
  if (window.pixel_width && window.width) {
    scale.x *= double(*window.pixel_width) / *window.width;
    scale.y = window.pixel_height && window.height
                  ? scale_ * double(*window.pixel_height) / *window.height
                  : scale.x;
  }
  return scale;
}

// The panel check cuts exactly this text off a problem, so the format and the two-digit number
// must change in both places together.
std::string PanelScene::Where(const PanelGauge& line) const {
  return panel_.path + ":" + std::to_string(line.line) + ": gauge" + TwoDigits(line.number) + ": ";
}

// Returns null for the engine's own module and none when only a box can stand for the line. A line
// of ours thus falls back to the bench's module, while one of another library falls back to a box,
// without a note if no file is found.
std::optional<ModuleHost*> PanelScene::LineModule(const PanelGauge& line) {
  // Ours stays with the engine's module when its file does not serve.
  const std::optional<ModuleHost*> fallback =
      line.Ours() ? std::optional<ModuleHost*>(nullptr) : std::nullopt;
  const std::optional<std::string> file = FindGaugeLibrary(panel_, line, engine_.ModulePath());
  if (!file) return fallback;
  auto problem = [&](const std::string& why) {
    problems_.push_back(Where(line) + *file + ": " + why +
                        (line.Ours() ? "; placed from the bench's module" : ""));
    return fallback;
  };
  if (unloadable_.count(*file) != 0) return fallback;  // said at its first line
  ModuleHost* module = nullptr;
  try {
    module = &engine_.OpenModule(*file);
  } catch (const ModuleLoadError& error) {
    // Remembered per file, so further gauges from it neither try the load again nor repeat the
    // message.
    unloadable_.insert(*file);
    return problem(error.reason());
  }
  const bool own = engine_.IsMainModule(module);
  if (module->FindGauge(line.gauge) == nullptr) {
    if (own && line.Ours()) return nullptr;  // an unknown gauge of ours: PlaceLine says so
    return problem("no gauge named '" + line.gauge + "'");
  }
  return own ? nullptr : module;
}

// Returns false when a box must be drawn instead. A failing extra module is only noted as a
// problem, but an EngineError from the engine's own module passes through and makes the
// constructor take the whole scene back.
bool PanelScene::PlaceLine(const PanelGauge& line, const std::string& id, ModuleHost* module) {
  // A placement already on the engine under this id is reused and not recorded as new, so this
  // scene will not unload it.
  if (engine_.TryFind(id) != nullptr) return true;
  const char* parameters = line.parameters.empty() ? nullptr : line.parameters.c_str();
  if (engine_.IsMainModule(module)) {
    if (engine_.Module().FindGauge(line.gauge) == nullptr) {
      // The simulator leaves out a gauge its library lacks; the bench
      // shows where it would be and names the nearest it has.
      std::vector<std::string_view> known;
      for (const GaugeHeader* gauge : engine_.Gauges()) known.push_back(gauge->name);
      problems_.push_back(Where(line) + "no gauge named '" + line.gauge + "' in " + kBenchLibrary +
                          DidYouMean(line.gauge, known) +
                          "; drawn as a box (kestrovan-panel panel " + panel_.path +
                          " checks every line)");
      return false;
    }
    engine_.Place(id, line.gauge, parameters);
  } else {
    const std::string file = module->Path();  // a module that fails to place may go with it
    try {
      engine_.Place(id, line.gauge, parameters, {.module = module});
    } catch (const EngineError& error) {
      problems_.push_back(Where(line) + file + ": " + error.what() +
                          (line.Ours() ? "; placed from the bench's module" : ""));
      if (!line.Ours()) return false;
      // The null module leads into the branch above, so this goes only one level deep.
      return PlaceLine(line, id, nullptr);
    }
  }
  new_placements_.push_back(id);
  return true;
}

PixelSize PanelScene::SetUpBackdrop(const PanelWindow& window, SceneWindow& scene,
                                    PixelSize extent) {
  std::optional<RgbImage> day_bitmap, night_bitmap;
  // A bitmap that cannot be read is noted as a problem and the window is drawn without it; it does
  // not stop the scene.
  auto read = [&](const PanelKey* file) -> std::optional<RgbImage> {
    if (file == nullptr) return std::nullopt;
    std::string error;
    std::optional<RgbImage> image = ReadPanelBitmap(panel_.path, *file, &error);
    if (!image) problems_.push_back(error);
    return image;
  };
  bool night_chosen = false;
  day_bitmap = read(ChooseBackground(window, false, screen_width_));
  const PanelKey* night_file = ChooseBackground(window, true, screen_width_, &night_chosen);
  // A second bitmap is read only if a night file was chosen; otherwise the day bitmap, toned,
  // serves at night as well.
  if (night_chosen) night_bitmap = read(night_file);

  // pixel_size, else size_mm, else the bitmap's own size, else as far as
  // the gauges reach (already scaled); a size of one number takes its
  // height from the bitmap's proportions, else the gauges'.
  const Scale scale = SurfaceScale(window);
  auto scaled = [](int value, double by) { return std::max(1, int(std::lround(value * by))); };
  // Each source below overrides the one before. The gauges' extent is already scaled, while the
  // bitmap and the file's sizes still have to be.
  PixelSize size = extent;
  scene.size_source = "its gauges";
  if (day_bitmap) {
    size = {scaled(day_bitmap->width, scale_), scaled(day_bitmap->height, scale_)};
    scene.size_source = "the bitmap";
  }
  // Width and height come from the same key. With pixel_size 1024 and size_mm 400 x 300, the 300
  // must not pass for pixels.
  const std::optional<int> width = window.pixel_width ? window.pixel_width : window.width;
  const std::optional<int> height = window.pixel_width ? window.pixel_height : window.height;
  if (width) {
    const char* key = window.pixel_width ? "pixel_size" : "size_mm";
    scene.size_source = key;
    size.width = scaled(*width, scale_);
    if (height) {
      size.height = scaled(*height, scale_);
    } else if (window.pixel_width && window.height) {
      // In that example the scale is 1024 / 400 = 2.56, so 300 units give a height of 768.
      size.height = scaled(*window.height, scale.y);  // the units' proportions
    } else if (day_bitmap) {
      // A 640 x 480 bitmap at width 1024 gives 1024 * 480 / 640 = 768. In the last branch the
      // height stays as far as the gauges reach.
      size.height =
          std::max(1L, std::lround(double(size.width) * day_bitmap->height / day_bitmap->width));
      scene.size_source = std::string(key) + " and the bitmap's proportions";
    } else {
      scene.size_source = std::string(key) + " and its gauges";
    }
  }
  // Tested before the renderer is made with this size.
  if (size.width > kMaxPanelPixels || size.height > kMaxPanelPixels)
    throw PanelFileError(panel_.path + ":" + std::to_string(window.line) + ": " + window.Label() +
                         " would be " + std::to_string(size.width) + " x " +
                         std::to_string(size.height) +
                         " pixels to hold its gauges, over the limit of " +
                         std::to_string(kMaxPanelPixels) + ": give it a size_mm");
  scene.renderer = std::make_unique<WindowRenderer>(size, window.background_rgb);
  // With only a plain colour to show, the renderer paints it itself and no backdrop is needed.
  if (!day_bitmap && !night_bitmap && scene.boxes.empty()) return size;
  // Made when first drawn: a window shown only by day never pays for its
  // night backdrop, nor a window never drawn for either.
  auto bitmaps = std::make_shared<std::pair<std::optional<RgbImage>, std::optional<RgbImage>>>(
      std::move(day_bitmap), std::move(night_bitmap));
  // The shared pointer lets copies of the maker use one set of pixels. The lambda also holds
  // `this`, for the fonts, so the scene must stay at its address while a renderer can still call
  // it.
  scene.renderer->SetBackdropMaker(
      [this, size, bitmaps, boxes = scene.boxes, rgb = window.background_rgb](Lighting lighting) {
        // At exactly 0.5 the day bitmap is still used. A window with only a night bitmap shows its
        // colour and boxes by day.
        const auto& [day, night] = *bitmaps;
        const RgbImage* day_image = day ? &*day : nullptr;
        // Once the day is more than half gone the night bitmap as it is drawn,
        // else the day one in the light there is.
        return night && lighting.daylight < 0.5
                   ? MakeBackdrop(size, rgb, &*night, boxes, fonts_, Tone::Natural)
                   : MakeBackdrop(size, rgb, day_image, boxes, fonts_, UnlitTone(lighting));
      });
  return size;
}

std::vector<PlaceholderBox> PanelScene::Boxes() const {
  std::vector<PlaceholderBox> boxes;
  for (const auto& [number, scene] : windows_)
    boxes.insert(boxes.end(), scene.boxes.begin(), scene.boxes.end());
  return boxes;
}

cairo_surface_t* PanelScene::RenderScreen(PixelSize size, Lighting lighting) {
  // The surface is kept between calls and made anew only when the size changes. It belongs to the
  // scene, so a pointer returned earlier is dead after such a change.
  if (whole_screen_ != nullptr && (cairo_image_surface_get_width(whole_screen_) != size.width ||
                                   cairo_image_surface_get_height(whole_screen_) != size.height)) {
    cairo_surface_destroy(whole_screen_);
    whole_screen_ = nullptr;
  }
  if (whole_screen_ == nullptr)
    whole_screen_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  // The main panel first, then the others by zorder (file order among equals).
  screen_windows_.clear();
  // The list runs from back to front, with the main panel at the bottom whatever its zorder.
  const PanelWindow* main = panel_.Window(kMainWindow);
  if (main != nullptr && HasWindow(kMainWindow) && Shown(*main))
    screen_windows_.push_back(kMainWindow);
  std::vector<const PanelWindow*> others;
  for (const PanelWindow& window : panel_.windows)
    if (window.number != kMainWindow && HasWindow(window.number) && Shown(window))
      others.push_back(&window);
  std::stable_sort(others.begin(), others.end(), [](const PanelWindow* a, const PanelWindow* b) {
    return a->zorder < b->zorder;
  });
  for (const PanelWindow* window : others) screen_windows_.push_back(window->number);

  cairo_t* cr = cairo_create(whole_screen_);
  const uint32_t outside = ApplyTone(kOutsideRgb, UnlitTone(lighting));
  cairo_set_source_rgb(cr, ((outside >> 16) & 0xFF) / 255.0, ((outside >> 8) & 0xFF) / 255.0,
                       (outside & 0xFF) / 255.0);
  cairo_paint(cr);
  // The main panel's size counts even while it is hidden, since the other windows are laid out
  // against it. A scene without it uses each window's own size.
  const PixelSize main_size =
      HasWindow(kMainWindow) ? windows_.at(kMainWindow).renderer->size() : PixelSize{0, 0};
  for (int number : screen_windows_) {
    RenderWindow(number, lighting);
    const WindowRenderer& renderer = *windows_.at(number).renderer;
    const PixelSize own = renderer.size();
    const ScreenRect rect =
        WindowOnScreen(*panel_.Window(number), own, main_size.width > 0 ? main_size : own, size,
                       number == kMainWindow);
    cairo_save(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    // The move comes before the scaling; the other way round the offset would be scaled as well.
    cairo_translate(cr, rect.x, rect.y);
    cairo_scale(cr, rect.width / own.width, rect.height / own.height);
    cairo_set_source_surface(cr, renderer.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(whole_screen_);
  return whole_screen_;
}

FrameStats PanelScene::Render(int number, Lighting lighting) {
  FrameStats stats = RenderWindow(number, lighting);
  if (number != kMainWindow) return stats;
  std::vector<const PanelWindow*> over;
  // Here the windows lie over the panel in file order, later ones on top.
  for (const PanelWindow& window : panel_.windows) {
    if (window.number != kMainWindow && HasWindow(window.number) && Shown(window))
      over.push_back(&window);
  }
  const PanelWindow* main = panel_.Window(kMainWindow);
  const bool main_shown = main == nullptr || Shown(*main);
  // With the main panel shown and nothing over it no composing is needed, and Surface returns the
  // renderer's own picture.
  screen_drawn_ = !over.empty() || !main_shown;
  if (!screen_drawn_) return stats;
  for (const PanelWindow* window : over)
    stats.placements_drawn += RenderWindow(window->number, lighting).placements_drawn;
  ComposeScreen(over, main_shown, lighting);
  // The composed picture is drawn anew on each such call, so it counts as repainted even if no
  // single window changed.
  stats.window_repainted = true;
  return stats;
}

// For the main panel the answer depends on its last Render. A number that was not placed throws
// std::out_of_range.
cairo_surface_t* PanelScene::Surface(int number) const {
  if (number == kMainWindow && screen_drawn_) return screen_;
  return windows_.at(number).renderer->surface();
}

void PanelScene::ComposeScreen(const std::vector<const PanelWindow*>& over, bool main_shown,
                               Lighting lighting) {
  WindowRenderer& main = *windows_.at(kMainWindow).renderer;
  const PixelSize size = main.size();
  // Made once, as the main panel's size is fixed when the scene is built.
  if (screen_ == nullptr) screen_ = NewImageSurface(CAIRO_FORMAT_ARGB32, size.width, size.height);
  cairo_t* cr = cairo_create(screen_);
  auto fill = [cr](uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
  };
  if (main_shown) {
    cairo_set_source_surface(cr, main.surface(), 0, 0);
  } else {
    fill(ApplyTone(kOutsideRgb, UnlitTone(lighting)));
  }
  // SOURCE replaces the previous frame outright, alpha included, where OVER would let it show
  // through transparent pixels. The windows on top need OVER again.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (const PanelWindow* window : over) {
    const WindowRenderer& renderer = *windows_.at(window->number).renderer;
    const PixelPoint at = ScreenPosition(*window);
    const PixelSize extent = renderer.size();
    cairo_set_source_surface(cr, renderer.surface(), at.x, at.y);
    // The window is copied unscaled at whole pixels, so no smoothing is wanted here, unlike in
    // RenderScreen.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // A thin frame, so a window reads as lying over the panel.
    fill(kWindowEdgeRgb);
    // Two pixels wide and set in by one, the stroke covers the window's outermost two pixels and
    // none beyond it.
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, at.x + 1, at.y + 1, extent.width - 2, extent.height - 2);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(screen_);
}

// The views are fetched from the engine afresh for each frame, so the renderer sees the gauges'
// current state.
FrameStats PanelScene::RenderWindow(int number, Lighting lighting) {
  SceneWindow& scene = windows_.at(number);
  std::vector<const PlacementView*> views;
  views.reserve(scene.ids.size());
  for (const std::string& id : scene.ids) views.push_back(&engine_.View(id));
  return scene.renderer->Render(views, lighting);
}

}  // namespace host::render
