// remap_board.gau: one gauge whose service callback is the module's engine
// remapping, with items on both sides of every kind of range edge.
#include "tests/gauges/systems/remap_board/remap_board.h"

#include "frame/engine_remap.h"
#include "frame/linkage.h"

using namespace remap_board;

namespace {

// The board's needles differ only in token and children. Leaving out the children ends the chain
// at that needle.
template <int32_t Token>
constexpr NeedleElement NeedleOn(Element** children = nullptr) {
  return {.header = {.kind = ElementKind::Needle,
                     .picture = 601,
                     .position = {50, 50},
                     .children = children,
                     .image_flags = 0x3},
          .source = {.token = Token}};
}

// Elements are declared from the end of the chain upwards, since each child list names an object
// that must already be declared. This one comes first here but has index 11 in the chain.
StaticImageElement last_static = {
    .header = {.kind = ElementKind::StaticImage, .picture = 610, .image_flags = 0x3}};
NeedleElement second_child = NeedleOn<707>();
NeedleElement no_variable = NeedleOn<0>(ChildList<last_static>);
SpriteElement sprite = {
    .header = {.kind = ElementKind::Sprite,
               .picture = 602,
               .children = ChildList<no_variable>,
               .image_flags = 0x3},
    .x_source = {.token = 761},
    .y_source = {.token = 762},
    .turn_source = {.token = 899},
    .x_picture_scale = 1,
    .y_picture_scale = 1,
};
// The two sources must be treated separately: engine 3 moves x from 732 to 736 while y stays at
// 734.
MovingImageElement moving = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 603,
               .children = ChildList<sprite>,
               .image_flags = 0x3},
    .x_source = {.token = 732},
    .x_max = 1,
    .y_source = {.token = 734},
    .y_max = 1,
};
// 608 is a range by itself with stride 1, so engine 4 reads 611.
IconElement icon = {
    .header = {.kind = ElementKind::Icon,
               .picture = 605,
               .children = ChildList<moving>,
               .image_flags = 0x3},
    .source = {.token = 608},
    .scale = 1,
    .picture_count = 1,
};
// The range 390..428 holds 39 numbers and its stride is 39, so engine 2 reads 429 and 467, both
// past its end.
SliderElement slider = {
    .header = {.kind = ElementKind::Slider,
               .picture = 606,
               .children = ChildList<icon>,
               .image_flags = 0x3},
    .x_source = {.token = 390},
    .x_scale = 1,
    .y_source = {.token = 428},
    .y_scale = 1,
};
// For engine 2 the first source moves from 127 to 162, the number the third source holds and
// keeps, while the second moves from 161 to 196.
StringElement string = {
    .header = {.kind = ElementKind::String,
               .picture = -1,
               .children = ChildList<slider>,
               .image_flags = 0x3},
    .sources = {{.token = 127}, {.token = 161}, {.token = 162}},
    .box_width = 50,
    .box_height = 20,
    .font = "Arial",
    .font_weight = 400,
    .character_count = 5,
};
NeedleElement needle_before = NeedleOn<557>(ChildList<string>);
NeedleElement needle_after = NeedleOn<568>(ChildList<needle_before>);
NeedleElement needle_last = NeedleOn<567>(ChildList<needle_after>);
NeedleElement needle_first = NeedleOn<558>(ChildList<needle_last>);

// The root's child list holds two elements; the second is reached after the
// whole chain under the first.
Element* root_children[] = {&needle_first.header, &second_child.header, nullptr};
// Takes chain index 0, which is why the element constants in the header start at 1.
StaticImageElement background = {.header = {.kind = ElementKind::StaticImage,
                                            .picture = kBackground,
                                            .children = root_children,
                                            .image_flags = 0x3}};
Element* elements[] = {&background.header, nullptr};

// Starts from a plain tooltip entry and puts two further numbers into x and y, which are positions
// in the child entries. Here 12481 has stride 1 and 12482 has none, so engine 2 reads 12482 in
// both.
MouseArea TooltipWithWords(int32_t help, int32_t x, int32_t y) {
  MouseArea area = AreaTooltipHelp(help);
  area.x = x;
  area.y = y;
  return area;
}

// clang-format off
MouseArea mouse[] = {
    AreaParent(0, 0, 0, 0, 12449),
        TooltipWithWords(13268, 12481, 12482),
        AreaChildEvent(0, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT_CLICK, 65927),
        AreaChildEvent(10, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT_CLICK, 65932),
        AreaChildEvent(20, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT_CLICK, 65933),
        AreaChildEvent(30, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT_CLICK, 65926),
        AreaChildEvent(40, 0, 10, 10, CURSOR_HAND, MOUSE_LEFT_CLICK, 66645),
        AreaParent(50, 50, 20, 20, 12513),
            AreaTooltipHelp(12514),
        AreaParentEnd(),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

GaugeHeader remap_board_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Remap_Board",
    .elements = elements,
    .width_mm = 50,
    .mouse_areas = mouse,
    .service = EngineRemapInstall,
};

// Both hooks are empty because the board's records are statically declared and need no setting up
// or releasing.
void ModuleInit() {}
void ModuleDeinit() {}

}  // namespace

extern "C" {
// The extern "C" block gives the symbol C linkage under the name Linkage. The gauge list ends with
// a null pointer.
KESTROVAN_EXPORT ModuleLinkage Linkage = {
    .module_id = LINKAGE_MODULE_ID,
    .init = ModuleInit,
    .deinit = ModuleDeinit,
    .version = LINKAGE_VERSION,
    .gauges = {&remap_board_gauge, nullptr},
};
}
