// Pixel checks of the renderer: each test builds a small gauge from its own
// records and pictures, cycles it through the bench's update cycle and looks
// at the pixels that prove the behaviour.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <optional>
#include <vector>

#include "host/element_kinds.h"
#include "host/render/element_drawing.h"
#include "host/render/lighting.h"
#include "host/render/window_renderer.h"
#include "host/variables/variable_table.h"
#include "tests/host/render/test_gauge.h"

namespace {

// After the last test, with every surface gone: what fontconfig and cairo
// keep for the program's life is freed, so the leak checker sees none.
class FontLibraries : public testing::Environment {
 public:
  void TearDown() override { host::render::ReleaseFontLibraries(); }
};
// Registering at namespace scope runs the call before main starts the tests, and googletest takes
// ownership of the environment, so nothing here deletes it.
const testing::Environment* const kFontLibraries =
    testing::AddGlobalTestEnvironment(new FontLibraries);

using host::render::Lighting;
using test_gauge::Bench;
using test_gauge::TestGauge;
using test_pictures::Image;
using test_pictures::MemoryPictures;
using test_pictures::Opaque;

// Colours are written as 0xRRGGBB without alpha, so comparisons with a pixel read back go through
// Opaque(). This grey is far from the 0xB0 thresholds used below, and it is not black, which
// DRAW_TRANSPARENT would leave undrawn.
constexpr uint32_t kGrey = 0x404040;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0xFF0000;

constexpr int32_t kBackground = 100;

// A 60 x 60 grey dial.
StaticImageElement Background() {
  // The record is returned by value, and callers keep it in a local because TestGauge is given the
  // address of its header. The dial record therefore has to be declared before the gauge.
  return {.header = {.kind = ElementKind::StaticImage,
                     .picture = kBackground,
                     .image_flags = DRAW_TRANSPARENT | DRAW_ERASE}};
}
// Pairs with Background(), which names this picture number. Its 60 x 60 size is what the scanning
// loops and the coordinates in the tests count on.
void AddBackground(MemoryPictures& pictures, int size = 60) {
  pictures.Add(kBackground, Image(size, size, kGrey));
}

// The three channel readers take a pixel as 0xAARRGGBB and drop the alpha. 0xFFFFA000 gives red
// 0xFF, green 0xA0 and blue 0.
int Red(uint32_t argb) { return (argb >> 16) & 0xFF; }
int Green(uint32_t argb) { return (argb >> 8) & 0xFF; }
int Blue(uint32_t argb) { return argb & 0xFF; }
// Accepts a red that filtering has mixed with a little of its surroundings. The dial's grey fails
// on its red of 0x40, and white fails on its green and blue of 0xFF.
bool IsReddish(uint32_t argb) {
  return Red(argb) > 0xB0 && Green(argb) < 0x60 && Blue(argb) < 0x60;
}

// Brightest green channel around (x, y): a one-pixel line turned by an odd
// angle may fall between pixel centres.
int BrightestNear(Bench& bench, double x, double y) {
  // Truncating to int picks the pixel that holds the point, and the loops add its eight
  // neighbours. For (42.5, 30.5) that is x 41 to 43 and y 29 to 31.
  int brightest = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      brightest = std::max(brightest, Green(bench.Pixel(int(x) + dx, int(y) + dy)));
  return brightest;
}

// ---- needles ---------------------------------------------------------------

// A pointer drawn pointing right: 25 x 5, white middle row, pivot at its left end.
Image RightPointer() {
  // The rest of the picture is pure black, which the transparent flag leaves undrawn, so just the
  // one-pixel line shows. It reaches 25 pixels from the pivot, which is why the tests probe at
  // radius 22 for the tip and 28 for beyond it.
  Image image(25, 5, 0);
  image.Rect(0, 2, 25, 1, kWhite);
  return image;
}

// The table rows give the dial point for the values 0, 90 and 180. The cases 45, 60 and 135 lie
// between rows and so check the directions worked out between them.
TEST(NeedleTest, TableNeedleTipLiesWhereTheDialDirectionSays) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(200, RightPointer());
  // Dial points clockwise around the pivot (30, 30): 0 up, 90 right, 180 down.
  static CalibrationPoint kScale[] = {{30, 5, 0, 0}, {55, 30, 90, 0}, {30, 55, 180, 0}};
  StaticImageElement dial = Background();
  // The picture's pivot, its pixel (0, 2), is laid on gauge pixel (30, 30), the centre the table's
  // dial points lie around. Moving one without the other would bend the expected directions.
  NeedleElement needle = {
      .header = {.kind = ElementKind::Needle,
                 .picture = 200,
                 .position = {30, 30},
                 .centre = {0, 2},
                 .image_flags = 0x83},
      .source = {.token = 5000},
      .table = kScale,
      .table_entries = 3,
  };
  TestGauge gauge{&dial.header, &needle.header};
  struct Case {
    double value;
    double direction_deg;  // clockwise from straight up
  } cases[] = {{0, 0}, {45, 45}, {90, 90}, {135, 135}, {180, 180}, {60, 60}};
  // A new bench for each value makes each case a first frame, so no result depends on the needle's
  // previous place.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Bench bench(gauge, pictures);
    bench.variables().SetNumber(5000, c.value);
    bench.Frame();
    // With the angle counted clockwise from up and y growing downwards, the sine gives the step in
    // x and the negated cosine the step in y. The 30.5 is the centre of pixel 30: 90 degrees at
    // radius 12 gives (42.5, 30.5), and a sign of -1 looks on the opposite side of the pivot.
    const double rad = c.direction_deg * std::numbers::pi / 180;
    auto along = [&](double radius, double sign) {
      return BrightestNear(bench, 30.5 + sign * radius * std::sin(rad),
                           30.5 - sign * radius * std::cos(rad));
    };
    EXPECT_GT(along(12, 1), 0xB0) << "middle of the needle";
    EXPECT_GT(along(22, 1), 0xB0) << "near the tip";
    // The nine pixels searched must be exactly the dial's grey, since BrightestNear returns the
    // brightest of them. That would reveal a needle drawn too long, and the next check one drawn
    // through the pivot or turned half round.
    EXPECT_EQ(along(28, 1), Green(kGrey)) << "beyond the tip";
    EXPECT_EQ(along(12, -1), Green(kGrey)) << "the other way";
  }
}

