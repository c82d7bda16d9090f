// Pictures of the flight-control position indicators, undercarriage and hook, airbrake, battery and
// lighting switches, drawn with the art toolkit (see README.md). A picture listed here replaces the
// first drawing of the same id and language in backgrounds/.
#include "resources/art/art_registry.h"

namespace art {

PictureList AirframePictures() { return {}; }

}  // namespace art
