/*
 * Turns the elements of one placement into a list of drawing steps and replays that list over a
 * canvas of 32-bit pixels. Prepare compares the view with the state it kept, rebuilds the cached
 * layers when an element changes for the first time, then lets PlanDirect settle pictures,
 * transforms and masks and FindChanged the areas to repaint. Draw only reads the result, so
 * Prepare must come first; Update runs both for a surface the renderer owns. Steps hold bare
 * pointers into texts_ and masks_, whose entries must stay in place until the next Prepare.
 */
#include "host/render/placement_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "frame/saturate.h"
#include "host/render/element_drawing.h"
#include "host/render/surface.h"

namespace host::render {

// Half-open on both axes, so placements side by side do not both claim an edge: with x = 10 and a
// placed width of 100, 10 is inside and 110 is not.
bool PlacementMapping::Contains(double window_x, double window_y) const {
  return window_x >= x && window_y >= y && window_x < x + placed.width &&
         window_y < y + placed.height;
}

// A given height is taken as it is. Without one, a 300 x 200 background at width 150 gives 150 *
// 200 / 300 = 100, and a background with no area gives a square.
PixelSize PlacedSize(PixelSize background, int width, std::optional<int> height) {
  if (height) return {width, *height};
  if (background.width <= 0 || background.height <= 0) return {width, width};
  const double proportional = double(width) * background.height / background.width;
  return {width, std::max(1, ToInt32(std::round(proportional)))};
}

PixelSize BackgroundSize(const PlacementView& view, PictureStore& pictures, PixelSize fallback) {
  if (view.elements.empty()) return fallback;
  const Picture* root = pictures.Find(view.elements.front().picture);
  if (root == nullptr) return fallback;
  return {root->width(), root->height()};
}

PlacementRenderer::PlacementRenderer(PictureStore& pictures, FontCache& fonts, PixelSize background,
                                     PixelSize placed)
    : pictures_(pictures),
      fonts_(fonts),
      background_{std::max(1, background.width), std::max(1, background.height)},
      placed_{std::max(1, placed.width), std::max(1, placed.height)} {
  native_ = NewImageSurface(CAIRO_FORMAT_ARGB32, background_.width, background_.height);
  if (placed_ != background_) {
    // The destructor does not run for a constructor that throws, so the surfaces made so far are
    // released here.
    try {
      scaled_ = NewImageSurface(CAIRO_FORMAT_ARGB32, placed_.width, placed_.height);
      scaler_ = std::make_unique<PictureScaler>(background_.width, background_.height,
                                                placed_.width, placed_.height);
    } catch (...) {
      cairo_surface_destroy(native_);
      if (scaled_ != nullptr) cairo_surface_destroy(scaled_);
      throw;
    }
    to_placed_ = Affine::Scale(scaler_->ScaleX(), scaler_->ScaleY());
    halvings_ = scaler_->halvings();
  }
}

PlacementRenderer::~PlacementRenderer() {
  for (cairo_surface_t* surface : {native_, scaled_, own_, text_box_}) {
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
}

namespace {

// Comparing bits makes a NaN equal to itself, where comparing doubles would report a change at
// each call. In return, 0.0 and -0.0 count as different.
uint64_t Bits(double value) { return std::bit_cast<uint64_t>(value); }

}  // namespace

// Every kind fills only the fields of the view it draws from and leaves the
// others as they were, so comparing all of them compares what it draws.
PlacementRenderer::Shown PlacementRenderer::ShownBy(const ElementView& e) {
  Shown shown{.kind = e.kind, .hidden = IsHidden(e)};
  // The other fields keep their defaults, so changes to an element that stays hidden cause no
  // redraw.
  if (shown.hidden) return shown;
  shown.picture = e.picture;
  shown.image_flags = e.image_flags;
  shown.lit = e.lit;
  shown.icon = e.icon_index.value_or(-1);
  shown.rotation = Bits(e.needle_rotation_deg);
  shown.dx = Bits(e.dx);
  shown.dy = Bits(e.dy);
  shown.turn = Bits(e.sprite_turn_deg);
  shown.text = e.text;
  return shown;
}

// An element once seen to change stays marked in moving_ until the element count changes. The
// layers are thus rebuilt once for it, and its later changes need only a new PlanDirect.
bool PlacementRenderer::Prepare(const PlacementView& view, Lighting lighting,
                                std::optional<uint32_t> underlay) {
  std::vector<Shown> now;
  now.reserve(view.elements.size());
  for (const ElementView& e : view.elements) now.push_back(ShownBy(e));
  if (!force_ && lighting_ == lighting && underlay_ == underlay && now == shown_) return false;

  bool rebuild = lighting_ != lighting || underlay_ != underlay || now.size() != shown_.size();
  if (now.size() != shown_.size()) {
    moving_.assign(now.size(), false);
  } else {
    for (size_t i = 0; i < now.size(); ++i) {
      if (!moving_[i] && now[i] != shown_[i]) {
        moving_[i] = true;
        rebuild = true;
      }
    }
  }
  shown_ = std::move(now);
  lighting_ = lighting;
  underlay_ = underlay;
  whole_ = force_ || rebuild;
  force_ = false;
  if (rebuild) Rebuild(view, lighting);
  // The order is fixed: PlanDirect reads the plan_ that Rebuild leaves, and FindChanged reads the
  // footprints that PlanDirect collects.
  PlanDirect(view, lighting);
  FindChanged();
  return true;
}

// Old and new footprints are joined, because the place an element has left needs repainting too.
// last_footprints_ is also updated on whole frames, so the next partial frame knows what to erase.
void PlacementRenderer::FindChanged() {
  changed_.clear();
  if (!whole_) {
    std::vector<IntRect> parts = footprints_;
    parts.insert(parts.end(), last_footprints_.begin(), last_footprints_.end());
    // Merge parts that touch, so that no pixel is drawn twice.
    for (bool merged = true; merged;) {
      // The search starts over after a merge, since the union may touch a part already passed.
      // Each merge drops one part, so the loop ends.
      merged = false;
      for (size_t i = 0; i < parts.size() && !merged; ++i) {
        for (size_t j = i + 1; j < parts.size(); ++j) {
          const IntRect& a = parts[i];
          const IntRect& b = parts[j];
          if (a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
            parts[i] = a.Union(b);
            parts.erase(parts.begin() + std::ptrdiff_t(j));
            merged = true;
            break;
          }
        }
      }
    }
    changed_ = std::move(parts);
  }
  last_footprints_ = footprints_;
}

// Clears native_ and draws the elements [first, end) on it. Rebuild calls this run by run and
// native_surface() for the whole chain, each overwriting what the other left.
void PlacementRenderer::DrawNative(const PlacementView& view, Lighting lighting, size_t first,
                                   size_t end) {
  cairo_t* cr = cairo_create(native_);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const DrawResources resources{.pictures = pictures_, .fonts = fonts_, .lighting = lighting};
  for (size_t i = first; i < end && i < view.elements.size(); ++i)
    DrawElement(cr, view.elements[i], resources);
  cairo_destroy(cr);
  cairo_surface_flush(native_);
}

// Groups neighbouring unchanging elements while keeping chain order, as later elements cover
// earlier ones. With only element 2 of four moving, the plan is layer 0 (elements 0 and 1),
// picture 2, layer 1 (element 3).
void PlacementRenderer::Rebuild(const PlacementView& view, Lighting lighting) {
  layers_.clear();
  plan_.clear();
  native_current_ = false;
  const size_t count = view.elements.size();
  // The underlay is otherwise blended into the first layer. When element 0 moves or there are no
  // elements, that layer does not exist and a Fill must lay the colour down.
  if (underlay_ && (count == 0 || moving_[0])) plan_.push_back({.kind = Step::Kind::Fill});
  for (size_t i = 0; i < count;) {
    if (moving_[i]) {
      plan_.push_back({.kind = Step::Kind::Picture, .index = i});
      ++i;
      continue;
    }
    size_t end = i;
    while (end < count && !moving_[end]) ++end;
    DrawNative(view, lighting, i, end);
    cairo_surface_t* at_placed = native_;
    if (scaled()) {
      scaler_->Scale(native_, scaled_);
      at_placed = scaled_;
    }
    if (i == 0 && underlay_) {
      layers_.emplace_back(at_placed, *underlay_);
    } else {
      layers_.emplace_back(at_placed);
    }
    if (!layers_.back().empty())
      plan_.push_back({.kind = Step::Kind::Layer, .index = layers_.size() - 1});
    i = end;
  }
}

// A mask is built once per element and window and outlives rebuilds. Insertion into a std::map
// leaves its nodes in place, so the pointers held by steps stay valid.
const CoverageMask* PlacementRenderer::MaskFor(size_t element, const ElementPicture& picture) {
  const auto key = std::make_pair(element, picture.window);
  if (auto found = masks_.find(key); found != masks_.end()) return &found->second;
  const PaddedImage& opening = picture.window->OpeningLevel(halvings_);
  const double level = double(1 << halvings_);
  const Affine to_canvas = to_placed_ *
                           Affine::Translate(picture.window_at.x, picture.window_at.y) *
                           Affine::Scale(level, level);
  const double x0 = to_canvas.MapX(0, 0), y0 = to_canvas.MapY(0, 0);
  const double x1 = to_canvas.MapX(opening.width(), opening.height());
  const double y1 = to_canvas.MapY(opening.width(), opening.height());
  const IntRect rect = IntRect{ToInt32(std::floor(x0)), ToInt32(std::floor(y0)),
                               ToInt32(std::ceil(x1)), ToInt32(std::ceil(y1))}
                           .Intersect({0, 0, placed_.width, placed_.height});
  CoverageMask& mask = masks_[key];
  mask.rect = rect;
  // The empty mask stays cached. Its empty rect gives an empty footprint, so DrawPicture returns
  // before it would read the rows.
  if (rect.Empty()) return &mask;
  std::vector<uint32_t> pixels(size_t(rect.Width()) * size_t(rect.Height()), 0);
  const Canvas canvas{.pixels = pixels.data(), .stride = rect.Width(), .visible = rect};
  DrawPicture(canvas, rect, opening, to_canvas, scaled() ? Sampling::Bilinear : Sampling::Nearest);
  mask.values.resize(pixels.size());
  // The opening was drawn over clear pixels, so the alpha that results is the coverage.
  for (size_t i = 0; i < pixels.size(); ++i) mask.values[i] = uint8_t(pixels[i] >> 24);
  mask.FindRows();
  return &mask;
}

void PlacementRenderer::PlanDirect(const PlacementView& view, Lighting lighting) {
  steps_.clear();
  texts_.clear();
  footprints_.clear();
  const IntRect all{0, 0, placed_.width, placed_.height};
  const double level = double(1 << halvings_);
  for (const Step& planned : plan_) {
    if (planned.kind != Step::Kind::Picture) {
      // A Fill covers the whole placement, so with one in the plan a partial frame repaints
      // everything.
      if (planned.kind == Step::Kind::Fill) footprints_.push_back(all);
      steps_.push_back(planned);
      continue;
    }
    const ElementView& e = view.elements[planned.index];
    if (e.kind == ElementKind::String) {
      Step step{.kind = Step::Kind::Picture, .index = planned.index};
      if (e.element != nullptr && !IsHidden(e) && PlanString(e, lighting, &step)) {
        steps_.push_back(step);
        const IntRect at =
            PictureFootprint(*step.image, step.to_canvas, step.sampling, nullptr, all);
        if (!at.Empty()) footprints_.push_back(at);
      }
      continue;
    }
    const std::optional<ElementPicture> picture = PictureOf(e, pictures_, lighting);
    if (!picture) continue;
    Step step{.kind = Step::Kind::Picture, .index = planned.index};
    step.image = &picture->picture->Level(picture->transparent, picture->tone, halvings_);
    // Applied from right to left. After two halvings level is 4, so pixel (3, 2) of the halved
    // picture becomes (12, 8) of the full one; for an unmoved picture placed at a quarter size,
    // to_placed_ brings that back to (3, 2).
    step.to_canvas = to_placed_ * picture->to_gauge * Affine::Scale(level, level);
    step.sampling = scaled() || picture->smooth ? Sampling::Bilinear : Sampling::Nearest;
    if (picture->window != nullptr) step.mask = MaskFor(planned.index, *picture);
    const IntRect at = PictureFootprint(*step.image, step.to_canvas, step.sampling, step.mask, all);
    if (!at.Empty()) footprints_.push_back(at);
    steps_.push_back(std::move(step));
  }
}

// The caller must have checked that view.element is not null. For a box that is empty or over 4096
// on a side, this returns false and leaves step as it was.
bool PlacementRenderer::PlanString(const ElementView& view, Lighting lighting, Step* step) {
  const Element& e = *view.element;
  const auto& s = KindOf<StringElement>(&e);
  if (s.box_width <= 0 || s.box_height <= 0 || s.box_width > 4096 || s.box_height > 4096)
    return false;
  // One spare pixel on each side: a 40 x 12 box gets a 42 x 14 surface, from which the part {1, 1,
  // 41, 13} is cut out again below.
  const int width = s.box_width + 2, height = s.box_height + 2;
  if (text_box_ == nullptr || cairo_image_surface_get_width(text_box_) != width ||
      cairo_image_surface_get_height(text_box_) != height) {
    if (text_box_ != nullptr) cairo_surface_destroy(text_box_);
    // Cleared before the allocation, so that if it throws the destructor does not destroy the old
    // surface a second time.
    text_box_ = nullptr;
    text_box_ = NewImageSurface(CAIRO_FORMAT_ARGB32, width, height);
  }
  cairo_t* cr = cairo_create(text_box_);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_translate(cr, 1 - e.position.x, 1 - e.position.y);
  DrawElement(cr, view, {.pictures = pictures_, .fonts = fonts_, .lighting = lighting});
  cairo_destroy(cr);
  PaddedImage text = PaddedImage::FromSurface(text_box_, {1, 1, width - 1, height - 1});
  for (int i = 0; i < halvings_; ++i) text = text.Halved();
  texts_.push_back(std::move(text));
  const double level = double(1 << halvings_);
  // push_back on a std::deque does not move existing elements, so this address survives the
  // frame's later strings.
  step->image = &texts_.back();
  step->to_canvas =
      to_placed_ * Affine::Translate(e.position.x, e.position.y) * Affine::Scale(level, level);
  step->sampling = scaled() ? Sampling::Bilinear : Sampling::Nearest;
  return true;
}

void PlacementRenderer::Draw(const Canvas& canvas, bool changed_only) const {
  // A partial frame relies on the opaque Fill or first layer to wipe out the old picture. Without
  // an underlay, translucent pixels would pile up on those of the last frame.
  if (!changed_only || whole_ || !underlay_) return DrawSteps(canvas);
  for (const IntRect& part : changed_) {
    const IntRect visible = canvas.visible.Intersect(part);
    if (visible.Empty()) continue;
    // The pointer moves along with visible: on a canvas starting at (100, 50) with stride 640, a
    // part at (110, 52) begins 2 * 640 + 10 = 1290 pixels in.
    const Canvas sub{.pixels = canvas.pixels +
                               std::ptrdiff_t(visible.y0 - canvas.visible.y0) * canvas.stride +
                               (visible.x0 - canvas.visible.x0),
                     .stride = canvas.stride,
                     .visible = visible};
    DrawSteps(sub);
  }
}

void PlacementRenderer::DrawSteps(const Canvas& canvas) const {
  for (const Step& step : steps_) {
    switch (step.kind) {
      case Step::Kind::Fill:
        Fill(canvas, canvas.visible, underlay_.value_or(0));
        break;
      case Step::Kind::Layer:
        layers_[step.index].DrawOver(canvas);
        break;
      case Step::Kind::Picture:
        DrawPicture(canvas, canvas.visible, *step.image, step.to_canvas, step.sampling, step.mask);
        break;
    }
  }
}

bool PlacementRenderer::Update(const PlacementView& view, Lighting lighting) {
  if (!Prepare(view, lighting, std::nullopt)) return false;
  const Canvas canvas = CanvasOf(surface());
  // Without an underlay Draw blends over what is there, so the previous frame has to be cleared
  // first.
  Fill(canvas, canvas.visible, 0);
  Draw(canvas);
  cairo_surface_mark_dirty(own_);
  if (scaled()) last_view_ = view;
  native_current_ = false;
  return true;
}

cairo_surface_t* PlacementRenderer::surface() {
  if (own_ == nullptr) {
    own_ = NewImageSurface(CAIRO_FORMAT_ARGB32, placed_.width, placed_.height);
  }
  return own_;
}

cairo_surface_t* PlacementRenderer::native_surface() {
  if (!scaled()) return surface();
  // Drawn on demand from the view kept by Update, then reused until an Update or a rebuild marks
  // native_ as stale.
  if (!native_current_ && last_view_ && lighting_) {
    DrawNative(*last_view_, *lighting_, 0, last_view_->elements.size());
    native_current_ = true;
  }
  return native_;
}

}  // namespace host::render
