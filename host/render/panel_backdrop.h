// What a panel window shows under its gauges: its background colour, the
// background bitmap of the panel file stretched over the whole window, and a
// labelled box wherever the file places a gauge of another library (the
// bench cannot run it, but the designer sees where it sits). Made once per
// lighting; the window renderer paints it where it would paint the colour.
#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <vector>

#include "host/panel_file.h"
#include "host/render/bmp_decode.h"
#include "host/render/fonts.h"
#include "host/render/lighting.h"
#include "host/render/placement_renderer.h"

namespace host::render {

// A gauge of another library, where its line puts it.
struct PlaceholderBox {
  int line = 0;
  std::string id;     // "Window00.gauge03"
  std::string label;  // "OtherMaker!Avionics Switch"
  std::string library;
  int x = 0, y = 0, width = 0, height = 0;
};

// The side of a box whose line gives no size (the gauge's own size is in a
// library we do not load).
inline constexpr int kUnsizedBoxSide = 48;

// The box for a gauge line of another library.
PlaceholderBox BoxForLine(const PanelGauge& line, const std::string& id);

// Reads the bitmap a panel file names, beside the panel file (an 8- or
// 24-bit BMP). On failure returns none and says why in *error.
std::optional<RgbImage> ReadPanelBitmap(const std::string& panel_path, const PanelKey& file,
                                        std::string* error);

// The backdrop: `background_rgb`, then `bitmap` stretched to `size`, then
// the boxes. `tone` is applied to all of it (a night bitmap is drawn
// Natural). Owned by the caller.
cairo_surface_t* MakeBackdrop(PixelSize size, uint32_t background_rgb, const RgbImage* bitmap,
                              const std::vector<PlaceholderBox>& boxes, FontCache& fonts,
                              Tone tone);

}  // namespace host::render
