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
//
//   {"cmd":"inspect","id":"Window00.gauge21"}
//       → {"ok":true,"id":...,"gauge":"...","size":{"width":W,"height":H} or null,
//          "areas":[{"index":3,"kind":"child","x":..,"y":..,"width":..,"height":..,
//                    "cursor":"hand","repeat":false,"drag":false},...],
//          "elements":[{as "show" gives each, then "variables":[{"token":61,
//                    "name":"indicated airspeed","value":136.2},...],
//                    "outline":{"x":..,"y":..,"width":..,"height":..,"turn_deg":..}
//                    or null},...]}
//         the placement as a designer looks at it, in its gauge's pixels:
//         every parent and child of its mouse list where the walk places
//         it (a child's cursor, whether it repeats or drags), every element
//         with the variables it reads and the rectangle it shows in (its
//         picture's, a needle's turned about its pivot; null when hidden or
//         of a size the bench does not know)
//   {"cmd":"inspect","id":...,"x":40,"y":12}
//       → the same and "at":{"x":40,"y":12,"element":5,"area":3}: the last
//         element drawn that shows a pixel of its own there (inside its
//         outline, and not a transparent black one where the bench draws)
//         and the mouse area the pointer would be in there (null for none)
#pragma once

#include "host/engine.h"
#include "host/protocol/command_fields.h"
#include "host/protocol/render_command.h"

namespace host::protocol {

// Throw CommandError for a command they cannot carry out.
json ValuesCommand(Engine& engine, const json& command);
json SystemsCommand(Engine& engine);
// `ink`, when not empty, tells whether an element shows a pixel of its own
// at a gauge pixel inside its outline (render_command.h).
json InspectCommand(Engine& engine, const json& command, const InkTest& ink);

// An element of a placement's view as "show" lists it.
json ElementJson(size_t index, const ElementView& view);

// A cursor by name ("hand"), or by its number when it has none.
std::string CursorText(int32_t cursor);

// A variable's value as "values" gives it, from VariableTable::Reading: a
// flag as an integer, a number as a number, NaN and infinities as null.
json ValueJson(TokenKind kind, double reading);

}  // namespace host::protocol
