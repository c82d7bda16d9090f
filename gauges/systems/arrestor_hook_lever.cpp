// Arrestor_Hook_Lever: the striped ARRESTER HOOK handle, shown down once the
// hook is a fifth of the way down. Either half of the handle makes the host
// send the hook event, which raises a lowered hook and lowers a raised one.
//
// Reads: 869 arrester hook position (0 up, 1 fully down).
// Sends (by the host, from the mouse areas): 66391 hook lever.
// State: none.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

// 1 handle down, 0 handle up.
double HookHandle(Element* element) {
  return NumberValue(KindOf<IconElement>(element).source) >= 0.2 ? 1 : 0;
}

constinit IconElement handle = {
    .header = {.kind = ElementKind::Icon, .picture = 4080, .image_flags = kDrawPlain},
    .source = {.token = token::kArresterHookPosition},
    .scale = 1,
    .picture_count = 2,
    .callback = HookHandle,
};

constinit StaticImageElement housing = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 4070,
               .children = ChildList<handle>,
               .image_flags = kDrawPlain},
};

constinit Element* hook_lever_elements[] = {&housing.header, nullptr};

constinit MouseArea hook_lever_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltip("Arrestor hook lever"),
    AreaChildEvent(0, 0, 60, 58, CURSOR_INCREASE, MOUSE_LEFT_CLICK, event::kArresterHookToggle),
    AreaChildEvent(0, 58, 60, 58, CURSOR_DECREASE, MOUSE_LEFT_CLICK, event::kArresterHookToggle),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader arrestor_hook_lever_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Arrestor_Hook_Lever",
    .elements = hook_lever_elements,
    .width_mm = 100,
    .mouse_areas = hook_lever_mouse,
};
