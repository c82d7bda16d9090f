#include "host/server/demo_motion.h"

#include <cmath>
#include <numbers>

namespace host::server {
namespace {

// Clocks: seconds that run with the flight.
constexpr int32_t kClockTokens[] = {557, 604};

constexpr Swing kSwings[] = {
    {78, 3, 11},             // pitch, degrees
    {80, 20, 13},            // bank, degrees
    {84, 25, 29},            // heading, degrees
    {83, 25, 29},            // compass heading
    {61, 25, 17},            // indicated airspeed, knots
    {64, 0.04 * 20480, 17},  // Mach x 20480
    {65, 900, 9},            // vertical speed, 1/256 m/s
    {74, 400, 23},           // altitude, feet
    {73, 122, 23},           // altitude, metres
    {614, 120, 23},          // radio altitude, metres
    {789, 0.04, 7},          // angle of attack
    {351, 0.4 * 624, 5},     // normal acceleration, 1/624 g
    {69, 40, 8},             // balance ball
    {40, 60, 19},            // NAV1 course deviation
    {50, 60, 21},            // NAV2 course deviation
    {850, 0.6, 15},          // glide slope deviation
    {849, 0.6, 19},          // course deviation
    {31, 1.2, 31},           // NAV1 distance, nm
    {35, 1.2, 31},           // NAV2 distance, nm
    {39, 40, 27},            // ADF relative bearing
    {59, 40, 25},            // NAV2 relative bearing
    {626, 12, 10},           // LP spool 1, %
    {645, 12, 11},           // LP spool 2, %
    {627, 8, 10},            // HP spool 1, %
    {646, 8, 11},            // HP spool 2, %
    {567, 60, 12},           // turbine gas temperature 1, Rankine
    {577, 60, 13},           // turbine gas temperature 2
    {630, 0.15, 10},         // engine pressure ratio 1
    {649, 0.15, 11},         // engine pressure ratio 2
    {638, 900, 10},          // fuel flow 1, lb/h
    {657, 900, 11},          // fuel flow 2, lb/h
    {783, 0.03, 20},         // pitch trim, radians
    {785, 0.03, 22},         // roll trim
    {787, 0.03, 24},         // rudder trim
};

constexpr double kCyclesPerSecond = 18;

}  // namespace

std::span<const Swing> DemoSwings() { return kSwings; }

DemoMotion::DemoMotion(Engine& engine) {
  for (const Swing& swing : kSwings) centre_[swing.token] = engine.Variables().Number(swing.token);
  for (int32_t token : kClockTokens) centre_[token] = engine.Variables().Number(token);
}

void DemoMotion::Apply(Engine& engine, int64_t cycle, const std::set<int32_t>& left_alone) const {
  const double t_s = double(cycle) / kCyclesPerSecond;
  for (const Swing& swing : kSwings) {
    if (left_alone.count(swing.token) != 0) continue;
    double value = centre_.at(swing.token) +
                   swing.amplitude * std::sin(2 * std::numbers::pi * t_s / swing.period_s);
    if (swing.token == 84 || swing.token == 83) value = std::fmod(value + 360, 360);  // headings
    engine.SetVariable(swing.token, value);
  }
  for (int32_t token : kClockTokens)
    if (left_alone.count(token) == 0) engine.SetVariable(token, centre_.at(token) + t_s);
}

}  // namespace host::server
