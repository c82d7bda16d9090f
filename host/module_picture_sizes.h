// The picture sizes of a loaded module, read from the headers of its BITMAP
// resources (in the platform's preferred resource language).
#pragma once

#include <memory>

#include "host/picture_sizes.h"
#include "platform/module_loader.h"

namespace host {

// Valid while the module stays loaded.
std::unique_ptr<PictureSizes> MakeModulePictureSizes(platform::ModuleHandle module);

}  // namespace host
