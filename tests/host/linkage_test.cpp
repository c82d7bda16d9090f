// The module's exports: exactly Linkage and ImportTable, the 73 gauges in
// table order with their widths, a null after the last, and the bench's
// services stored in ImportTable once loaded.
#include "frame/linkage.h"

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/engine_fixture.h"

namespace {

using kestrovan::testing::EngineFixture;

// Checks a gauge module from two sides: the symbol table in its ELF file, read without loading it,
// and the structures the bench engine holds once it has loaded it. The rows here are the expected
// values; the tests match them to the module's gauges by index or by name, so one table serves the
// linkage, lookup, background and placement tests. Width is in millimetres and the background in
// pixels, so the two are independent: Map_Toggle is 19 mm wide with a 12 by 12 picture.
struct GaugeRow {
  const char* name;
  int32_t width_mm;
  int32_t background_width_px;
  int32_t background_height_px;
};

// Row order is part of the expectation: row i is compared with linkage.gauges[i], so a gauge
// inserted into the module's list needs its row at the same index, or each later comparison is off
// by one.
constexpr GaugeRow kGaugeTable[] = {
    {"Registration", 150, 150, 25},
    {"Shut_Down", 30, 5, 5},
    {"ATC_Toggle", 19, 19, 19},
    {"Kneeboard_Toggle", 19, 19, 19},
    {"Map_Toggle", 19, 12, 12},
    {"Compass_Toggle", 19, 19, 19},
    {"Close_Subpanel", 19, 19, 19},
    {"GPS_Toggle", 19, 19, 19},
    {"IFR_Panel_Toggle", 19, 19, 19},
    {"VFR_Panel_Toggle", 19, 19, 19},
    {"Landing_View_Toggle", 19, 19, 19},
    {"Radios_Toggle", 19, 19, 19},
    {"Throttle_Toggle", 19, 19, 19},
    {"Invisible_Toggle", 19, 19, 19},
    {"Radio_ADF", 150, 362, 192},
    {"Radio_COM1", 100, 155, 153},
    {"Radio_COM2", 100, 155, 153},
    {"Radio_NAV1", 100, 155, 153},
    {"Radio_NAV2", 100, 155, 153},
    {"Radio_XPDR", 100, 261, 99},
    {"Autopilot_Selector", 70, 155, 182},
    {"Autopilot_Heading", 70, 110, 170},
    {"Autopilot_Light_Switch", 40, 81, 81},
    {"Linear_Airspeed", 150, 400, 93},
    {"Vertical_Speed", 100, 260, 260},
    {"Altimeter", 100, 300, 300},
    {"Airspeed", 100, 300, 300},
    {"Ball", 100, 162, 49},
    {"IFIS_Attitude", 100, 250, 250},
    {"Navigation_Display", 120, 388, 427},
    {"Head_Up_Display", 100, 210, 210},
    {"Engine_LP_RPM", 100, 300, 300},
    {"Engine_HP_RPM", 100, 300, 300},
    {"Turbine_Gas_Temp", 100, 300, 300},
    {"Engine_Pressure_Ratio", 100, 300, 300},
    {"Thrust_Levers", 100, 227, 273},
    {"Fuel_Flow", 100, 300, 300},
    {"Standby_Airspeed", 100, 300, 300},
    {"Standby_Direct_Gyro", 100, 300, 300},
    {"Standby_Altimeter", 100, 300, 300},
    {"Standby_Attitude", 100, 393, 377},
    {"Whiskey_Compass", 100, 117, 153},
    {"Accelerometer", 100, 260, 260},
    {"Clock", 100, 300, 300},
    {"Angle_Of_Attack", 50, 200, 200},
    {"Radio_Altimeter_3000", 100, 300, 300},
    {"Radio_Altimeter_5000", 100, 300, 300},
    {"Tail_Flaps_Position", 100, 150, 150},
    {"Flaps_Ailerons_Droop_Position", 100, 300, 150},
    {"Roll_Trim_Indicator", 90, 150, 150},
    {"Rudder_Trim_Indicator", 90, 150, 150},
    {"Pitch_Trim_Indicator", 90, 200, 200},
    {"Cabin_Altitude", 100, 200, 200},
    {"Blowing_Pressure_Left", 100, 300, 300},
    {"Blowing_Pressure_Right", 100, 300, 300},
    {"EPR_Switch", 30, 95, 29},
    {"Landing_Lights_Switch", 40, 76, 136},
    {"Gear_Up_Button", 35, 85, 64},
    {"Gear_Down_Button", 35, 52, 47},
    {"Flaps_Lever", 40, 171, 109},
    {"Airbrake_Switch", 40, 78, 120},
    {"Battery_Airbrake_Switch", 40, 218, 267},
    {"Arrestor_Hook_Lever", 100, 60, 117},
    {"HUD_Mainswitch", 30, 30, 51},
    {"NAV_GPS_Switch", 30, 36, 82},
    {"HUD_Dimming_Switch", 30, 96, 88},
    {"HUD_OBS_Button", 26, 26, 26},
    {"Gear_Light", 30, 33, 60},
    {"Six_Gear_Lights", 40, 100, 100},
    {"Radio_Altimeter_Lights", 34, 34, 107},
    {"Speed_Brake_Light", 40, 44, 44},
    {"Arrestor_Hook_Light", 40, 44, 44},
    {"AP_Tester", 100, 319, 600},
};
// The loop in the first linkage test runs to a literal 73, so a shorter table would be read past
// its end and a longer one would leave rows unchecked. This stops the build in both cases.
static_assert(std::size(kGaugeTable) == 73);

// The names of the symbols a shared object defines in its dynamic symbol
// table, read from the ELF file itself.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  // A file that cannot be opened yields no bytes and so an empty set, which makes the export test
  // fail on its comparison instead of on a read.
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  std::set<std::string> names;
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr header;
  // Structures are copied out of the byte buffer rather than reached through a cast pointer,
  // because an offset in a char buffer need not be aligned for them.
  std::memcpy(&header, bytes.data(), sizeof header);
  // What follows uses the 64-bit layouts, so a file without the ELF magic or of the 32-bit class
  // ends here with an empty set.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return names;
  // The stride is the entry size stated in the header, not sizeof: with 64-byte entries, section 3
  // starts 192 bytes after e_shoff.
  auto section = [&](size_t index) {
    Elf64_Shdr shdr;
    std::memcpy(&shdr, bytes.data() + header.e_shoff + index * header.e_shentsize, sizeof shdr);
    return shdr;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    // Only the dynamic table counts as exports. The full symbol table, if the file still has one,
    // also lists internal names and would spoil the exact comparison.
    if (symbols.sh_type != SHT_DYNSYM) continue;
    // For a symbol table, sh_link is the index of the section holding its names; st_name is a byte
    // offset into that section.
    const Elf64_Shdr strings = section(symbols.sh_link);
    // The bound asks for a whole entry to fit, so a size of 72 with 24-byte entries reads offsets
    // 0, 24 and 48 and then stops.
    for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size;
         offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes.data() + symbols.sh_offset + offset, sizeof symbol);
      // An undefined symbol is one the module needs from elsewhere, not one it provides. Name
      // offset 0 means no name, as in the reserved first entry.
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0) continue;
      names.insert(bytes.data() + strings.sh_offset + symbol.st_name);
    }
  }
  return names;
}

