// The real module on the bench for the airframe gauges: sounds captured,
// and a short way to read what an icon draws.
#pragma once

#include <optional>
#include <string>

#include "tests/support/engine_fixture.h"

namespace kestrovan::testing {

class AirframeTest : public CockpitFixture {
 protected:
  void SetUp() override { LoadCockpit(); }

  // The picture offset the icon at `index` draws, or -1 when it draws none.
  int Icon(const std::string& id, size_t index) {
    const std::optional<int32_t>& shown = Shown(id, index).icon_index;
    return shown ? *shown : -1;
  }
  double Value(const std::string& id, size_t index) { return Shown(id, index).value; }
  double Angle(const std::string& id, size_t index) { return Shown(id, index).needle_angle_deg; }
};

}  // namespace kestrovan::testing
