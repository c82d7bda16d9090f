/*
 * Turns a face name and weight into a fontconfig match, which MatchFont reports as file and family
 * names and FontCache turns into a cairo face kept until the cache is destroyed. Both start from
 * the same Match, and weights fold to two, split at 600.
 */
#include "host/render/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace host::render {
namespace {

// The weights the module uses are Windows weights: 400 normal, 700 bold.
int FontconfigWeight(int weight) { return weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR; }

// The best match for the face, or null; the caller destroys it.
FcPattern* Match(const std::string& face, int weight) {
  FcPattern* pattern = FcPatternCreate();
  const std::string family = FamilyForFace(face);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FontconfigWeight(weight));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Both substitutions must come before FcFontMatch: the first applies the configuration's rules,
  // such as aliases, and the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* matched = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  return matched;
}

// The value belongs to the pattern, so it is copied out before the caller destroys that; a missing
// property gives an empty string.
std::string StringOf(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
  return reinterpret_cast<const char*>(value);
}

}  // namespace

std::string FamilyForFace(const std::string& face) {
  if (face == "Quartz") return "DSEG7 Classic";
  if (face == "Arial") return "Liberation Sans";
  return face;
}

MatchedFont MatchFont(const std::string& face, int weight) {
  FcPattern* matched = Match(face, weight);
  if (matched == nullptr) return {};
  MatchedFont font{.file = StringOf(matched, FC_FILE), .family = StringOf(matched, FC_FAMILY)};
  FcPatternDestroy(matched);
  return font;
}

void ReleaseFontLibraries() {
  // Cairo goes first because its font caches can still hold fontconfig patterns.
  cairo_debug_reset_static_data();
  FcFini();
}

FontCache::~FontCache() {
  for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
}

cairo_font_face_t* FontCache::Face(const std::string& face, int weight) {
  // Folded like FontconfigWeight, so 500 shares the entry of 400 and 900 that of 700.
  const auto key = std::make_pair(face, weight >= 600 ? 700 : 400);
  std::lock_guard lock(mutex_);
  if (auto found = faces_.find(key); found != faces_.end()) return found->second;
  cairo_font_face_t* font_face = nullptr;
  if (FcPattern* matched = Match(face, weight)) {
    // The cairo face takes its own reference to the pattern, so ours can be dropped at once.
    font_face = cairo_ft_font_face_create_for_pattern(matched);
    FcPatternDestroy(matched);
  }
  if (font_face == nullptr || cairo_font_face_status(font_face) != CAIRO_STATUS_SUCCESS) {
    if (font_face != nullptr) cairo_font_face_destroy(font_face);
    font_face = cairo_toy_font_face_create(
        "sans-serif", CAIRO_FONT_SLANT_NORMAL,
        weight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  }
  // A fallback face is stored under the same key, so a failed match is not tried again.
  faces_.emplace(key, font_face);
  return font_face;
}

}  // namespace host::render
