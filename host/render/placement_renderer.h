// Draws one placement of a gauge from what the update cycle says its
// elements show (host/element_view.h), into a surface of its own or
// straight into its window's pixels (host/render/window_renderer.h).
//
// A placement is drawn at its placed size. What has not changed since the
// placement was first drawn is drawn once, the way the gauge's own pictures
// would show at that size: the elements are drawn at the gauge's own size
// (its background picture's pixels) and that picture is scaled once,
// filtered (host/render/scaling.h), to the placed size. Those runs of the
// chain become layers that are laid over the placement again at each frame.
// The elements that have been seen to change are drawn straight at the
// placed size, in chain order between the layers, each from its picture
// halved as often as the scaling halves the placement and then turned,
// moved and scaled in one bilinear step; so a full frame costs about the
// pixels the moving elements cover, plus copying the layers. Mouse
// positions map back by the same scale (PlacementMapping).
//
// Image flags mean exactly what they say: DRAW_TRANSPARENT leaves pure black
// undrawn, DRAW_SMOOTH filters a picture that is turned or moved by
// fractions of a pixel (nearest pixel otherwise, when the placement is not
// scaled), DRAW_HIDDEN and a hiding failure leave the element out.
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

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/element_view.h"
#include "host/render/element_drawing.h"
#include "host/render/fonts.h"
#include "host/render/lighting.h"
#include "host/render/picture_store.h"
#include "host/render/raster.h"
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

  // Drawn alone, into a surface of its own (clear where the gauge shows
  // nothing): draws the view unless it shows exactly what it showed at the
  // last call under the same lighting. Returns whether it drew.
  bool Update(const PlacementView& view, Lighting lighting);
  // Forgets the last state, so that the next Update (or Prepare) draws.
  void Invalidate() { force_ = true; }

  // The placement at its placed size, as the last Update drew it. Valid
  // until the renderer is destroyed.
  cairo_surface_t* surface();
  // The placement at the gauge's own size, as the last Update drew it.
  cairo_surface_t* native_surface();
  PixelSize background() const { return background_; }
  PixelSize placed() const { return placed_; }

  // Drawn as part of a window, in two steps. Prepare, one placement after
  // the other: says whether the view shows anything new and readies what
  // Draw needs (layers, pictures, masks). `underlay` is the opaque colour
  // (premultiplied ARGB) the placement is drawn on, when it is known and
  // nothing else shows under it: the first layer is then laid over it once.
  bool Prepare(const PlacementView& view, Lighting lighting, std::optional<uint32_t> underlay);
  // Draws what the last Prepare readied over the canvas (the placement's
  // pixels; with an underlay every one of them is written, without one the
  // canvas must hold what lies under the placement). With `changed_only`
  // (and an underlay), only the parts where the moving elements were or now
  // are: the canvas must then still hold the placement as last drawn. Only
  // reads: different placements, and different parts of one, can be drawn
  // at once.
  void Draw(const Canvas& canvas, bool changed_only = false) const;
  // Whether Prepare has readied anything to draw.
  bool prepared() const { return lighting_.has_value(); }

 private:
  // What one element shows, as far as drawing goes.
  struct Shown {
    ElementKind kind = ElementKind::StaticImage;
    bool hidden = false;
    int32_t picture = 0;
    uint32_t image_flags = 0;
    bool lit = false;
    int32_t icon = -1;
    uint64_t rotation = 0, dx = 0, dy = 0, turn = 0;  // the doubles' bits
    std::string text;
    bool operator==(const Shown&) const = default;
  };
  static Shown ShownBy(const ElementView& view);
  // One thing Draw does.
  struct Step {
    enum class Kind { Fill, Layer, Picture } kind = Kind::Fill;
    size_t index = 0;  // the layer, or the element
    const PaddedImage* image = nullptr;
    Affine to_canvas;
    Sampling sampling = Sampling::Bilinear;
    const CoverageMask* mask = nullptr;
  };
  void Rebuild(const PlacementView& view, Lighting lighting);
  void PlanDirect(const PlacementView& view, Lighting lighting);
  // A string drawn at the gauge's own size in its box, as a picture.
  bool PlanString(const ElementView& view, Lighting lighting, Step* step);
  bool scaled() const { return scaler_ != nullptr; }
  void DrawSteps(const Canvas& canvas) const;
  void FindChanged();
  void DrawNative(const PlacementView& view, Lighting lighting, size_t first, size_t end);
  const CoverageMask* MaskFor(size_t element, const ElementPicture& picture);

  PictureStore& pictures_;
  FontCache& fonts_;
  PixelSize background_;
  PixelSize placed_;
  std::unique_ptr<PictureScaler> scaler_;  // null when placed at the gauge's own size
  Affine to_placed_;                       // gauge pixels to placed pixels
  int halvings_ = 0;

  // What each element showed at the last Prepare, and which have changed.
  std::vector<Shown> shown_;
  std::vector<bool> moving_;
  std::optional<Lighting> lighting_;
  std::optional<uint32_t> underlay_;
  bool force_ = false;

  // What Draw does, in order: layers of unchanging runs, moving elements.
  std::vector<Layer> layers_;
  std::vector<Step> plan_;               // layers and the moving elements' places
  std::vector<Step> steps_;              // the plan with this frame's pictures
  cairo_surface_t* text_box_ = nullptr;  // a string drawn at the gauge's own size
  std::deque<PaddedImage> texts_;        // this frame's strings
  // Where the moving elements drew last time and draw now, and the parts
  // of the placement a frame must redraw (all of it after a rebuild).
  std::vector<IntRect> footprints_, last_footprints_;
  std::vector<IntRect> changed_;
  bool whole_ = true;
  std::map<std::pair<size_t, const Picture*>, CoverageMask> masks_;  // by element, window

  cairo_surface_t* native_ = nullptr;       // at the gauge's own size
  cairo_surface_t* scaled_ = nullptr;       // at the placed size, when scaled
  cairo_surface_t* own_ = nullptr;          // what Update draws
  std::optional<PlacementView> last_view_;  // for native_surface() when scaled
  bool native_current_ = false;
};

}  // namespace host::render
