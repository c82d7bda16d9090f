/*
 * Builds a trial scene for each window and texture in turn, compares the file's gauge lines with
 * what that scene placed, and turns the result into text or JSON. Each surface has a scene of its
 * own, taken off the engine before the next is built, so a surface that cannot be drawn still
 * leaves the others to be reported. The result points back into the PanelFile, which must
 * therefore outlive it. The two formatters only read that result and the file's warnings, and
 * place nothing.
 */
#include "host/render/panel_check.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "host/base/name_suggestions.h"
#include "host/render/panel_backdrop.h"
#include "host/render/panel_scene.h"

namespace host::render {
namespace {

using nlohmann::json;

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Size(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

// Pads to two digits, so 3 gives "gauge03". ProblemOfLine compares this with text the scene wrote,
// so both must pad alike.
std::string GaugeKey(const PanelGauge& gauge) {
  return "gauge" + std::string(gauge.number < 10 ? "0" : "") + std::to_string(gauge.number);
}

// "MAIN_PANEL (0)", "10000", a name the bench does not know, or "none".
std::string IdentText(const PanelWindow& window) {
  if (!window.ident_name.empty() && window.ident)
    return window.ident_name + " (" + std::to_string(*window.ident) + ")";
  if (!window.ident_name.empty())
    return window.ident_name +
           " (a name the bench does not know: the Windows menu of serve opens and closes it)";
  return window.ident ? std::to_string(*window.ident) : "none";
}

// The problem a scene noted for a line ("panel.cfg:12: gauge03: why"),
// without "panel.cfg:12: gauge03: ", which the report's columns say.
std::optional<std::string> ProblemOfLine(const PanelFile& panel, const PanelScene& scene,
                                         const PanelGauge& gauge) {
  // Must equal the prefix PanelScene::Where writes, or no problem is ever matched to its line.
  // Only the first problem of a line is returned.
  const std::string prefix =
      panel.path + ":" + std::to_string(gauge.line) + ": " + GaugeKey(gauge) + ": ";
  for (const std::string& problem : scene.Problems())
    if (problem.rfind(prefix, 0) == 0) return problem.substr(prefix.size());
  return std::nullopt;
}

// Reads all four background keys, whichever of them a given screen width or light would choose, so
// a missing night bitmap shows up in a check made by day.
std::vector<CheckedBitmap> CheckBitmaps(const PanelFile& panel, const PanelWindow& window) {
  std::vector<CheckedBitmap> bitmaps;
  for (const std::optional<PanelKey>* key :
       {&window.file, &window.file_1024, &window.file_night, &window.file_1024_night}) {
    if (!*key) continue;
    CheckedBitmap checked{.line = (*key)->line, .key = (*key)->key, .file = (*key)->value};
    std::string error;
    if (const std::optional<RgbImage> image = ReadPanelBitmap(panel.path, **key, &error)) {
      checked.found = true;
      checked.width = image->width;
      checked.height = image->height;
    } else {
      // "panel.cfg:6: file: ./panel main.bmp: no such file": from the path on.
      const std::string prefix =
          panel.path + ":" + std::to_string(checked.line) + ": " + checked.key + ": ";
      // Text that does not begin with the expected prefix is kept whole rather than cut at a wrong
      // place.
      checked.problem = error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
    }
    bitmaps.push_back(std::move(checked));
  }
  return bitmaps;
}

CheckedSurface CheckSurface(Engine& engine, const PanelFile& panel, const PanelWindow& window,
                            PictureStore& pictures, FontCache& fonts, PanelCheck& check) {
  CheckedSurface checked{.window = &window, .bitmaps = CheckBitmaps(panel, window)};
  // One number for windows and textures alike: it limits the scene to this surface and then finds
  // the surface in it. For the main panel the scene also places the windows shown over it, so an
  // error in one of those appears as the main panel's error too.
  const int number = panel.SurfaceNumber(window);
  std::optional<PanelScene> scene;
  // The scene's constructor either succeeds or takes its placements away before it throws. On an
  // error `scene` therefore stays empty, and the lines below are still listed, each with the
  // reason.
  try {
    scene.emplace(engine, panel, pictures, fonts, number);
  } catch (const PanelFileError& error) {
    checked.error = error.what();
  } catch (const EngineError& error) {
    checked.error = error.what();
  }
  std::map<std::string, size_t> drawn;  // placement id -> its index in the window
  if (scene) {
    const WindowRenderer& renderer = scene->Window(number);
    checked.width = renderer.size().width;
    checked.height = renderer.size().height;
    checked.size_source = scene->SizeSource(number);
    const std::vector<std::string>& ids = scene->PlacementIds(number);
    // The scene adds an id and a placement renderer together, so the same index names both; that
    // index leads from a gauge line to its mapping.
    for (size_t i = 0; i < ids.size() && i < renderer.placement_count(); ++i) drawn[ids[i]] = i;
  }
  std::vector<std::string_view> known;
  for (const GaugeHeader* gauge : engine.Gauges()) known.push_back(gauge->name);
  for (const PanelGauge& gauge : window.gauges) {
    CheckedLine line{.line = gauge.line,
                     .key = GaugeKey(gauge),
                     .name = gauge.library_path + "!" + gauge.gauge,
                     .ours = gauge.Ours()};
    // A line ends in one of three ways: the whole surface failed, its gauge was placed, or a box
    // stands for it. The id decides between the last two, since only placed lines have theirs in
    // `drawn`.
    if (!scene) {
      line.problem = "not placed: the window cannot be drawn";
    } else if (auto index = drawn.find(PanelPlacementId(window, gauge)); index != drawn.end()) {
      // Position and size are taken from the renderer, after scaling, so they can differ from the
      // numbers in the file.
      const PlacementMapping& m = scene->Window(number).mapping(index->second);
      line.placed = true;
      line.x = m.x, line.y = m.y, line.width = m.placed.width, line.height = m.placed.height;
      if (std::optional<std::string> problem = ProblemOfLine(panel, *scene, gauge))
        line.problem = *problem;  // a library file that did not serve
    } else {
      // Boxes are matched by file line and not by gauge number, which two lines may share.
      for (const PlaceholderBox& box : scene->Boxes(number))
        if (box.line == gauge.line)
          line.x = box.x, line.y = box.y, line.width = box.width, line.height = box.height;
      // This shorter reason comes before the scene's own note, which would tell the reader to run
      // the very check they are reading.
      const bool lacking = line.ours && engine.Module().FindGauge(gauge.gauge) == nullptr;
      if (lacking)
        line.problem = "no gauge named '" + gauge.gauge + "'" + DidYouMean(gauge.gauge, known);
      else if (std::optional<std::string> problem = ProblemOfLine(panel, *scene, gauge))
        line.problem = *problem;
    }
    // Lines count even when the surface could not be drawn; each line of ours is then unplaced,
    // which makes Placeable() false.
    if (line.ours) {
      ++check.lines_of_ours;
      if (!line.placed) ++check.unplaced_of_ours;
    } else {
      ++check.lines_of_others;
      // A linear search keeps the libraries in the order the file first names them.
      auto library = std::find_if(checked.other_libraries.begin(), checked.other_libraries.end(),
                                  [&](const OtherLibrary& l) { return l.name == gauge.library; });
      if (library == checked.other_libraries.end())
        checked.other_libraries.push_back({gauge.library, 1});
      else
        ++library->gauges;
    }
    checked.lines.push_back(std::move(line));
  }
  // The scene's destructor leaves placements on the engine, so they are unloaded here. It also
  // empties the scene's windows, so it has to come after the last use of their renderers. Modules
  // are closed afterwards, when these placements no longer use them.
  if (scene) scene->UnloadNewPlacements();
  engine.CloseUnusedModules();
  return checked;
}

std::string SurfaceHeading(const CheckedSurface& surface) {
  const PanelWindow& window = *surface.window;
  std::string heading = window.Label();
  if (window.vcockpit) {
    heading += " " + window.Name();
  } else if (!window.title.empty()) {
    heading += " \"" + window.title + "\"";
  }
  // Without a drawn surface there is no size to tell, so the error ends the heading.
  if (!surface.error.empty()) return heading + ": " + surface.error;
  heading += ": " + Size(surface.width, surface.height) + " pixels (" + surface.size_source + ")";
  // The same condition makes PanelScene scale the gauge lines, so the note appears when the file's
  // coordinates are units and not pixels.
  if (window.pixel_width && window.width)
    heading += ", its gauge lines in size_mm units (" + std::to_string(*window.width) +
               (window.height ? " x " + std::to_string(*window.height) : std::string()) + ")";
  if (!window.vcockpit) {
    heading += ", ident " + IdentText(window);
    heading += window.visible ? ", shown at start" : ", hidden at start";
  }
  return heading;
}

std::string LineText(const CheckedLine& line) {
  std::string text = "  line " + std::to_string(line.line) + "  " + line.key + "  " + line.name;
  if (line.placed) {
    text += "  at " + std::to_string(line.x) + ", " + std::to_string(line.y) + ", " +
            Size(line.width, line.height);
  } else if (line.ours) {
    text += "  NOT PLACED: " + line.problem;
  } else {
    text += "  a box at " + std::to_string(line.x) + ", " + std::to_string(line.y) + ", " +
            Size(line.width, line.height);
  }
  // An unplaced line of ours has already given its reason above. What remains is a placed gauge
  // whose library file did not serve, or a box with a reason of its own.
  if ((line.placed || !line.ours) && !line.problem.empty()) text += " (" + line.problem + ")";
  return text + "\n";
}

}  // namespace

PanelCheck CheckPanel(Engine& engine, const PanelFile& panel, PictureStore& pictures,
                      FontCache& fonts) {
  PanelCheck check;
  // CheckSurface also adds to the line counts in `check`, so the totals are complete once both
  // lists are done.
  for (const auto* list : {&panel.windows, &panel.vcockpits})
    for (const PanelWindow& surface : *list)
      check.surfaces.push_back(CheckSurface(engine, panel, surface, pictures, fonts, check));
  return check;
}

// The placed count is derived: 12 lines of ours with 2 unplaced read "12 of ours (10 placed)".
std::string PanelCheckText(const PanelFile& panel, const PanelCheck& check, bool verbose) {
  std::string text =
      panel.path + ": " + Plural(int(panel.windows.size()), "window", "windows") + ", " +
      Plural(int(panel.vcockpits.size()), "texture of the 3D cockpit",
             "textures of the 3D cockpit") +
      "; " + Plural(check.lines_of_ours + check.lines_of_others, "gauge line", "gauge lines") +
      ": " + std::to_string(check.lines_of_ours) + " of ours (" +
      std::to_string(check.lines_of_ours - check.unplaced_of_ours) + " placed), " +
      std::to_string(check.lines_of_others) + " of other libraries (boxes)\n";
  for (const CheckedSurface& surface : check.surfaces) {
    text += "\n" + SurfaceHeading(surface) + "\n";
    for (const CheckedBitmap& bitmap : surface.bitmaps)
      text += "  line " + std::to_string(bitmap.line) + "  " + bitmap.key + "=" + bitmap.file +
              (bitmap.found ? "  found, " + Size(bitmap.width, bitmap.height) + " pixels"
                            : "  MISSING: " + bitmap.problem) +
              "\n";
    for (const CheckedLine& line : surface.lines) text += LineText(line);
    if (!surface.other_libraries.empty()) {
      text += "  other libraries:";
      for (size_t i = 0; i < surface.other_libraries.size(); ++i)
        text += std::string(i ? ", " : " ") + surface.other_libraries[i].name + " (" +
                std::to_string(surface.other_libraries[i].gauges) + ")";
      text += "\n";
    }
  }
  if (!panel.warnings.empty()) {
    text += "\n";
    if (verbose) {
      for (const std::string& message : PanelWarningMessages(panel)) text += message + "\n";
    } else {
      for (const std::string& line : SummarisePanelWarnings(panel)) text += line + "\n";
      text += "(--verbose lists every one)\n";
    }
  }
  text += "\n";
  // The empty case comes first: with no surfaces nothing is unplaced either, and the last branch
  // would claim that every line is placed.
  if (check.surfaces.empty())
    text += "No [WindowNN] nor [VCockpitNN] section: this is no panel file.\n";
  else if (check.unplaced_of_ours > 0)
    text += Plural(check.unplaced_of_ours, "line of ours cannot be placed.",
                   "lines of ours cannot be placed.") +
            "\n";
  else
    text += "Every line of ours is placed.\n";
  return text;
}

std::string PanelCheckJson(const PanelFile& panel, const PanelCheck& check) {
  json surfaces = json::array();
  for (const CheckedSurface& surface : check.surfaces) {
    const PanelWindow& window = *surface.window;
    json bitmaps = json::array();
    for (const CheckedBitmap& bitmap : surface.bitmaps) {
      json entry = {{"line", bitmap.line},
                    {"key", bitmap.key},
                    {"file", bitmap.file},
                    {"found", bitmap.found}};
      // Either the size or the problem is written, so a reader must look at "found" before asking
      // for the width.
      if (bitmap.found) {
        entry["width"] = bitmap.width;
        entry["height"] = bitmap.height;
      } else {
        entry["problem"] = bitmap.problem;
      }
      bitmaps.push_back(std::move(entry));
    }
    json lines = json::array();
    for (const CheckedLine& line : surface.lines) {
      // Position and size are present even for a line that was not drawn, as zeros; "problem" is
      // added only when there is one.
      json entry = {{"line", line.line}, {"key", line.key},       {"gauge", line.name},
                    {"ours", line.ours}, {"placed", line.placed}, {"x", line.x},
                    {"y", line.y},       {"width", line.width},   {"height", line.height}};
      if (!line.problem.empty()) entry["problem"] = line.problem;
      lines.push_back(std::move(entry));
    }
    // Keyed by library name, so the JSON lists the libraries sorted by name, while the text keeps
    // the file's order.
    json libraries = json::object();
    for (const OtherLibrary& library : surface.other_libraries)
      libraries[library.name] = library.gauges;
    json entry = {{"section", window.Label()},
                  {"number", window.number},
                  {"vcockpit", window.vcockpit},
                  {"line", window.line},
                  {"title", window.vcockpit ? window.Name() : window.title},
                  {"width", surface.width},
                  {"height", surface.height},
                  {"size_from", surface.size_source},
                  {"bitmaps", bitmaps},
                  {"gauges", lines},
                  {"other_libraries", libraries}};
    // A window has its ident keys even without an ident, then as null. A texture lacks them and
    // "visible", and gives "texture" instead.
    if (!window.vcockpit) {
      entry["ident"] = window.ident ? json(*window.ident) : json(nullptr);
      entry["ident_name"] = window.ident_name.empty() ? json(nullptr) : json(window.ident_name);
      entry["visible"] = window.visible;
    } else {
      entry["texture"] = window.texture;
    }
    if (!surface.error.empty()) entry["error"] = surface.error;
    surfaces.push_back(std::move(entry));
  }
  json warnings = json::array();
  for (const PanelWarning& warning : panel.warnings) {
    // Indexed by the value of the warning's kind, so the names must stay in the order of its
    // enumerators, and a new kind needs a name here.
    static const char* const kKinds[] = {"unused key", "unused section", "repeat", "value", "line"};
    warnings.push_back({{"line", warning.line},
                        {"kind", kKinds[static_cast<int>(warning.kind)]},
                        {"subject", warning.subject},
                        {"message", warning.message}});
  }
  const json report = {{"panel", panel.path},
                       {"placeable", check.Placeable()},
                       {"lines_of_ours", check.lines_of_ours},
                       {"unplaced_of_ours", check.unplaced_of_ours},
                       {"lines_of_others", check.lines_of_others},
                       {"surfaces", surfaces},
                       {"summary", SummarisePanelWarnings(panel)},
                       {"warnings", warnings}};
  // By default dump throws on bytes that are not valid UTF-8, which a title written in a Windows
  // code page can contain. With `replace` they become replacement characters and the report still
  // comes out.
  return report.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace host::render
