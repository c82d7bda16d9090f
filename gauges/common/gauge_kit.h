// The small kit every gauge uses: the image-flag sets the records carry,
// showing and hiding an element, the lit-with-power rule and the bounded
// text write. Knob stepping is in knob_stepping.h, the click pattern in
// sound/click_sound.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "frame/element.h"
#include "frame/mouse_area.h"
#include "frame/named_lists.h"
#include "frame/units.h"

// The image-flag sets found in the records.
inline constexpr uint32_t kDrawPlain = DRAW_TRANSPARENT | DRAW_ERASE;     // 0x3
inline constexpr uint32_t kDrawPlainBright = kDrawPlain | DRAW_BRIGHT;    // 0x7
inline constexpr uint32_t kDrawSmooth = kDrawPlain | DRAW_SMOOTH;         // 0x83
inline constexpr uint32_t kDrawSmoothBright = kDrawSmooth | DRAW_BRIGHT;  // 0x87
inline constexpr uint32_t kDrawLitPlain = kDrawPlain | DRAW_LIT;          // 0x4003
inline constexpr uint32_t kDrawLitSmooth = kDrawSmooth | DRAW_LIT;        // 0x4083

// A needle turned by a calibration table: the table and its entry count set
// together, the count (2 to 16) checked as the module builds. Use as
// `NeedleElement pointer = OnTable<pointer_scale>({.header = ..., ...});`.
template <auto& Table>
constexpr NeedleElement OnTable(NeedleElement needle) {
  constexpr size_t entries = std::size(Table);
  static_assert(entries >= 2 && entries <= 16, "a calibration table holds 2 to 16 entries");
  needle.table = Table;
  needle.table_entries = static_cast<int32_t>(entries);
  return needle;
}

// How a string window's text looks: colours 0x00BBGGRR, font face and weight
// (400 normal, 700 bold).
struct TextStyle {
  uint32_t colour;
  uint32_t highlight;
  const char* font;
  int32_t weight = 400;
};

// The special-instrument flag of the knob needles that turn with the
// selected heading; the host decides what it does with it.
inline constexpr uint32_t kSpecialSelectedHeadingKnob = 0x2;

// Text placement of every string window: centred across (0x1) and down
// (0x4), on a single line (0x20).
inline constexpr uint32_t kTextCentredSingleLine = 0x25;

// What sets one string window apart. StringWindow adds what every window
// shares: the string kind without a picture, no background colour,
// character set 1 and centred single-line text.
struct TextWindow {
  Element header;  // kind and picture are StringWindow's
  SimVariable sources[3] = {};
  PixelPoint box;  // width and height in pixels
  TextStyle style;
  int32_t character_count;  // how many characters the box holds
  ElementCallback callback;
};

constexpr StringElement StringWindow(const TextWindow& window) {
  StringElement string = {
      .header = window.header,
      .sources = {window.sources[0], window.sources[1], window.sources[2]},
      .box_width = window.box.x,
      .box_height = window.box.y,
      .text_colour = window.style.colour,
      .background_colour = 0,
      .highlight_colour = window.style.highlight,
      .font_weight = window.style.weight,
      .character_set = 1,
      .text_flags = kTextCentredSingleLine,
      .character_count = window.character_count,
      .callback = window.callback,
  };
  string.header.kind = ElementKind::String;
  string.header.picture = -1;
  // The face name fills at most 31 characters of its field and its end.
  for (size_t i = 0; window.style.font[i] != '\0' && i + 1 < sizeof string.font; ++i)
    string.font[i] = window.style.font[i];
  return string;
}

// Shown or hidden by DRAW_HIDDEN; callbacks set it at every update, and it
// keeps what the last call left.
inline void ShowElement(Element* element, bool shown) {
  if (shown)
    element->image_flags &= ~DRAW_HIDDEN;
  else
    element->image_flags |= DRAW_HIDDEN;
}
inline void Show(Element* element) { ShowElement(element, true); }
inline void Hide(Element* element) { ShowElement(element, false); }

// Lit instruments glow with the panel lighting while powered and stay
// readable but unlit while not.
inline void LightWithPower(Element* element, bool powered) {
  if (powered)
    element->image_flags |= DRAW_LIT;
  else
    element->image_flags &= ~DRAW_LIT;
}

// Writes `text` into a string element's buffer: at most its character count
// of characters and the terminating zero, whatever the text's length. A
// string without a buffer, or with a negative count, is left alone.
void WriteElementText(Element* element, const char* text);

// printf into a string element's buffer, bounded as WriteElementText.
[[gnu::format(printf, 2, 3)]] void FormatElementText(Element* element, const char* format, ...);

// How many characters a string element holds (0 for a negative count).
int32_t TextCapacity(const Element* element);
