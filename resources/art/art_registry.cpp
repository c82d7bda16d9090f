/*
 * Gathers the picture lists of the subsystems into one checked, ordered list and gives each
 * picture its label and bitmap file name. Picture and Background only fill in a spec; nothing is
 * validated until MergePictures passes the lists through AddUnique. Two groups are merged,
 * backgrounds first and subsystem pictures over them, and a bad spec or a repeat within one group
 * throws std::runtime_error.
 */
#include "resources/art/art_registry.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

namespace art {
namespace {

using Key = std::tuple<int, int, std::string>;  // language, id, name

// French sorts first, then ids ascending; named pictures have id 0, so they lead their language.
// Every other language maps to 1, which is unambiguous only because Check has already run.
Key KeyOf(const PictureSpec& p) { return {p.language == kFrench ? 0 : 1, p.id, p.name}; }

void Check(const PictureSpec& p) {
  const bool named = !p.name.empty();
  // Exactly one of id and name must be set: id 0 with no name fails, and so does id 490 with a
  // name.
  if (named == (p.id != 0) || p.id < 0) {
    throw std::runtime_error("picture " + PictureLabel(p) + " needs either an id or a name");
  }
  if (p.language != kFrench && p.language != kUsEnglish) {
    throw std::runtime_error("picture " + PictureLabel(p) + " has an unknown language");
  }
  if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096) {
    throw std::runtime_error("picture " + PictureLabel(p) + " has an impossible size");
  }
  if (p.bits != 8 && p.bits != 24) {
    throw std::runtime_error("picture " + PictureLabel(p) + " must be 8 or 24 bits deep");
  }
  if (!p.paint) throw std::runtime_error("picture " + PictureLabel(p) + " has no painter");
}

void AddUnique(std::map<Key, PictureSpec>& into, const PictureList& list, const char* what) {
  for (const PictureSpec& p : list) {
    Check(p);
    // emplace leaves an existing entry alone and reports false, so a repeat is caught even across
    // two lists of the same group.
    if (!into.emplace(KeyOf(p), p).second) {
      throw std::runtime_error(std::string(what) + " name picture " + PictureLabel(p) + " twice");
    }
  }
}

}  // namespace

PictureSpec Background(int id, Painter paint) {
  struct RosterBackground {
    int id, width, height;
  };
  static constexpr RosterBackground kBackgrounds[] = {
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  {background, width_px, height_px},
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
  };
  // The size comes from the first roster entry with this id, so gauges sharing a background must
  // agree on it.
  for (const RosterBackground& background : kBackgrounds)
    if (background.id == id)
      return Picture(id, background.width, background.height, std::move(paint));
  throw std::runtime_error("picture " + std::to_string(id) +
                           " is drawn as a background but no gauge of the roster has it");
}

PictureSpec Picture(int id, int width, int height, Painter paint) {
  PictureSpec p;
  p.id = id;
  p.width = width;
  p.height = height;
  p.paint = std::move(paint);
  return p;
}

std::string PictureLabel(const PictureSpec& p) {
  return (p.name.empty() ? std::to_string(p.id) : p.name) + " (" + std::to_string(p.language) + ")";
}

// French is the unmarked language: its picture 2350 becomes 2350.bmp, while another language adds
// an underscore and its code.
std::string BitmapFileName(const PictureSpec& p) {
  std::string base = p.name.empty() ? std::to_string(p.id) : p.name;
  if (p.language != kFrench) base += "_" + std::to_string(p.language);
  return base + ".bmp";
}

PictureList MergePictures(const std::vector<PictureList>& backgrounds,
                          const std::vector<PictureList>& pictures) {
  std::map<Key, PictureSpec> merged;
  for (const PictureList& list : backgrounds) AddUnique(merged, list, "the background lists");
  std::map<Key, PictureSpec> drawn;
  for (const PictureList& list : pictures) AddUnique(drawn, list, "the subsystem lists");
  // A subsystem picture replaces a background with the same language, id and name without an
  // error.
  for (auto& [key, picture] : drawn) merged.insert_or_assign(key, picture);
  PictureList all;
  all.reserve(merged.size());
  for (auto& [key, picture] : merged) all.push_back(std::move(picture));
  return all;
}

PictureList AllPictures() {
  return MergePictures(
      {PanelBackgrounds(), FlightBackgrounds(), HudBackgrounds(), NavDisplayBackgrounds(),
       RadiosBackgrounds(), AutopilotBackgrounds(), SystemsBackgrounds()},
      {PanelPictures(), FlightPictures(), HudPictures(), NavDisplayPictures(), RadiosPictures(),
       AutopilotPictures(), EnginePictures(), ThrottlePictures(), AirframePictures()});
}

}  // namespace art
