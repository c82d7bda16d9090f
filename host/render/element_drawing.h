// Drawing one element of a chain onto a placement at the gauge's own size
// (see placement_renderer.h for what each kind draws).
#pragma once

#include <cairo.h>

#include <optional>

#include "host/element_view.h"
#include "host/render/fonts.h"
#include "host/render/lighting.h"
#include "host/render/picture_store.h"
#include "host/render/raster.h"

namespace host::render {

struct DrawResources {
  PictureStore& pictures;
  FontCache& fonts;
  Lighting lighting;
};

// Whether the element is left out of the drawing.
bool IsHidden(const ElementView& view);

void DrawElement(cairo_t* cr, const ElementView& view, const DrawResources& resources);

// What an element's picture is and where it goes, for drawing it straight at
// a placement's size: the same placing DrawElement gives it, as a matrix.
struct ElementPicture {
  const Picture* picture = nullptr;  // what is drawn
  const Picture* window = nullptr;   // moving images and sprites: the window
  PixelPoint window_at;              // the window's top-left corner
  Affine to_gauge;                   // picture pixels to gauge pixels
  bool transparent = false;          // DRAW_TRANSPARENT
  Tone tone = Tone::Natural;
  bool smooth = false;  // DRAW_SMOOTH and not on whole pixels: filtered even unscaled
};

// Nothing for strings, hidden elements and missing pictures.
std::optional<ElementPicture> PictureOf(const ElementView& view, PictureStore& pictures,
                                        Lighting lighting);

// The text as cairo takes it: the module's 8-bit text read as Latin-1 and
// written as UTF-8, line breaks and other control characters as blanks.
std::string SingleLineUtf8(const std::string& text);

}  // namespace host::render
