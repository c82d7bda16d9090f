#include "host/render/module_picture_stores.h"

#include "host/render/module_pictures.h"

namespace host::render {

PictureStore& ModulePictureStores::For(const ModuleHost* module) {
  if (engine_.IsMainModule(module)) return own_;
  std::unique_ptr<PictureStore>& store = extra_[module->Handle()];
  if (!store) store = std::make_unique<PictureStore>(ModulePictures(module->Handle()));
  return *store;
}

std::vector<std::string> ModulePictureStores::ExtraProblems() const {
  std::vector<std::string> problems;
  for (const auto& [handle, store] : extra_)
    problems.insert(problems.end(), store->problems().begin(), store->problems().end());
  return problems;
}

}  // namespace host::render
