#include "host/render/lighting.h"

#include "frame/element.h"

namespace host::render {
namespace {

// Per-channel factors in 1/256: the unlit cockpit at night is a faint, slightly
// blue grey; the instrument lighting is the warm white of filament lamps.
struct ChannelFactors {
  uint32_t red, green, blue;
};
constexpr ChannelFactors kBenchDark = {36, 38, 52};
constexpr ChannelFactors kBenchWarm = {256, 208, 150};
ChannelFactors dark = kBenchDark;
ChannelFactors warm = kBenchWarm;

ChannelFactors FactorsOf(uint32_t rgb) {  // 255 keeps the channel as it is
  return {((rgb >> 16) & 0xFF) + 1, ((rgb >> 8) & 0xFF) + 1, (rgb & 0xFF) + 1};
}

uint32_t Scale(uint32_t channel, uint32_t factor) { return (channel * factor) >> 8; }

}  // namespace

Tone ToneFor(uint32_t image_flags, bool lit, Lighting lighting) {
  if (lighting == Lighting::Day || (image_flags & DRAW_BRIGHT) != 0) return Tone::Natural;
  if (lit || (image_flags & DRAW_LIT) != 0) return Tone::Warm;
  return Tone::Dark;
}

uint32_t ApplyTone(uint32_t argb, Tone tone) {
  if (tone == Tone::Natural) return argb;
  const ChannelFactors& f = tone == Tone::Dark ? dark : warm;
  const uint32_t red = Scale((argb >> 16) & 0xFF, f.red);
  const uint32_t green = Scale((argb >> 8) & 0xFF, f.green);
  const uint32_t blue = Scale(argb & 0xFF, f.blue);
  return (argb & 0xFF000000u) | red << 16 | green << 8 | blue;
}

void SetNightColours(std::optional<uint32_t> night_rgb, std::optional<uint32_t> luminous_rgb) {
  dark = night_rgb ? FactorsOf(*night_rgb) : kBenchDark;
  warm = luminous_rgb ? FactorsOf(*luminous_rgb) : kBenchWarm;
}

}  // namespace host::render
