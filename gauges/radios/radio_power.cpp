/*
 * Gives the header's extern its single definition, so every includer shares one object.
 */
#include "gauges/radios/radio_power.h"

RadioPowerState radio_power;
