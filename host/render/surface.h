// Cairo image surfaces made with their creation checked: cairo hands back an
// inert error surface when it cannot make one (too large, out of memory),
// and drawing into that would silently draw nothing.
#pragma once

#include <cairo.h>

namespace host::render {

// A new surface; throws EngineError naming the size and cairo's reason.
cairo_surface_t* NewImageSurface(cairo_format_t format, int width, int height);

}  // namespace host::render
