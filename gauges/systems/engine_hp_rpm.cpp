// Engine_HP_RPM: high-pressure spool speed in percent, the same dial as
// Engine_LP_RPM, placed once per engine.
//
// Reads: 627 HP spool speed engine 1 (646, 665, 684 for engines 2 to 4
//        through the remapping).
// Sends: nothing. Owns no state.
#include "gauges/gauge_table.h"
#include "gauges/systems/spool_speed_dial.h"

constinit GaugeHeader engine_hp_rpm_gauge =
    SpoolSpeedRecords<token::kEngine1HpRpm, 43810>::Gauge("Engine_HP_RPM");
