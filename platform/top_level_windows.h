// A registry of top-level windows by class name, standing in for the window
// system's lookup by class: the bench registers its main window, and the
// module's sound layer finds it to own the sound device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using WindowHandle = uint32_t;  // 0: no window

// The class of the simulator's main window, which the bench uses for its own
// unless told otherwise.
inline constexpr const char* DEFAULT_MAIN_WINDOW_CLASS = "FS98MAIN";

// Registers a window of that class; returns its handle (never 0).
WindowHandle CreateTopLevelWindow(std::string_view class_name);

// Forgets the window; unknown handles are ignored.
void DestroyTopLevelWindow(WindowHandle window);

// The first registered window of exactly that class (case-sensitive), or 0.
WindowHandle FindTopLevelWindow(std::string_view class_name);

// True while the handle names a registered window.
bool IsTopLevelWindow(WindowHandle window);

// The class a window was registered with, or empty.
std::string TopLevelWindowClass(WindowHandle window);

}  // namespace platform
