// The bench's own short texts for the simulator's help numbers that the
// gauges name as tooltips (the simulator has its own; the bench shows these
// instead of a bare number). One table, sorted by number.
#pragma once

#include <cstdint>
#include <span>

namespace host {

struct HelpText {
  int32_t help;
  const char* text;
};

std::span<const HelpText> HelpTexts();
// The text of a help number, or null.
const char* FindHelpText(int32_t help);

}  // namespace host
