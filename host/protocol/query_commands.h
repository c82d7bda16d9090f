// Protocol commands that read the engine's state for a live view (the
// server's page, a script that watches):
//
//   {"cmd":"values"}                       every catalogue variable
//   {"cmd":"values","vars":["indicated airspeed",61]}
//       → {"ok":true,"values":{"61":250,...}}   keyed by token number;
//         flag tokens as integers, NaN and infinities as null
//
//   {"cmd":"systems"}
//       → {"ok":true,"systems":[{"system":21,"failed":false,
//            "placements":["Window01.gauge00",...]},...]}
//         every failure system an element of a live placement lists, in
//         rising order, whether it is failed, and the placements carrying it
#pragma once

#include "host/engine.h"
#include "host/protocol/command_fields.h"

namespace host::protocol {

// Throw CommandError for a command they cannot carry out.
json ValuesCommand(Engine& engine, const json& command);
json SystemsCommand(Engine& engine);

// A variable's value as "values" gives it, from VariableTable::Reading: a
// flag as an integer, a number as a number, NaN and infinities as null.
json ValueJson(TokenKind kind, double reading);

}  // namespace host::protocol
