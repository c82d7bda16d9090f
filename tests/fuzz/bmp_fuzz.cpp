// BMP decoding of the module's pictures.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/render/bmp_decode.h"

// Feeds any bytes to DecodeBmp and traps unless a decoded image holds exactly width times height
// pixels and a failure leaves an error text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto image = host::render::DecodeBmp(std::span<const uint8_t>(data, size), &error);
  if (image && image->pixels.size() != size_t(image->width) * size_t(image->height))
    __builtin_trap();
  if (!image && error.empty()) __builtin_trap();
  return 0;
}
