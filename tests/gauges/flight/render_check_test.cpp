// Rendering checks where the picture proves the behaviour: the altimeter's
// drums read the altitude and the pressure setting, and the compass shows E
// under the lubber line at 090. Each window of the rendered gauge is compared
// with every cell of its drum or strip picture; it must match the cell the
// reading names better than any other.
#include <cairo.h>

#include <cmath>
#include <limits>

#include "host/render/module_pictures.h"
#include "host/render/placement_renderer.h"
#include "tests/gauges/flight/flight_fixture.h"

namespace {

using flight_testing::FlightTest;

class FlightRenderTest : public FlightTest {
 protected:
  // Renders placement `id` at its own size by day.
  void Render(const std::string& id, host::render::PixelSize size) {
    store_ = std::make_unique<host::render::PictureStore>(
        host::render::ModulePictures(engine().ModuleHandle()));
    renderer_ = std::make_unique<host::render::PlacementRenderer>(*store_, fonts_, size, size);
    renderer_->Update(View(id), host::render::Lighting::Day);
  }
  uint32_t GaugePixel(int x, int y) {
    cairo_surface_t* surface = renderer_->native_surface();
    cairo_surface_flush(surface);
    const auto* row = reinterpret_cast<const uint32_t*>(
        cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface));
    return row[x] & 0xFFFFFF;
  }
  // Sum of channel differences between the gauge's window (x, y, w, h) and
  // the picture's pixels from (0, top) on.
  double Difference(const host::render::Picture& picture, int x, int y, int w, int h, int top) {
    double sum = 0;
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const uint32_t a = GaugePixel(x + col, y + row);
        const uint32_t b = picture.image().pixels[(top + row) * picture.width() + col] & 0xFFFFFF;
        for (int shift : {0, 8, 16})
          sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
      }
    }
    return sum;
  }
  // The cell (from the top, `pitch` pixels each) whose pixels the window shows.
  int CellShown(int picture_id, int x, int y, int w, int h, int pitch, int cells) {
    const host::render::Picture* picture = store_->Find(picture_id);
    if (picture == nullptr) return -1;
    int best = -1;
    double best_difference = std::numeric_limits<double>::infinity();
    for (int cell = 0; cell < cells; ++cell) {
      const double difference = Difference(*picture, x, y, w, h, cell * pitch);
      if (difference < best_difference) {
        best_difference = difference;
        best = cell;
      }
    }
    return best;
  }

  host::render::FontCache fonts_;
  std::unique_ptr<host::render::PictureStore> store_;
  std::unique_ptr<host::render::PlacementRenderer> renderer_;
};

// Drums carry 0, 9, 8 ... 1, 0 from the top: digit d is cell (10 - d) % 10
// (or cell 10 for the lower 0, which looks the same as cell 0).
int CellOfDigit(int digit) { return (10 - digit) % 10; }

TEST_F(FlightRenderTest, AltimeterDrumsRead12347AndTheSetting1013) {
  Place("alt", "Altimeter");
  Set(74, 12347);
  Set(75, 1013);
  Cycle();
  Render("alt", {300, 300});
  ASSERT_NE(store_->Find(1060), nullptr) << "the module carries no drum pictures";
  const struct {
    const char* drum;
    int picture;
    int x;
    int y;
    int w;
    int h;
    int pitch;
    int cell;
  } kWindows[] = {
      {"ten-thousands", 1060, 92, 102, 24, 36, 36, CellOfDigit(1)},
      {"thousands", 1060, 127, 102, 24, 36, 36, CellOfDigit(2)},
      {"hundreds", 1050, 173, 94, 24, 52, 36, CellOfDigit(3)},
      {"tens", 1040, 205, 102, 24, 36, 26, CellOfDigit(4)},  // "40"
      {"setting thousands", 1030, 136, 210, 13, 23, 23, CellOfDigit(1)},
      {"setting hundreds", 1030, 149, 210, 13, 23, 23, CellOfDigit(0)},
      {"setting tens", 1030, 162, 210, 13, 23, 23, CellOfDigit(1)},
      {"setting units", 1030, 175, 210, 13, 23, 23, CellOfDigit(3)},
  };
  for (const auto& w : kWindows) {
    SCOPED_TRACE(w.drum);
    int shown = CellShown(w.picture, w.x, w.y, w.w, w.h, w.pitch, 11);
    if (shown == 10) shown = 0;  // both ends of a drum carry its 0
    EXPECT_EQ(shown, w.cell);
  }
}

TEST_F(FlightRenderTest, CompassShowsEastUnderTheLubberLineAt090) {
  Place("cmp", "Whiskey_Compass");
  Set(83, 90);
  Cycle();
  Render("cmp", {117, 153});
  const host::render::Picture* card = store_->Find(340);
  ASSERT_NE(card, nullptr);
  // Window (20, 50) 76 x 23: the card seen through it starts 162 pixels in,
  // so that strip x = 200 (090, E) lies in its middle.
  double best_difference = std::numeric_limits<double>::infinity();
  int best_offset = -1;
  for (int offset = 0; offset <= 216; offset += 6) {
    double difference = 0;
    for (int row = 0; row < 23; ++row)
      for (int col = 0; col < 76; ++col) {
        const uint32_t a = GaugePixel(20 + col, 50 + row);
        const uint32_t b = card->image().pixels[row * card->width() + offset + col] & 0xFFFFFF;
        difference += std::abs(int(a & 0xFF) - int(b & 0xFF));
      }
    if (difference < best_difference) {
      best_difference = difference;
      best_offset = offset;
    }
  }
  EXPECT_EQ(best_offset, 162);
}

TEST_F(FlightRenderTest, ModulePicturesHaveTheSizesTheStripsAndWindowsNeed) {
  Place("alt", "Altimeter");
  Render("alt", {300, 300});
  for (const flight_testing::KnownPicture& known : flight_testing::kFlightPictures) {
    SCOPED_TRACE(known.picture);
    const host::render::Picture* picture = store_->Find(known.picture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), known.size.width);
    EXPECT_EQ(picture->height(), known.size.height);
  }
}

}  // namespace
