// Where the simulator puts a panel window on a screen of a given size. A
// window with window_size covers that fraction of the screen; one without
// is scaled as the main panel is, which spans the screen's width (times its
// window_size_ratio). A window with window_pos has its top-left corner at
// that fraction of the screen; one without sits at its `position` (0 top
// left, 1 top centre ... 8 bottom right).
#pragma once

#include "host/panel_file.h"
#include "host/render/placement_renderer.h"

namespace host::render {

struct ScreenRect {
  double x = 0, y = 0, width = 0, height = 0;
};

// `own` is the window's size in its own pixels, `main` the main panel's
// (the window's own size when there is no main panel).
ScreenRect WindowOnScreen(const PanelWindow& window, PixelSize own, PixelSize main,
                          PixelSize screen, bool is_main);

}  // namespace host::render