// Without a table the value itself is the angle in degrees, and 0 leaves the picture as drawn.
// Both values go through one bench, so the second frame also has to remove the needle from its
// first place.
TEST(NeedleTest, NeedleWithoutTableTurnsClockwiseByItsValue) {
  MemoryPictures pictures;
  AddBackground(pictures);
  // The line is column 2 and the pivot is (2, 24), so at 0 the needle covers x 30 and y 6 to 30.
  // Turned by 90 it runs right from (30, 30) along row 30, through (45, 30).
  Image up(5, 25, 0);  // drawn pointing up, pivot at its lower end
  up.Rect(2, 0, 1, 25, kWhite);
  pictures.Add(210, up);
  StaticImageElement dial = Background();
  NeedleElement needle = {
      .header = {.kind = ElementKind::Needle,
                 .picture = 210,
                 .position = {30, 30},
                 .centre = {2, 24},
                 .image_flags = 0x83},
      .source = {.token = 5000},
  };
  TestGauge gauge{&dial.header, &needle.header};
  Bench bench(gauge, pictures);
  bench.variables().SetNumber(5000, 0);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(30, 15), Opaque(kWhite)) << "0 points up";
  bench.variables().SetNumber(5000, 90);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(45, 30), Opaque(kWhite)) << "90 points right";
  // The old place must show the dial again, and the pixel on the left would be white had the
  // needle turned counter-clockwise.
  EXPECT_EQ(bench.Pixel(30, 15), Opaque(kGrey));
  EXPECT_EQ(bench.Pixel(15, 30), Opaque(kGrey));
}

// Counts pixels that are neither the grey dial nor the white needle.
int BlendedPixels(Bench& bench) {
  // Works only for a scene of nothing but the grey dial and a white needle: a third colour can
  // then come only from filtering that mixes the two. The loops cover the whole 60 x 60 gauge.
  int blended = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) {
      const uint32_t p = bench.Pixel(x, y);
      if (p != Opaque(kGrey) && p != Opaque(kWhite)) ++blended;
    }
  return blended;
}

// The two flag values differ in bit 0x80 alone, so the first two cases show what that bit does at
// the same angle. The last two keep the bit and use angles at which pixel centres land on pixel
// centres, so filtering has nothing to mix.
TEST(NeedleTest, SmoothFiltersOnlyWhatIsTurnedByOddAngles) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(200, RightPointer());
  struct Case {
    uint32_t flags;
    double turn_deg;
    bool blended;
  } cases[] = {
      {0x83, 30, true},   // smooth and turned: filtered
      {0x03, 30, false},  // not smooth: nearest pixel, no new colours
      {0x83, 90, false},  // a quarter turn maps pixels one to one
      {0x83, 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " turn " << c.turn_deg);
    StaticImageElement dial = Background();
    NeedleElement needle = {
        .header = {.kind = ElementKind::Needle,
                   .picture = 200,
                   .position = {30, 30},
                   .centre = {0, 2},
                   .image_flags = c.flags},
        .source = {.token = 5000},
    };
    TestGauge gauge{&dial.header, &needle.header};
    Bench bench(gauge, pictures);
    bench.variables().SetNumber(5000, c.turn_deg);
    bench.Frame();
    // Compares whether there are blended pixels and not how many, because the count depends on the
    // filter used.
    EXPECT_EQ(BlendedPixels(bench) > 0, c.blended);
  }
}

// ---- transparency, hiding, failures ---------------------------------------

// 20 x 20 pure black with a white 6 x 6 square in the middle.
Image BlackWithWhiteSquare() {
  // The square covers pixels 7 to 12 each way. Placed at (0, 0), the picture therefore has white
  // at (10, 10) and black at (2, 2), the two spots the tests look at.
  Image image(20, 20, 0);
  image.Rect(7, 7, 6, 6, kWhite);
  return image;
}

TEST(ImageFlagsTest, PureBlackIsNotDrawnOnlyWhenTransparent) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(300, BlackWithWhiteSquare());
  StaticImageElement dial = Background();
  StaticImageElement transparent = {.header = {.kind = ElementKind::StaticImage,
                                               .picture = 300,
                                               .position = {0, 0},
                                               .image_flags = DRAW_TRANSPARENT}};
  // The same picture without DRAW_TRANSPARENT, 30 pixels further right and down, so the 20 x 20
  // copies do not overlap. Each check on it is a check on the first copy moved by 30: (2, 2)
  // becomes (32, 32) and (10, 10) becomes (40, 40).
  StaticImageElement opaque = {
      .header = {.kind = ElementKind::StaticImage, .picture = 300, .position = {30, 30}}};
  TestGauge gauge{&dial.header, &transparent.header, &opaque.header};
  Bench bench(gauge, pictures);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(2, 2), Opaque(kGrey)) << "the dial shows through black";
  EXPECT_EQ(bench.Pixel(10, 10), Opaque(kWhite));
  EXPECT_EQ(bench.Pixel(32, 32), Opaque(0)) << "black drawn as black";
  EXPECT_EQ(bench.Pixel(40, 40), Opaque(kWhite));
}

// Stands in for module code that changes its own record during the update. The flag is or-ed in,
// which keeps the other flags, and nothing here clears it again.
double HideItself(Element* element) {
  element->image_flags |= DRAW_HIDDEN;
  return 0;
}

TEST(ImageFlagsTest, HiddenElementLeavesTheDialAndLaterElementsStillDraw) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(300, BlackWithWhiteSquare());
  StaticImageElement dial = Background();
  // A value of 0 with one picture is a valid choice, so the icon would appear at (10, 10) if the
  // hidden flag were ignored. The flag is not in the record at first: the callback sets it during
  // the frame that is checked.
  IconElement hidden = {
      .header = {.kind = ElementKind::Icon, .picture = 300, .position = {0, 0}, .image_flags = 0x3},
      .picture_count = 1,
      .callback = HideItself,
  };
  // Comes after the hidden icon in the gauge's order, so it shows that hiding one element does not
  // end the drawing of the rest.
  StaticImageElement after = {.header = {.kind = ElementKind::StaticImage,
                                         .picture = 300,
                                         .position = {30, 30},
                                         .image_flags = 0x3}};
  TestGauge gauge{&dial.header, &hidden.header, &after.header};
  Bench bench(gauge, pictures);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(10, 10), Opaque(kGrey)) << "hidden: the dial shows";
  EXPECT_EQ(bench.Pixel(40, 40), Opaque(kWhite)) << "the next element still draws";
}

