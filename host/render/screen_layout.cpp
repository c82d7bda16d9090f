/*
 * Turns a panel window's optional fractions, or its slot number and pixel size, into a rectangle
 * in screen pixels.
 */
#include "host/render/screen_layout.h"

#include <algorithm>

namespace host::render {

ScreenRect WindowOnScreen(const PanelWindow& window, PixelSize own, PixelSize main,
                          PixelSize screen, bool is_main) {
  ScreenRect rect;
  if (window.window_size) {
    rect.width = window.window_size->x * screen.width;
    rect.height = window.window_size->y * screen.height;
  } else {
    // Screen width sets both axes, keeping proportions: 1920 over a 1024-wide main panel gives
    // 1.875.
    const double scale =
        double(screen.width) / std::max(1, main.width) * (is_main ? 1.0 : window.window_size_ratio);
    rect.width = own.width * scale;
    rect.height = own.height * scale;
  }
  // Comes after the size, since slot placement needs the extent.
  if (window.window_pos) {
    rect.x = window.window_pos->x * screen.width;
    rect.y = window.window_pos->y * screen.height;
  } else {
    auto place = [](int slot, double room, double extent) {
      return slot == 0 ? 0.0 : slot == 1 ? (room - extent) / 2 : room - extent;
    };
    // Slots run row by row: 5 gives column 2 and row 1, right edge at middle height.
    const int position = std::clamp(window.position, 0, 8);
    rect.x = place(position % 3, screen.width, rect.width);
    rect.y = place(position / 3, screen.height, rect.height);
  }
  return rect;
}

}  // namespace host::render