// Comparing whole sets fails for a missing export and equally for an extra one, such as a helper
// left with default visibility.
TEST(ModuleExports, DefinesOnlyLinkageAndImportTable) {
  EXPECT_EQ(DefinedDynamicSymbols(kestrovan::testing::RealModulePath()),
            (std::set<std::string>{"ImportTable", "Linkage"}));
}

class LinkageTest : public EngineFixture {};

TEST_F(LinkageTest, ListsThe73GaugesInTableOrderThenNull) {
  host::Engine& engine = LoadRealModule();
  const ModuleLinkage& linkage = engine.Module().Linkage();
  EXPECT_EQ(linkage.module_id, 0x13u);
  EXPECT_EQ(linkage.version, 0x0900u);
  // An assertion, so that a wrong count ends the test before the loop dereferences 73 entries.
  ASSERT_EQ(engine.Gauges().size(), 73u);
  // The last gauge is at index 72, so index 73 is the terminator.
  EXPECT_EQ(linkage.gauges[73], nullptr);
  for (size_t i = 0; i < 73; ++i) {
    SCOPED_TRACE(kGaugeTable[i].name);
    const GaugeHeader* gauge = linkage.gauges[i];
    EXPECT_STREQ(gauge->name, kGaugeTable[i].name);
    EXPECT_EQ(gauge->width_mm, kGaugeTable[i].width_mm);
    EXPECT_EQ(gauge->version, 800);
  }
}

