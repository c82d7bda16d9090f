// Key events of the navigation display and the NAV/GPS switch that the
// bench applies to its variables.
//   66042 (0x101FA) heading bug set: selected heading 855 = value.
//   65716 (0x100B4) NAV1 course set: 45 and the display's course 854 = value.
//   66375 (0x10347) NAV/GPS toggle: 848 flips between 0 (NAV) and 1 (GPS).
#include "host/events/event_model.h"

namespace host {

bool ApplyNavDisplayEvent(VariableTable& variables, uint32_t event, uint32_t value) {
  switch (event) {
    case 66042:
      variables.SetNumber(855, value);
      return true;
    case 65716:
      variables.SetNumber(45, value);
      variables.SetNumber(854, value);
      return true;
    case 66375:
      variables.SetNumber(848, variables.Number(848) == 0 ? 1 : 0);
      return true;
    default:
      return false;
  }
}

}  // namespace host
