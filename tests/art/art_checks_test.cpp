// What a panel designer checks by eye, where a program can. Every gauge of
// the built-in cockpit is drawn at its cockpit size in the carrier
// approach, by day and at night (instrument lighting on, the flood light
// full), and the lettering of its background, as the art toolkit lettered
// it, is judged: no text touches another (numerals of a dial run into each
// other, a legend into a numeral), every text stays on its picture, and
// every text stands out 3:1 from what surrounds it as drawn on the panel
// (grey on grey fails, and so does a lever or a bezel drawn over a legend).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/engine.h"
#include "host/render/fonts.h"
#include "host/render/module_pictures.h"
#include "host/render/panel_scene.h"
#include "panels/approach_state.h"
#include "panels/panel_source.h"
#include "resources/art/art_registry.h"
#include "resources/art/toolkit/canvas.h"

namespace {

using art::TextBox;

// Once every test is done: fontconfig's and cairo's caches go, so that the
// leak checker sees a clean exit.
class ReleaseCaches : public testing::Environment {
 public:
  void TearDown() override {
    host::render::ReleaseFontLibraries();
    art::ReleaseDrawingCaches();
  }
};
const testing::Environment* const kReleaseCaches =
    testing::AddGlobalTestEnvironment(new ReleaseCaches);

constexpr double kLeastContrast = 3.0;
constexpr double kLeastGap = 1.0;  // cockpit pixels between two texts

double Linear(double channel) {  // sRGB to linear light
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t argb) {
  return 0.2126 * Linear(((argb >> 16) & 0xFF) / 255.0) +
         0.7152 * Linear(((argb >> 8) & 0xFF) / 255.0) + 0.0722 * Linear((argb & 0xFF) / 255.0);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The lettering of every picture, by id (French pictures).
const std::map<int, std::vector<TextBox>>& Lettering() {
  static const std::map<int, std::vector<TextBox>> lettering = [] {
    std::map<int, std::vector<TextBox>> by_id;
    for (const art::PictureSpec& spec : art::AllPictures()) {
      if (spec.id == 0 || spec.language != art::kFrench) continue;
      art::Canvas canvas(spec.width, spec.height);
      spec.paint(canvas);
      by_id[spec.id] = canvas.texts();
    }
    return by_id;
  }();
  return lettering;
}

std::string Quoted(const TextBox& box) { return "'" + box.text + "'"; }

// Texts of one picture that touch when drawn `scale` times its size, and
// texts off it.
std::vector<std::string> LayoutFaults(const std::vector<TextBox>& texts, int width, int height,
                                      double scale) {
  std::vector<std::string> faults;
  const double gap = kLeastGap / scale;
  for (size_t i = 0; i < texts.size(); ++i) {
    const TextBox& a = texts[i];
    if (a.x0 < 0 || a.y0 < 0 || a.x1 > width || a.y1 > height)
      faults.push_back(Quoted(a) + " runs off the picture");
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const TextBox& b = texts[j];
      const bool apart =
          a.x1 + gap <= b.x0 || b.x1 + gap <= a.x0 || a.y1 + gap <= b.y0 || b.y1 + gap <= a.y0;
      if (!apart) faults.push_back(Quoted(a) + " touches " + Quoted(b));
    }
  }
  return faults;
}

// The contrast of a text as drawn in the window: its most distinct pixel
// against the middle of what lies just around its box.
double DrawnContrast(cairo_surface_t* window, double x0, double y0, double x1, double y1,
                     const host::render::IntRect& clip) {
  const auto* data = cairo_image_surface_get_data(window);
  const int stride = cairo_image_surface_get_stride(window);
  auto pixel = [&](int x, int y) {
    return reinterpret_cast<const uint32_t*>(data + ptrdiff_t(y) * stride)[x];
  };
  const int ix0 = int(std::floor(x0)), iy0 = int(std::floor(y0));
  const int ix1 = int(std::ceil(x1)), iy1 = int(std::ceil(y1));
  std::vector<double> around;
  for (int y = iy0 - 2; y < iy1 + 2; ++y) {
    for (int x = ix0 - 2; x < ix1 + 2; ++x) {
      const bool inside = x >= ix0 && x < ix1 && y >= iy0 && y < iy1;
      if (inside || x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) continue;
      around.push_back(Luminance(pixel(x, y)));
    }
  }
  if (around.empty()) return 0;
  std::nth_element(around.begin(), around.begin() + around.size() / 2, around.end());
  const double background = around[around.size() / 2];
  double best = 1;
  for (int y = std::max(iy0, clip.y0); y < std::min(iy1, clip.y1); ++y)
    for (int x = std::max(ix0, clip.x0); x < std::min(ix1, clip.x1); ++x)
      best = std::max(best, Contrast(Luminance(pixel(x, y)), background));
  return best;
}

class ArtCheckTest : public testing::Test {
 protected:
  ArtCheckTest()
      : engine_(KESTROVAN_MODULE_PATH),
        pictures_(host::render::ModulePictures(engine_.ModuleHandle())),
        panel_(panels::LoadPanelOrDefault(std::nullopt)),
        scene_(engine_, panel_, pictures_, fonts_) {
    static const std::vector<panels::HeldValue> short_final =
        panels::CarrierApproachVariables(KESTROVAN_MODULE_PATH);
    panels::SetVariables(engine_, short_final);
    engine_.Cycle(2);
  }

