// What the bench makes of a panel file, window by window and line by line:
// the report of `kestrovan-panel panel FILE`, which a panel designer runs
// before loading the aircraft. Each window and texture of the 3D cockpit is
// placed on the engine as `render` places it (and taken away again), so the
// sizes are the ones drawn: the surface's size in pixels and which key gave
// it, its ident and whether it starts shown, its background bitmaps found or
// missing, each gauge line of ours placed with its size or the reason it
// cannot be (with the nearest gauge name), the lines of other libraries
// counted by library, and the file's warnings.
#pragma once

#include <string>
#include <vector>

#include "host/engine.h"
#include "host/panel_file.h"
#include "host/render/fonts.h"
#include "host/render/picture_store.h"

namespace host::render {

struct CheckedLine {
  int line = 0;
  std::string key;   // "gauge03"
  std::string name;  // "Kestrovan_Instr!Airspeed"
  bool ours = false;
  bool placed = false;                      // a gauge runs there (else a box stands for it)
  int x = 0, y = 0, width = 0, height = 0;  // as drawn, in the surface's pixels
  std::string problem;                      // why it is not placed, or what did not serve
};

struct CheckedBitmap {
  int line = 0;
  std::string key;   // "file_1024"
  std::string file;  // as written
  bool found = false;
  int width = 0, height = 0;  // its size, when found
  std::string problem;        // when missing or unreadable: where it was looked for, and why
};

struct CheckedSurface {
  const PanelWindow* window = nullptr;
  int width = 0, height = 0;
  std::string size_source;  // "size_mm", "pixel_size", "the bitmap" ...
  std::string error;        // a surface the bench cannot draw at all
  std::vector<CheckedBitmap> bitmaps;
  std::vector<CheckedLine> lines;
  std::vector<OtherLibrary> other_libraries;
};

struct PanelCheck {
  std::vector<CheckedSurface> surfaces;  // the windows, then the textures
  int lines_of_ours = 0;
  int unplaced_of_ours = 0;  // lines of ours that cannot be placed
  int lines_of_others = 0;
  // Whether the file could go into an aircraft: every line of ours placed,
  // and at least one window or texture.
  bool Placeable() const { return unplaced_of_ours == 0 && !surfaces.empty(); }
};

// Places every window and texture in turn and takes the placements away
// again; the engine is left as it was found.
PanelCheck CheckPanel(Engine& engine, const PanelFile& panel, PictureStore& pictures,
                      FontCache& fonts);

// The report as text; with `verbose` every warning on a line of its own,
// else grouped and counted.
std::string PanelCheckText(const PanelFile& panel, const PanelCheck& check, bool verbose);
// The report as one JSON object, warnings in full.
std::string PanelCheckJson(const PanelFile& panel, const PanelCheck& check);

}  // namespace host::render
