/*
 * Finds the known name closest to a mistyped one and words it as a hint. DidYouMean asks
 * SuggestName, which measures candidates with NameDistance. The distance and SameNameIgnoringCase
 * fold ASCII letters only, so other bytes must match exactly. Nothing is kept between calls.
 */
#include "host/base/name_suggestions.h"

#include <algorithm>
#include <vector>

namespace host {
namespace {

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, Fold, Fold);
}

size_t NameDistance(std::string_view a, std::string_view b) {
  // Optimal string alignment: three rows of the classic table are enough.
  std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Turning an empty prefix of a into j characters of b takes j insertions.
  for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const bool same = Fold(a[i - 1]) == Fold(b[j - 1]);
      current[j] =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // A swap of neighbours counts as one edit on top of the row two back: "hda" against "had" is
      // 1, not 2.
      if (i > 1 && j > 1 && Fold(a[i - 1]) == Fold(b[j - 2]) && Fold(a[i - 2]) == Fold(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After both swaps previous holds the row just filled, which is why the result is read from
    // previous.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::optional<std::string> SuggestName(std::string_view name,
                                       std::span<const std::string_view> known) {
  if (name.empty()) return std::nullopt;
  // 4 letters allow 1 edit, 6 allow 2, and 9 or more allow 3.
  const size_t reach = std::clamp<size_t>(name.size() / 3, 1, 3);
  std::optional<std::string_view> best;
  size_t best_distance = reach + 1;
  for (std::string_view candidate : known) {
    if (candidate == name) return std::nullopt;
    // Names far apart in length cannot be near: skip the table for them.
    const size_t length_gap = candidate.size() > name.size() ? candidate.size() - name.size()
                                                             : name.size() - candidate.size();
    if (length_gap >= best_distance) continue;
    const size_t distance = NameDistance(name, candidate);
    if (distance < best_distance) {
      best_distance = distance;
      best = candidate;
    }
  }
  if (!best) return std::nullopt;
  return std::string(*best);
}

std::string DidYouMean(std::string_view name, std::span<const std::string_view> known) {
  const std::optional<std::string> suggestion = SuggestName(name, known);
  if (!suggestion) return {};
  return " \u2014 did you mean '" + *suggestion + "'?";
}

}  // namespace host
