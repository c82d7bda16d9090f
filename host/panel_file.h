// Panel configuration files: which gauges go where on which panel window,
// in the simulator's panel.cfg format (described for users in
// docs/panel_files.md).
//
//   [Window Titles]
//   Window00=Main Panel
//
//   [Window00]
//   size_mm=1024,768
//   position=7
//   visible=1
//   ident=MAIN_PANEL
//   background_color=38,42,46
//   gauge00=Kestrovan_Instr!Airspeed, 20, 40, 200
//   gauge01=Kestrovan_Instr!Engine_LP_RPM, 700, 40, 150, 150, 2
//
//   [VCockpit01]
//   size_mm=512,512
//   pixel_size=1024,1024
//   texture=$Panel_1
//   gauge00=Kestrovan_Instr!Airspeed, 0, 0, 256
//
// A gauge line gives the library and gauge name, the top-left corner, then
// optionally the width in window pixels (else the gauge's own size) and the
// height (else the gauge keeps its own proportions), and then the
// placement's parameter string: the rest of the line, commas included.
// Library names may carry folders (../DLLs/FMGS!FMGS1). [VCockpitNN]
// sections are the textures of the 3D cockpit: laid out like windows, in
// size_mm units, drawn at pixel_size.
//
// The file is read as the simulator reads it, which stops at almost
// nothing: keys and section names in any case, CRLF, a byte-order mark,
// // and ; comments, numbers read up to the first character that is not
// part of one, sizes and places given by one number where two are usual.
// What the bench does not use or cannot read is skipped, each line one
// PanelWarning naming the file, the line and what was ignored. A key
// repeated in its section and a section repeated are warnings: the first
// wins, as the simulator's profile reader finds the first. Only a file that
// cannot be read at all, or with lines beyond the bench's bounds, is an
// error.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// What a panel file may ask for (docs/limits.md). A window or gauge side is
// at most kMaxPanelPixels pixels, a gauge's corner within
// -kMaxPanelPixels..kMaxPanelPixels: more is brought back into these bounds
// with a warning. The file and each of its lines have a size bound too, and
// a panel a number of gauges (each placed costs its records and its
// pictures at the placed size), beyond which the file is an error.
inline constexpr int kMaxPanelPixels = 8192;
inline constexpr size_t kMaxPanelGauges = 512;
// NN of [WindowNN] and [VCockpitNN]: a section with a larger one is skipped.
inline constexpr int kMaxPanelSectionNumber = 9999;
inline constexpr size_t kMaxPanelFileBytes = size_t{4} << 20;
inline constexpr size_t kMaxPanelLineBytes = size_t{16} << 10;

class PanelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;  // "file:line: reason"
};

// What a line asked for that the bench did not read, or read differently
// from what it says.
enum class PanelWarningKind {
  UnusedKey,      // a key the bench does not use (sizeable, nomenu ...)
  UnusedSection,  // a section it does not use ([Views], [Default View] ...)
  Repeat,         // a key or section given again: the first is used
  Value,          // a value read in part, or not at all (the default kept)
  Line,           // a line that is no key=value of a section
};

struct PanelWarning {
  PanelWarningKind kind = PanelWarningKind::Value;
  int line = 0;
  std::string subject;  // what the summary counts: the key ("sizeable"), "[Views]"
  std::string message;  // "file:line: reason"
};

struct PanelKey {
  int line = 0;
  std::string key;
  std::string value;
};

// The library the bench places gauges of; gauge lines of other libraries are
// kept and shown as labelled boxes.
inline constexpr const char* kBenchLibrary = "Kestrovan_Instr";

struct PanelGauge {
  int line = 0;
  int number = 0;  // NN of gaugeNN
  // Set when an earlier line of the window has the same number (gauge1 and
  // gauge01): this line then places its own gauge, named by its line.
  bool number_shared = false;
  std::string library;  // "Kestrovan_Instr": the library's name, without folders
  std::string gauge;    // "Airspeed"
  int x = 0;
  int y = 0;
  int width = 0;  // 0: not given, the gauge keeps its own size
  std::optional<int> height;
  std::string parameters;  // empty when none
  // The library as the line writes it, folders included
  // ("../../Another Aircraft/panel/DLLs/FMGS"); equal to `library` without them.
  std::string library_path;

  // Whether the library is ours by name: the bench's module stands for it
  // unless a file of that name beside the panel says otherwise.
  bool Ours() const { return library == kBenchLibrary; }
};

// A window's place and size on the screen, as fractions of the screen's
// width and height (window_pos, window_size).
struct ScreenFraction {
  double x = 0;
  double y = 0;
};

