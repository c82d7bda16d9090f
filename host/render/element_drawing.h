// Drawing one element of a chain onto a placement at the gauge's own size
// (see placement_renderer.h for what each kind draws).
#pragma once

#include <cairo.h>

#include "host/element_view.h"
#include "host/render/fonts.h"
#include "host/render/lighting.h"
#include "host/render/picture_store.h"

namespace host::render {

struct DrawResources {
  PictureStore& pictures;
  FontCache& fonts;
  Lighting lighting;
};

// Whether the element is left out of the drawing.
bool IsHidden(const ElementView& view);

void DrawElement(cairo_t* cr, const ElementView& view, const DrawResources& resources);

// The text as cairo takes it: the module's 8-bit text read as Latin-1 and
// written as UTF-8, line breaks and other control characters as blanks.
std::string SingleLineUtf8(const std::string& text);

}  // namespace host::render
