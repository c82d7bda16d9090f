// The cockpit's colours. Faces are near-black, marks white, the panel a
// dark blue-grey; lamps and sectors use the usual warning colours.
#pragma once

#include "resources/art/toolkit/canvas.h"

namespace art::colour {

inline constexpr Rgb kPanel = {0.23, 0.25, 0.27};  // instrument panel paint
inline constexpr Rgb kPanelLight = {0.33, 0.35, 0.37};
inline constexpr Rgb kPanelDark = {0.14, 0.15, 0.16};
// Instrument cases around lit dials: near-black, so that at night only the
// markings glow and the case is seen in the flood light.
inline constexpr Rgb kCase = {0.065, 0.068, 0.072};
inline constexpr Rgb kFace = {0.055, 0.055, 0.06};     // dial faces
inline constexpr Rgb kWindow = {0.035, 0.035, 0.035};  // drum and flag windows
inline constexpr Rgb kMark = {0.94, 0.94, 0.91};       // scale marks and numerals
inline constexpr Rgb kLegend = {0.86, 0.86, 0.83};     // panel lettering
inline constexpr Rgb kLegendDim = {0.74, 0.75, 0.74};  // secondary lettering, still 3:1 under flood
inline constexpr Rgb kBezel = {0.10, 0.10, 0.11};
inline constexpr Rgb kBezelLight = {0.36, 0.37, 0.39};
inline constexpr Rgb kMetal = {0.62, 0.63, 0.65};
inline constexpr Rgb kMetalLight = {0.88, 0.89, 0.90};
inline constexpr Rgb kMetalDark = {0.30, 0.31, 0.33};
inline constexpr Rgb kButton = {0.56, 0.57, 0.58};  // bevelled grey buttons
inline constexpr Rgb kOrange = {0.96, 0.52, 0.10};
inline constexpr Rgb kYellow = {0.97, 0.84, 0.18};
inline constexpr Rgb kAmber = {1.00, 0.66, 0.12};
inline constexpr Rgb kRed = {0.86, 0.13, 0.10};
inline constexpr Rgb kGreen = {0.18, 0.80, 0.30};
inline constexpr Rgb kBlue = {0.32, 0.58, 0.96};
inline constexpr Rgb kSky = {0.17, 0.36, 0.58};
inline constexpr Rgb kEarth = {0.42, 0.26, 0.13};
inline constexpr Rgb kHudGreen = {0.03, 0.96, 0.22};

}  // namespace art::colour
