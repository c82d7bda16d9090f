// The module's pictures: what each one is (id or resource name, language,
// size, depth) and the function that paints it. The generator draws every
// picture of AllPictures() into a bitmap and names them all in the
// resource script.
//
// Lists by subsystem, like gauges/: the gauge files (*_art.cpp, one per
// subsystem) list the pictures of their instruments; backgrounds/ holds a
// first drawing of every gauge's background. A picture in a subsystem list
// replaces the background with the same id (or name) and language.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "resources/art/toolkit/canvas.h"

namespace art {

inline constexpr int kFrench = 1036;
inline constexpr int kUsEnglish = 1033;

using Painter = std::function<void(Canvas&)>;

struct PictureSpec {
  int id = 0;              // numbered picture; 0 for a named one
  std::string name;        // resource name of a named picture, else empty
  int language = kFrench;  // 1036 French or 1033 US English
  int width = 0;
  int height = 0;
  int bits = 8;  // 8 (palettised) or 24
  Painter paint;
};

using PictureList = std::vector<PictureSpec>;

// Shorthand for the usual entry: a numbered French 8-bit picture.
PictureSpec Picture(int id, int width, int height, Painter paint);

// A gauge's background: a numbered French 8-bit picture at the size the
// gauge roster (frame/gauge_roster.def) gives it. An id the roster does not
// name as a background stops the art build with an error.
PictureSpec Background(int id, Painter paint);

// The gauge helpers' lists, one per subsystem.
PictureList PanelPictures();
PictureList FlightPictures();
PictureList HudPictures();
PictureList NavDisplayPictures();
PictureList RadiosPictures();
PictureList AutopilotPictures();
// The systems subsystem, by family: engine instruments, throttle quadrant
// and shut-down, airframe indicators and switches.
PictureList EnginePictures();
PictureList ThrottlePictures();
PictureList AirframePictures();

// The background of every gauge, one list per subsystem.
PictureList PanelBackgrounds();
PictureList FlightBackgrounds();
PictureList HudBackgrounds();
PictureList NavDisplayBackgrounds();
PictureList RadiosBackgrounds();
PictureList AutopilotBackgrounds();
PictureList SystemsBackgrounds();

// Every picture, backgrounds replaced by subsystem pictures of the same id
// and language, sorted by language (French first), then id, then name.
// Throws std::runtime_error when a list names one picture twice or a
// picture has an impossible size or depth.
PictureList AllPictures();

// Merges lists by the replacement rule above (exposed for tests).
PictureList MergePictures(const std::vector<PictureList>& backgrounds,
                          const std::vector<PictureList>& pictures);

// The bitmap file name of a picture: "1000.bmp", "2000_1033.bmp",
// "BMP_SBY_ATTITUDE_KNOB.bmp".
std::string BitmapFileName(const PictureSpec& picture);

// "1000 (1036)" or "BMP_SBY_ATTITUDE_KNOB (1036)", for messages.
std::string PictureLabel(const PictureSpec& picture);

}  // namespace art
