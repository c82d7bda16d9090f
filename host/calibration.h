// Needle directions from a calibration table. The table's dial points are
// turned into angles clockwise from straight up that never fall along the
// table (each step adds the clockwise turn to the next point, 0 for a
// repeated point), and a value is placed on the first segment that encloses
// it, or extrapolated along the end segment nearer in value.
#pragma once

#include <span>
#include <vector>

#include "frame/element.h"

namespace host {

// Direction from `pivot` to `point`, degrees clockwise from straight up, in
// [0, 360). Background pixels: y grows downwards.
double DirectionDeg(PixelPoint pivot, int32_t x, int32_t y);

// The dial angle of every entry of `table` around `pivot`.
std::vector<double> DialAngles(std::span<const CalibrationPoint> table, PixelPoint pivot);

// The direction for `value`, in degrees clockwise from straight up, not
// wrapped. `angles` are DialAngles of the same table (at least two entries).
// A segment whose two values or two angles are equal shows its first angle,
// so a repeated end point holds the needle there even for infinite values.
double NeedleDirectionDeg(std::span<const CalibrationPoint> table, std::span<const double> angles,
                          double value);

}  // namespace host
