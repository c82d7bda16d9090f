#include "host/render/panel_scene.h"

#include <algorithm>
#include <cstdio>

namespace host::render {
namespace {

constexpr const char* kLibrary = "Kestrovan_Instr";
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

PanelScene::PanelScene(Engine& engine, const PanelFile& panel, PictureStore& pictures,
                       FontCache& fonts, std::optional<int> only_window)
    : engine_(engine), panel_(panel), pictures_(pictures), fonts_(fonts) {
  for (const PanelWindow& window : panel.windows) {
    if (window.ident && *window.ident >= 0)
      engine_.Record().DeclareWindow(static_cast<uint32_t>(*window.ident), window.visible);
  }
  // Drawing the main panel draws the windows shown over it too.
  const bool with_shown = !only_window || *only_window == kMainWindow;
  for (const PanelWindow& window : panel.windows) {
    if (!only_window || *only_window == window.number || (with_shown && Shown(window)))
      PlaceWindow(window);
  }
}

PanelScene::~PanelScene() {
  if (screen_ != nullptr) cairo_surface_destroy(screen_);
}

bool PanelScene::Shown(const PanelWindow& window) const {
  if (window.ident && *window.ident >= 0)
    return engine_.Record().WindowShown(static_cast<uint32_t>(*window.ident));
  return window.visible;
}

PixelPoint PanelScene::ScreenPosition(const PanelWindow& window) const {
  const auto main = windows_.find(kMainWindow);
  const auto own = windows_.find(window.number);
  if (main == windows_.end() || own == windows_.end()) return {0, 0};
  const PixelSize screen = main->second.renderer->size();
  const PixelSize size = own->second.renderer->size();
  auto place = [](int slot, int room, int extent) {
    return slot == 0 ? 0 : slot == 1 ? (room - extent) / 2 : room - extent;
  };
  const int position = std::clamp(window.position, 0, 8);
  return {place(position % 3, screen.width, size.width),
          place(position / 3, screen.height, size.height)};
}

void PanelScene::PlaceWindow(const PanelWindow& window) {
  struct Placed {
    std::string id;
    int x, y;
    PixelSize background, size;
  };
  std::vector<Placed> placed;
  for (const PanelGauge& line : window.gauges) {
    auto fail = [&](const std::string& reason) {
      throw PanelFileError(panel_.path + ":" + std::to_string(line.line) + ": gauge" +
                           TwoDigits(line.number) + ": " + reason);
    };
    if (line.library != kLibrary)
      fail("library '" + line.library + "' is not loaded (the bench loads " + kLibrary + ")");
    const GaugeHeader* gauge = engine_.Module().FindGauge(line.gauge);
    if (gauge == nullptr) fail("no gauge named '" + line.gauge + "' in " + kLibrary);
    const std::string id = PanelPlacementId(window.number, line.number);
    if (engine_.TryFind(id) == nullptr) {
      engine_.Place(id, line.gauge, line.parameters.empty() ? nullptr : line.parameters.c_str());
      new_placements_.push_back(id);
    }
    // The size the module says, else the one its root picture has.
    const auto known = engine_.BackgroundSize(*gauge);
    const PixelSize fallback = known ? PixelSize{known->width, known->height}
                                     : PixelSize{line.width, line.height.value_or(line.width)};
    const PixelSize background = BackgroundSize(engine_.View(id), pictures_, fallback);
    placed.push_back(
        {id, line.x, line.y, background, PlacedSize(background, line.width, line.height)});
  }

  PixelSize size{window.width.value_or(0), window.height.value_or(0)};
  if (!window.width) {  // as large as its gauges reach
    for (const Placed& p : placed) {
      size.width = std::max(size.width, p.x + p.size.width);
      size.height = std::max(size.height, p.y + p.size.height);
    }
  }
  SceneWindow& scene = windows_[window.number];
  scene.renderer = std::make_unique<WindowRenderer>(size, window.background_rgb);
  for (const Placed& p : placed) {
    scene.renderer->Add(
        std::make_unique<PlacementRenderer>(pictures_, fonts_, p.background, p.size), p.x, p.y);
    scene.ids.push_back(p.id);
  }
}

FrameStats PanelScene::Render(int number, Lighting lighting) {
  FrameStats stats = RenderWindow(number, lighting);
  if (number != kMainWindow) return stats;
  std::vector<const PanelWindow*> over;
  for (const PanelWindow& window : panel_.windows) {
    if (window.number != kMainWindow && HasWindow(window.number) && Shown(window))
      over.push_back(&window);
  }
  const PanelWindow* main = panel_.Window(kMainWindow);
  const bool main_shown = main == nullptr || Shown(*main);
  screen_drawn_ = !over.empty() || !main_shown;
  if (!screen_drawn_) return stats;
  for (const PanelWindow* window : over)
    stats.placements_drawn += RenderWindow(window->number, lighting).placements_drawn;
  ComposeScreen(over, main_shown, lighting);
  stats.window_repainted = true;
  return stats;
}

cairo_surface_t* PanelScene::Surface(int number) const {
  if (number == kMainWindow && screen_drawn_) return screen_;
  return windows_.at(number).renderer->surface();
}

void PanelScene::ComposeScreen(const std::vector<const PanelWindow*>& over, bool main_shown,
                               Lighting lighting) {
  WindowRenderer& main = *windows_.at(kMainWindow).renderer;
  const PixelSize size = main.size();
  if (screen_ == nullptr)
    screen_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width, size.height);
  cairo_t* cr = cairo_create(screen_);
  auto fill = [cr](uint32_t rgb) {
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
  };
  if (main_shown) {
    cairo_set_source_surface(cr, main.surface(), 0, 0);
  } else {
    fill(ApplyTone(kOutsideRgb, lighting == Lighting::Night ? Tone::Dark : Tone::Natural));
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  for (const PanelWindow* window : over) {
    const WindowRenderer& renderer = *windows_.at(window->number).renderer;
    const PixelPoint at = ScreenPosition(*window);
    const PixelSize extent = renderer.size();
    cairo_set_source_surface(cr, renderer.surface(), at.x, at.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // A thin frame, so a window reads as lying over the panel.
    fill(kWindowEdgeRgb);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, at.x + 1, at.y + 1, extent.width - 2, extent.height - 2);
    cairo_stroke(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(screen_);
}

FrameStats PanelScene::RenderWindow(int number, Lighting lighting) {
  SceneWindow& scene = windows_.at(number);
  std::vector<const PlacementView*> views;
  views.reserve(scene.ids.size());
  for (const std::string& id : scene.ids) views.push_back(&engine_.View(id));
  return scene.renderer->Render(views, lighting);
}

}  // namespace host::render
