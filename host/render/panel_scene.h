// A panel file's gauges placed on the bench engine and drawn window by
// window. Each gauge line becomes one placement, named "WindowNN.gaugeMM"
// after its window and line, with the line's parameter string; each window
// draws its placements in file order over its background colour.
//
// Window 0 is the main panel, the screen the other windows float over: the
// scene tells the engine how each window of the file starts (its `visible`),
// and drawing window 0 draws, over the main panel, every other window that is
// shown at that moment, each at its screen position (0 top left, 1 top
// centre ... 8 bottom right), as the simulator shows its panel windows. A
// hidden main panel leaves the screen to the view outside.
//
// The textures of the 3D cockpit ([VCockpitNN]) are drawn flat, each like a
// window at its pixel size, under their surface number
// (PanelFile::SurfaceNumber); they are never shown over the main panel.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/panel_file.h"
#include "host/render/module_picture_stores.h"
#include "host/render/panel_backdrop.h"
#include "host/render/window_renderer.h"

namespace host::render {

// "Window00.gauge21".
std::string PanelPlacementId(int window, int gauge);
// The placement of a gauge line: "Window00.gauge21" or
// "VCockpit01.gauge03", with ".line7" added when an earlier line of the
// window has its number (gauge1 and gauge01).
std::string PanelPlacementId(const PanelWindow& window, const PanelGauge& gauge);

class PanelScene {
 public:
  // Places the gauges of every window of `panel`, or of `only_window`. A
  // gauge line of ours naming an unknown gauge is a PanelFileError naming
  // its file and line; a malformed record of the engine's module an
  // EngineError. Gauges already placed under their names are reused. On
  // any error the placements it made are unloaded again.
  // A gauge line whose library file (host/gauge_library.h) loads as a
  // module with that gauge is placed from that module (Engine::OpenModule)
  // and drawn with its pictures. Other gauge lines of other libraries
  // become labelled boxes; a library file that does not serve is a line of
  // Problems(), and a line of ours is then placed from the engine's module.
  // The windows' background bitmaps are read beside the panel file, as the
  // simulator picks them for a screen `screen_width` pixels wide.
  // `pictures` reads the pictures of the engine's own module.
  // `only_window` is a surface number (PanelFile::SurfaceNumber): a window
  // or a texture; without it every window and texture is placed. Each
  // surface is drawn at `scale` times its pixel size.
  PanelScene(Engine& engine, const PanelFile& panel, PictureStore& pictures, FontCache& fonts,
             std::optional<int> only_window = std::nullopt, int screen_width = 1024,
             double scale = 1.0);

  // Window and texture calls take a surface number.
  bool HasWindow(int number) const { return windows_.count(number) != 0; }
  // Where the surface's size came from: "pixel_size", "size_mm",
  // "size_mm and the bitmap's proportions", "the bitmap", "its gauges".
  const std::string& SizeSource(int number) const { return windows_.at(number).size_source; }
  // Draws the window from what its placements showed at their last cycle;
  // window 0 with the shown windows over it.
  FrameStats Render(int number, Lighting lighting);
  // What the last Render of the window drew: for window 0 the screen with
  // the windows over it, for the others the window alone.
  cairo_surface_t* Surface(int number) const;
  // Whether the window is shown now (by its ident's state in the engine, or
  // by its `visible` when it has no ident).
  bool Shown(const PanelWindow& window) const;
  // Where a shown window lies on the screen (window 0's pixels).
  PixelPoint ScreenPosition(const PanelWindow& window) const;
  WindowRenderer& Window(int number) { return *windows_.at(number).renderer; }
  // The placement ids of a window, in drawing order.
  const std::vector<std::string>& PlacementIds(int number) const { return windows_.at(number).ids; }
  // Placements this scene made (not those it found already placed).
  const std::vector<std::string>& NewPlacements() const { return new_placements_; }
  // Unloads them, for a command that failed after placing them; the scene
  // has no windows afterwards.
  void UnloadNewPlacements();
  // The boxes standing for gauges of other libraries, window by window in
  // file order, and their libraries counted.
  std::vector<PlaceholderBox> Boxes() const;
  const std::vector<PlaceholderBox>& Boxes(int number) const { return windows_.at(number).boxes; }
  const std::vector<OtherLibrary>& BoxedLibraries() const { return boxed_; }
  // What could not be shown (a background bitmap missing or unreadable, a
  // library file that is not a module or lacks the gauge), one
  // "file:line: ..." line each.
  const std::vector<std::string>& Problems() const { return problems_; }

  // Draws the whole screen: every shown window of the scene at its place
  // and size on a screen of `size` (see screen_layout.h), the main panel
  // first, the others over it by zorder. Owned by the scene.
  cairo_surface_t* RenderScreen(PixelSize size, Lighting lighting);
  // The windows the last RenderScreen drew, bottom to top.
  const std::vector<int>& ScreenWindows() const { return screen_windows_; }

  ~PanelScene();
  PanelScene(const PanelScene&) = delete;
  PanelScene& operator=(const PanelScene&) = delete;

 private:
  struct SceneWindow {
    std::unique_ptr<WindowRenderer> renderer;
    std::vector<std::string> ids;
    std::vector<PlaceholderBox> boxes;
    std::string size_source;
  };
  // The window's size, bitmap and backdrops (called once its gauges are
  // placed); `extent` is as far as its gauges and boxes reach.
  PixelSize SetUpBackdrop(const PanelWindow& window, SceneWindow& scene, PixelSize extent);
  void PlaceWindow(const PanelWindow& window);
  // The module a gauge line is placed from: none (a box), null (the
  // engine's own) or an extra module. Notes in problems_ why a library
  // file found for the line does not serve.
  std::optional<ModuleHost*> LineModule(const PanelGauge& line);
  // Places the line (or finds it placed) from `module`; for an extra module
  // a failure is noted in problems_ and gives false.
  bool PlaceLine(const PanelGauge& line, const std::string& id, ModuleHost* module);
  struct Scale {
    double x, y;
  };
  // Surface pixels per unit of its gauge lines.
  Scale SurfaceScale(const PanelWindow& window) const;
  std::string Where(const PanelGauge& line) const;
  FrameStats RenderWindow(int number, Lighting lighting);
  void ComposeScreen(const std::vector<const PanelWindow*>& over, bool main_shown,
                     Lighting lighting);

  Engine& engine_;
  const PanelFile& panel_;
  ModulePictureStores pictures_;
  FontCache& fonts_;
  std::map<int, SceneWindow> windows_;
  std::vector<std::string> new_placements_;
  cairo_surface_t* screen_ = nullptr;  // window 0 with the windows over it
  bool screen_drawn_ = false;          // the last Render(0) composed the screen
  int screen_width_;
  double scale_;
  bool sets_colours_ = false;  // the file's [Color] is in force while the scene lives
  std::vector<OtherLibrary> boxed_;
  std::vector<std::string> problems_;
  std::set<std::string> unloadable_;         // library files that did not load, noted once
  cairo_surface_t* whole_screen_ = nullptr;  // RenderScreen's
  std::vector<int> screen_windows_;
};

}  // namespace host::render