// The failure list is handed over as a plain pointer without a count and ends with an all-zero
// record. The three frames on one bench go from working to failed and back.
TEST(ImageFlagsTest, FailureHideTakesTheElementAwayWhileItsSystemIsFailed) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(300, BlackWithWhiteSquare());
  static constexpr FailureRecord kHideOnPitot[] = {{3, FAILURE_HIDE, 0}, {0, 0, 0}};
  StaticImageElement dial = Background();
  StaticImageElement pointer = {.header = {.kind = ElementKind::StaticImage,
                                           .picture = 300,
                                           .position = {0, 0},
                                           .failures = kHideOnPitot,
                                           .image_flags = 0x3}};
  TestGauge gauge{&dial.header, &pointer.header};
  Bench bench(gauge, pictures);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(10, 10), Opaque(kWhite));
  bench.failed_systems().insert(3);
  // Neither a variable nor a record has changed since the last frame, so the newly failed system
  // alone has to make Frame() return true.
  EXPECT_TRUE(bench.Frame());
  EXPECT_EQ(bench.Pixel(10, 10), Opaque(kGrey));
  // Hiding by failure follows the set of failed systems and must undo itself, unlike a DRAW_HIDDEN
  // that a callback writes into the record.
  bench.failed_systems().clear();
  bench.Frame();
  EXPECT_EQ(bench.Pixel(10, 10), Opaque(kWhite));
}

// ---- icons, moving images, sprites ------------------------------------------

TEST(IconTest, ShowsThePictureItsValueSelectsAndNothingOutsideTheSet) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(600, Image(10, 10, kRed));
  pictures.Add(601, Image(10, 10, 0x0000FF));
  StaticImageElement dial = Background();
  // The record names just its first picture; value 1 selects the next number, 601. With a
  // picture_count of 2 the valid choices are 0 and 1.
  IconElement lamp = {
      .header = {.kind = ElementKind::Icon,
                 .picture = 600,
                 .position = {10, 10},
                 .image_flags = 0x3},
      .source = {.token = 5000},
      .scale = 1,
      .picture_count = 2,
  };
  TestGauge gauge{&dial.header, &lamp.header};
  // The last three cases must leave the dial showing. NaN needs a case of its own because it
  // compares false with both ends of the range, so a test for too small or too large would not
  // catch it.
  struct Case {
    double value;
    uint32_t seen;
  } cases[] = {{0, kRed}, {1, 0x0000FF}, {2, kGrey}, {-1, kGrey}, {NAN, kGrey}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Bench bench(gauge, pictures);
    bench.variables().SetNumber(5000, c.value);
    bench.Frame();
    EXPECT_EQ(bench.Pixel(15, 15), Opaque(c.seen));
  }
}

// An icon's further pictures normally follow its first by number, as 490 with index 2 gives 492.
// Picture 4010 is the exception: its indexes 1 and 2 give names in place of 4011 and 4012.
TEST(IconTest, AirbrakeLeverTakesItsNamedPicturesAsSecondAndThird) {
  EXPECT_EQ(host::render::IconPicture(4010, 0).id, 4010);
  EXPECT_EQ(host::render::IconPicture(4010, 1).name, "BMP_CLOSE_SPOILERS_LEVER");
  EXPECT_EQ(host::render::IconPicture(4010, 2).name, "BMP_OPEN_SPOILERS_LEVER");
  EXPECT_EQ(host::render::IconPicture(490, 2).id, 492);
}

TEST(SliderTest, ShiftsItsPictureByValueTimesScaleOnEachAxis) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(700, Image(6, 6, kRed));
  // The expected corner is the position plus value times scale on each axis. The second case gives
  // 20 + 10 * 2 = 40 and 20 + 5 * -1 = 15; the third gives 20 - 4 * 1.5 = 14 and 20 - 3 * 2 = 14.
  struct Case {
    double x, y, x_scale, y_scale;
    int seen_x, seen_y;  // the picture's top-left corner
  } cases[] = {
      {0, 0, 2, -1, 20, 20},
      {10, 5, 2, -1, 40, 15},    // right and, with a negative scale, up
      {-4, -3, 1.5, 2, 14, 14},  // left and up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    StaticImageElement dial = Background();
    // The axes read different tokens and have different scales, so mixing up x and y would move
    // the picture to a wrong place.
    SliderElement ball = {
        .header = {.kind = ElementKind::Slider,
                   .picture = 700,
                   .position = {20, 20},
                   .image_flags = 0x3},
        .x_source = {.token = 5000},
        .x_scale = c.x_scale,
        .y_source = {.token = 5001},
        .y_scale = c.y_scale,
    };
    TestGauge gauge{&dial.header, &ball.header};
    Bench bench(gauge, pictures);
    bench.variables().SetNumber(5000, c.x);
    bench.variables().SetNumber(5001, c.y);
    bench.Frame();
    // Two opposite corners inside the 6 x 6 picture and two pixels just outside it fix its place
    // exactly; being off by one pixel fails at least one of the four checks.
    EXPECT_EQ(bench.Pixel(c.seen_x, c.seen_y), Opaque(kRed));
    EXPECT_EQ(bench.Pixel(c.seen_x + 5, c.seen_y + 5), Opaque(kRed));
    EXPECT_EQ(bench.Pixel(c.seen_x - 1, c.seen_y), Opaque(kGrey));
    EXPECT_EQ(bench.Pixel(c.seen_x + 6, c.seen_y + 6), Opaque(kGrey));
  }
}

// All eight differ from each other and from the dial's grey, so the colour of one pixel tells
// which cell is showing, or that none is.
constexpr uint32_t kCellColours[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00,
                                      0xFF00FF, 0x00FFFF, 0x808000, 0x800080};

// One unit of the value has to move the strip by one cell of 10 pixels: value 3 brings rows 30 to
// 39, the fourth colour, behind the opening. The picture after the element's own, 401, is the
// window it is seen through.
TEST(MovingImageTest, WindowShowsTheCellTheValueSelects) {
  MemoryPictures pictures;
  AddBackground(pictures);
  Image strip(8, 80);  // cells of 10 pixels: 0 at the top, 7 at the bottom
  for (int k = 0; k < 8; ++k) strip.Rect(0, 10 * k, 8, 10, kCellColours[k]);
  pictures.Add(400, strip);
  // White marks the opening and black the frame. The window lands on x 20 to 27 and y 20 to 29, so
  // its black columns are x 20 and 21 and the opening starts at x 22.
  Image window(8, 10, kWhite);
  window.Rect(0, 0, 2, 10, 0);  // the left two columns are frame, not opening
  pictures.Add(401, window);
  StaticImageElement dial = Background();
  MovingImageElement drum = {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = 400,
                 .position = {20, 20},
                 .image_flags = 0x83},
      .y_source = {.token = 5000},
      .y_min = 0,
      .y_max = 7,
  };
  TestGauge gauge{&dial.header, &drum.header};
  for (int value = 0; value < 8; ++value) {
    SCOPED_TRACE(value);
    Bench bench(gauge, pictures);
    bench.variables().SetNumber(5000, value);
    bench.Frame();
    // Column 5 and row 5 of the window: inside the opening and in the middle of a cell, where a
    // rounding difference of a pixel in the strip's place does not change the colour.
    EXPECT_EQ(bench.Pixel(25, 25), Opaque(kCellColours[value]));
    EXPECT_EQ(bench.Pixel(20, 25), Opaque(kGrey)) << "black in the window is not opening";
    EXPECT_EQ(bench.Pixel(25, 31), Opaque(kGrey)) << "nothing below the window";
  }
}