  // One gauge of the cockpit as drawn: its background's lettering, where
  // it lies in its window and the window's pixels.
  struct Drawn {
    std::string name;  // "Airspeed (Window00.gauge21)"
    const std::vector<TextBox>& texts;
    const host::render::PlacementMapping& mapping;
    cairo_surface_t* window;
    host::render::IntRect clip;  // the gauge's pixels in the window
  };

  // Draws every window in `lighting` and calls `judge` for each gauge.
  template <typename Judge>
  void Walk(host::render::Lighting lighting, Judge judge) {
    for (const host::PanelWindow& window : panel_.windows) {
      if (!scene_.HasWindow(window.number)) continue;
      scene_.Render(window.number, lighting);
      host::render::WindowRenderer& renderer = scene_.Window(window.number);
      cairo_surface_t* surface = renderer.surface();
      cairo_surface_flush(surface);
      const std::vector<std::string>& ids = scene_.PlacementIds(window.number);
      for (size_t i = 0; i < ids.size() && i < renderer.placement_count(); ++i) {
        const host::render::PlacementMapping& m = renderer.mapping(i);
        const host::Placement& placement = engine_.Find(ids[i]);
        if (placement.View().elements.empty()) continue;
        const auto texts = Lettering().find(placement.View().elements[0].picture);
        if (texts == Lettering().end()) continue;
        const host::render::IntRect clip{std::max(0, m.x), std::max(0, m.y),
                                         std::min(renderer.size().width, m.x + m.placed.width),
                                         std::min(renderer.size().height, m.y + m.placed.height)};
        judge(Drawn{placement.GaugeName() + " (" + ids[i] + ")", texts->second, m, surface, clip});
      }
    }
  }

  // Every text of the panel that stands out less than it must in `lighting`.
  std::vector<std::string> ContrastFaults(host::render::Lighting lighting) {
    std::vector<std::string> faults;
    Walk(lighting, [&](const Drawn& gauge) {
      const host::render::PlacementMapping& m = gauge.mapping;
      const double sx = double(m.placed.width) / m.background.width;
      const double sy = double(m.placed.height) / m.background.height;
      for (const TextBox& box : gauge.texts) {
        const double contrast = DrawnContrast(gauge.window, m.x + box.x0 * sx, m.y + box.y0 * sy,
                                              m.x + box.x1 * sx, m.y + box.y1 * sy, gauge.clip);
        if (contrast >= kLeastContrast) continue;
        std::ostringstream line;
        line.precision(2);
        line << gauge.name << ": " << Quoted(box) << " stands out only " << contrast << ":1";
        faults.push_back(line.str());
      }
    });
    return faults;
  }

  host::Engine engine_;
  host::render::PictureStore pictures_;
  host::render::FontCache fonts_;
  host::PanelFile panel_;
  host::render::PanelScene scene_;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += "\n  " + line;
  return all;
}

TEST_F(ArtCheckTest, NoTextTouchesAnotherOrRunsOffItsPictureAtCockpitSize) {
  std::vector<std::string> faults;
  Walk(host::render::Lighting::Day, [&](const Drawn& gauge) {
    const host::render::PlacementMapping& m = gauge.mapping;
    const double scale = std::min(double(m.placed.width) / m.background.width,
                                  double(m.placed.height) / m.background.height);
    for (const std::string& fault :
         LayoutFaults(gauge.texts, m.background.width, m.background.height, scale))
      faults.push_back(gauge.name + ": " + fault);
  });
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST(ArtLayoutTest, TheChecksSeeTouchingAndStrayText) {
  const std::vector<TextBox> texts = {{"20", 10, 10, 20, 18, {}},
                                      {"18", 20.5, 10, 30, 18, {}},  // half a pixel from "20"
                                      {"16", 40, 10, 50, 18, {}},
                                      {"RUDDER", 90, 40, 130, 48, {}}};  // off a 120-wide picture
  const std::vector<std::string> faults = LayoutFaults(texts, 120, 60, 1.0);
  EXPECT_EQ(faults,
            (std::vector<std::string>{"'20' touches '18'", "'RUDDER' runs off the picture"}));
}

TEST_F(ArtCheckTest, LetteringStandsOutByDay) {
  const std::vector<std::string> faults = ContrastFaults(host::render::Lighting::Day);
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(ArtCheckTest, LetteringStandsOutAtNightUnderTheFloodLight) {
  const std::vector<std::string> faults =
      ContrastFaults({.daylight = 0, .instruments = 1, .flood = 1});
  EXPECT_TRUE(faults.empty()) << Lines(faults);
}

TEST_F(ArtCheckTest, GreyOnGreyIsSeen) {
  // With the panel dark and no light on it, the plates' legends vanish:
  // the contrast check must see that.
  EXPECT_FALSE(ContrastFaults({.daylight = 0, .instruments = 0, .flood = 0}).empty());
}

}  // namespace