// A panel window ([WindowNN]) or a texture of the 3D cockpit ([VCockpitNN]).
struct PanelWindow {
  int line = 0;    // of the section header
  int number = 0;  // NN of [WindowNN] or [VCockpitNN]
  bool vcockpit = false;
  std::string title;
  std::optional<int> width;  // size_mm: the units the gauge lines are in
  std::optional<int> height;
  std::optional<int> pixel_width;  // pixel_size: the size it is drawn at
  std::optional<int> pixel_height;
  std::string texture;  // a 3D cockpit's texture name ("$Panel_1")
  int position = 0;     // 0..8: where the simulator puts the window on screen
  bool visible = true;
  std::optional<int32_t> ident;
  // The ident as the file names it (MAIN_PANEL, or a name the bench does
  // not know, which then leaves `ident` empty); empty for a number.
  std::string ident_name;
  uint32_t background_rgb = 0;  // 0xRRGGBB
  // Background bitmaps, file names beside the panel file (file=,
  // file_1024=, file_night=, file_1024_night=); ChooseBackground picks one.
  std::optional<PanelKey> file, file_1024, file_night, file_1024_night;
  std::optional<ScreenFraction> window_pos;
  // y 0: window_size gave the width only, the height keeps the window's
  // proportions.
  std::optional<ScreenFraction> window_size;
  double window_size_ratio = 1.0;
  int zorder = 0;                    // higher is drawn over lower
  std::vector<PanelGauge> gauges;    // in file order
  std::vector<PanelKey> other_keys;  // kept, not used

  // "[Window01]", "[VCockpit02]".
  std::string Label() const;
  // "window 01", "VC 02 — $Panel_1".
  std::string Name() const;
};

struct PanelSection {
  int line = 0;
  std::string name;
  std::vector<PanelKey> keys;
};

// The [Color] section: the panel at night (the tint of everything not lit)
// and the colour of lit elements, each 0xRRGGBB.
struct PanelColours {
  std::optional<uint32_t> day;
  std::optional<uint32_t> night;
  std::optional<uint32_t> luminous;
};

struct PanelFile {
  std::string path;
  // Read from the file at `path` (LoadPanelFile), not parsed from text:
  // only then are the library files its gauge lines name looked for beside
  // it (host/gauge_library.h).
  bool from_file = false;
  // What was skipped or read differently from what it says, in file order.
  std::vector<PanelWarning> warnings;
  std::vector<PanelWindow> windows;          // in order of their numbers
  std::vector<PanelWindow> vcockpits;        // [VCockpitNN], in order of their numbers
  std::vector<PanelSection> other_sections;  // kept, not used
  PanelColours colours;                      // read from [Color], which is kept too

  // The window [WindowNN], or null.
  const PanelWindow* Window(int number) const;
  const PanelWindow* WindowByIdent(int32_t ident) const;
  // The window whose ident the file names so, without regard to case (a
  // name the bench does not know included), or null.
  const PanelWindow* WindowByIdentName(std::string_view name) const;
  // The texture [VCockpitNN], or null.
  const PanelWindow* VCockpit(int number) const;

  // One number for each surface the bench draws: a window's is its NN, a
  // texture's its NN after the windows' (VCockpitBase() + NN: 100 + NN
  // while the windows' numbers stay below 100).
  int SurfaceNumber(const PanelWindow& surface) const;
  int VCockpitBase() const;
  // The window or texture of a surface number, or null.
  const PanelWindow* Surface(int number) const;
};

// The warnings grouped and counted, one line per group, each starting with
// the file's name: "panel.cfg: 14 lines ignored: 9 unused keys (sizeable ×4,
// nomenu ×3 …), 5 unused sections ([Views], ...)", then the other
// warnings by kind. Empty without warnings.
std::vector<std::string> SummarisePanelWarnings(const PanelFile& panel);
// The warnings' messages, in file order.
std::vector<std::string> PanelWarningMessages(const PanelFile& panel);

// The background bitmap the simulator shows for the window: at night the
// night bitmap when there is one, on a screen at least 1024 pixels wide the
// _1024 one when there is one, else file=. Null when the window has none.
// `night_bitmap` (if given) is set to whether a night bitmap was chosen.
const PanelKey* ChooseBackground(const PanelWindow& window, bool night, int screen_width = 1024,
                                 bool* night_bitmap = nullptr);

// A library other than ours that gauge lines name, and how many lines do.
struct OtherLibrary {
  std::string name;
  int gauges = 0;
};
// The gauge lines of other libraries in the file (all windows), by library
// in the order first met.
std::vector<OtherLibrary> OtherLibraries(const PanelFile& panel);
// "3 gauges of 2 other libraries shown as boxes: OtherMaker (1), SomeLib (2)",
// or empty when every gauge line is ours.
std::string DescribeOtherLibraries(const std::vector<OtherLibrary>& libraries);

// The ident of a panel window name (MAIN_PANEL, RADIO_STACK_PANEL ...), or none.
std::optional<int32_t> PanelIdentOfName(std::string_view name);

// `file_name` is used in error messages only. Throws PanelFileError.
PanelFile ParsePanelFile(std::string_view text, const std::string& file_name);
// Reads and parses a file. Throws PanelFileError.
PanelFile LoadPanelFile(const std::string& path);

}  // namespace host
