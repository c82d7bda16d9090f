// A QR code drawn with text, for a phone to scan from the terminal.
#pragma once

#include <string>
#include <string_view>

// The QR code of `text` as lines of Unicode half blocks (two modules a
// character, dark on light, with the quiet zone around it), or "" when
// the text does not fit a code.
std::string TerminalQrCode(std::string_view text);
