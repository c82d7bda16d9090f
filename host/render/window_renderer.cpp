/*
 * Composes placements into one ARGB32 window surface and redraws just the groups that changed.
 * Render prepares each renderer with its view, marks the groups that need drawing, and hands them
 * as jobs to DrawGroup, on a shared pool when one is free. Overlapping placements share a group
 * and are drawn in the order they were added, so separate jobs write separate pixels. An empty or
 * differing last_lighting_ makes the next frame repaint everything, bare areas included.
 */
#include "host/render/window_renderer.h"

#include <algorithm>
#include <climits>

#include "host/render/surface.h"

namespace host::render {

// Sizes below 1 become 1, so the surface has at least one pixel. The default thread count is read
// here once; changing it later does not affect this renderer.
WindowRenderer::WindowRenderer(PixelSize size, uint32_t background_rgb)
    : size_{std::max(1, size.width), std::max(1, size.height)},
      background_rgb_(background_rgb & 0xFFFFFF),
      surface_(NewImageSurface(CAIRO_FORMAT_ARGB32, size_.width, size_.height)),
      threads_(DefaultDrawingThreads()) {}

WindowRenderer::~WindowRenderer() {
  for (cairo_surface_t* backdrop : backdrops_)
    if (backdrop != nullptr) cairo_surface_destroy(backdrop);
  cairo_surface_destroy(surface_);
}

void WindowRenderer::SetBackdrop(Lighting lighting, cairo_surface_t* backdrop) {
  cairo_surface_t*& slot = backdrops_[lighting.IsDark() ? 1 : 0];
  if (slot != nullptr) cairo_surface_destroy(slot);
  // Holds its own reference, released on replacement or destruction; the caller keeps its own.
  slot = backdrop != nullptr ? cairo_surface_reference(backdrop) : nullptr;
  // Underlay reads the pixels directly, so pending cairo drawing must reach them first.
  if (slot != nullptr) cairo_surface_flush(slot);
  last_lighting_.reset();  // the next frame paints the whole window
  InvalidateAll();
}

// Drops both stored backdrops, so Render asks the new maker for one when it next needs that
// lighting.
void WindowRenderer::SetBackdropMaker(BackdropMaker make) {
  for (cairo_surface_t*& backdrop : backdrops_) {
    if (backdrop != nullptr) cairo_surface_destroy(backdrop);
    backdrop = nullptr;
  }
  make_backdrop_ = std::move(make);
  last_lighting_.reset();  // the next frame paints the whole window
  InvalidateAll();
}

// Paints what lies beneath the placements: the backdrop if there is one, else the plain colour. x
// and y are the canvas origin in the window.
void WindowRenderer::Underlay(const Canvas& canvas, IntRect rect, uint32_t underlay, int x,
                              int y) const {
  if (backdrop_ == nullptr) return Fill(canvas, rect, underlay);
  // The second rectangle is the backdrop in canvas coordinates: an 800-wide one with x = 100 spans
  // columns -100 to 700. Clipping to both keeps the copy within their pixels.
  rect = rect.Intersect(canvas.visible)
             .Intersect({-x, -y, cairo_image_surface_get_width(backdrop_) - x,
                         cairo_image_surface_get_height(backdrop_) - y});
  const auto* data = cairo_image_surface_get_data(backdrop_);
  const int stride = cairo_image_surface_get_stride(backdrop_);
  for (int row = rect.y0; row < rect.y1; ++row) {
    // The stride here is in bytes, as data is a byte pointer; CanvasFor divides it by four for its
    // pixel pointer.
    const auto* from = reinterpret_cast<const uint32_t*>(data + ptrdiff_t(row + y) * stride);
    std::copy(from + rect.x0 + x, from + rect.x1 + x,
              canvas.Row(row) + (rect.x0 - canvas.visible.x0));
  }
}

// The returned index is also the position of this placement's view in the span given to Render.
// The mapping is read before the renderer is moved away.
size_t WindowRenderer::Add(std::unique_ptr<PlacementRenderer> renderer, int x, int y) {
  PlacementMapping mapping{
      .x = x, .y = y, .placed = renderer->placed(), .background = renderer->background()};
  placements_.push_back({std::move(renderer), mapping});
  last_lighting_.reset();  // the next frame paints the whole window
  groups_known_ = false;
  return placements_.size() - 1;
}

void WindowRenderer::InvalidateAll() {
  for (Placed& placed : placements_) placed.renderer->Invalidate();
}

void WindowRenderer::SetThreads(int threads) { threads_ = std::clamp(threads, 1, 64); }

namespace {

IntRect WindowRect(const PlacementMapping& m) {
  return {m.x, m.y, m.x + m.placed.width, m.y + m.placed.height};
}

uint32_t OpaqueArgb(uint32_t rgb) { return 0xFF000000u | (rgb & 0xFFFFFF); }

}  // namespace

// Sorts placements into groups that can be drawn independently, and finds the window areas that
// none covers. Two placements that do not touch still share a group if a chain of overlaps links
// them.
void WindowRenderer::FindGroups() {
  // Union of overlapping placements, smallest index as the root.
  std::vector<size_t> root(placements_.size());
  for (size_t i = 0; i < root.size(); ++i) root[i] = i;
  auto find = [&](size_t i) {
    while (root[i] != i) i = root[i] = root[root[i]];
    return i;
  };
  for (size_t i = 0; i < placements_.size(); ++i) {
    const IntRect a = WindowRect(placements_[i].mapping);
    for (size_t j = i + 1; j < placements_.size(); ++j) {
      if (a.Intersect(WindowRect(placements_[j].mapping)).Empty()) continue;
      const size_t ri = find(i), rj = find(j);
      root[std::max(ri, rj)] = std::min(ri, rj);
    }
  }
  groups_.clear();
  std::vector<size_t> group_of_root(placements_.size(), SIZE_MAX);
  // Walking upwards keeps each group's members in the order they were added, which DrawGroup
  // relies on for stacking.
  for (size_t i = 0; i < placements_.size(); ++i) {
    size_t& group = group_of_root[find(i)];
    if (group == SIZE_MAX) {
      group = groups_.size();
      groups_.emplace_back();
    }
    groups_[group].push_back(i);
  }
  // The largest first, so that the pool's threads finish together.
  auto area = [&](const std::vector<size_t>& group) {
    int64_t sum = 0;
    for (size_t i : group)
      sum += int64_t(placements_[i].mapping.placed.width) * placements_[i].mapping.placed.height;
    return sum;
  };
  std::stable_sort(groups_.begin(), groups_.end(),
                   [&](const auto& a, const auto& b) { return area(a) > area(b); });
  // Written after the sort, since sorting changes the group numbers.
  for (size_t g = 0; g < groups_.size(); ++g)
    for (size_t i : groups_[g]) placements_[i].group = g;

  // Uncovered areas are kept as strips one row high. In a window 100 wide, spans [10, 40) and [30,
  // 60) leave [0, 10) and [60, 100).
  bare_.clear();
  std::vector<std::pair<int, int>> covered;
  for (int y = 0; y < size_.height; ++y) {
    covered.clear();
    for (const Placed& p : placements_) {
      const IntRect r = WindowRect(p.mapping);
      if (y >= r.y0 && y < r.y1) covered.emplace_back(r.x0, r.x1);
    }
    std::sort(covered.begin(), covered.end());
    int x = 0;
    for (const auto& [x0, x1] : covered) {
      if (x0 > x) bare_.push_back({x, y, std::min(x0, size_.width), y + 1});
      // The maximum keeps x from moving back when a span ends inside an earlier one.
      x = std::max(x, x1);
      if (x >= size_.width) break;
    }
    if (x < size_.width) bare_.push_back({x, y, size_.width, y + 1});
  }
  groups_known_ = true;
}

// Gives the placement's visible part in its own coordinates, or an empty canvas when it lies
// outside the window. With x = -20 and width 100, columns 20 to 100 are visible and the first
// pixel is window column 0.
Canvas WindowRenderer::CanvasFor(const PlacementMapping& m) const {
  const IntRect visible = IntRect{0, 0, m.placed.width, m.placed.height}.Intersect(
      {-m.x, -m.y, size_.width - m.x, size_.height - m.y});
  if (visible.Empty()) return {};
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
  const int stride = cairo_image_surface_get_stride(surface_) / 4;
  return {.pixels = data + ptrdiff_t(m.y + visible.y0) * stride + (m.x + visible.x0),
          .stride = stride,
          .visible = visible};
}

// May run on several threads at once, for different groups or different bands of one placement.
// The rows are in placement coordinates and apply just to a lone placement without a backdrop;
// otherwise members are drawn whole.
void WindowRenderer::DrawGroup(size_t group, uint32_t underlay, std::pair<int, int> rows) {
  const std::vector<size_t>& members = groups_[group];
  // Over a backdrop every placement is drawn as a group is: over what lies under it.
  if (members.size() == 1 && backdrop_ == nullptr) {
    Placed& placed = placements_[members[0]];
    Canvas canvas = CanvasFor(placed.mapping);
    const IntRect band =
        canvas.visible.Intersect({canvas.visible.x0, rows.first, canvas.visible.x1, rows.second});
    if (band.Empty()) return;
    // Canvas::Row counts from visible.y0, so the pointer must move down together with the
    // rectangle.
    canvas.pixels += std::ptrdiff_t(band.y0 - canvas.visible.y0) * canvas.stride;
    canvas.visible = band;
    if (!placed.renderer->prepared()) Fill(canvas, canvas.visible, underlay);
    // What the placement drew before is still there unless the whole
    // window was repainted.
    placed.renderer->Draw(canvas, !repaint_all_);
    return;
  }
  if (members.size() > 1 || backdrop_ != nullptr) {
    // All members are underlaid before any is drawn; otherwise a later one's underlay would wipe
    // out an earlier one where they overlap.
    for (size_t i : members) {
      const Canvas canvas = CanvasFor(placements_[i].mapping);
      const PlacementMapping& m = placements_[i].mapping;
      if (!canvas.visible.Empty()) Underlay(canvas, canvas.visible, underlay, m.x, m.y);
    }
  }
  for (size_t i : members) {
    const Canvas canvas = CanvasFor(placements_[i].mapping);
    if (canvas.visible.Empty()) continue;
    // A placement not drawn yet shows the window's colour.
    if (!placements_[i].renderer->prepared() && backdrop_ == nullptr)
      Fill(canvas, canvas.visible, underlay);
    placements_[i].renderer->Draw(canvas);
  }
}

// Draws one frame. A placement with a null view, or beyond the end of views, is not prepared, but
// is still drawn from its earlier state when its group is dirty.
FrameStats WindowRenderer::Render(std::span<const PlacementView* const> views, Lighting lighting) {
  if (!groups_known_) FindGroups();
  FrameStats stats;
  const Tone unlit = UnlitTone(lighting);
  const uint32_t underlay = OpaqueArgb(ApplyTone(background_rgb_, unlit));
  const bool everything = last_lighting_ != lighting;
  cairo_surface_t*& backdrop = backdrops_[lighting.IsDark() ? 1 : 0];
  // A dark backdrop made for another flood or dusk is made again.
  if (lighting.IsDark() && make_backdrop_ && backdrop != nullptr && dark_backdrop_tone_ != unlit) {
    cairo_surface_destroy(backdrop);
    backdrop = nullptr;
  }
  if (lighting.IsDark()) dark_backdrop_tone_ = unlit;
  // A made backdrop stays in its slot for later frames, so the maker is not called each time.
  if (backdrop == nullptr && make_backdrop_) {
    backdrop = make_backdrop_(lighting);
    if (backdrop != nullptr) cairo_surface_flush(backdrop);
  }
  backdrop_ = backdrop;
  std::vector<bool> dirty(groups_.size(), everything);
  for (size_t i = 0; i < placements_.size() && i < views.size(); ++i) {
    Placed& placed = placements_[i];
    // A lone placement has one known colour beneath it, which Prepare receives; in a group or over
    // a backdrop it gets none.
    const bool alone = groups_[placed.group].size() == 1 && backdrop_ == nullptr;
    if (views[i] != nullptr &&
        placed.renderer->Prepare(*views[i], lighting,
                                 alone ? std::optional<uint32_t>(underlay) : std::nullopt)) {
      ++stats.placements_drawn;
      dirty[placed.group] = true;
    }
  }
  // The jobs: groups, and large placements cut into bands of rows when
  // several threads draw, so that no one placement holds up the frame.
  struct Job {
    size_t group;
    std::pair<int, int> rows;
  };
  std::vector<Job> to_draw;
  constexpr std::pair<int, int> kAllRows{INT_MIN, INT_MAX};
  for (size_t g = 0; g < groups_.size(); ++g) {
    if (!dirty[g]) continue;
    const PixelSize placed = placements_[groups_[g][0]].mapping.placed;
    const int64_t area = int64_t(placed.width) * placed.height;
    // One band per 12000 pixels, up to 8: 300 x 200 gives 5 bands of 40 rows. Groups stay whole
    // because DrawGroup ignores rows for them and would draw them once per band.
    const int bands = threads_ > 1 && groups_[g].size() == 1 && backdrop_ == nullptr
                          ? int(std::clamp<int64_t>(area / 12000, 1, 8))
                          : 1;
    if (bands == 1) {
      to_draw.push_back({g, kAllRows});
      continue;
    }
    // Rounded up so the bands cover every row: 250 rows in 4 bands start at 0, 63, 126 and 189.
    // The last ends at 252, which DrawGroup clips.
    const int rows = (placed.height + bands - 1) / bands;
    for (int y = 0; y < placed.height; y += rows) to_draw.push_back({g, {y, y + rows}});
  }
  // A full repaint goes on even without jobs, because the bare strips still need painting.
  if (!everything && to_draw.empty()) {
    last_lighting_ = lighting;
    return stats;
  }

  // Flushing before and marking dirty after the direct pixel writes keeps cairo's view of the
  // surface in step.
  cairo_surface_flush(surface_);
  // Set before any job starts, as DrawGroup reads it on the pool's threads.
  repaint_all_ = everything;
  if (everything) {
    const Canvas window = CanvasOf(surface_);
    for (const IntRect& bare : bare_) Underlay(window, bare, underlay, 0, 0);
  }
  // Held until the function returns, so no other renderer can take the pool during this frame. If
  // it comes back without a pool, the same jobs run here in turn.
  const std::optional<SharedPoolLease> lease =
      threads_ > 1 && to_draw.size() > 1 ? std::optional<SharedPoolLease>(threads_) : std::nullopt;
  if (lease && lease->pool() != nullptr) {
    lease->pool()->Run(to_draw.size(),
                       [&](size_t k) { DrawGroup(to_draw[k].group, underlay, to_draw[k].rows); });
  } else {
    for (const Job& job : to_draw) DrawGroup(job.group, underlay, job.rows);
  }
  cairo_surface_mark_dirty(surface_);
  stats.window_repainted = true;
  last_lighting_ = lighting;
  return stats;
}

std::optional<size_t> WindowRenderer::PlacementAt(double window_x, double window_y) const {
  // Searches from the last added, which lies on top where placements overlap.
  for (size_t i = placements_.size(); i-- > 0;) {
    if (placements_[i].mapping.Contains(window_x, window_y)) return i;
  }
  return std::nullopt;
}

}  // namespace host::render