// With y_min above y_max the value counts down the strip: 7 shows cell 0, and 2 shows cell 7 - 2 =
// 5. The window here is white throughout, so no part of the strip is masked.
TEST(MovingImageTest, ReversedRangeRunsThePictureTheOtherWay) {
  MemoryPictures pictures;
  AddBackground(pictures);
  Image strip(8, 80);
  for (int k = 0; k < 8; ++k) strip.Rect(0, 10 * k, 8, 10, kCellColours[k]);
  pictures.Add(400, strip);
  pictures.Add(401, Image(8, 10, kWhite));
  StaticImageElement dial = Background();
  MovingImageElement drum = {
      .header = {.kind = ElementKind::MovingImage,
                 .picture = 400,
                 .position = {20, 20},
                 .image_flags = 0x83},
      .y_source = {.token = 5000},
      .y_min = 7,
      .y_max = 0,
  };
  TestGauge gauge{&dial.header, &drum.header};
  Bench bench(gauge, pictures);
  bench.variables().SetNumber(5000, 7);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(25, 25), Opaque(kCellColours[0]));
  bench.variables().SetNumber(5000, 2);
  bench.Frame();
  EXPECT_EQ(bench.Pixel(25, 25), Opaque(kCellColours[5]));
}

// A 21 x 21 black picture with a red mark right of its centre, seen through
// a window over the whole dial, turning about the dial's centre (30, 30).
struct SpriteCase {
  // Shift of the picture along its own x axis, applied before the turn, so a turned picture does
  // not move along the gauge's x axis.
  double x_shift;
  // Degrees, with positive values turning the picture counter-clockwise as seen, the opposite of a
  // needle without a table.
  double turn_deg;
  // Picture pixels for each gauge pixel, used here for both axes, so a smaller number draws the
  // picture larger: 0.5 doubles it.
  float picture_scale;
  int mark_x, mark_y;  // where the mark is seen
};

TEST(SpriteTest, TurnsCounterClockwiseAfterShiftingInItsOwnFrame) {
  MemoryPictures pictures;
  AddBackground(pictures);
  Image mark(21, 21, 0);
  mark.Rect(17, 9, 3, 3, kRed);
  pictures.Add(500, mark);
  pictures.Add(501, Image(60, 60, kWhite));
  // The mark's middle is picture pixel (18, 10), 8 to the right of the centre (10, 10), so it
  // shows at 30 + 8 = 38. Turned by 90 it lies 8 above the centre, at y 22; shifted by 10 first it
  // lies 18 above, at y 12. At scale 0.5 the 8 pixels become 8 / 0.5 = 16, which gives x 46.
  const SpriteCase cases[] = {
      {0, 0, 1.0f, 38, 30},    // as drawn: right of centre
      {0, 90, 1.0f, 30, 22},   // a quarter turn counter-clockwise: above
      {0, -90, 1.0f, 30, 38},  // clockwise: below
      {10, 90, 1.0f, 30, 12},  // shifted right in its own frame, then turned: further up
      {0, 0, 0.5f, 46, 30},    // two picture pixels per gauge pixel... half: drawn twice as large
  };
  for (const SpriteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.x_shift << " turn " << c.turn_deg << " scale "
                                    << c.picture_scale);
    StaticImageElement dial = Background();
    // The centre is the gauge point on which the middle of the picture rests and about which it
    // turns. The window picture 501 is white over the whole 60 x 60 dial, so the mark is visible
    // wherever a case sends it.
    SpriteElement card = {
        .header = {.kind = ElementKind::Sprite,
                   .picture = 500,
                   .position = {0, 0},
                   .centre = {30, 30},
                   .image_flags = 0x83},
        .x_source = {.token = 5001},
        .x_scale = 1,
        .y_scale = 1,
        .turn_source = {.token = 5002},
        .turn_scale = 1,
        .x_picture_scale = c.picture_scale,
        .y_picture_scale = c.picture_scale,
    };
    TestGauge gauge{&dial.header, &card.header};
    Bench bench(gauge, pictures);
    bench.variables().SetNumber(5001, c.x_shift);
    bench.variables().SetNumber(5002, c.turn_deg);
    bench.Frame();
    // Uses a tolerance and not an exact red because smooth drawing may mix the edges of the 3 x 3
    // mark with what lies around it.
    EXPECT_TRUE(IsReddish(bench.Pixel(c.mark_x, c.mark_y)))
        << std::hex << bench.Pixel(c.mark_x, c.mark_y);
    EXPECT_EQ(bench.Pixel(30, 30), Opaque(kGrey)) << "the black of the picture is not drawn";
  }
}

// ---- strings -----------------------------------------------------------------

double WriteEightyEight(Element* element) {
  // Writes straight into the element's own text, which must have room for character_count
  // characters and the terminator. With a count of 3 the limit is 4 bytes, and "88" with its
  // terminator takes 3.
  auto& string = KindOf<StringElement>(element);
  std::snprintf(string.text, size_t(string.character_count) + 1, "88");
  return 0;
}

// Builds a text element with no picture of its own: its box covers x 5 to 54 and y 20 to 39 of the
// dial. The text comes from the callback, so nothing is there to draw until a frame has run it.
// The colour is given as 0x00BBGGRR, the reverse of the picture colours.
StringElement Readout(uint32_t colour, const char* font) {
  StringElement readout = {
      .header = {.kind = ElementKind::String,
                 .picture = -1,
                 .position = {5, 20},
                 .image_flags = 0x7},
      .box_width = 50,
      .box_height = 20,
      .text_colour = colour,
      .font_weight = 400,
      .character_set = 1,
      .text_flags = 0x25,
      .character_count = 3,
      .callback = WriteEightyEight,
  };
  // Copies at most one byte less than the array holds. The initialiser above left the array
  // zeroed, so its last byte stays 0 and a long name is cut but still terminated.
  std::strncpy(readout.font, font, sizeof readout.font - 1);
  return readout;
}

