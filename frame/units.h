// Unit factors the module, the bench and the art generator share.
#pragma once

inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kDegreesPerRadian = 57.29577951308232;  // 180 / pi
