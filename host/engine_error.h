// The one error type of the bench engine: a module that cannot be loaded, a
// malformed record, an unknown gauge or placement. The message says which
// gauge, element or entry is at fault.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

class EngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace host
