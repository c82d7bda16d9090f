// One loaded gauge module: the file opened through the platform loader, its
// Linkage read and checked, the bench's services stored in its ImportTable,
// module init called. Closing calls module deinit and unloads the file.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frame/linkage.h"
#include "host/calibration.h"
#include "host/engine_error.h"
#include "host/host_link.h"
#include "platform/module_loader.h"

namespace host {

// A module file that could not be loaded. what() names the file and says
// why; reason() says only why ("exports no Linkage"), for callers that name
// the file themselves.
class ModuleLoadError : public EngineError {
 public:
  ModuleLoadError(const std::string& message, std::string reason)
      : EngineError(message), reason_(std::move(reason)) {}
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

class ModuleHost {
 public:
  // Throws ModuleLoadError when the file cannot be loaded or its exports
  // are missing or malformed. `sink` receives the module's host calls made
  // during init and deinit.
  ModuleHost(const std::string& path, HostSink* sink);
  ~ModuleHost();
  ModuleHost(const ModuleHost&) = delete;
  ModuleHost& operator=(const ModuleHost&) = delete;

  // Module deinit, then unload; safe to call twice.
  void Close();

  platform::ModuleHandle Handle() const { return handle_; }
  const std::string& Path() const { return path_; }
  const ModuleLinkage& Linkage() const { return *linkage_; }
  const ModuleImports& Imports() const { return *imports_; }

  // The gauge templates in Linkage order (up to the null).
  std::span<GaugeHeader* const> Gauges() const { return {linkage_->gauges, gauge_count_}; }
  // The template of the first gauge with exactly this name, or null.
  GaugeHeader* FindGauge(std::string_view name) const;
  // "the module has no gauge 'Airpseed' — did you mean 'Airspeed'?"
  std::string NoGaugeMessage(std::string_view name) const;

  // The module's calibration tables: every table of the gauge templates has
  // its angle fields filled at load, before module init.
  DialAngleTables& DialAngles() { return dial_angles_; }

 private:
  std::string path_;
  HostSink* sink_;
  platform::ModuleHandle handle_ = 0;
  ModuleLinkage* linkage_ = nullptr;
  ModuleImports* imports_ = nullptr;
  size_t gauge_count_ = 0;
  DialAngleTables dial_angles_;
};

}  // namespace host
