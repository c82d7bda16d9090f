// Remap_Board, the one gauge of remap_board.gau: every element kind and
// every mouse-entry kind carrying items at the ends of the stride ranges
// and just outside them, served by the module's engine-instance remapping.
// Shared by the module and the tests that drive it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace remap_board {

inline constexpr int32_t kBackground = 600;  // 100 x 100, as are the element pictures

// Chain order of the elements and the tokens each reads (engine 1).
inline constexpr size_t kNeedleFirst = 1;   // 558: first of 558..567, stride 10
inline constexpr size_t kNeedleLast = 2;    // 567: last of the range
inline constexpr size_t kNeedleAfter = 3;   // 568: just after it
inline constexpr size_t kNeedleBefore = 4;  // 557: just before it
inline constexpr size_t kString = 5;        // 127 (first of 127..161), 161 (last), 162
inline constexpr size_t kSlider = 6;        // x 390, y 428 (both ends of 390..428)
inline constexpr size_t kIcon = 7;          // 608 (a range of one)
inline constexpr size_t kMoving = 8;        // x 732, y 734 (after 732..733)
inline constexpr size_t kSprite = 9;        // x 761, y 762, turn 899
inline constexpr size_t kNoVariable = 10;   // needle without a variable: token 0
inline constexpr size_t kStatic = 11;       // a static picture closing the first chain
inline constexpr size_t kSecondChild = 12;  // listed beside kNeedleFirst: needle on 707

// Mouse entries (list index) and their engine-1 items.
inline constexpr size_t kOuterParent = 0;    // help 12449, a number with a stride: stays
inline constexpr size_t kOuterTooltip = 1;   // help 13268 (last help number), words 12481, 12482
inline constexpr size_t kEventFirst = 2;     // 65927: first of 65927..65932, stride 6
inline constexpr size_t kEventLast = 3;      // 65932
inline constexpr size_t kEventAfter = 4;     // 65933
inline constexpr size_t kEventBefore = 5;    // 65926
inline constexpr size_t kEventTableEnd = 6;  // 66645: last row of the event table
inline constexpr size_t kInnerParent = 7;    // help 12513: stays
inline constexpr size_t kInnerTooltip = 8;   // help 12514: just after 12513, stays

}  // namespace remap_board
