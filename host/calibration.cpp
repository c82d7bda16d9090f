#include "host/calibration.h"

#include <cmath>
#include <numbers>

namespace host {
namespace {

// x mod 360 in [0, 360).
double Turn360(double degrees) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  if (turn >= 360.0) turn = 0;  // -tiny + 360 may round up to 360
  return turn;
}

}  // namespace

double DirectionDeg(PixelPoint pivot, int32_t x, int32_t y) {
  const double right_px = static_cast<double>(x) - pivot.x;
  const double up_px = static_cast<double>(pivot.y) - y;
  return Turn360(std::atan2(right_px, up_px) * 180.0 / std::numbers::pi);
}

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

double NeedleDirectionDeg(std::span<const CalibrationPoint> table, std::span<const double> angles,
                          double value) {
  const size_t last = table.size() - 1;
  const double first_value = table[0].value;
  const double last_value = table[last].value;

  size_t segment = last;  // none yet
  if (value >= std::fmin(first_value, last_value) && value <= std::fmax(first_value, last_value)) {
    for (size_t i = 0; i < last; ++i) {
      const double a = table[i].value;
      const double b = table[i + 1].value;
      if ((a <= value && value <= b) || (b <= value && value <= a)) {
        segment = i;
        break;
      }
    }
  }
  if (segment == last) {
    if (std::isinf(value)) {
      // Both distances are infinite: the nearer end is the one on the
      // value's side.
      const bool first_is_lower = first_value <= last_value;
      segment = (value < 0) == first_is_lower ? 0 : last - 1;
    } else {
      segment = std::fabs(value - first_value) < std::fabs(value - last_value) ? 0 : last - 1;
    }
  }

  const double from_value = table[segment].value;
  const double to_value = table[segment + 1].value;
  const double from_angle = angles[segment];
  const double to_angle = angles[segment + 1];
  if (from_value == to_value || from_angle == to_angle) return from_angle;
  return from_angle + (value - from_value) / (to_value - from_value) * (to_angle - from_angle);
}

}  // namespace host
