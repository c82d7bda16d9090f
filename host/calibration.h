// Needle directions from a calibration table. The table's dial points are
// turned into angles clockwise from straight up that never fall along the
// table (each step adds the clockwise turn to the next point, 0 for a
// repeated point), and a value is placed on the first segment that encloses
// it, or extrapolated along the end segment nearer in value.
#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "frame/element.h"
#include "frame/gauge_header.h"

namespace host {

// Direction from `pivot` to `point`, degrees clockwise from straight up, in
// [0, 360). Background pixels: y grows downwards.
double DirectionDeg(PixelPoint pivot, int32_t x, int32_t y);

// The dial angle of every entry of `table` around `pivot`.
std::vector<double> DialAngles(std::span<const CalibrationPoint> table, PixelPoint pivot);

// Writes DialAngles into each entry's angle field, as the simulator does
// when it first uses a table.
void FillDialAngles(std::span<CalibrationPoint> table, PixelPoint pivot);

// The direction for `value` from the angles the table's entries hold.
double NeedleDirectionDeg(std::span<const CalibrationPoint> table, double value);

// The module's calibration tables whose angle fields the bench has filled:
// each once, around the pivot of the first needle that names it, and then
// shared by every needle that names it (a gauge such as the radio
// altimeter's height knob reads them back).
class DialAngleTables {
 public:
  // Fills the needle's table unless it was filled before. A null table, or
  // one of other than 2 to 16 entries, is left alone (the record checks
  // report it).
  void Fill(const NeedleElement& needle);
  // Every needle table of the gauges' element trees; walks are bounded and
  // skip what is malformed, so a broken record never stops the load.
  void FillModule(std::span<GaugeHeader* const> gauges);

 private:
  std::unordered_set<const CalibrationPoint*> filled_;
};

// The direction for `value`, in degrees clockwise from straight up, not
// wrapped. `angles` are DialAngles of the same table (at least two entries).
// A segment whose two values or two angles are equal shows its first angle,
// so a repeated end point holds the needle there even for infinite values.
double NeedleDirectionDeg(std::span<const CalibrationPoint> table, std::span<const double> angles,
                          double value);

}  // namespace host
