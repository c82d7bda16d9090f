// The module's gauge table: the 73 gauges in the order the host lists them,
// then null.
#include <array>
#include <cstddef>
#include <iterator>

#include "frame/linkage.h"
#include "gauges/gauge_table.h"

namespace {

// The linkage carries the addresses of both hooks, but its contents are constants, so there is
// nothing here to set up or release.
void ModuleInit() {}
void ModuleDeinit() {}

// In Linkage order; a gauge left out or listed twice fails the count here or
// the structural tests.
constexpr GaugeHeader* kGaugeTable[] = {
    &registration_gauge,
    &shut_down_gauge,
    &atc_toggle_gauge,
    &kneeboard_toggle_gauge,
    &map_toggle_gauge,
    &compass_toggle_gauge,
    &close_subpanel_gauge,
    &gps_toggle_gauge,
    &ifr_panel_toggle_gauge,
    &vfr_panel_toggle_gauge,
    &landing_view_toggle_gauge,
    &radios_toggle_gauge,
    &throttle_toggle_gauge,
    &invisible_toggle_gauge,
    &radio_adf_gauge,
    &radio_com1_gauge,
    &radio_com2_gauge,
    &radio_nav1_gauge,
    &radio_nav2_gauge,
    &radio_xpdr_gauge,
    &autopilot_selector_gauge,
    &autopilot_heading_gauge,
    &autopilot_light_switch_gauge,
    &linear_airspeed_gauge,
    &vertical_speed_gauge,
    &altimeter_gauge,
    &airspeed_gauge,
    &ball_gauge,
    &ifis_attitude_gauge,
    &navigation_display_gauge,
    &head_up_display_gauge,
    &engine_lp_rpm_gauge,
    &engine_hp_rpm_gauge,
    &turbine_gas_temp_gauge,
    &engine_pressure_ratio_gauge,
    &thrust_levers_gauge,
    &fuel_flow_gauge,
    &standby_airspeed_gauge,
    &standby_direct_gyro_gauge,
    &standby_altimeter_gauge,
    &standby_attitude_gauge,
    &whiskey_compass_gauge,
    &accelerometer_gauge,
    &clock_gauge,
    &angle_of_attack_gauge,
    &radio_altimeter_3000_gauge,
    &radio_altimeter_5000_gauge,
    &tail_flaps_position_gauge,
    &flaps_ailerons_droop_position_gauge,
    &roll_trim_indicator_gauge,
    &rudder_trim_indicator_gauge,
    &pitch_trim_indicator_gauge,
    &cabin_altitude_gauge,
    &blowing_pressure_left_gauge,
    &blowing_pressure_right_gauge,
    &epr_switch_gauge,
    &landing_lights_switch_gauge,
    &gear_up_button_gauge,
    &gear_down_button_gauge,
    &flaps_lever_gauge,
    &airbrake_switch_gauge,
    &battery_airbrake_switch_gauge,
    &arrestor_hook_lever_gauge,
    &hud_mainswitch_gauge,
    &nav_gps_switch_gauge,
    &hud_dimming_switch_gauge,
    &hud_obs_button_gauge,
    &gear_light_gauge,
    &six_gear_lights_gauge,
    &radio_altimeter_lights_gauge,
    &speed_brake_light_gauge,
    &arrestor_hook_light_gauge,
    &ap_tester_gauge,
};
// GAUGE_COUNT has to change together with the rows. Only the number is compared: a new order, or
// one gauge doubled while another is dropped, still gives 73. The closing null is not a row and is
// not counted.
static_assert(std::size(kGaugeTable) == GAUGE_COUNT, "the gauge table lists 73 gauges");

// Being constexpr, this can fill the record during compilation, and a write past the end of the
// gauges array would then stop the build.
constexpr ModuleLinkage MakeLinkage() {
  ModuleLinkage linkage = {
      .module_id = LINKAGE_MODULE_ID,
      .init = ModuleInit,
      .deinit = ModuleDeinit,
      .flags = 0,
      .priority = 0,
      .version = LINKAGE_VERSION,
      .gauges = {},
  };
  // Copies by index, so a gauge's place in the table is its place in the linkage.
  for (size_t i = 0; i < std::size(kGaugeTable); ++i) linkage.gauges[i] = kGaugeTable[i];
  // The null goes in slot 73, right after the last gauge in slot 72, so the array needs at least
  // GAUGE_COUNT + 1 slots.
  linkage.gauges[GAUGE_COUNT] = nullptr;
  return linkage;
}

}  // namespace

extern "C" {
// constinit makes the build fail unless the whole record is a compile-time constant, so it is
// complete before any dynamic initialiser runs. The object itself stays writable. C linkage keeps
// the exported name free of C++ mangling.
KESTROVAN_EXPORT constinit ModuleLinkage Linkage = MakeLinkage();
}
