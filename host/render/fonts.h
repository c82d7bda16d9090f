// Fonts for the string elements, found through fontconfig. The module asks
// for the faces of the simulator's machine: "Quartz" (a seven-segment face)
// is drawn with DSEG7 Classic and "Arial" with Liberation Sans, which has
// Arial's metrics; any other name goes to fontconfig as it is.
#pragma once

#include <cairo.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace host::render {

// The family we ask fontconfig for when a string names `face`.
std::string FamilyForFace(const std::string& face);

// What fontconfig picks for a face and weight: the file and its family name
// (empty when fontconfig finds nothing at all).
struct MatchedFont {
  std::string file;
  std::string family;
};
MatchedFont MatchFont(const std::string& face, int weight);

// Frees what fontconfig and cairo keep for the life of the program (the
// font configuration, cairo's font caches), so that a leak checker sees
// none. Call it once at the end, when every cairo object of the program is
// gone; text can still be drawn afterwards (both start afresh).
void ReleaseFontLibraries();

// Cairo font faces by (face name, weight), made once.
class FontCache {
 public:
  FontCache() = default;
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Owned by the cache; never null (cairo's own default face when
  // fontconfig finds nothing). Safe to call from several threads.
  cairo_font_face_t* Face(const std::string& face, int weight);

 private:
  std::mutex mutex_;
  std::map<std::pair<std::string, int>, cairo_font_face_t*> faces_;
};

}  // namespace host::render
