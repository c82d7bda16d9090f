/*
 * Shifts the engine-1 numbers in a placement's records to those of the engine its parameter string
 * names. At install the mouse areas are walked first, then the element tree, and each number goes
 * through RemapItem with the lookup for its table. That lookup finds the stride by binary search,
 * and the engine digit decides how many strides to add. Numbers are rewritten in place and nothing
 * marks a record as done, so a copy must pass through here just once.
 */
#include "frame/engine_remap.h"

#include <algorithm>
#include <iterator>

#include "frame/find_key.h"

namespace {

// Variable tokens of engine 1 and how far on the same variable of the next
// engine lies.
constexpr StrideRange kTokenStrides[] = {
    {127, 161, 35}, {390, 428, 39}, {558, 567, 10}, {608, 608, 1}, {624, 642, 19},
    {700, 707, 8},  {732, 733, 2},  {761, 762, 2},  {801, 801, 1}, {883, 883, 1},
    {887, 887, 1},  {891, 891, 1},  {895, 895, 1},  {899, 899, 1},
};

// Key events of engine 1 (65536 plus an index).
constexpr StrideRange kEventStrides[] = {
    {65538, 65538, 1}, {65820, 65820, 1}, {65919, 65919, 1}, {65923, 65923, 1}, {65927, 65932, 6},
    {65963, 65967, 5}, {65983, 65987, 5}, {66003, 66007, 5}, {66081, 66083, 3}, {66126, 66127, 2},
    {66300, 66300, 1}, {66313, 66313, 1}, {66329, 66330, 2}, {66340, 66340, 1}, {66345, 66345, 1},
    {66349, 66349, 1}, {66359, 66359, 1}, {66363, 66363, 1}, {66400, 66400, 1}, {66420, 66422, 3},
    {66484, 66484, 1}, {66488, 66488, 1}, {66494, 66494, 1}, {66537, 66537, 1}, {66635, 66635, 1},
    {66640, 66640, 1}, {66645, 66645, 1},
};

// Help texts of engine 1; the next engine's text has the next number.
constexpr StrideRange kHelpStrides[] = {
    {12449, 12449, 1}, {12457, 12457, 1}, {12465, 12465, 1}, {12481, 12481, 1}, {12486, 12486, 1},
    {12491, 12491, 1}, {12497, 12497, 1}, {12505, 12505, 1}, {12513, 12513, 1}, {12521, 12521, 1},
    {12529, 12529, 1}, {12537, 12537, 1}, {12545, 12545, 1}, {12553, 12553, 1}, {12689, 12689, 1},
    {12697, 12697, 1}, {12705, 12705, 1}, {12713, 12713, 1}, {12737, 12737, 1}, {12742, 12742, 1},
    {12747, 12747, 1}, {12753, 12753, 1}, {12758, 12758, 1}, {12769, 12769, 1}, {12777, 12777, 1},
    {12793, 12793, 1}, {12817, 12817, 1}, {12851, 12851, 1}, {12945, 12945, 1}, {12960, 12960, 1},
    {12968, 12968, 1}, {12977, 12977, 1}, {13016, 13016, 1}, {13033, 13033, 1}, {13041, 13041, 1},
    {13137, 13137, 1}, {13148, 13148, 1}, {13150, 13150, 1}, {13161, 13161, 1}, {13163, 13163, 1},
    {13200, 13200, 1}, {13268, 13268, 1},
};

// StrideIn looks at one candidate range only, which is right only if firsts ascend and no two
// ranges share an item. Touching ends count as overlap, hence >= below.
constexpr bool SortedWithoutOverlap(std::span<const StrideRange> ranges) {
  for (size_t i = 0; i < ranges.size(); ++i) {
    if (ranges[i].first > ranges[i].last || ranges[i].stride <= 0) return false;
    if (i > 0 && ranges[i - 1].last >= ranges[i].first) return false;
  }
  return true;
}
// Checked at compile time, counts included: adding or removing a range means changing the number
// here too.
static_assert(std::size(kTokenStrides) == 14 && SortedWithoutOverlap(kTokenStrides));
static_assert(std::size(kEventStrides) == 27 && SortedWithoutOverlap(kEventStrides));
static_assert(std::size(kHelpStrides) == 42 && SortedWithoutOverlap(kHelpStrides));

// The stride of the range holding `item`, by binary search.
int32_t StrideIn(std::span<const StrideRange> ranges, int32_t item) {
  // Finds the first range starting after the item, so the one before it is the only range that can
  // hold it. Token 400 stops at 558 and steps back to 390-428, giving 39; token 500 steps back to
  // the same range but lies past 428, giving 0.
  const auto it = std::upper_bound(ranges.begin(), ranges.end(), item,
                                   [](int32_t x, const StrideRange& r) { return x < r.first; });
  // The item is below the first range, and std::prev would step off the front of the table.
  if (it == ranges.begin()) return 0;
  const StrideRange& range = *std::prev(it);
  return item <= range.last ? range.stride : 0;
}

void RemapVariable(SimVariable& variable, const GaugeHeader* gauge) {
  variable.token = RemapItem(variable.token, gauge, TokenStride);
}

// Rewrites the variable tokens of `element` by its kind.
void RemapElement(Element* element, const GaugeHeader* gauge) {
  // The kind picks the record type for KindOf's unchecked cast, so it must match the record the
  // element really heads.
  switch (element->kind) {
    case ElementKind::Needle:
      RemapVariable(KindOf<NeedleElement>(element).source, gauge);
      break;
    case ElementKind::String:
      // A source whose token is 0 lies below the first range and stays 0.
      for (SimVariable& source : KindOf<StringElement>(element).sources)
        RemapVariable(source, gauge);
      break;
    case ElementKind::Slider: {
      auto& slider = KindOf<SliderElement>(element);
      RemapVariable(slider.x_source, gauge);
      RemapVariable(slider.y_source, gauge);
      break;
    }
    case ElementKind::Icon:
      RemapVariable(KindOf<IconElement>(element).source, gauge);
      break;
    case ElementKind::MovingImage: {
      auto& moving = KindOf<MovingImageElement>(element);
      RemapVariable(moving.x_source, gauge);
      RemapVariable(moving.y_source, gauge);
      break;
    }
    case ElementKind::Sprite: {
      auto& sprite = KindOf<SpriteElement>(element);
      RemapVariable(sprite.x_source, gauge);
      RemapVariable(sprite.y_source, gauge);
      RemapVariable(sprite.turn_source, gauge);
      break;
    }
    case ElementKind::StaticImage:
      break;
  }
}

// The element and everything drawn over it, to any depth.
void RemapTree(Element* element, const GaugeHeader* gauge) {
  // Recursion goes one level deeper for each link of the chain. An element reachable by two paths
  // would be shifted twice.
  RemapElement(element, gauge);
  if (element->children == nullptr) return;
  for (Element** child = element->children; *child != nullptr; ++child) RemapTree(*child, gauge);
}

}  // namespace

