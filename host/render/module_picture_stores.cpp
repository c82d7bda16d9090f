/*
 * Looks up a module's picture store by handle; a first lookup inserts a null entry that is filled
 * at once, and later calls return the same store.
 */
#include "host/render/module_picture_stores.h"

#include "host/render/module_pictures.h"

namespace host::render {

PictureStore& ModulePictureStores::For(const ModuleHost* module) {
  if (engine_.IsMainModule(module)) return own_;
  std::unique_ptr<PictureStore>& store = extra_[module->Handle()];
  if (!store) store = std::make_unique<PictureStore>(ModulePictures(module->Handle()));
  return *store;
}

}  // namespace host::render
