// Shared proportions of the background drawings: round dials scaled from
// the 300-pixel instruments, so every dial on the panel reads alike.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "resources/art/toolkit/draw.h"

namespace art::backgrounds {

// Marks and numerals of a round dial of face radius `r`.
struct DialMarks {
  TickStyle major;
  TickStyle medium;
  TickStyle minor;
  TextStyle numerals;
  double numeral_radius;
  TextStyle legend;
};

inline DialMarks MarksFor(double r) {
  const double k = r / 132.0;
  DialMarks m;
  m.major = {r - 26 * k, r - 4 * k, 3.2 * k};
  m.medium = {r - 18 * k, r - 4 * k, 2.2 * k};
  m.minor = {r - 12 * k, r - 4 * k, 1.5 * k};
  m.numerals.size = 24 * k;
  m.numerals.bold = true;
  m.numeral_radius = r - 46 * k;
  m.legend.size = 12 * k;
  m.legend.bold = true;
  m.legend.colour = colour::kLegend;
  return m;
}

// Labels v, v+step, ... up to `to`, each printed as v / divisor.
inline std::vector<Label> Every(double from, double to, double step, double divisor = 1,
                                const char* format = "%g") {
  std::vector<Label> labels;
  const long n = static_cast<long>((to - from) / step + 0.5);
  for (long i = 0; i <= n; ++i) {
    const double v = from + step * static_cast<double>(i);
    char text[32];
    std::snprintf(text, sizeof text, format, v / divisor);
    labels.push_back({v, text});
  }
  return labels;
}

// A dial instrument body: panel plate, corner screws, bezel, dark face.
inline void DialBody(Canvas& canvas, Point centre, double face_radius) {
  RoundInstrument(canvas, centre, face_radius, face_radius * 0.1);
}

}  // namespace art::backgrounds
