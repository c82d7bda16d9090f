// Ball: balance indicator, the ball sliding sideways in its glass tube.
//
// Reads: 69 balance-ball deflection (0.203125 pixels per unit; 0 centred).
// Sends: nothing.
#include "gauges/common/gauge_kit.h"
#include "gauges/gauge_table.h"

// One slider between a background and an overlay picture shows the deflection without a callback,
// its offset being the token's value times a scale.
static constinit StaticImageElement ball_overlay = {
    .header = {.kind = ElementKind::StaticImage, .picture = 1450, .image_flags = kDrawPlain},
};

// At 0 the picture stands at x 70. A deflection of 64 moves it 64 * 0.203125 = 13 pixels, to 83,
// and -64 moves it to 57. The y scale of 0 cancels the y source, so the height stays at 10.
static constinit SliderElement ball_ball = {
    .header = {.kind = ElementKind::Slider,
               .picture = 1440,
               .position = {70, 10},
               .children = ChildList<ball_overlay>,
               .image_flags = kDrawLitSmooth},
    .x_source = {.token = token::kBalanceBallDeflection},
    .x_scale = 0.203125,
    .y_source = {.token = token::kBalanceBallDeflection},
    .y_scale = 0,
};

static constinit StaticImageElement ball_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 1430,
               .children = ChildList<ball_ball>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* ball_elements[] = {&ball_background.header, nullptr};

static constinit MouseArea ball_mouse[] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};

constinit GaugeHeader ball_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Ball",
    .elements = ball_elements,
    .width_mm = 100,
    .mouse_areas = ball_mouse,
};