TEST(StringTest, DrawsItsTextInItsColourCentredInItsBox) {
  MemoryPictures pictures;
  AddBackground(pictures);
  // 0x00BBGGRR: red FF, green A0, blue 00, an orange no other byte order gives.
  constexpr uint32_t kOrangeBgr = 0x0000A0FF;
  constexpr uint32_t kOrangeRgb = 0xFFA000;
  for (const char* font : {"Quartz", "Arial"}) {
    SCOPED_TRACE(font);
    StaticImageElement dial = Background();
    StringElement readout = Readout(kOrangeBgr, font);
    TestGauge gauge{&dial.header, &readout.header};
    Bench bench(gauge, pictures);
    bench.Frame();
    // The bounds start inside out so that the first text pixel sets all four. With no text they
    // would stay at 60 and -1, whose middle of 29.5 passes the centring checks, so the count of
    // full-colour pixels is what catches text that was not drawn.
    int full = 0, min_x = 60, max_x = -1, min_y = 60, max_y = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x) {
        const uint32_t p = bench.Pixel(x, y);
        if (p == Opaque(kGrey)) continue;
        // Antialiased edges mix the orange with the grey, and red >= green >= blue holds for any
        // share of the two: half and half is about 9F, 70, 20. Had red and blue been swapped, blue
        // would be the largest and the check would fail.
        EXPECT_GE(Red(p), Green(p)) << x << "," << y;
        EXPECT_GE(Green(p), Blue(p)) << x << "," << y;
        if (p == Opaque(kOrangeRgb)) ++full;
        min_x = std::min(min_x, x), max_x = std::max(max_x, x);
        min_y = std::min(min_y, y), max_y = std::max(max_y, y);
      }
    EXPECT_GT(full, 20) << "solid strokes in the text colour";
    // Inside the box, and centred in it (box 5..55 x 20..40).
    EXPECT_GE(min_x, 5);
    // The upper limits are exclusive, since the box starts at 5 and 20 and is 50 wide and 20 high.
    EXPECT_LT(max_x, 55);
    EXPECT_GE(min_y, 20);
    EXPECT_LT(max_y, 40);
    // The middle of columns 5 to 54 is 29.5, and so is that of rows 20 to 39. The tolerance leaves
    // room for the uneven blank space that glyphs carry around their strokes.
    EXPECT_NEAR((min_x + max_x) / 2.0, 29.5, 2.5);
    EXPECT_NEAR((min_y + max_y) / 2.0, 29.5, 2.5);
  }
}

// The answers depend on the fonts installed where the test runs: both expected families, and a
// bold face for weight 700, have to be present for it to pass.
TEST(StringTest, FontFacesAreFoundThroughFontconfig) {
  EXPECT_EQ(host::render::MatchFont("Quartz", 400).family, "DSEG7 Classic");
  EXPECT_EQ(host::render::MatchFont("Arial", 400).family, "Liberation Sans");
  EXPECT_NE(host::render::MatchFont("Arial", 700).file.find("Bold"), std::string::npos);
}

// Each line break turns into one space, so the text keeps its length in characters. A byte from
// 0x80 up becomes two bytes in UTF-8: 0xB0 splits into 0xC0 + 2 and 0x80 + 0x30.
TEST(StringTest, ModuleTextIsReadAsLatin1OnOneLine) {
  EXPECT_EQ(host::render::SingleLineUtf8("A\nB\rC"), "A B C");
  EXPECT_EQ(host::render::SingleLineUtf8("\xB0"), "\xC2\xB0");  // the degree sign
}

// ---- lighting ----------------------------------------------------------------

TEST(LightingTest, NightDarkensUnlitWarmsLitAndKeepsBright) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(300, Image(20, 20, kWhite));
  constexpr Lighting kLightsOff{.daylight = 0, .instruments = 0, .flood = 0};
  constexpr Lighting kFlood{.daylight = 0, .instruments = 0, .flood = 1};
  constexpr Lighting kDimmed{.daylight = 0, .instruments = 0.5, .flood = 0};
  // The flags add to a base of 0x3: 0x4 makes the element bright and 0x4000 makes it lit. With
  // both set at night the face must stay at full 0xFF, so bright wins over the dimmer glow. Most
  // cases give a range, which leaves the exact tints free to change.
  struct Case {
    const char* name;
    uint32_t flags;
    Lighting lighting;
    int brightest_min, brightest_max;  // the brightest channel of white
    bool warm;                         // red above green above blue
  } cases[] = {
      {"by day as drawn", 0x3, Lighting::Day, 0xFF, 0xFF, false},
      {"lit by day as drawn", 0x4003, Lighting::Day, 0xFF, 0xFF, false},
      {"unlit at night faint", 0x3, Lighting::Night, 0, 0x3F, false},
      {"lit at night glows warm", 0x4003, Lighting::Night, 0xD0, 0xFF, true},
      {"bright at night as drawn", 0x7, Lighting::Night, 0xFF, 0xFF, false},
      {"lit and bright as drawn", 0x4007, Lighting::Night, 0xFF, 0xFF, false},
      {"lit, lights off: as dark as the rest", 0x4003, kLightsOff, 0, 0x3F, false},
      {"bright, lights off: as drawn", 0x7, kLightsOff, 0xFF, 0xFF, false},
      {"unlit under the flood light seen", 0x3, kFlood, 0x90, 0xE0, false},
      {"lit, dimmed to half: half the glow", 0x4003, kDimmed, 0x70, 0xA0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StaticImageElement dial = Background();
    StaticImageElement face = {.header = {.kind = ElementKind::StaticImage,
                                          .picture = 300,
                                          .position = {10, 10},
                                          .image_flags = c.flags}};
    TestGauge gauge{&dial.header, &face.header};
    Bench bench(gauge, pictures);
    bench.Frame(c.lighting);
    // A pixel inside the face, which covers 10 to 29 each way. The face is white, so the brightest
    // channel directly shows how much light is left.
    const uint32_t p = bench.Pixel(20, 20);
    const int brightest = int(std::max({Red(p), Green(p), Blue(p)}));
    EXPECT_GE(brightest, c.brightest_min);
    EXPECT_LE(brightest, c.brightest_max);
    // Just the warm cases are checked for colour; in the others false means that no order of the
    // channels is asked for.
    if (c.warm) {
      EXPECT_GT(Red(p), Green(p));
      EXPECT_GT(Green(p), Blue(p));
    }
  }
}

