// Registration: the aircraft's registration painted on the panel placard.
// The text is the ATC identifier the host returns for "(A:ATC ID,string)",
// or the text of the placement's "t" parameter; the "r", "g", "b" and "f"
// parameters choose the text colour and the font.
//
// Parameters (found with FindKey): "t" as the first character, the text
//   after it; "r", "g", "b" colour components (0..255, anything else 255);
//   "f" the font name, all the rest of the string, so it comes last. The
//   font key also ends the string for the other keys.
// Reads: the ATC identifier through ExecuteCalculatorCode at SERVICE_UPDATE.
// Sends: nothing.
// State: the ATC identifier text last returned by the host (module-wide,
//   shown by every placement); per placement, in its own copy of the string
//   element, the font and the colour, and in the placement's user word the
//   length of the parameter string before its font key.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "frame/find_key.h"
#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

// The host's text; empty until the first update.
const char* atc_id = nullptr;

// The placement's string element: the child of its background.
Element* TextElementOf(GaugeHeader* gauge) {
  if (gauge == nullptr || gauge->elements == nullptr || gauge->elements[0] == nullptr)
    return nullptr;
  Element* root = gauge->elements[0];
  if (root->children == nullptr || root->children[0] == nullptr) return nullptr;
  Element* text = root->children[0];
  return text->kind == ElementKind::String ? text : nullptr;
}

// The parameter string ends at its font key. The host's string is left as
// it is; the placement's user word keeps that length plus one (0: the whole
// string counts).
size_t ParameterLength(const GaugeHeader* gauge) {
  if (gauge->parameters == nullptr) return 0;
  const size_t whole = std::strlen(gauge->parameters);
  if (gauge->user_word == 0) return whole;
  const size_t cut = gauge->user_word - 1;
  return cut < whole ? cut : whole;
}

// FindKey within the parameter string up to its font key: the first
// occurrence of the key, none when it lies beyond the font key.
const char* FindParameter(const GaugeHeader* gauge, const char* key) {
  const char* found = FindKey(gauge->parameters, key);
  if (found == nullptr || static_cast<size_t>(found - gauge->parameters) >= ParameterLength(gauge))
    return nullptr;
  return found;
}

// One colour component: the default, or the number after its key; above
// 255 or negative gives 255.
uint32_t Component(const GaugeHeader* gauge, const char* key, uint32_t default_value) {
  const char* found = FindParameter(gauge, key);
  const uint32_t value = found ? static_cast<uint32_t>(ReadIntegerAfterKey(found)) : default_value;
  return value > 255 ? 255 : value;
}

// Font and colour from the parameters, once per placement, into the
// placement's own copy of the string element.
void ApplyParameters(GaugeHeader* gauge) {
  Element* element = TextElementOf(gauge);
  if (element == nullptr || gauge->parameters == nullptr || gauge->parameters[0] == '\0') return;
  StringElement& text = KindOf<StringElement>(element);

  if (const char* font_key = FindKey(gauge->parameters, "f")) {
    // The name is bounded by the font field (31 characters and the zero).
    std::strncpy(text.font, font_key + 1, sizeof text.font - 1);
    text.font[sizeof text.font - 1] = '\0';
    gauge->user_word = static_cast<uint32_t>(font_key - gauge->parameters) + 1;
  }
  const uint32_t colour = text.text_colour;
  const uint32_t red = Component(gauge, "r", colour & 0xFF);
  const uint32_t green = Component(gauge, "g", (colour >> 8) & 0xFF);
  const uint32_t blue = Component(gauge, "b", (colour >> 16) & 0xFF);
  text.text_colour = red + 256 * green + 65536 * blue;
}

// The plate's text: the "t" parameter's when the string starts with it,
// else the host's identifier; cut at its first blank, underscores shown as
// blanks (a comment character stops both).
double RegistrationText(Element* element) {
  GaugeHeader* gauge = element->gauge;
  StringElement& string = KindOf<StringElement>(element);
  if (string.text == nullptr) return 0;

  const char* t_key = gauge ? FindParameter(gauge, "t") : nullptr;
  if (t_key != nullptr && t_key == gauge->parameters) {
    // The text after the key, up to the font key; never more than the
    // element holds.
    const size_t after_key = ParameterLength(gauge) - 1;
    const size_t shown = std::min(after_key, static_cast<size_t>(TextCapacity(element)));
    FormatElementText(element, "%.*s", static_cast<int>(shown), t_key + 1);
  } else {
    WriteElementText(element, atc_id ? atc_id : "");
  }
  if (const char* blank = FindKey(string.text, " ")) string.text[blank - string.text] = '\0';
  while (const char* underscore = FindKey(string.text, "_"))
    string.text[underscore - string.text] = ' ';
  return 0;
}

void RegistrationService(GaugeHeader* gauge, int32_t service, uint32_t) {
  if (gauge == nullptr) return;
  if (service == SERVICE_INSTALL) ApplyParameters(gauge);
  if (service == SERVICE_UPDATE) atc_id = ExecuteCalculatorCode("(A:ATC ID,string)");
}

constinit StringElement registration_text = StringWindow({
    .header = {.image_flags = kDrawPlain},
    .box = {150, 25},
    .style = {.colour = 0xFFFFFF, .highlight = 0x5C5C5C, .font = "Arial"},
    .character_count = 7,
    .callback = RegistrationText,
});
constinit StaticImageElement plate = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 50,
               .children = ChildList<registration_text>,
               .image_flags = kDrawPlain},
};
constinit Element* registration_elements[] = {&plate.header, nullptr};

constinit MouseArea registration_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Registration number"),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader registration_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Registration",
    .elements = registration_elements,
    .width_mm = 150,
    .mouse_areas = registration_mouse,
    .service = RegistrationService,
};
