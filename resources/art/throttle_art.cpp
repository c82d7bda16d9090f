// Pictures of the throttle quadrant and the shut-down gauge, drawn with the art toolkit (see
// README.md). A picture listed here replaces the first drawing of the same id and language in
// backgrounds/.
#include "resources/art/art_registry.h"

namespace art {

PictureList ThrottlePictures() { return {}; }

}  // namespace art
