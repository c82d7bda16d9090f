// Pictures of the engine instruments (spool speeds, gas temperature, pressure ratio and its switch,
// fuel flow, blowing pressures), drawn with the art toolkit (see README.md). A picture listed here
// replaces the first drawing of the same id and language in backgrounds/.
#include "resources/art/art_registry.h"

namespace art {

PictureList EnginePictures() { return {}; }

}  // namespace art
