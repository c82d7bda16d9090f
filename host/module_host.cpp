/*
 * Opens a gauge module, checks its two exported tables and only then lets it run: the constructor
 * loads the file, tests Linkage and ImportTable, fills the dial angles, stores the bench's
 * services and calls the module's init, in that order. Close goes the other way, with deinit first
 * and the unload last. Both calls into the module are made with the host's sink current. The gauge
 * lookups read the module's own memory through Gauges(), so they need it still loaded.
 */
#include "host/module_host.h"

#include <cstring>
#include <vector>

#include "host/base/name_suggestions.h"
#include "host/engine_error.h"

namespace host {

namespace {

// The loader's message without the file name it may start with.
std::string WithoutPath(const std::string& error, const std::string& path) {
  // For the path "a.gau", both "a.gau: bad format" and "./a.gau: bad format" become "bad format";
  // a message that is nothing but the prefix stays whole.
  for (const std::string& prefix : {path + ": ", "./" + path + ": "})
    if (error.size() > prefix.size() && error.compare(0, prefix.size(), prefix) == 0)
      return error.substr(prefix.size());
  return error;
}

}  // namespace

ModuleHost::ModuleHost(const std::string& path, HostSink* sink) : path_(path), sink_(sink) {
  std::string error;
  handle_ = platform::LoadModule(path, &error);
  if (handle_ == 0) {
    const std::string reason = WithoutPath(error, path);
    throw ModuleLoadError("cannot load module '" + path + "': " + reason, reason);
  }

  linkage_ = static_cast<ModuleLinkage*>(platform::FindModuleSymbol(handle_, LINKAGE_SYMBOL));
  imports_ = static_cast<ModuleImports*>(platform::FindModuleSymbol(handle_, IMPORT_TABLE_SYMBOL));
  // The destructor does not run for an object whose constructor throws, so the module must be
  // unloaded here, before the throw.
  auto fail = [&](const std::string& why) {
    platform::UnloadModule(handle_);
    handle_ = 0;
    throw ModuleLoadError("module '" + path + "': " + why, why);
  };
  if (linkage_ == nullptr) fail("exports no Linkage");
  if (imports_ == nullptr) fail("exports no ImportTable");
  if (imports_->import_id != IMPORT_PANEL_SERVICES)
    fail("ImportTable asks for import " + std::to_string(imports_->import_id) +
         ", not the panel services (15)");

  // Linkage holds GAUGE_COUNT + 1 slots; the list must end with a null
  // inside them, and every gauge must have a name.
  while (gauge_count_ <= static_cast<size_t>(GAUGE_COUNT) && linkage_->gauges[gauge_count_])
    ++gauge_count_;
  // With all GAUGE_COUNT + 1 slots filled the loop stops at GAUGE_COUNT + 1 without reading past
  // the last slot, and the list is refused.
  if (gauge_count_ > static_cast<size_t>(GAUGE_COUNT))
    fail("Linkage lists more than " + std::to_string(GAUGE_COUNT) + " gauges without a null");
  for (size_t i = 0; i < gauge_count_; ++i) {
    if (linkage_->gauges[i]->name == nullptr)
      fail("gauge " + std::to_string(i + 1) + " of Linkage has no name");
  }

  dial_angles_.FillModule(Gauges());
  imports_->services = BenchServices();
  ScopedHostSink scope(sink_);
  if (linkage_->init) linkage_->init();
}

ModuleHost::~ModuleHost() { Close(); }

void ModuleHost::Close() {
  if (handle_ == 0) return;
  {
    ScopedHostSink scope(sink_);
    if (linkage_->deinit) linkage_->deinit();
  }
  // Cleared only after deinit, which may still use the services, and before the unload, since the
  // table lies in the module's own memory.
  imports_->services = nullptr;
  platform::UnloadModule(handle_);
  handle_ = 0;
  linkage_ = nullptr;
  imports_ = nullptr;
  gauge_count_ = 0;
  dial_angles_ = DialAngleTables();
}

GaugeHeader* ModuleHost::FindGauge(std::string_view name) const {
  for (GaugeHeader* gauge : Gauges()) {
    if (name == gauge->name) return gauge;
  }
  return nullptr;
}

std::string ModuleHost::NoGaugeMessage(std::string_view name) const {
  std::vector<std::string_view> names;
  for (const GaugeHeader* gauge : Gauges()) names.emplace_back(gauge->name);
  return "the module has no gauge '" + std::string(name) + "'" + DidYouMean(name, names);
}

}  // namespace host