TEST(LightingTest, ResolvedFromThePanelLightsTheDimmerAndTheClock) {
  using host::render::LightingSettings;
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // Token 10 is the panel lights, 50010 the dimmer and 557 the clock in seconds. A daylight of
  // nullopt hands the choice to the clock: 18 * 3600 gives 0.5, 86400 + 12 * 3600 wraps round to
  // noon, and -3600 counts as an hour before midnight, so dark.
  struct Case {
    const char* name;
    LightingSettings settings;
    std::vector<std::pair<int32_t, double>> variables;
    Lighting expected;
  } cases[] = {
      {"day: nothing set", {}, {}, Lighting::Day},
      {"night, panel lights off: dark", {.daylight = 0}, {}, {.daylight = 0}},
      {"panel lights on, dimmer never set: full",
       {.daylight = 0},
       {{10, 1}},
       {.daylight = 0, .instruments = 1}},
      {"dimmer keyed by the flight",
       {.daylight = 0},
       {{10, 1}, {50010, 0.25}},
       {.daylight = 0, .instruments = 0.25}},
      {"dimmer keyed without the panel lights: off",
       {.daylight = 0},
       {{50010, 0.5}},
       {.daylight = 0}},
      {"odd dimmer values", {.daylight = 0}, {{10, 1}, {50010, kNaN}}, {.daylight = 0}},
      {"dimmer above full",
       {.daylight = 0},
       {{10, 1}, {50010, 7}},
       {.daylight = 0, .instruments = 1}},
      {"flood within range", {.daylight = 0, .flood = 3}, {}, {.daylight = 0, .flood = 1}},
      {"flood NaN", {.daylight = 0, .flood = kNaN}, {}, {.daylight = 0}},
      {"the clock at noon", {.daylight = std::nullopt}, {{557, 12 * 3600}}, Lighting::Day},
      {"the clock at midnight", {.daylight = std::nullopt}, {{557, 0}}, {.daylight = 0}},
      {"the clock at dusk", {.daylight = std::nullopt}, {{557, 18 * 3600}}, {.daylight = 0.5}},
      {"the clock past a day",
       {.daylight = std::nullopt},
       {{557, 86400 + 12 * 3600}},
       Lighting::Day},
      {"the clock before midnight", {.daylight = std::nullopt}, {{557, -3600}}, {.daylight = 0}},
      {"the clock NaN", {.daylight = std::nullopt}, {{557, kNaN}}, {.daylight = 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::VariableTable variables;
    // Variables a case does not list stay unset, and that differs from a bad value: with the panel
    // lights on, a dimmer that was not set means full, while one holding NaN means off.
    for (const auto& [token, value] : c.variables) variables.Set(token, value);
    const Lighting got = host::render::ResolveLighting(c.settings, variables);
    // Exact comparison works because the expected numbers, 0, 0.25, 0.5 and 1, have exact binary
    // forms. A NaN let through would fail as well, since it equals nothing.
    EXPECT_EQ(got.daylight, c.expected.daylight);
    EXPECT_EQ(got.instruments, c.expected.instruments);
    EXPECT_EQ(got.flood, c.expected.flood);
  }
}

TEST(LightingTest, TurningTheDimmerSwitchesThePanelLights) {
  host::VariableTable variables;
  // Applies a dimmer setting, then resolves with fresh settings that do not mention it, so the
  // answer can reach the result only through the variables. The table is shared by all the calls,
  // which makes their order part of the test.
  const auto resolved = [&](std::optional<double> instruments) {
    host::render::ApplyInstrumentDimmer({.daylight = 0, .instruments = instruments}, variables);
    return host::render::ResolveLighting({.daylight = 0}, variables).instruments;
  };
  EXPECT_EQ(resolved(0.5), 0.5);
  EXPECT_EQ(resolved(std::nullopt), 0.5);  // not turned: as it stands
  // Turning the dimmer to 0 must also switch token 10, the panel lights, to 0; turning it up to 1
  // below has to switch them on again without any other step.
  EXPECT_EQ(resolved(0), 0);
  EXPECT_EQ(variables.Number(10), 0);
  EXPECT_EQ(resolved(1), 1);
  EXPECT_EQ(variables.Number(10), 1);
}

// ---- redrawing and scaling ------------------------------------------------

TEST(RedrawTest, OnlyPlacementsWhoseShownStateChangedAreDrawnAgain) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(210, Image(5, 25, kWhite));
  StaticImageElement dial = Background();
  NeedleElement needle = {
      .header = {.kind = ElementKind::Needle,
                 .picture = 210,
                 .position = {30, 30},
                 .centre = {2, 24},
                 .image_flags = 0x83},
      .source = {.token = 5000},
  };
  TestGauge gauge{&dial.header, &needle.header};
  // Two benches run the same gauge with variables of their own, so one needle can be moved while
  // the other stays.
  Bench left(gauge, pictures), right(gauge, pictures);
  // 140 is two gauges of 60 with a gap of 20 between them. The gap, x 60 to 79, shows the window's
  // own colour, which is what the check at (70, 30) reads.
  host::render::WindowRenderer window({140, 60}, 0x102030);
  // The window draws the benches' placements through renderers of its own.
  host::render::FontCache fonts;
  host::render::PictureStore store(pictures.Source());
  window.Add(std::make_unique<host::render::PlacementRenderer>(
                 store, fonts, host::render::PixelSize{60, 60}, host::render::PixelSize{60, 60}),
             0, 0);
  window.Add(std::make_unique<host::render::PlacementRenderer>(
                 store, fonts, host::render::PixelSize{60, 60}, host::render::PixelSize{60, 60}),
             80, 0);
  // The views are in the order in which the placements were added: left at x 0, right at x 80.
  // Swapping them would show the moved needle in the wrong half.
  const host::PlacementView* views[] = {&left.view(), &right.view()};

  left.Frame();
  right.Frame();
  auto stats = window.Render(views, Lighting::Day);
  EXPECT_EQ(stats.placements_drawn, 2);
  EXPECT_EQ(test_pictures::PixelAt(window.surface(), 70, 30), Opaque(0x102030));

  // The benches run another update with the same variables. What counts is the state shown and not
  // that a frame has passed, so neither placement may be drawn again.
  left.Frame();
  right.Frame();
  stats = window.Render(views, Lighting::Day);
  EXPECT_EQ(stats.placements_drawn, 0);
  EXPECT_FALSE(stats.window_repainted);

  right.variables().SetNumber(5000, 90);
  left.Frame();
  right.Frame();
  stats = window.Render(views, Lighting::Day);
  // Just the right half is redrawn. Its needle has left (30, 15) for (45, 30), both moved by 80 in
  // the window, while the left half must keep the needle it was drawn with before.
  EXPECT_EQ(stats.placements_drawn, 1);
  EXPECT_EQ(test_pictures::PixelAt(window.surface(), 80 + 45, 30), Opaque(kWhite));
  EXPECT_EQ(test_pictures::PixelAt(window.surface(), 80 + 30, 15), Opaque(kGrey));
  EXPECT_EQ(test_pictures::PixelAt(window.surface(), 30, 15), Opaque(kWhite));

  // No bench has run since the last render, so the lighting is the one thing that differs, and it
  // has to reach both placements.
  stats = window.Render(views, Lighting::Night);
  EXPECT_EQ(stats.placements_drawn, 2) << "a change of lighting redraws everything";
}

TEST(WindowRendererTest, ABackdropIsMadeTheFirstTimeItsLightingIsDrawn) {
  host::render::WindowRenderer window({20, 10}, 0x102030);
  std::vector<Lighting> made;
  // The maker notes each call so the test can count them. It returns the surface without
  // destroying it, leaving that to the window; the cairo context is its own and is released before
  // it returns.
  window.SetBackdropMaker([&](Lighting lighting) {
    made.push_back(lighting);
    cairo_surface_t* backdrop = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 10);
    cairo_t* cr = cairo_create(backdrop);
    // Gives each lighting a backdrop of its own colour: magenta by day and blue at night, so a
    // pixel tells which of the two is showing.
    cairo_set_source_rgb(cr, lighting == Lighting::Day ? 1 : 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return backdrop;
  });
  EXPECT_TRUE(made.empty()) << "nothing made before a frame needs it";
  window.Render({}, Lighting::Day);
  window.Render({}, Lighting::Day);
  EXPECT_EQ(made, std::vector<Lighting>{Lighting::Day});
  EXPECT_EQ(test_pictures::PixelAt(window.surface(), 5, 5), 0xFFFF00FFu);
  // Going to night and back to day must add one entry, not two: the day backdrop is kept while
  // another is in use, and the magenta pixel shows that it really is painted again.
  window.Render({}, Lighting::Night);
  window.Render({}, Lighting::Day);
  EXPECT_EQ(made, (std::vector<Lighting>{Lighting::Day, Lighting::Night}));
  EXPECT_EQ(test_pictures::PixelAt(window.surface(), 5, 5), 0xFFFF00FFu);
}

TEST(WindowRendererTest, ASharedPoolIsLentToOneFrameAtATime) {
  // Held in an optional so that the lease can be ended in the middle of the test by reset().
  std::optional<host::render::SharedPoolLease> first(3);
  // An ASSERT and not an EXPECT, because the next line would otherwise go on to use a null pool.
  ASSERT_NE(first->pool(), nullptr);
  EXPECT_EQ(first->pool()->threads(), 3);
  host::render::ThreadPool* const pool = first->pool();
  // A lease written inside a check ends with that statement, so it does not stay out and disturb
  // the checks after it. This one asks for the size already lent and gets no pool, rather than
  // waiting for it.
  EXPECT_EQ(host::render::SharedPoolLease(3).pool(), nullptr) << "busy: draw alone";
  EXPECT_NE(host::render::SharedPoolLease(2).pool(), pool) << "another size, another pool";
  // Ending the lease gives the pool back without destroying it, so the next lease of the same size
  // finds the very same object.
  first.reset();
  EXPECT_EQ(host::render::SharedPoolLease(3).pool(), pool) << "kept for the next frame";
}

TEST(WindowRendererTest, TheProgramChoosesHowManyThreadsNewRenderersDrawWith) {
  // The default belongs to the whole program, so the value found is kept here and put back at the
  // end; later tests would otherwise draw with 1000 clamped to 64 threads. The check after it
  // relies on nobody having changed the default before.
  const int machine = host::render::DefaultDrawingThreads();
  EXPECT_EQ(machine, std::min(8, host::render::HardwareThreads()));
  host::render::SetDefaultDrawingThreads(1);
  EXPECT_EQ(host::render::WindowRenderer({20, 10}, 0).threads(), 1);
  host::render::SetDefaultDrawingThreads(1000);
  EXPECT_EQ(host::render::WindowRenderer({20, 10}, 0).threads(), 64) << "clamped";
  host::render::SetDefaultDrawingThreads(machine);
  EXPECT_EQ(host::render::WindowRenderer({20, 10}, 0).threads(), machine);
}

TEST(ScaleTest, PlacementDrawnAtItsPlacedSizeAndMouseMapsBack) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(300, BlackWithWhiteSquare());
  StaticImageElement dial = Background();
  StaticImageElement square = {.header = {.kind = ElementKind::StaticImage,
                                          .picture = 300,
                                          .position = {10, 10},
                                          .image_flags = 0x3}};
  TestGauge gauge{&dial.header, &square.header};
  // A 60 x 60 gauge placed at 120 x 120 is drawn at twice its size, so Pixel() counts window
  // pixels here and no longer gauge pixels.
  Bench bench(gauge, pictures, host::render::PixelSize{120, 120});
  bench.Frame();
  // The white square covers gauge pixels 17..22, so window pixels 34..45.
  EXPECT_EQ(bench.Pixel(40, 40), Opaque(kWhite));
  // Window pixels 30 and 50 are gauge pixels 15 and 25. Both lie within the 20 x 20 picture but
  // outside its square, in the black that is not drawn.
  EXPECT_EQ(bench.Pixel(30, 30), Opaque(kGrey));
  EXPECT_EQ(bench.Pixel(50, 50), Opaque(kGrey));

  // The gauge is shown at half its size, so a window distance counts double on the background:
  // (275 - 200) * 2 = 150 and (137.5 - 100) * 2 = 75.
  const host::render::PlacementMapping mapping{
      .x = 200, .y = 100, .placed = {150, 75}, .background = {300, 150}};
  EXPECT_DOUBLE_EQ(mapping.ToBackgroundX(275), 150);
  EXPECT_DOUBLE_EQ(mapping.ToBackgroundY(137.5), 75);
  EXPECT_DOUBLE_EQ(mapping.ToWindowX(150), 275);
  EXPECT_TRUE(mapping.Contains(200, 100));
  // The right edge is exclusive: 200 + 150 = 350 is the first column past the placement, while its
  // first pixel (200, 100) belongs to it.
  EXPECT_FALSE(mapping.Contains(350, 100));
  // With no height given the shape is kept, 150 * 150 / 300 = 75. A height that is given is taken
  // as it is, even if it distorts the gauge.
  EXPECT_EQ(host::render::PlacedSize({300, 150}, 150, std::nullopt),
            (host::render::PixelSize{150, 75}));
  EXPECT_EQ(host::render::PlacedSize({300, 150}, 150, 150), (host::render::PixelSize{150, 150}));
}

