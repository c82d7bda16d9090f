// A panel window: its background colour and its placements, drawn in the
// order the panel lists them (later ones over earlier ones). A frame redraws
// only the placements whose shown state changed, straight into the window's
// pixels, and repaints only the parts of the window they cover. Placements
// that overlap none other are drawn on the window's colour and on their own;
// placements that overlap are redrawn together, in order. The placements of
// a frame are drawn on a pool of threads, each placement by one thread.
#pragma once

#include <cairo.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/render/placement_renderer.h"
#include "host/render/raster.h"
#include "host/render/thread_pool.h"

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

  // Makes the next frame draw every placement again, whole (the bare
  // window between them is repainted only when the lighting changes).
  void InvalidateAll();

  // How many threads draw a frame (1: the calling thread alone). The
  // default is DefaultDrawingThreads() (host/render/thread_pool.h).
  void SetThreads(int threads);
  int threads() const { return threads_; }

  // What is painted under the placements by day or in the dark (as
  // `lighting` is) instead of the
  // background colour: an ARGB32 surface of the window's size, already
  // toned (a reference is kept). Null: the colour. Placements are then
  // drawn over it, never on a colour of their own.
  void SetBackdrop(Lighting lighting, cairo_surface_t* backdrop);
  // Or: `make` gives the backdrop of a lighting (a new reference, taken
  // over) the first time a frame in that lighting is drawn, so that a
  // window never drawn at night never makes its night backdrop.
  using BackdropMaker = std::function<cairo_surface_t*(Lighting)>;
  void SetBackdropMaker(BackdropMaker make);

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
    size_t group = 0;
  };
  void FindGroups();
  Canvas CanvasFor(const PlacementMapping& mapping) const;
  // Draws a group; a group of one placement only within `rows` (placement
  // rows [first, end)) when given.
  void DrawGroup(size_t group, uint32_t underlay, std::pair<int, int> rows);
  // Paints `rect` of a canvas whose (0, 0) is window pixel (x, y) with
  // the backdrop of this frame, else with `underlay`.
  void Underlay(const Canvas& canvas, IntRect rect, uint32_t underlay, int x, int y) const;

  PixelSize size_;
  uint32_t background_rgb_;
  cairo_surface_t* surface_;
  std::vector<Placed> placements_;
  // Placements that overlap, as chains of overlaps, each in drawing order;
  // the costliest group first.
  std::vector<std::vector<size_t>> groups_;
  bool groups_known_ = false;
  // The parts of the window no placement covers, row by row.
  std::vector<IntRect> bare_;
  std::optional<Lighting> last_lighting_;
  bool repaint_all_ = false;  // this frame repaints the whole window
  int threads_;
  cairo_surface_t* backdrops_[2] = {};  // by day, in the dark
  Tone dark_backdrop_tone_;             // what the dark one was made in
  BackdropMaker make_backdrop_;
  cairo_surface_t* backdrop_ = nullptr;  // this frame's
};

}  // namespace host::render
