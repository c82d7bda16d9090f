// Top-level windows on Windows: the bench registers a window class and
// creates a hidden window of it; the module finds it with FindWindowA.
//
// Differences from the Linux registry: class names compare without regard
// to case, as FindWindow does.

#include <set>

#include "platform/top_level_windows.h"

// Windows headers last: their macros (WAVE_FORMAT_PCM) would rename ours.
#include <windows.h>

namespace platform {
namespace {

HWND ToWindow(WindowHandle window) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(window));
}

std::set<std::string>& RegisteredClasses() {
  static std::set<std::string> classes;
  return classes;
}

}  // namespace

WindowHandle CreateTopLevelWindow(std::string_view class_name) {
  const std::string name(class_name);
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (RegisteredClasses().insert(name).second) {
    WNDCLASSA window_class = {};
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = instance;
    window_class.lpszClassName = name.c_str();
    RegisterClassA(&window_class);  // an existing class of that name is used as it is
  }
  HWND window =
      CreateWindowExA(0, name.c_str(), "Kestrovan panel bench", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                      CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
  return static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(window));
}

void DestroyTopLevelWindow(WindowHandle window) {
  if (window != 0 && IsWindow(ToWindow(window))) DestroyWindow(ToWindow(window));
}

WindowHandle FindTopLevelWindow(std::string_view class_name) {
  const std::string name(class_name);
  return static_cast<WindowHandle>(reinterpret_cast<uintptr_t>(FindWindowA(name.c_str(), nullptr)));
}

bool IsTopLevelWindow(WindowHandle window) { return window != 0 && IsWindow(ToWindow(window)); }

std::string TopLevelWindowClass(WindowHandle window) {
  if (!IsTopLevelWindow(window)) return {};
  char name[256] = {};
  const int length = GetClassNameA(ToWindow(window), name, sizeof name);
  return std::string(name, length > 0 ? length : 0);
}

}  // namespace platform
