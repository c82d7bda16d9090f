#include "host/render/panel_scene.h"

#include <algorithm>
#include <cstdio>

namespace host::render {
namespace {

constexpr const char* kLibrary = "Kestrovan_Instr";

std::string TwoDigits(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

}  // namespace

std::string PanelPlacementId(int window, int gauge) {
  return "Window" + TwoDigits(window) + ".gauge" + TwoDigits(gauge);
}

std::string PanelPlacementId(int window, const PanelGauge& gauge) {
  const std::string id = PanelPlacementId(window, gauge.number);
  return gauge.number_shared ? id + ".line" + std::to_string(gauge.line) : id;
}

PanelScene::PanelScene(Engine& engine, const PanelFile& panel, PictureStore& pictures,
                       FontCache& fonts, std::optional<int> only_window)
    : engine_(engine), panel_(panel), pictures_(pictures), fonts_(fonts) {
  try {
    for (const PanelWindow& window : panel.windows) {
      if (!only_window || *only_window == window.number) PlaceWindow(window);
    }
  } catch (...) {
    UnloadNewPlacements();
    throw;
  }
}

void PanelScene::UnloadNewPlacements() {
  windows_.clear();
  for (auto id = new_placements_.rbegin(); id != new_placements_.rend(); ++id)
    if (engine_.TryFind(*id) != nullptr) engine_.Unload(*id);
  new_placements_.clear();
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
    const std::string id = PanelPlacementId(window.number, line);
    if (engine_.TryFind(id) == nullptr) {
      engine_.Place(id, line.gauge, line.parameters.empty() ? nullptr : line.parameters.c_str());
      new_placements_.push_back(id);
    }
    // The size the module says, else the one its root picture has.
    const auto known = engine_.BackgroundSize(*gauge);
    const PixelSize fallback = known ? PixelSize{known->width, known->height}
                                     : PixelSize{line.width, line.height.value_or(line.width)};
    const PixelSize background = BackgroundSize(engine_.View(id), pictures_, fallback);
    const PixelSize size = PlacedSize(background, line.width, line.height);
    if (size.height > kMaxPanelPixels)  // a tall gauge kept in proportion
      fail("drawn " + std::to_string(size.width) + " wide it would be " +
           std::to_string(size.height) + " pixels high, over the limit of " +
           std::to_string(kMaxPanelPixels));
    placed.push_back({id, line.x, line.y, background, size});
  }

  PixelSize size{window.width.value_or(0), window.height.value_or(0)};
  if (!window.width) {  // as large as its gauges reach (each term is within the limits)
    for (const Placed& p : placed) {
      size.width = std::max(size.width, p.x + p.size.width);
      size.height = std::max(size.height, p.y + p.size.height);
    }
    if (size.width > kMaxPanelPixels || size.height > kMaxPanelPixels)
      throw PanelFileError(panel_.path + ":" + std::to_string(window.line) + ": [Window" +
                           TwoDigits(window.number) + "] would be " + std::to_string(size.width) +
                           " x " + std::to_string(size.height) +
                           " pixels to hold its gauges, over the limit of " +
                           std::to_string(kMaxPanelPixels) + ": give it a size_mm");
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
  SceneWindow& scene = windows_.at(number);
  std::vector<const PlacementView*> views;
  views.reserve(scene.ids.size());
  for (const std::string& id : scene.ids) views.push_back(&engine_.View(id));
  return scene.renderer->Render(views, lighting);
}

}  // namespace host::render
