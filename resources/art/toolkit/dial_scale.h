// Where a value lies on a dial. A scale is a needle's calibration table and
// pivot: the direction for a value follows the host's own rule (direction
// of each dial point clockwise from straight up, unwrapped along the table,
// linear within a segment, extrapolated along the end segments), so marks
// drawn from a scale sit exactly where the needle will point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/element.h"

namespace art {

struct Point {
  double x;
  double y;
};

// One entry of a calibration table: dial point and the value it marks.
struct DialPoint {
  double x;
  double y;
  double value;
};

class DialScale {
 public:
  DialScale(Point pivot, std::vector<DialPoint> table);

  Point pivot() const { return pivot_; }
  const std::vector<DialPoint>& table() const { return table_; }

  // Unwrapped dial angle of each table entry, degrees clockwise from up.
  const std::vector<double>& angles() const { return angles_; }

  // Needle direction for a value, degrees clockwise from straight up.
  double DirectionOf(double value) const;

  // The point at `radius` from the pivot in the direction of `value`.
  Point At(double value, double radius) const;

 private:
  Point pivot_;
  std::vector<DialPoint> table_;
  std::vector<double> angles_;
};

// A point at `radius` from `centre` in direction `degrees` clockwise from up.
Point Polar(Point centre, double degrees, double radius);

// Direction of `to` seen from `from`, degrees clockwise from up, in [0, 360).
double DirectionFrom(Point from, Point to);

// The scale of a needle as the module's records define it: the needle of
// `gauge` whose picture is `needle_picture` (the first such needle when a
// gauge has several; `occurrence` picks a later one). Empty when the
// records do not hold that needle with a table.
std::optional<DialScale> ScaleFromRecords(const char* gauge, int needle_picture,
                                          int occurrence = 0);

// The scale of a needle from the records; the art has no second copy of
// any table, so a record without the table stops the build with an error.
DialScale ScaleFor(const char* gauge, int needle_picture, int occurrence = 0);

}  // namespace art
