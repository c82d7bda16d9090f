// OFF flag shared by IFIS_Attitude and Standby_Attitude.
//
// Reads: 276 and 279, failure flags (32-bit integers), looked up each update.
#include "gauges/flight/attitude_flag.h"

#include "frame/host_calls.h"

double AttitudeFlag(Element*) {
  return LookupInteger(token::kInstrumentFailureFlag) != 0 ||
                 LookupInteger(token::kAttitudeFailureFlag) != 0
             ? 0
             : -1;
}
