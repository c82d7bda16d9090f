// "Did you mean ...?" for every place a user's name is looked up: gauge
// names, variable names, event names, panel idents, verbs, timeline keys.
// Names are compared without regard to case, by edit distance.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

// Whether two names are the same without regard to ASCII case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

// The edit distance (insertions, deletions, substitutions and swaps of two
// neighbours) between two names, without regard to ASCII case.
size_t NameDistance(std::string_view a, std::string_view b);

// The known name nearest to `name`, if one is near enough to be what was
// meant: at most a third of the name's length away (at least one edit, at
// most three). The first of equally near names wins. None when `name` is
// exactly one of them; a name that differs only in case gets its known
// spelling, since gauge names are case-sensitive where they are looked up.
std::optional<std::string> SuggestName(std::string_view name,
                                       std::span<const std::string_view> known);

// " — did you mean 'IFIS_Attitude'?" for appending to an error message, or
// empty when nothing is near.
std::string DidYouMean(std::string_view name, std::span<const std::string_view> known);

}  // namespace host
