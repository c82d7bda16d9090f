// Engine_LP_RPM: low-pressure spool speed in percent, placed once per engine
// (the parameter string's digit chooses it, engine 1 without one).
//
// Reads: 626 LP spool speed engine 1 (645, 664, 683 for engines 2 to 4
//        through the remapping).
// Sends: nothing. Owns no state.
#include "gauges/gauge_table.h"
#include "gauges/systems/spool_speed_dial.h"

constinit GaugeHeader engine_lp_rpm_gauge =
    SpoolSpeedRecords<token::kEngine1LpRpm, 43809>::Gauge("Engine_LP_RPM");