std::span<const StrideRange> TokenStrideRanges() { return kTokenStrides; }
std::span<const StrideRange> EventStrideRanges() { return kEventStrides; }
std::span<const StrideRange> HelpStrideRanges() { return kHelpStrides; }

int32_t TokenStride(int32_t token) { return StrideIn(kTokenStrides, token); }
int32_t EventStride(int32_t event) { return StrideIn(kEventStrides, event); }
int32_t HelpStride(int32_t help) { return StrideIn(kHelpStrides, help); }

int32_t EngineOfPlacement(const GaugeHeader* gauge) {
  // Engine 1 makes the multiplier in RemapItem zero, so these placements keep their numbers.
  if (gauge == nullptr || gauge->parameters == nullptr) return 1;
  static constexpr const char* kDigits[] = {"1", "2", "3", "4"};
  for (int32_t engine = 1; engine <= 4; ++engine) {
    if (FindKey(gauge->parameters, kDigits[engine - 1]) != nullptr) return engine;
  }
  return 1;
}

int32_t RemapItem(int32_t item, const GaugeHeader* gauge, StrideTable stride) {
  // Token 391 on engine 3 becomes 391 + 2 x 39 = 469. An item outside the ranges has stride 0 and
  // comes back unchanged for any engine.
  if (stride == nullptr) return item;
  // Strides are small and only items inside their ranges have one, so the
  // sum stays far inside int32.
  return item + (EngineOfPlacement(gauge) - 1) * stride(item);
}

// A second pass over the same copy could shift numbers again: help 13148 on engine 3 becomes
// 13150, itself an engine-1 entry, and would then move on to 13152.
void EngineRemapInstall(GaugeHeader* gauge, int32_t service, uint32_t) {
  if (service != SERVICE_INSTALL || gauge == nullptr) return;
  if (gauge->mouse_areas != nullptr) {
    // The list carries no count, so it must end with an AREA_END entry.
    for (MouseArea* area = gauge->mouse_areas; area->kind != AREA_END; ++area) {
      if (area->kind == AREA_TOOLTIP) {
        area->help = RemapItem(area->help, gauge, HelpStride);
        // In a tooltip entry x and y go through the help table as well; values outside its ranges
        // keep their meaning.
        area->x = RemapItem(area->x, gauge, HelpStride);
        area->y = RemapItem(area->y, gauge, HelpStride);
      } else if (area->kind == AREA_CHILD) {
        area->event = RemapItem(area->event, gauge, EventStride);
      }
    }
  }
  if (gauge->elements != nullptr && gauge->elements[0] != nullptr)
    RemapTree(gauge->elements[0], gauge);
}
