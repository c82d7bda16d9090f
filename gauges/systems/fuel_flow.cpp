// Fuel_Flow: the total fuel flow of both engines, marked in hundreds of
// pounds per minute from 0 to 3; 18000 lb/h sits on the 3 mark. The needle
// stops at 0 below zero and at 3 above 18000 lb/h.
//
// Reads: 638 fuel flow engine 1 (the needle's own variable), 657 fuel flow
//        engine 2 (looked up), pounds per hour.
// Sends: nothing. Owns no state.
#include <iterator>

#include "frame/host_calls.h"
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

namespace {

constexpr FailureRecord kFuelFlowFailures[] = {
    {failure::kElectrical, FAILURE_FREEZE}, {failure::kInstrumentSupply, FAILURE_NO_EFFECT}, {}};

constinit CalibrationPoint fuel_flow_scale[] = {
    {55, 207, -1}, {55, 207, 0}, {245, 204, 18000}, {245, 204, 20000}};

// Both engines' flows, lb/h.
double TotalFuelFlow(Element* element) {
  return NumberValue(KindOf<NeedleElement>(element).source) + LookupNumber(token::kEngine2FuelFlow);
}

constinit StaticImageElement bezel = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2490, .image_flags = kDrawPlain},
};

constinit NeedleElement needle = OnTable<fuel_flow_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2480,
               .position = {152, 152},
               .centre = {33, 10},
               .children = ChildList<bezel>,
               .failures = kFuelFlowFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kEngine1FuelFlow},
    .callback = TotalFuelFlow,
});

constinit StaticImageElement face = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2470,
               .children = ChildList<needle>,
               .image_flags = kDrawLitPlain},
};

constinit Element* fuel_flow_elements[] = {&face.header, nullptr};

constinit MouseArea fuel_flow_mouse[] = {AreaParent(0, 0, 0, 0, 43816), AreaParentEnd(),
                                         AreaListEnd()};

}  // namespace

constinit GaugeHeader fuel_flow_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Fuel_Flow",
    .elements = fuel_flow_elements,
    .width_mm = 100,
    .mouse_areas = fuel_flow_mouse,
};
