// Linear_Airspeed: strip airspeed indicator. A white bar grows with the
// airspeed along a piecewise scale; below it a Mach strip slides so that the
// Mach number stands under the bar's end; a reference cursor is set by
// clicking or dragging along the upper scale.
//
// Reads: 61 indicated airspeed (kt), 64 Mach number x 20480.
// Sends: nothing.
#include <cmath>
#include <iterator>

#include "gauges/common/gauge_kit.h"
#include "gauges/common/shared_failures.h"
#include "gauges/gauge_table.h"

namespace {

// One copy for the whole module, shared by every placement.
struct LinearAirspeedState {
  double last_bar_result_px = 0;  // minus the bar length, as the bar callback last returned it
  double cursor_offset_px = 0;    // reference cursor, right of its base position
};
LinearAirspeedState linear_airspeed;

// Bar length at each breakpoint of the upper scale; linear in between.
struct BarBreakpoint {
  double airspeed_kt;
  double length_px;
};
constexpr BarBreakpoint kBarScale[] = {
    {0, 6},     {80, 31},   {100, 47},  {200, 141}, {300, 202},
    {400, 255}, {500, 292}, {600, 325}, {700, 354},
};

double BarLengthPx(double airspeed_kt) {
  // No scale below 0 kt: negative airspeeds (and NaN) show the 0 kt bar.
  if (!(airspeed_kt > kBarScale[0].airspeed_kt)) return kBarScale[0].length_px;
  for (size_t i = 1; i < std::size(kBarScale); ++i) {
    const BarBreakpoint& lower = kBarScale[i - 1];
    const BarBreakpoint& upper = kBarScale[i];
    if (airspeed_kt <= upper.airspeed_kt) {
      return (airspeed_kt - lower.airspeed_kt) * (upper.length_px - lower.length_px) /
                 (upper.airspeed_kt - lower.airspeed_kt) +
             lower.length_px;
    }
  }
  return kBarScale[std::size(kBarScale) - 1].length_px;  // above 700 kt the bar stays full
}

// The Mach strip: 389 pixels per unit of Mach; its window's left edge lies
// 108 pixels right of the bar window's (131 - 23).
constexpr double kMachStripPxPerMach = 389;
constexpr double kWindowGapPx = 108;

}  // namespace

// Minus the bar length in pixels, which leaves that much white bar in the window.
static double LinearAirspeedBar(Element* element) {
  const double airspeed_kt = NumberValue(KindOf<MovingImageElement>(element).x_source);
  linear_airspeed.last_bar_result_px = -BarLengthPx(airspeed_kt);
  return linear_airspeed.last_bar_result_px;
}

// Mach strip offset in pixels, putting the Mach number under the end of the
// bar as last stored. Beyond 0 to 477 (above about Mach 1.6) the host holds
// the strip at the end of its travel; an unreadable Mach (NaN or infinite)
// is put there by the callback, NaN at the start.
static double LinearAirspeedMachTape(Element* element) {
  const auto& strip = KindOf<MovingImageElement>(element);
  const double mach = NumberValue(strip.x_source) / 20480;
  const double offset_px =
      linear_airspeed.last_bar_result_px + kMachStripPxPerMach * mach + kWindowGapPx;
  if (offset_px != offset_px) return strip.x_min;
  if (std::isinf(offset_px)) return offset_px > 0 ? strip.x_max : strip.x_min;
  return offset_px;
}

// Moves the reference cursor to the pointer: 0 to 70 pixels across the click area.
static Bool32 LinearAirspeedCursorClick(MouseContext* context, uint32_t) {
  if (context == nullptr || context->area == nullptr || context->area->width <= 0) return false;
  double fraction_left = 1.0 - static_cast<double>(context->x) / context->area->width;
  if (fraction_left <= 0) fraction_left = 0;
  if (fraction_left >= 1) fraction_left = 1;
  linear_airspeed.cursor_offset_px = (1.0 - fraction_left) * 70;
  return false;
}

// The reference cursor's offset from its base position.
static double LinearAirspeedCursor(Element*) { return linear_airspeed.cursor_offset_px; }

static constinit SliderElement linear_airspeed_cursor = {
    .header = {.kind = ElementKind::Slider,
               .picture = 280,
               .position = {31, 0},
               .image_flags = kDrawPlain},
    .x_scale = 1.0,
    .y_scale = 1.0,
    .x_callback = LinearAirspeedCursor,
};

static constinit StaticImageElement linear_airspeed_frame = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 270,
               .children = ChildList<linear_airspeed_cursor>,
               .image_flags = kDrawPlain},
};

static constinit MovingImageElement linear_airspeed_bar = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 250,
               .position = {23, 39},
               .children = ChildList<linear_airspeed_frame>,
               .failures = kAirspeedStandbyFailures,
               .image_flags = kDrawLitSmooth},
    .x_source = {.token = token::kIndicatedAirspeed},
    .x_min = -354,
    .x_max = 0,
    .x_callback = LinearAirspeedBar,
};

static constinit MovingImageElement linear_airspeed_mach_strip = {
    .header = {.kind = ElementKind::MovingImage,
               .picture = 260,
               .position = {131, 52},
               .children = ChildList<linear_airspeed_bar>,
               .failures = kAirspeedStandbyFailures,
               .image_flags = kDrawLitSmooth},
    .x_source = {.token = token::kMachNumber},
    .x_min = 0,
    .x_max = 477,
    .x_callback = LinearAirspeedMachTape,
};

static constinit StaticImageElement linear_airspeed_background = {
    .header = {.kind = ElementKind::StaticImage,
               .picture = 240,
               .children = ChildList<linear_airspeed_mach_strip>,
               .image_flags = kDrawLitPlain},
};

static constinit Element* linear_airspeed_elements[] = {&linear_airspeed_background.header,
                                                        nullptr};

// clang-format off
static constinit MouseArea linear_airspeed_mouse[] = {
    AreaParent(0, 0, 0, 0),
        AreaParent(0, 0, 400, 50),
            AreaTooltipHelp(12290),
        AreaParentEnd(),
        AreaParent(0, 50, 400, 43, 41441),
        AreaParentEnd(),
        AreaChild(31, 0, 116, 93, CURSOR_HAND, MOUSE_LEFT_CLICK | MOUSE_LEFT_DRAG,
                  LinearAirspeedCursorClick),
    AreaParentEnd(),
    AreaListEnd(),
};
// clang-format on

constinit GaugeHeader linear_airspeed_gauge = {
    .version = GAUGE_HEADER_VERSION,
    .name = "Linear_Airspeed",
    .elements = linear_airspeed_elements,
    .width_mm = 150,
    .mouse_areas = linear_airspeed_mouse,
};
