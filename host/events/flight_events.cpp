// Key events of the flight instruments that the bench applies to its
// variables. 66373 (fast erection of the standby attitude gyro) has nothing
// to act on in the bench; it is only recorded.
#include "host/events/event_model.h"

namespace host {

bool ApplyFlightEvent(VariableTable& variables, uint32_t event, uint32_t value) {
  switch (event) {
    case 65883:  // raise the altimeter pressure setting by one hectopascal
      variables.SetNumber(75, variables.Number(75) + 1);
      return true;
    case 65884:  // lower it by one hectopascal
      variables.SetNumber(75, variables.Number(75) - 1);
      return true;
    case 66042:  // set the selected heading
      variables.SetNumber(855, static_cast<double>(value));
      return true;
    default:
      return false;
  }
}

}  // namespace host