TEST_F(LinkageTest, GaugesAreFoundByExactCaseSensitiveName) {
  host::Engine& engine = LoadRealModule();
  for (const GaugeRow& row : kGaugeTable)
    EXPECT_NE(engine.Module().FindGauge(row.name), nullptr) << row.name;
  // The near misses differ from real names only in case or by a trailing blank; the empty string
  // must find nothing either.
  for (const char* near_miss : {"airspeed", "AIRSPEED", "Airspeed ", "Radio_Com1", ""})
    EXPECT_EQ(engine.Module().FindGauge(near_miss), nullptr) << near_miss;
}

TEST_F(LinkageTest, ImportTableReceivesTheBenchServicesAtLoad) {
  host::Engine& engine = LoadRealModule();
  const ModuleImports& imports = engine.Module().Imports();
  EXPECT_EQ(imports.import_id, 0x0Fu);
  // The lines below read through this pointer, so a null has to end the test here.
  ASSERT_NE(imports.services, nullptr);
  EXPECT_NE(imports.services->lookup_variable, nullptr);
  EXPECT_NE(imports.services->trigger_key_event, nullptr);
  EXPECT_NE(imports.services->toggle_panel_window, nullptr);
  EXPECT_NE(imports.services->execute_calculator_code, nullptr);
  EXPECT_EQ(imports.end_id, 0u);
}

TEST_F(LinkageTest, EveryBackgroundHasTheGaugesDrawingSize) {
  host::Engine& engine = LoadRealModule();
  for (const GaugeRow& row : kGaugeTable) {
    SCOPED_TRACE(row.name);
    // The lookup result is dereferenced at once, so this relies on each row's name being found, as
    // the name test checks.
    const auto size = engine.BackgroundSize(*engine.Module().FindGauge(row.name));
    ASSERT_TRUE(size.has_value()) << "no bitmap for the background";
    EXPECT_EQ(*size, (host::PictureSize{row.background_width_px, row.background_height_px}));
  }
}

TEST_F(LinkageTest, EveryGaugePlacesWithOneBackgroundRoot) {
  host::Engine& engine = LoadRealModule();
  for (const GaugeRow& row : kGaugeTable) {
    SCOPED_TRACE(row.name);
    // The gauge's name doubles as the placement's id, which lets View and Find use the same
    // string; a cycle runs before the view is read.
    Place(row.name, row.name);
    Cycle();
    const host::PlacementView& view = View(row.name);
    ASSERT_FALSE(view.elements.empty());
    EXPECT_EQ(view.elements[0].kind, ElementKind::StaticImage);
    const GaugeHeader* header = engine.Find(row.name).Header();
    ASSERT_NE(header->elements, nullptr);
    // The element list ends with a null, so a null in slot 1 means that slot 0 is the only root.
    EXPECT_EQ(header->elements[1], nullptr) << "exactly one root";
  }
}

TEST_F(LinkageTest, AMissingModuleFileIsReportedNotLoaded) {
  try {
    host::Engine engine("/nonexistent/Kestrovan_Instr.gau");
    // FAIL returns from the test, so reaching this without an exception is a failure; the handler
    // then looks only for the path, leaving the rest of the message free to change.
    FAIL() << "loaded a file that does not exist";
  } catch (const host::EngineError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/Kestrovan_Instr.gau"),
              std::string::npos);
  }
}

}  // namespace
