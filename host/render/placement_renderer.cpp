#include "host/render/placement_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/saturate.h"
#include "host/render/element_drawing.h"
#include "host/render/surface.h"

namespace host::render {

bool PlacementMapping::Contains(double window_x, double window_y) const {
  return window_x >= x && window_y >= y && window_x < x + placed.width &&
         window_y < y + placed.height;
}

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

namespace {

void Append(std::string& key, const void* bytes, size_t size) {
  key.append(static_cast<const char*>(bytes), size);
}
template <typename T>
void Append(std::string& key, T value) {
  Append(key, &value, sizeof value);
}

}  // namespace

std::string ShownState(const PlacementView& view, Lighting lighting) {
  std::string key;
  key.reserve(view.elements.size() * 48);
  Append(key, lighting);
  for (const ElementView& e : view.elements) {
    const bool hidden = IsHidden(e);
    Append(key, e.kind);
    Append(key, hidden);
    if (hidden) continue;
    Append(key, e.picture);
    Append(key, e.image_flags);
    Append(key, e.lit);
    switch (e.kind) {
      case ElementKind::StaticImage:
        break;
      case ElementKind::Needle:
        Append(key, e.needle_rotation_deg);
        break;
      case ElementKind::Icon:
        Append(key, e.icon_index.value_or(-1));
        break;
      case ElementKind::Slider:
      case ElementKind::MovingImage:
        Append(key, e.dx);
        Append(key, e.dy);
        break;
      case ElementKind::Sprite:
        Append(key, e.dx);
        Append(key, e.dy);
        Append(key, e.sprite_turn_deg);
        break;
      case ElementKind::String:
        Append(key, e.text.size());
        key += e.text;
        break;
    }
  }
  return key;
}

PlacementRenderer::PlacementRenderer(PictureStore& pictures, FontCache& fonts, PixelSize background,
                                     PixelSize placed)
    : pictures_(pictures),
      fonts_(fonts),
      background_{std::max(1, background.width), std::max(1, background.height)},
      placed_{std::max(1, placed.width), std::max(1, placed.height)} {
  native_ = NewImageSurface(CAIRO_FORMAT_ARGB32, background_.width, background_.height);
  if (placed_ != background_) {
    try {
      scaled_ = NewImageSurface(CAIRO_FORMAT_ARGB32, placed_.width, placed_.height);
      scaler_ = std::make_unique<PictureScaler>(background_.width, background_.height,
                                                placed_.width, placed_.height);
    } catch (...) {
      cairo_surface_destroy(native_);
      if (scaled_ != nullptr) cairo_surface_destroy(scaled_);
      throw;
    }
  }
}

PlacementRenderer::~PlacementRenderer() {
  cairo_surface_destroy(native_);
  if (scaled_ != nullptr) cairo_surface_destroy(scaled_);
}

bool PlacementRenderer::Update(const PlacementView& view, Lighting lighting) {
  std::string state = ShownState(view, lighting);
  if (last_state_ && *last_state_ == state) return false;
  Draw(view, lighting);
  last_state_ = std::move(state);
  return true;
}

void PlacementRenderer::Draw(const PlacementView& view, Lighting lighting) {
  cairo_t* cr = cairo_create(native_);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const DrawResources resources{.pictures = pictures_, .fonts = fonts_, .lighting = lighting};
  for (const ElementView& element : view.elements) DrawElement(cr, element, resources);
  cairo_destroy(cr);
  cairo_surface_flush(native_);

  if (scaled_ != nullptr) scaler_->Scale(native_, scaled_);
}

}  // namespace host::render
