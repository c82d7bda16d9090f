// Background of the NAV/GPS switch (the navigation display draws its own
// face with its pictures).
#include "resources/art/art_registry.h"
#include "resources/art/backgrounds/instrument_style.h"

namespace art {
namespace {

void NavGpsSwitch(Canvas& c) {
  Plate(c, 0, 0, 36, 82, 3);
  Text(c, "NAV", 18, 6, Legend(7));
  Text(c, "GPS", 18, 76, Legend(7));
  ToggleCollar(c, {18, 41}, 6.5);
}

}  // namespace

PictureList NavDisplayBackgrounds() {
  return {
      Background(4370, NavGpsSwitch),
  };
}

}  // namespace art