// A needle and a card fed tokens 5000 to 5002, the card's picture scales
// odd too.
struct OddValueGauge {
  // The gauge member is already built when this body adds the pictures, so they have to be in
  // place only before a Bench is made from the two.
  OddValueGauge() {
    AddBackground(pictures);
    pictures.Add(200, RightPointer());
    pictures.Add(500, Image(21, 21, kRed));
    pictures.Add(501, Image(60, 60, kWhite));
  }
  // Sends one value to all three tokens, so the needle's angle, the card's shift and the card's
  // turn go odd in the same frame.
  static void Feed(Bench& bench, double value) {
    for (int32_t token : {5000, 5001, 5002}) bench.variables().SetNumber(token, value);
  }
  MemoryPictures pictures;
  StaticImageElement dial = Background();
  NeedleElement needle = {
      .header = {.kind = ElementKind::Needle,
                 .picture = 200,
                 .position = {30, 30},
                 .centre = {0, 2},
                 .image_flags = 0x83},
      .source = {.token = 5000},
  };
  SpriteElement card = {
      .header = {.kind = ElementKind::Sprite,
                 .picture = 500,
                 .position = {0, 0},
                 .centre = {30, 30},
                 .image_flags = 0x83},
      .x_source = {.token = 5001},
      .x_scale = 1,
      .y_scale = 1,
      .turn_source = {.token = 5002},
      .turn_scale = 1,
      .x_picture_scale = NAN,
      .y_picture_scale = 0,
  };
  // Has to stay below the three records: members are initialised in the order they are declared,
  // and the gauge is given the addresses of their headers.
  TestGauge gauge{&dial.header, &needle.header, &card.header};
};

