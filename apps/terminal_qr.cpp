#include "apps/terminal_qr.h"

#include <qrencode.h>

#include <memory>

std::string TerminalQrCode(std::string_view text) {
  const std::string input(text);
  const std::unique_ptr<QRcode, void (*)(QRcode*)> code(
      QRcode_encodeString(input.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1), QRcode_free);
  if (!code) return "";
  constexpr int kQuiet = 2;  // modules of light around the code
  const int size = code->width;
  auto dark = [&](int x, int y) {
    x -= kQuiet;
    y -= kQuiet;
    return x >= 0 && y >= 0 && x < size && y < size && (code->data[y * size + x] & 1) != 0;
  };
  // Light modules are drawn as blocks, dark ones as spaces, so that the
  // code reads on a dark terminal; a scanner takes either way round.
  std::string lines;
  const int side = size + 2 * kQuiet;
  for (int y = 0; y < side; y += 2) {
    for (int x = 0; x < side; ++x) {
      const bool top = !dark(x, y), bottom = y + 1 >= side || !dark(x, y + 1);
      lines += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
    }
    lines += '\n';
  }
  return lines;
}
