/*
 * Bounded text writes into string elements, with one guard in FormatElementText serving both
 * writers.
 */
#include "gauges/common/gauge_kit.h"

#include <cstdarg>
#include <cstdio>

void WriteElementText(Element* element, const char* text) {
  // Passing the text as an argument keeps a % in it literal.
  FormatElementText(element, "%s", text);
}

void FormatElementText(Element* element, const char* format, ...) {
  StringElement& string = KindOf<StringElement>(element);
  if (string.text == nullptr || string.character_count < 0) return;
  va_list arguments;
  va_start(arguments, format);
  // The size includes the terminating zero, so the buffer needs character_count + 1 bytes; a count
  // of 3 keeps "123" of "1234".
  std::vsnprintf(string.text, static_cast<size_t>(string.character_count) + 1, format, arguments);
  va_end(arguments);
}

int32_t TextCapacity(const Element* element) {
  const int32_t count = KindOf<StringElement>(element).character_count;
  return count < 0 ? 0 : count;
}
