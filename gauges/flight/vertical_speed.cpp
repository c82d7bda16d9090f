// Vertical_Speed: 0 at the left, climb upwards; the pointer stops at 6000
// ft/min either way. The dial points are feet per minute converted to the
// variable's unit (1/256 m/s, 3.28084 ft per metre).
//
// Reads: 65 vertical speed (1/256 m/s).
// Sends: nothing.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

static constexpr FailureRecord kVerticalSpeedFailures[] = {
    {failure::kVerticalSpeed, FAILURE_FREEZE}, {failure::kAirData, FAILURE_ZERO}, {}};

static constinit CalibrationPoint vertical_speed_scale[] = {
    {226, 193, -8453.11972950017},    // -6500 ft/min
    {226, 193, -7802.879750307849},   // -6000
    {120, 243, -2600.9599167692827},  // -2000
    {45, 208, -1300.4799583846413},   // -1000
    {16, 130, 0},
    {45, 52, 1300.4799583846413},   // 1000
    {120, 23, 2600.9599167692827},  // 2000
    {226, 61, 7802.879750307849},   // 6000
    {226, 61, 8453.11972950017},    // 6500
};

static constinit NeedleElement vertical_speed_pointer = OnTable<vertical_speed_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 390,
               .position = {130, 130},
               .centre = {42, 10},
               .failures = kVerticalSpeedFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kVerticalSpeed},
});

static constinit StaticImageElement vertical_speed_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 380,
               .children = ChildList<vertical_speed_pointer>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* vertical_speed_elements[] = {&vertical_speed_background.header, nullptr};

// clang-format off
static constinit MouseArea vertical_speed_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaTooltipHelp(12441),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader vertical_speed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Vertical_Speed",
    .elements = vertical_speed_elements,
    .width_mm = 100,
    .mouse_areas = vertical_speed_mouse,
};
