/*
 * Draws one placement, by itself, into a picture file. The placement's module picks the picture
 * store, the background's size and the request decide the drawn size, and a renderer made for that
 * size draws the view once before the surface is encoded.
 */
#include "host/render/gauge_render.h"

#include "host/engine_error.h"
#include "host/render/image_file.h"
#include "host/render/module_picture_stores.h"
#include "host/render/window_renderer.h"

namespace host::render {

GaugeRenderResult RenderGaugePng(Engine& engine, const Placement& placement, PictureStore& own,
                                 FontCache& fonts, const GaugeRenderRequest& request) {
  // A gauge of an extra module draws with that module's pictures.
  ModulePictureStores stores(engine, own);
  PictureStore& pictures = stores.For(placement.Module());
  const PlacementView& view = placement.View();
  // The engine may have no size for this template; 0 by 0 then stands in, and a result without
  // positive sides is refused below.
  const auto known = engine.BackgroundSize(placement.Template(), placement.Module());
  const PixelSize background = BackgroundSize(
      view, pictures, known ? PixelSize{known->width, known->height} : PixelSize{0, 0});
  if (background.width <= 0 || background.height <= 0)
    throw EngineError("the size of '" + view.id +
                      "' is not known: its background picture cannot be read");
  // Checked before the size is chosen: without a width the background size is used, and a lone
  // height would be silently ignored.
  if (request.height && !request.width) throw EngineError("a height needs a width");
  const PixelSize placed =
      request.width ? PlacedSize(background, *request.width, request.height) : background;
  PlacementRenderer renderer(pictures, fonts, background, placed);
  renderer.Update(view, request.lighting);
  std::string error;
  if (!WriteImage(renderer.surface(), request.format, request.png, &error))
    throw EngineError("cannot write " + error);
  return {background, placed};
}

}  // namespace host::render
