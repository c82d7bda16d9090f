// The flight instruments on a private copy of the real module. The picture
// sizes are the instruments' own (backgrounds, strips and their windows), so
// moving-image offsets and whole-gauge mouse areas are known whatever the
// module's bitmaps hold.
#pragma once

#include <cmath>
#include <memory>

#include "tests/support/engine_fixture.h"

namespace flight_testing {

struct KnownPicture {
  int32_t picture;
  host::PictureSize size;
};

// Backgrounds, moving strips and their windows of the flight instruments.
inline constexpr KnownPicture kFlightPictures[] = {
    // Backgrounds.
    {2000, {250, 250}},
    {1270, {393, 377}},
    {1150, {300, 300}},
    {1330, {300, 300}},
    {450, {300, 300}},
    {240, {400, 93}},
    {1000, {300, 300}},
    {1200, {300, 300}},
    {380, {260, 260}},
    {1460, {200, 200}},
    {5220, {200, 200}},
    {410, {260, 260}},
    {1430, {162, 49}},
    {1100, {300, 300}},
    {330, {117, 153}},
    // Moving images and their windows.
    {2070, {408, 408}},
    {2071, {250, 250}},  // command bars
    {250, {708, 13}},
    {251, {354, 13}},  // airspeed bar
    {260, {724, 21}},
    {261, {247, 21}},  // Mach strip
    {1030, {13, 253}},
    {1031, {13, 23}},  // setting drums
    {1040, {24, 296}},
    {1041, {24, 36}},  // tens of feet
    {1050, {24, 412}},
    {1051, {24, 52}},  // hundreds
    {1060, {24, 396}},
    {1061, {24, 36}},  // thousands, ten-thousands
    {340, {292, 23}},
    {341, {76, 23}},  // compass card
};

inline std::unique_ptr<host::FixedPictureSizes> FlightPictureSizes() {
  auto sizes = std::make_unique<host::FixedPictureSizes>();
  for (const KnownPicture& known : kFlightPictures) sizes->Add(known.picture, known.size);
  return sizes;
}

// A direction in [0, 360).
inline double Wrapped(double degrees) {
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0 ? wrapped + 360.0 : wrapped;
}

class FlightTest : public kestrovan::testing::EngineFixture {
 protected:
  void SetUp() override { Load(kestrovan::testing::RealModulePath(), FlightPictureSizes()); }

  // Where needle `index` of placement `id` points, clockwise from straight up.
  double Direction(const std::string& id, size_t index) {
    return Wrapped(Shown(id, index).needle_angle_deg);
  }
  bool IconShown(const std::string& id, size_t index) {
    return Shown(id, index).icon_index.has_value();
  }
};

}  // namespace flight_testing
