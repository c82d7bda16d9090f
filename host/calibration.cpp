/*
 * Turns a value into a needle direction through a calibration table. DialAngleTables walks the
 * gauges' element trees and has FillDialAngles store an angle in each entry of the needle tables
 * it accepts, measured around the needle's position. The two-argument NeedleDirectionDeg reads
 * those stored angles, so the tables must be filled first; the three-argument one takes angles
 * from its caller and does the interpolation for both.
 */
#include "host/calibration.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/record_checks.h"

namespace host {
namespace {

// x mod 360 in [0, 360).
double Turn360(double degrees) {
  // fmod keeps the sign of its argument: -90 stays -90 here and becomes 270 on the next line.
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  if (turn >= 360.0) turn = 0;  // -tiny + 360 may round up to 360
  return turn;
}

}  // namespace

// atan2 gets right before up, the reverse of its usual y, x order, which puts zero at the top and
// makes angles grow clockwise. A point 10 px right of the pivot gives atan2(10, 0), or 90.
double DirectionDeg(PixelPoint pivot, int32_t x, int32_t y) {
  const double right_px = static_cast<double>(x) - pivot.x;
  const double up_px = static_cast<double>(pivot.y) - y;
  return Turn360(std::atan2(right_px, up_px) * 180.0 / std::numbers::pi);
}

// With pivot (151, 146), the points (74, 245), (34, 183), (229, 246), (229, 246) lie at about
// 217.9, 252.4, 142.1 and 142.1 degrees. The third step is -110.4, which wraps to 249.6, so the
// angles become 217.9, 252.4, 502.1 and 502.1.
std::vector<double> DialAngles(std::span<const CalibrationPoint> table, PixelPoint pivot) {
  std::vector<double> angles;
  angles.reserve(table.size());
  double previous_direction = 0;
  for (const CalibrationPoint& point : table) {
    const double direction = DirectionDeg(pivot, point.x, point.y);
    if (angles.empty())
      angles.push_back(direction);
    else
      angles.push_back(angles.back() + Turn360(direction - previous_direction));
    previous_direction = direction;
  }
  return angles;
}

void FillDialAngles(std::span<CalibrationPoint> table, PixelPoint pivot) {
  const std::vector<double> angles = DialAngles(table, pivot);
  for (size_t i = 0; i < table.size(); ++i) table[i].angle = angles[i];
}

double NeedleDirectionDeg(std::span<const CalibrationPoint> table, double value) {
  std::array<double, kMaxTableEntries> angles{};
  // Entries beyond kMaxTableEntries are ignored, which keeps the copy inside the fixed array.
  const size_t count = std::min(table.size(), angles.size());
  for (size_t i = 0; i < count; ++i) angles[i] = table[i].angle;
  return NeedleDirectionDeg(table.first(count), std::span<const double>(angles.data(), count),
                            value);
}

void DialAngleTables::Fill(const NeedleElement& needle) {
  if (needle.table == nullptr || needle.table_entries < kMinTableEntries ||
      needle.table_entries > kMaxTableEntries)
    return;
  // The table's address is the key, so a later needle with another pivot leaves the stored angles
  // as they are.
  if (!filled_.insert(needle.table).second) return;
  FillDialAngles({needle.table, static_cast<size_t>(needle.table_entries)}, needle.header.position);
}

void DialAngleTables::FillModule(std::span<GaugeHeader* const> gauges) {
  for (const GaugeHeader* gauge : gauges) {
    if (gauge == nullptr || gauge->elements == nullptr) continue;
    // Depth-first over the element tree, bounded as the placement copy is.
    std::vector<const Element*> pending;
    std::unordered_set<const Element*> seen;
    auto push_list = [&](Element* const* list) {
      for (size_t i = 0; list != nullptr && i < kMaxChildrenPerList && list[i] != nullptr; ++i)
        pending.push_back(list[i]);
    };
    push_list(gauge->elements);
    // The list works as a stack, so later siblings are visited first, and that order decides which
    // needle's pivot a shared table gets. The seen set ends cycles and is new for each gauge,
    // while filled_ lasts across gauges.
    while (!pending.empty() && seen.size() < kMaxElementsPerGauge) {
      const Element* element = pending.back();
      pending.pop_back();
      if (!seen.insert(element).second) continue;
      if (element->kind == ElementKind::Needle) Fill(KindOf<NeedleElement>(element));
      push_list(element->children);
    }
  }
}

double NeedleDirectionDeg(std::span<const CalibrationPoint> table, std::span<const double> angles,
                          double value) {
  const size_t last = table.size() - 1;
  const double first_value = table[0].value;
  const double last_value = table[last].value;

  size_t segment = last;  // none yet
  // Only the two end values set the range, in either order, so descending tables work too.
  if (value >= std::fmin(first_value, last_value) && value <= std::fmax(first_value, last_value)) {
    for (size_t i = 0; i < last; ++i) {
      const double a = table[i].value;
      const double b = table[i + 1].value;
      // A value on a shared point takes the earlier segment, whose end angle is the same.
      if ((a <= value && value <= b) || (b <= value && value <= a)) {
        segment = i;
        break;
      }
    }
  }
  if (segment == last && !std::isnan(value)) {
    // Outside the table the nearer end is the one on the value's side. (Comparing
    // the two distances instead ties for huge values, whose differences round
    // to the same double, and would send -1e300 to the far end.)
    const bool first_is_lower = first_value <= last_value;
    const bool below = value < std::fmin(first_value, last_value);
    // Rising table: below gives segment 0, above gives the last one. Falling table: the reverse.
    segment = below == first_is_lower ? 0 : last - 1;
  }
  if (segment == last) segment = last - 1;  // NaN: shows NaN along the last segment

  const double from_value = table[segment].value;
  const double to_value = table[segment + 1].value;
  const double from_angle = angles[segment];
  const double to_angle = angles[segment + 1];
  // Equal values would divide by zero, and equal angles would turn an infinite value into infinity
  // times 0, which is NaN.
  if (from_value == to_value || from_angle == to_angle) return from_angle;
  return from_angle + (value - from_value) / (to_value - from_value) * (to_angle - from_angle);
}

}  // namespace host
