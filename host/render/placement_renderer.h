// Draws one placement of a gauge from what the update cycle says its
// elements show (host/element_view.h), into a surface of its own.
//
// A placement is drawn in two steps. First its element chain is drawn, each
// element over the ones before it, at the gauge's own size (its background
// picture's pixels), where the image flags mean exactly what they say:
// DRAW_TRANSPARENT leaves pure black undrawn, DRAW_SMOOTH filters a picture
// that is turned or moved by fractions of a pixel (nearest pixel otherwise),
// DRAW_HIDDEN and a hiding failure leave the element out. Then, if the panel
// places the gauge at another size, that picture is scaled once, filtered
// (host/render/scaling.h), to the placed size. Mouse positions map back by the same scale
// (PlacementMapping).
//
// What each kind draws:
// - static image: its picture with its top-left corner at the position;
// - needle: its picture turned clockwise by the view's needle rotation about
//   the needle's centre pixel, which sits on the position pixel;
// - slider: its picture shifted from the position by the view's dx, dy;
// - icon: picture first + index (IconPicture) at the position, or nothing;
// - moving image: the long picture, moved dx, dy pixels left and up under
//   the window, seen through the window picture (picture + 1) at the
//   position, whose non-black pixels are the opening;
// - sprite: the picture's centre on the element's centre point, shifted in
//   its own frame by x * x scale, y * y scale pixels, turned
//   counter-clockwise by the view's sprite turn about the centre point, seen
//   through its window picture (picture + 1) at the position. The picture
//   scale factors say how many picture pixels one gauge pixel spans: a
//   factor of 0.5 draws the picture twice as large (the pitch spheres are
//   long pictures squeezed to fit their resources). Factors that are not
//   positive and finite count as 1.
// - string: the text in its box at the position, in the element's font,
//   weight and text colour (0x00BBGGRR), on its background colour unless that
//   is pure black and the element is transparent; centred as its flags say;
//   always a single line, clipped to the box.
//
// Lighting (host/render/lighting.h) tones every picture and text; strings
// glow in their own colour when lit.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>

#include "host/element_view.h"
#include "host/render/fonts.h"
#include "host/render/lighting.h"
#include "host/render/picture_store.h"
#include "host/render/scaling.h"

namespace host::render {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// Where a placement sits in its window and how its pixels map to the
// gauge's background pixels.
struct PlacementMapping {
  int x = 0;  // top-left corner in the window
  int y = 0;
  PixelSize placed;      // size in the window
  PixelSize background;  // the gauge's own size

  double ScaleX() const { return double(placed.width) / background.width; }
  double ScaleY() const { return double(placed.height) / background.height; }
  bool Contains(double window_x, double window_y) const;
  // Window pixel to background pixel (fractional; floor for the pixel).
  double ToBackgroundX(double window_x) const { return (window_x - x) / ScaleX(); }
  double ToBackgroundY(double window_y) const { return (window_y - y) / ScaleY(); }
  double ToWindowX(double background_x) const { return x + background_x * ScaleX(); }
  double ToWindowY(double background_y) const { return y + background_y * ScaleY(); }
};

// The placed size for a width and an optional height: without a height the
// background's proportions are kept.
PixelSize PlacedSize(PixelSize background, int width, std::optional<int> height);

// The gauge's own size: its root picture's size, or `fallback` when the
// picture cannot be read.
PixelSize BackgroundSize(const PlacementView& view, PictureStore& pictures, PixelSize fallback);

class PlacementRenderer {
 public:
  PlacementRenderer(PictureStore& pictures, FontCache& fonts, PixelSize background,
                    PixelSize placed);
  ~PlacementRenderer();
  PlacementRenderer(const PlacementRenderer&) = delete;
  PlacementRenderer& operator=(const PlacementRenderer&) = delete;

  // Draws the view unless it shows exactly what it showed at the last call
  // under the same lighting. Returns whether it drew.
  bool Update(const PlacementView& view, Lighting lighting);
  // Forgets the last state, so that the next Update draws.
  void Invalidate() { last_state_.reset(); }

  // The placement at its placed size. Valid until the renderer is destroyed.
  cairo_surface_t* surface() const { return scaled_ != nullptr ? scaled_ : native_; }
  // The placement at the gauge's own size.
  cairo_surface_t* native_surface() const { return native_; }
  PixelSize background() const { return background_; }
  PixelSize placed() const { return placed_; }

 private:
  void Draw(const PlacementView& view, Lighting lighting);

  PictureStore& pictures_;
  FontCache& fonts_;
  PixelSize background_;
  PixelSize placed_;
  cairo_surface_t* native_ = nullptr;
  cairo_surface_t* scaled_ = nullptr;  // null when placed at the gauge's own size
  std::unique_ptr<PictureScaler> scaler_;
  std::optional<std::string> last_state_;
};

// What a placement shows, as a key that differs whenever the drawing would.
std::string ShownState(const PlacementView& view, Lighting lighting);

}  // namespace host::render
