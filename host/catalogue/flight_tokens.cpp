// Variables read by the flight instruments: attitude, air data and the
// standby instruments.
#include "host/catalogue/token_catalogue.h"

namespace host {
namespace {

// Rows are grouped by instrument, not sorted by token, so a binary search like FindToken's cannot
// be used on them. They give no feed, which therefore stays null. The units are the raw scale of
// the variable: Mach 0.8 is 16384, a climb of 5 m/s is 1280, 1 g is 624, noon is 43200, and a ball
// value of 64 moves it 13 px. The altitude row depends on another one: token 74 changes from feet
// to metres while token 335 is 2.
constexpr TokenInfo kFlightTokens[] = {
    // Attitude and heading.
    {78, "pitch angle", "degrees, nose up positive", TokenKind::Number},
    {80, "bank angle", "degrees, left wing down positive", TokenKind::Number},
    {84, "heading", "degrees", TokenKind::Number},
    {855, "autopilot selected heading", "degrees", TokenKind::Number},
    {612, "attitude aircraft-symbol setting", "0.14 px up per unit on the IFIS", TokenKind::Number},
    {792, "flight director command bars on", "exactly 1: on", TokenKind::Number},
    {793, "flight director pitch command", "degrees", TokenKind::Number},
    {794, "flight director bank command", "degrees", TokenKind::Number},
    {276, "attitude failure flag", "non-zero: failed", TokenKind::Flag},
    {279, "instrument failure flag", "non-zero: failed", TokenKind::Flag},
    // Air data.
    {61, "indicated airspeed", "knots", TokenKind::Number},
    {64, "Mach number", "Mach x 20480", TokenKind::Number},
    {65, "vertical speed", "1/256 m/s", TokenKind::Number},
    {74, "indicated altitude", "feet (metres while token 335 is 2)", TokenKind::Number},
    {75, "altimeter pressure setting", "hectopascals", TokenKind::Number},
    {275, "altimeter flag input", "positive: flag in view", TokenKind::Number},
    {335, "measurement-unit mode", "2: altitudes in metres", TokenKind::Flag},
    {789, "angle of attack", "0.12 at 20, 0.18 at 30 on the dial", TokenKind::Number},
    {868, "cabin pressurisation state", "non-zero: cabin follows the aircraft", TokenKind::Number},
    // Other instruments.
    {351, "normal acceleration", "1/624 g", TokenKind::Number},
    {69, "balance-ball deflection", "0.203125 px per unit, 0 centred", TokenKind::Number},
    {557, "time of day", "seconds after midnight", TokenKind::Number},
    {83, "magnetic compass heading", "degrees", TokenKind::Number},
};

}  // namespace

// The span refers to a constant array of static storage, so it stays valid for the whole run and
// callers need not copy the rows.
std::span<const TokenInfo> FlightTokens() { return kFlightTokens; }

}  // namespace host
