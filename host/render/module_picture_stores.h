// The pictures of every module a panel draws from. The caller keeps the
// store of the engine's own module (and may keep it across renders); the
// store of each extra module (Engine::OpenModule) is made the first time a
// placement of it is drawn, and lives as long as this object.
//
//   ModulePictureStores stores(engine, pictures);
//   PlacementRenderer renderer(stores.For(placement.Module()), fonts, ...);
#pragma once

#include <map>
#include <memory>

#include "host/engine.h"
#include "host/render/picture_store.h"

namespace host::render {

class ModulePictureStores {
 public:
  // `own` reads the pictures of the engine's own module.
  ModulePictureStores(const Engine& engine, PictureStore& own) : engine_(engine), own_(own) {}

  // The store of `module` (null: the engine's own).
  PictureStore& For(const ModuleHost* module);

 private:
  const Engine& engine_;
  PictureStore& own_;
  // By module handle: a handle names one loaded module for the whole run.
  std::map<platform::ModuleHandle, std::unique_ptr<PictureStore>> extra_;
};

}  // namespace host::render
