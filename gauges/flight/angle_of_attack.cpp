// Angle_Of_Attack: dial 0 to 30; the pointer turns counter-clockwise as the
// angle grows and rests at 0 for negative values.
//
// Reads: 789 angle of attack (0.12 marks 20, 0.18 marks 30).
// Sends: nothing.
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

// A chain of static elements, background, needle and overlay, is linked through child lists and
// handed to the host by the gauge header at the end. No callback takes part: the needle's angle
// comes from its token through the calibration table. Children are defined before their parents
// because ChildList takes them as template arguments.
static constexpr FailureRecord kAngleOfAttackFailures[] = {
    {failure::kAngleOfAttack, FAILURE_FREEZE}, {failure::kElectrical, FAILURE_ZERO}, {}};

// The rows run clockwise, from 0.18 back to 0. The 0.12 mark lies about 139 degrees from the 0
// mark and 0.18 another 69, so the scale is nearly even. The last two rows share one point, which
// leaves no turn below 0.
static constinit CalibrationPoint angle_of_attack_scale[] = {
    {129, 25, 0.18}, {180, 100, 0.12}, {38, 154, 0}, {38, 154, -0.1}};

static constinit StaticImageElement angle_of_attack_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1480, .image_flags = kDrawPlain},
};

static constinit NeedleElement angle_of_attack_pointer = OnTable<angle_of_attack_scale>({
    .header = {.kind = ElementKind::Needle,
               .picture = 1470,
               .position = {100, 100},
               .centre = {15, 5},
               .children = ChildList<angle_of_attack_overlay>,
               .failures = kAngleOfAttackFailures,
               .image_flags = kDrawLitSmooth},
    .source = {.token = token::kAngleOfAttack},
});

static constinit StaticImageElement angle_of_attack_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1460,
               .children = ChildList<angle_of_attack_pointer>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* angle_of_attack_elements[] = {&angle_of_attack_background.header,
                                                        nullptr};

static constinit MouseArea angle_of_attack_mouse[] = {
    AreaParent(0, 0, 0, 0, 41220),
    AreaParentEnd(),
    AreaListEnd(),
};

constinit GaugeHeader angle_of_attack_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Angle_Of_Attack",
    .elements = angle_of_attack_elements,
    .width_mm = 50,
    .mouse_areas = angle_of_attack_mouse,
};
