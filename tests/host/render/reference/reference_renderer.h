// The renderer as it was before frames were drawn at the placed size: every
// placement drawn whole at the gauge's own size, then scaled, then the window
// composed from the placements' surfaces. Kept only as the yardstick the
// comparison tests hold the window renderer to; nothing else uses it.
#pragma once

#include <cairo.h>

#include <span>
#include <vector>

#include "host/element_view.h"
#include "host/render/fonts.h"
#include "host/render/lighting.h"
#include "host/render/picture_store.h"

namespace reference {

struct Placed {
  int x = 0, y = 0;
  int background_width = 0, background_height = 0;
  int placed_width = 0, placed_height = 0;
};

// Draws one placement at its placed size into a new ARGB32 surface (the
// caller destroys it).
cairo_surface_t* DrawPlacement(const host::PlacementView& view, const Placed& placed,
                               host::render::PictureStore& pictures, host::render::FontCache& fonts,
                               host::render::Lighting lighting);

// The whole window: its background colour (0xRRGGBB) and every placement
// over it in order. The caller destroys the surface.
cairo_surface_t* DrawWindow(int width, int height, uint32_t background_rgb,
                            std::span<const host::PlacementView* const> views,
                            std::span<const Placed> placements,
                            host::render::PictureStore& pictures, host::render::FontCache& fonts,
                            host::render::Lighting lighting);

}  // namespace reference
