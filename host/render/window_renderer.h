// A panel window: its background colour and its placements, drawn in the
// order the panel lists them (later ones over earlier ones). A frame redraws
// only the placements whose shown state changed, and repaints only the parts
// of the window they cover.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/render/placement_renderer.h"

namespace host::render {

struct FrameStats {
  int placements_drawn = 0;       // placements whose picture was drawn again
  bool window_repainted = false;  // whether any of the window changed
};

class WindowRenderer {
 public:
  // `background_rgb` is 0xRRGGBB.
  WindowRenderer(PixelSize size, uint32_t background_rgb);
  ~WindowRenderer();
  WindowRenderer(const WindowRenderer&) = delete;
  WindowRenderer& operator=(const WindowRenderer&) = delete;

  // Adds a placement at (x, y) of the window; returns its index.
  size_t Add(std::unique_ptr<PlacementRenderer> renderer, int x, int y);

  // Draws one frame; views[i] is what placement i shows (null: unchanged).
  FrameStats Render(std::span<const PlacementView* const> views, Lighting lighting);

  // Makes the next frame draw every placement and the whole window again.
  void InvalidateAll();

  // What is painted under the placements in `lighting` instead of the
  // background colour (already toned; a reference is kept). Null: the colour.
  void SetBackdrop(Lighting lighting, cairo_surface_t* backdrop);

  cairo_surface_t* surface() const { return surface_; }
  PixelSize size() const { return size_; }
  size_t placement_count() const { return placements_.size(); }
  const PlacementMapping& mapping(size_t index) const { return placements_[index].mapping; }
  PlacementRenderer& placement(size_t index) { return *placements_[index].renderer; }

  // The topmost placement under a window pixel, if any.
  std::optional<size_t> PlacementAt(double window_x, double window_y) const;

 private:
  struct Placed {
    std::unique_ptr<PlacementRenderer> renderer;
    PlacementMapping mapping;
  };
  void Compose(const std::vector<size_t>& changed, bool everything, Lighting lighting);

  PixelSize size_;
  uint32_t background_rgb_;
  cairo_surface_t* surface_;
  std::vector<Placed> placements_;
  std::optional<Lighting> last_lighting_;
  cairo_surface_t* backdrops_[2] = {};  // [Lighting::Day, Lighting::Night]
};

// Writes a surface as PNG; on failure says why in *error.
bool WritePng(cairo_surface_t* surface, const std::string& path, std::string* error);

}  // namespace host::render
