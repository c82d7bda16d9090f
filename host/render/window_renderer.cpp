#include "host/render/window_renderer.h"

#include <algorithm>

namespace host::render {

WindowRenderer::WindowRenderer(PixelSize size, uint32_t background_rgb)
    : size_{std::max(1, size.width), std::max(1, size.height)},
      background_rgb_(background_rgb & 0xFFFFFF),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size_.width, size_.height)) {}

WindowRenderer::~WindowRenderer() {
  for (cairo_surface_t* backdrop : backdrops_)
    if (backdrop != nullptr) cairo_surface_destroy(backdrop);
  cairo_surface_destroy(surface_);
}

void WindowRenderer::SetBackdrop(Lighting lighting, cairo_surface_t* backdrop) {
  cairo_surface_t*& slot = backdrops_[lighting == Lighting::Night ? 1 : 0];
  if (slot != nullptr) cairo_surface_destroy(slot);
  slot = backdrop != nullptr ? cairo_surface_reference(backdrop) : nullptr;
  last_lighting_.reset();  // the next frame paints the whole window
}

size_t WindowRenderer::Add(std::unique_ptr<PlacementRenderer> renderer, int x, int y) {
  PlacementMapping mapping{
      .x = x, .y = y, .placed = renderer->placed(), .background = renderer->background()};
  placements_.push_back({std::move(renderer), mapping});
  last_lighting_.reset();  // the next frame paints the whole window
  return placements_.size() - 1;
}

void WindowRenderer::InvalidateAll() {
  for (Placed& placed : placements_) placed.renderer->Invalidate();
  last_lighting_.reset();
}

FrameStats WindowRenderer::Render(std::span<const PlacementView* const> views, Lighting lighting) {
  FrameStats stats;
  std::vector<size_t> changed;
  for (size_t i = 0; i < placements_.size() && i < views.size(); ++i) {
    if (views[i] != nullptr && placements_[i].renderer->Update(*views[i], lighting)) {
      ++stats.placements_drawn;
      changed.push_back(i);
    }
  }
  const bool everything = last_lighting_ != lighting;
  if (everything || !changed.empty()) {
    Compose(changed, everything, lighting);
    stats.window_repainted = true;
  }
  last_lighting_ = lighting;
  return stats;
}

void WindowRenderer::Compose(const std::vector<size_t>& changed, bool everything,
                             Lighting lighting) {
  cairo_t* cr = cairo_create(surface_);
  if (!everything) {
    for (size_t i : changed) {
      const PlacementMapping& m = placements_[i].mapping;
      cairo_rectangle(cr, m.x, m.y, m.placed.width, m.placed.height);
    }
    cairo_clip(cr);
  }
  const uint32_t rgb =
      ApplyTone(background_rgb_, lighting == Lighting::Night ? Tone::Dark : Tone::Natural);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  if (cairo_surface_t* backdrop = backdrops_[lighting == Lighting::Night ? 1 : 0]) {
    cairo_set_source_surface(cr, backdrop, 0, 0);
    cairo_paint(cr);
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  double clip_x1, clip_y1, clip_x2, clip_y2;
  cairo_clip_extents(cr, &clip_x1, &clip_y1, &clip_x2, &clip_y2);
  for (const Placed& placed : placements_) {
    const PlacementMapping& m = placed.mapping;
    if (m.x >= clip_x2 || m.y >= clip_y2 || m.x + m.placed.width <= clip_x1 ||
        m.y + m.placed.height <= clip_y1) {
      continue;
    }
    cairo_set_source_surface(cr, placed.renderer->surface(), m.x, m.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface_);
}

std::optional<size_t> WindowRenderer::PlacementAt(double window_x, double window_y) const {
  for (size_t i = placements_.size(); i-- > 0;) {
    if (placements_[i].mapping.Contains(window_x, window_y)) return i;
  }
  return std::nullopt;
}

bool WritePng(cairo_surface_t* surface, const std::string& path, std::string* error) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status == CAIRO_STATUS_SUCCESS) return true;
  *error = path + ": " + cairo_status_to_string(status);
  return false;
}

}  // namespace host::render
