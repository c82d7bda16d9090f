// Radio_Altimeter_3000: a plain radio-altimeter dial from 0 to 3000 ft,
// always working (it ignores the radio altimeter's on/off state).
//
// Reads: 614 radio altitude, metres.
// Sends: nothing. State: none.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"
#include "gauges/radios/radio_altimeter_state.h"

namespace {

constexpr FailureRecord kNeedleFailures[] = {{failure::kElectrical, FAILURE_ZERO}, {}};

// 0 at the top, 1800 ft at the bottom, 3000 ft at the left, stopping there.
constinit CalibrationPoint radio_altitude_scale[] = {
    {150, 30, FeetToMetres(-1)},   {150, 30, FeetToMetres(0)},     {150, 270, FeetToMetres(1800)},
    {30, 150, FeetToMetres(3000)}, {30, 150, FeetToMetres(99999)},
};

// The radio altitude as the host gives it.
double RadioAltitude(Element* element) {
  return NumberValue(KindOf<NeedleElement>(element).source);
}

constinit StaticImageElement cover_ring = {
    .header = {.kind = ElementKind::StaticImage, .picture = 2120, .image_flags = kDrawPlain},
};
constinit NeedleElement needle = OnTable<radio_altitude_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 2110,
               .position = {150, 153},
               .centre = {86, 13},
               .children = ChildList<cover_ring>,
               .failures = kNeedleFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kRadioAltitude},
    .callback = RadioAltitude,
});
constinit StaticImageElement dial = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 2100,
               .children = ChildList<needle>,
               .image_flags = kDrawLitPlain},
};
constinit Element* radio_altimeter_3000_elements[] = {&dial.header, nullptr};

constinit MouseArea radio_altimeter_3000_mouse[] = {
    AreaParent(0, 0, 0, 0),
    AreaTooltipHelp(12297),
    AreaParentEnd(),
    AreaListEnd(),
};

}  // namespace

constinit GaugeHeader radio_altimeter_3000_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Radio_Altimeter_3000",
    .elements = radio_altimeter_3000_elements,
    .width_mm = 100,
    .mouse_areas = radio_altimeter_3000_mouse,
};
