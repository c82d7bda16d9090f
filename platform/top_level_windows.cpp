/*
 * Keeps a process-wide table from window handle to class name, which every function here reaches
 * through one shared registry while holding its lock. Creation hands out the next number and the
 * lookups read the table until destruction erases the entry.
 */
#include "platform/top_level_windows.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Windows {
  std::mutex lock;
  std::map<WindowHandle, std::string> classes;  // in creation order: handles only grow
  WindowHandle next = 0x20000;
};

// The static is built on first use, so a call made during another file's static initialisation
// still finds a ready registry.
Windows& Registry() {
  static Windows windows;
  return windows;
}

}  // namespace

WindowHandle CreateTopLevelWindow(std::string_view class_name) {
  Windows& w = Registry();
  std::lock_guard<std::mutex> hold(w.lock);
  const WindowHandle handle = w.next++;
  w.classes.emplace(handle, std::string(class_name));
  return handle;
}

void DestroyTopLevelWindow(WindowHandle window) {
  Windows& w = Registry();
  std::lock_guard<std::mutex> hold(w.lock);
  w.classes.erase(window);
}

// Scans in ascending handle order, so when two windows share a class the older one wins.
WindowHandle FindTopLevelWindow(std::string_view class_name) {
  Windows& w = Registry();
  std::lock_guard<std::mutex> hold(w.lock);
  for (const auto& [handle, name] : w.classes) {
    if (name == class_name) return handle;
  }
  return 0;
}

bool IsTopLevelWindow(WindowHandle window) {
  Windows& w = Registry();
  std::lock_guard<std::mutex> hold(w.lock);
  return w.classes.count(window) != 0;
}

std::string TopLevelWindowClass(WindowHandle window) {
  Windows& w = Registry();
  std::lock_guard<std::mutex> hold(w.lock);
  auto it = w.classes.find(window);
  return it == w.classes.end() ? std::string() : it->second;
}

}  // namespace platform
