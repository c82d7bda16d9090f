// describe: what it says of a gauge is what the gauge's records hold (its
// chain, each axis's variable, its mouse list and the events its children
// make the host send), with the names of the catalogue and the event table,
// for a gauge of each family; the notes table follows the module's gauge
// list; docs/parameters.md is the page the table makes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "host/describe/gauge_description.h"
#include "host/element_kinds.h"
#include "tests/support/engine_fixture.h"

namespace {

using host::describe::DescribeGauge;
using host::describe::GaugeDescription;

class DescribeTest : public kestrovan::testing::EngineFixture {};

// Each element, axis and mouse entry of the description against the
// placed copy's records.
void ExpectMatchesRecords(const GaugeDescription& described, host::Placement& placed) {
  ASSERT_EQ(described.elements.size(), placed.States().size());
  for (size_t i = 0; i < described.elements.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i));
    Element* element = placed.States()[i].element;
    const auto& about = described.elements[i];
    EXPECT_EQ(about.kind, element->kind);
    const host::ElementAxes axes = host::AxesOf(element);
    ASSERT_GE(about.axes.size(), axes.count);
    for (size_t a = 0; a < axes.count; ++a) {
      const int32_t token = axes.span()[a].source ? axes.span()[a].source->token : 0;
      EXPECT_EQ(about.axes[a].variable ? about.axes[a].variable->token : 0, token);
      EXPECT_EQ(about.axes[a].callback, axes.span()[a].callback != nullptr);
    }
  }
  size_t children = 0;
  for (size_t i = 0; i < placed.MouseCount(); ++i) {
    const MouseArea& area = placed.MouseList()[i];
    if (area.kind != AREA_CHILD) continue;
    ++children;
    const auto found =
        std::ranges::find(described.mouse_areas, i, &host::describe::MouseAreaDescription::entry);
    ASSERT_NE(found, described.mouse_areas.end()) << "mouse entry " << i;
    EXPECT_EQ(found->host_event ? int32_t(found->host_event->event) : 0, area.event);
  }
  EXPECT_EQ(size_t(std::ranges::count(described.mouse_areas, true,
                                      &host::describe::MouseAreaDescription::child)),
            children);
}

TEST_F(DescribeTest, AGaugeOfEachFamilyIsDescribedAsItsRecordsSay) {
  LoadRealModule();
  const struct {
    const char* gauge;
    const char* parameters;
    const char* subsystem;
    size_t element;  // one element to look at closely
    ElementKind kind;
    const char* axis;                               // its first axis
    const char* variable;                           // by catalogue name, or null for none
    std::optional<host::describe::EventUse> sends;  // one event the gauge sends
  } cases[] = {
      {"Airspeed", nullptr, "flight instruments", 1, ElementKind::Needle, "value",
       "indicated airspeed", std::nullopt},
      {"IFIS_Attitude", nullptr, "flight instruments", 1, ElementKind::Sprite, "x", nullptr,
       std::nullopt},
      {"Ball", nullptr, "flight instruments", 1, ElementKind::Slider, "x",
       "balance-ball deflection", std::nullopt},
      {"Engine_LP_RPM", "2", "engines", 1, ElementKind::Needle, "value", "engine 2 LP RPM",
       std::nullopt},
      {"Radio_COM1", nullptr, "radios", 1, ElementKind::MovingImage, "x", nullptr,
       host::describe::EventUse{.event = 65639, .value = 0}},
      {"Gear_Light", nullptr, "airframe", 1, ElementKind::Icon, "value", nullptr, std::nullopt},
      {"Flaps_Lever", nullptr, "airframe", 0, ElementKind::StaticImage, nullptr, nullptr,
       host::describe::EventUse{.event = 65758, .value = 0}},
      {"Compass_Toggle", "t5", "panel toggles", 0, ElementKind::StaticImage, nullptr, nullptr,
       host::describe::EventUse{.event = 66506, .value = 5}},
      {"Registration", "tF-ABCD", "panel", 1, ElementKind::String, "value", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gauge);
    const GaugeDescription described = DescribeGauge(engine(), c.gauge, c.parameters);
    host::Placement& placed = Place("records", c.gauge, c.parameters);
    ExpectMatchesRecords(described, placed);
    engine().Unload("records");

    EXPECT_STREQ(described.subsystem, c.subsystem);
    ASSERT_LT(c.element, described.elements.size());
    const auto& element = described.elements[c.element];
    EXPECT_EQ(element.kind, c.kind);
    if (c.axis) {
      ASSERT_FALSE(element.axes.empty());
      EXPECT_STREQ(element.axes[0].axis, c.axis);
      if (c.variable) {
        ASSERT_TRUE(element.axes[0].variable);
        EXPECT_STREQ(element.axes[0].variable->name, c.variable);
        EXPECT_NE(std::ranges::find(described.reads, element.axes[0].variable->token,
                                    &host::describe::VariableUse::token),
                  described.reads.end());
      }
    }
    if (c.sends) {
      const auto sent = std::ranges::find(described.sends, *c.sends);
      ASSERT_NE(sent, described.sends.end());
      EXPECT_NE(sent->name, nullptr) << "the event table names " << sent->event;
    }
    EXPECT_NE(host::describe::DescriptionText(described).find(c.gauge), std::string::npos);
    EXPECT_EQ(host::describe::DescriptionJson(described)["elements"].size(),
              described.elements.size());
  }
  EXPECT_TRUE(engine().PlacementIds().empty()) << "describe leaves no placement behind";
}

TEST_F(DescribeTest, AMisspeltGaugeIsRefusedWithTheNearName) {
  LoadRealModule();
  try {
    DescribeGauge(engine(), "IFIS_Atitude");
    FAIL() << "described";
  } catch (const host::EngineError& error) {
    EXPECT_STREQ(error.what(),
                 "the module has no gauge 'IFIS_Atitude' \u2014 did you mean 'IFIS_Attitude'?");
  }
}

// The notes name gauges of the module, in its order, so that a renamed or
// moved gauge cannot leave its keys behind; every gauge has its roster's
// subsystem, so a new gauge needs no note of its own.
TEST_F(DescribeTest, TheNotesNameTheModulesGaugesInItsOrder) {
  LoadRealModule();
  size_t next = 0;
  for (const host::describe::GaugeNote& note : host::describe::GaugeNotes()) {
    while (next < engine().Gauges().size() &&
           note.gauge != std::string(engine().Gauges()[next]->name))
      ++next;
    EXPECT_LT(next, engine().Gauges().size())
        << note.gauge << " is not a gauge of the module, or out of order";
  }
  for (const GaugeHeader* gauge : engine().Gauges())
    EXPECT_NE(host::describe::SubsystemOf(gauge->name), nullptr) << gauge->name;
}

TEST(DescribeDocs, TheParametersPageIsTheOneTheTableMakes) {
  std::ifstream file(KESTROVAN_SOURCE_DIR "/docs/parameters.md");
  ASSERT_TRUE(file) << "docs/parameters.md: make it with kestrovan-panel describe --parameters";
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, host::describe::ParametersMarkdown())
      << "docs/parameters.md is out of date: kestrovan-panel describe --parameters > "
         "docs/parameters.md";
}

}  // namespace
