// Cockpit lighting as the renderer applies it. By day every element shows
// its picture as drawn. At night the cockpit is dark: elements without their
// own light are seen only faintly, elements that glow with the instrument
// lighting (DRAW_LIT) shine in its warm colour, and elements drawn at full
// brightness (DRAW_BRIGHT: texts, lamps, head-up display symbols) stay as
// they are.
#pragma once

#include <cstdint>
#include <optional>

namespace host::render {

enum class Lighting { Day, Night };

// How one element's pixels are toned.
enum class Tone { Natural, Dark, Warm };

Tone ToneFor(uint32_t image_flags, bool lit, Lighting lighting);

// Tones one 0x..RRGGBB colour; the top byte is kept.
uint32_t ApplyTone(uint32_t argb, Tone tone);

// The colours a panel file's [Color] section gives (0xRRGGBB): `night`
// tints everything unlit at night (Tone::Dark), `luminous` is the light of
// lit elements (Tone::Warm). None: the bench's own. Set before drawing;
// pictures already toned keep their tone.
void SetNightColours(std::optional<uint32_t> night_rgb, std::optional<uint32_t> luminous_rgb);

}  // namespace host::render
