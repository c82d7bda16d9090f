// The pictures of a loaded gauge module: its BITMAP resources, by number or
// name, in the platform's preferred resource language.
#pragma once

#include "host/render/picture_store.h"
#include "platform/module_loader.h"

namespace host::render {

PictureSource ModulePictures(platform::ModuleHandle module);

}  // namespace host::render