TEST(RobustnessTest, OddHostValuesDrawWithoutBreakingTheSurface) {
  OddValueGauge odd_gauge;
  // The casts are needed because NAN and INFINITY are float constants and a braced list must hold
  // a single type. 1e300 is finite but far beyond what an int can hold.
  for (double odd : {double(NAN), double(INFINITY), -double(INFINITY), 1e300}) {
    SCOPED_TRACE(odd);
    Bench bench(odd_gauge.gauge, odd_gauge.pictures);
    odd_gauge.Feed(bench, odd);
    bench.Frame();
    // Cairo keeps an error on the surface once one has occurred, so checking the status after the
    // frame also catches a failure early in the drawing.
    EXPECT_EQ(cairo_surface_status(bench.renderer().surface()), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(bench.Pixel(1, 1), Opaque(kGrey)) << "the dial is still drawn";
  }
}

// Once a needle and a card have moved they are drawn straight at the placed
// size; odd values then must not break that path either, scaled or not.
TEST(RobustnessTest, OddHostValuesOnMovingElementsDrawWithoutBreakingTheSurface) {
  OddValueGauge odd_gauge;
  // The empty optional draws at the gauge's own size. 25 over 60 is no whole ratio, so the second
  // round also scales the elements as it draws them.
  for (const std::optional<host::render::PixelSize> placed :
       {std::optional<host::render::PixelSize>{}, std::optional(host::render::PixelSize{25, 25})}) {
    Bench bench(odd_gauge.gauge, odd_gauge.pictures, placed);
    // One bench takes the whole list, unlike the test above, because elements count as moving only
    // after changing between frames. The first two values bring that about, and the final 30 shows
    // that drawing goes on normally after the odd ones.
    for (double value :
         {10.0, 20.0, double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300, 30.0}) {
      SCOPED_TRACE(value);
      odd_gauge.Feed(bench, value);
      bench.Frame();
      EXPECT_EQ(cairo_surface_status(bench.renderer().surface()), CAIRO_STATUS_SUCCESS);
      EXPECT_EQ(bench.Pixel(0, 0), Opaque(kGrey)) << "the dial is still drawn";
    }
  }
}

// Module code can write anything into its element, its kind too: a kind
// beyond the seven is taken for an element that shows nothing, whether the
// element was drawn into a layer or straight as a moving one.
int kind_writer_calls = 0;
// The callback receives nothing but the element, so the number of calls is kept in a variable
// outside it. The first call leaves the kind alone, which lets one frame draw the needle properly
// before the kind changes.
double WritesAnUnknownKindOnItsSecondCall(Element* element) {
  if (++kind_writer_calls == 2) element->kind = static_cast<ElementKind>(9);
  return 0;
}

TEST(RobustnessTest, AnElementMadeAKindBeyondTheSevenDrawsNothing) {
  MemoryPictures pictures;
  AddBackground(pictures);
  pictures.Add(200, RightPointer());
  StaticImageElement dial = Background();
  NeedleElement needle = {
      .header = {.kind = ElementKind::Needle,
                 .picture = 200,
                 .position = {30, 30},
                 .centre = {0, 2},
                 .image_flags = 0x3},
      .callback = WritesAnUnknownKindOnItsSecondCall,
  };
  TestGauge gauge{&dial.header, &needle.header};
  Bench bench(gauge, pictures);
  // Reset after the bench is built, so that the counting starts with the first frame below and
  // also holds if the test is run again in the same program.
  kind_writer_calls = 0;
  bench.Frame();
  EXPECT_EQ(bench.Pixel(45, 30), Opaque(kWhite)) << "the needle points right";
  bench.Frame();
  // Index 1 is the needle, as the dial comes first in the gauge. The view passes on the kind just
  // as the module wrote it, so code reading a view must cope with values outside the enumeration.
  EXPECT_EQ(static_cast<int32_t>(bench.view().elements[1].kind), 9);
  EXPECT_STREQ(host::KindName(bench.view().elements[1].kind), "unknown");
  EXPECT_EQ(bench.Pixel(45, 30), Opaque(kGrey)) << "nothing is drawn for it";
  bench.Frame();
  // The count stays at 2 although a third frame has run: once its kind is unknown, the element's
  // callback is no longer called, so it cannot change its kind back from there.
  EXPECT_EQ(kind_writer_calls, 2) << "it has no axes to call back for";
  EXPECT_EQ(bench.Pixel(45, 30), Opaque(kGrey));
}

}  // namespace
