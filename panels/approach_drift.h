// How the approach drifts from frame to frame for what shows the cockpit
// moving without flying it (the frame comparison tests, the render
// benchmarks): every needle, card, drum and text of the cockpit moves.
#pragma once

#include <cstdint>

namespace panels {

struct Drift {
  int32_t token;
  double per_frame;
};
inline constexpr Drift kApproachDrifts[] = {
    {78, 0.7},   {80, 3},     {84, 4},     {83, 4},     {855, 2},    {793, 0.5},   {794, 1},
    {61, 7},     {64, 200},   {65, 60},    {74, 45},    {73, 14},    {789, 0.01},  {351, 20},
    {69, 9},     {557, 37},   {604, 41},   {614, 14},   {40, 5},     {31, 0.1},    {50, -5},
    {35, 0.1},   {59, 6},     {849, 0.05}, {850, -0.1}, {39, 7},     {626, 2},     {645, -2},
    {627, 1.5},  {646, -1.5}, {567, 15},   {577, -15},  {630, 0.03}, {649, -0.03}, {638, 300},
    {657, -300}, {783, 0.01}, {785, 0.01}, {787, 0.01}, {107, 5},    {109, 100},
};

}  // namespace panels
