// The host operations the module calls, routed to the bench. The module
// holds plain C function pointers, so the table is one static set of
// functions that forward to whichever sink is current. The bench runs on one
// thread and sets the sink around every call into module code.
#pragma once

#include <cstdint>

#include "frame/host_services.h"
#include "frame/sim_variable.h"

namespace host {

class HostSink {
 public:
  virtual void LookupVariable(SimVariable& variable) = 0;
  virtual void TriggerKeyEvent(uint32_t event, uint32_t value) = 0;
  virtual void TogglePanelWindow(uint32_t ident) = 0;
  // Returns the result text, owned by the sink and valid until its next call.
  virtual const char* ExecuteCalculatorCode(const char* expression, double* number,
                                            int32_t* integer) = 0;

 protected:
  ~HostSink() = default;
};

// The table stored in every module's ImportTable.
HostServices* BenchServices();

// Makes `sink` current for the lifetime of the guard, then restores the
// previous one (calls into the module may nest: a mouse callback runs inside
// a click that the bench started).
class ScopedHostSink {
 public:
  explicit ScopedHostSink(HostSink* sink);
  ~ScopedHostSink();
  ScopedHostSink(const ScopedHostSink&) = delete;
  ScopedHostSink& operator=(const ScopedHostSink&) = delete;

 private:
  HostSink* previous_;
};

}  // namespace host
