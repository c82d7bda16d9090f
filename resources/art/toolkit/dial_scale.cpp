/*
 * Turns a needle's calibration table into directions, so that a value can be placed on a dial.
 * ScaleFor and ScaleFromRecords walk the element trees in Linkage to find a needle, then hand its
 * position and table to DialScale. The constructor unwraps the table's directions once, and
 * DirectionOf and At interpolate in them. Angles run clockwise from straight up, in pixels whose y
 * grows downwards.
 */
#include "resources/art/toolkit/dial_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "frame/linkage.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Depth-first walk of an element tree, calling `visit` on every element.
template <typename Visit>
void WalkElements(Element* const* list, Visit& visit, int depth = 0) {
  // Lists end with a null pointer, and a null list is an element without children; the depth limit
  // ends the descent if the records loop back on themselves.
  if (list == nullptr || depth > 256) return;
  for (Element* const* it = list; *it != nullptr; ++it) {
    visit(**it);
    WalkElements((*it)->children, visit, depth + 1);
  }
}

}  // namespace

Point Polar(Point centre, double degrees, double radius) {
  const double a = degrees * kPi / 180.0;
  return {centre.x + radius * std::sin(a), centre.y - radius * std::cos(a)};
}

double DirectionFrom(Point from, Point to) {
  double d = std::atan2(to.x - from.x, -(to.y - from.y)) * 180.0 / kPi;
  if (d < 0) d += 360.0;
  // Adding 360 to a tiny negative angle can round to exactly 360, which must become 0.
  if (d >= 360.0) d -= 360.0;
  return d;
}

DialScale::DialScale(Point pivot, std::vector<DialPoint> table)
    : pivot_(pivot), table_(std::move(table)) {
  if (table_.size() < 2) throw std::invalid_argument("a dial scale needs two table entries");
  double previous_direction = 0;
  for (size_t i = 0; i < table_.size(); ++i) {
    const double d = DirectionFrom(pivot_, {table_[i].x, table_[i].y});
    if (i == 0) {
      angles_.push_back(d);
    } else {
      // Each step counts as a clockwise turn in [0, 360), so directions 350 and 20 are stored as
      // 350 and 380. Adding 360 first keeps fmod's argument from going negative.
      const double turn = std::fmod(d - previous_direction + 360.0, 360.0);
      angles_.push_back(angles_.back() + turn);
    }
    previous_direction = d;
  }
}

double DialScale::DirectionOf(double v) const {
  const size_t n = table_.size();
  const double first = table_.front().value;
  const double last = table_.back().value;
  size_t segment = 0;
  const bool inside = (v >= std::min(first, last) && v <= std::max(first, last));
  if (inside) {
    for (size_t i = 0; i + 1 < n; ++i) {
      const double a = table_[i].value;
      const double b = table_[i + 1].value;
      if ((a <= v && v <= b) || (b <= v && v <= a)) {
        segment = i;
        break;
      }
    }
  } else {
    // Outside the table, the end segment nearer in value is extended: with 0 at 0 degrees and 10
    // at 90, a value of 12 gives 108.
    segment = std::abs(v - first) < std::abs(v - last) ? 0 : n - 2;
  }
  const double a = table_[segment].value;
  const double b = table_[segment + 1].value;
  // Equal neighbouring values would divide by zero, so the segment's starting angle is used.
  if (a == b) return angles_[segment];
  return angles_[segment] + (v - a) / (b - a) * (angles_[segment + 1] - angles_[segment]);
}

Point DialScale::At(double value, double radius) const {
  return Polar(pivot_, DirectionOf(value), radius);
}

std::optional<DialScale> ScaleFromRecords(const char* gauge, int needle_picture, int occurrence) {
  for (int g = 0; g < GAUGE_COUNT; ++g) {
    GaugeHeader* header = Linkage.gauges[g];
    if (header == nullptr || header->name == nullptr || std::strcmp(header->name, gauge) != 0) {
      continue;
    }
    std::optional<DialScale> found;
    int seen = 0;
    auto visit = [&](Element& element) {
      if (found || element.kind != ElementKind::Needle || element.picture != needle_picture) return;
      const NeedleElement& needle = KindOf<NeedleElement>(&element);
      if (needle.table == nullptr || needle.table_entries < 2 || needle.table_entries > 16) return;
      // Only needles that passed the tests above are counted, parents before their children, so
      // occurrence 0 is the first with a usable table.
      if (seen++ != occurrence) return;
      std::vector<DialPoint> table;
      for (int i = 0; i < needle.table_entries; ++i) {
        table.push_back({static_cast<double>(needle.table[i].x),
                         static_cast<double>(needle.table[i].y), needle.table[i].value});
      }
      found.emplace(
          Point{static_cast<double>(element.position.x), static_cast<double>(element.position.y)},
          std::move(table));
    };
    WalkElements(header->elements, visit);
    return found;
  }
  return std::nullopt;
}

DialScale ScaleFor(const char* gauge, int needle_picture, int occurrence) {
  if (auto from_records = ScaleFromRecords(gauge, needle_picture, occurrence)) {
    return *from_records;
  }
  throw std::runtime_error(std::string("the records of ") + gauge + " hold no needle " +
                           std::to_string(needle_picture) + " (occurrence " +
                           std::to_string(occurrence) + ") with a table");
}

}  // namespace art
