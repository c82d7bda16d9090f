// A gauge built by a test from its own element records, placed and cycled
// by the bench's update cycle and drawn by the renderer, so that a test goes
// from records and variables to pixels.
#pragma once

#include <array>
#include <deque>
#include <initializer_list>
#include <memory>
#include <set>
#include <vector>

#include "host/placement.h"
#include "host/render/placement_renderer.h"
#include "host/render/store_picture_sizes.h"
#include "host/update_cycle.h"
#include "host/variables/variable_table.h"
#include "tests/host/render/test_pictures.h"

namespace test_gauge {

// Links `elements` into one chain, root first, and wraps it in a header.
class TestGauge {
 public:
  TestGauge(std::initializer_list<Element*> elements) {
    std::vector<Element*> chain(elements);
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      links_.push_back({chain[i + 1], nullptr});
      chain[i]->children = links_.back().data();
    }
    roots_ = {chain.front(), nullptr};
    header_ = {.version = GAUGE_HEADER_VERSION,
               .name = "Test_Gauge",
               .elements = roots_.data(),
               .width_mm = 100,
               .mouse_areas = mouse_};
  }
  const GaugeHeader& header() const { return header_; }

 private:
  std::deque<std::array<Element*, 2>> links_;
  std::array<Element*, 2> roots_{};
  MouseArea mouse_[3] = {AreaParent(0, 0, 0, 0), AreaParentEnd(), AreaListEnd()};
  GaugeHeader header_{};
};

// A placement of a test gauge with its pictures, variables and renderer.
class Bench {
 public:
  explicit Bench(const TestGauge& gauge, test_pictures::MemoryPictures& pictures,
                 std::optional<host::render::PixelSize> placed = std::nullopt)
      : store_(pictures.Source()), sizes_(store_), placement_("test", gauge.header(), nullptr) {
    host::ResetView(placement_);
    const host::render::PixelSize background =
        host::render::BackgroundSize(placement_.View(), store_, {1, 1});
    renderer_ = std::make_unique<host::render::PlacementRenderer>(store_, fonts_, background,
                                                                  placed.value_or(background));
  }

  host::VariableTable& variables() { return variables_; }
  std::set<int32_t>& failed_systems() { return failed_; }
  host::render::PictureStore& store() { return store_; }
  host::render::PlacementRenderer& renderer() { return *renderer_; }
  const host::PlacementView& view() const { return placement_.View(); }

  // One update cycle; then draws. Returns whether the renderer drew.
  bool Frame(host::render::Lighting lighting = host::render::Lighting::Day) {
    host::UpdateElements(placement_, {variables_, failed_, sizes_, dial_angles_});
    return renderer_->Update(placement_.View(), lighting);
  }
  uint32_t Pixel(int x, int y) { return test_pictures::PixelAt(renderer_->surface(), x, y); }

 private:
  host::render::PictureStore store_;
  host::render::StorePictureSizes sizes_;
  host::render::FontCache fonts_;
  host::Placement placement_;
  host::VariableTable variables_;
  std::set<int32_t> failed_;
  host::DialAngleTables dial_angles_;
  std::unique_ptr<host::render::PlacementRenderer> renderer_;
};

}  // namespace test_gauge
