/*
 * Creates a cairo image surface and turns an error status into an exception, so a returned surface
 * is usable and is the caller's to destroy.
 */
#include "host/render/surface.h"

#include <string>

#include "host/engine_error.h"

namespace host::render {

cairo_surface_t* NewImageSurface(cairo_format_t format, int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(format, width, height);
  const cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) return surface;
  // Even an error surface is released; the message needs only the status read above.
  cairo_surface_destroy(surface);
  throw EngineError("cannot make a drawing surface of " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels: " + cairo_status_to_string(status));
}

}  // namespace host::render
