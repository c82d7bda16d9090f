// One gauge drawn alone, as its last cycle left it, and written as PNG: the
// one path behind `kestrovan-panel render --gauge` and the protocol's render
// of a placement.
#pragma once

#include <optional>
#include <string>

#include "host/engine.h"
#include "host/render/fonts.h"
#include "host/render/image_file.h"
#include "host/render/lighting.h"
#include "host/render/picture_store.h"
#include "host/render/placement_renderer.h"

namespace host::render {

struct GaugeRenderRequest {
  std::optional<int> width;   // pixels; none: the gauge's own size
  std::optional<int> height;  // with width only; none: the gauge's proportions
  Lighting lighting = Lighting::Day;
  std::string png;
  ImageFormat format = ImageFormat::Png;  // the file's
};

struct GaugeRenderResult {
  PixelSize background;  // the gauge's own size
  PixelSize placed;      // what was drawn
};

// `pictures` reads the engine's own module; a placement of an extra module
// draws with that module's pictures. Throws EngineError when the gauge's
// size is not known (its background cannot be read), when height comes
// without width, or when the file cannot be written.
GaugeRenderResult RenderGaugePng(Engine& engine, const Placement& placement, PictureStore& pictures,
                                 FontCache& fonts, const GaugeRenderRequest& request);

}  // namespace host::render
