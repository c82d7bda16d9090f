// The module's exports: exactly Linkage and ImportTable, the roster's gauges in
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

// One roster entry, reduced to the fields these tests compare: the name and millimetre width with
// the gauge's header, the pixel size with its background bitmap. The macro below drops the other
// roster columns, and the order of the entries gives each gauge its index.
struct GaugeRow {
  const char* name;
  int32_t width_mm;
  int32_t background_width_px;
  int32_t background_height_px;
};

// The roster: what each gauge's records and background must agree with.
constexpr GaugeRow kGaugeTable[] = {
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  {name, width_mm, width_px, height_px},
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
};
// The tests index this table and the module's gauge list with the same counter up to GAUGE_COUNT,
// so a differing length has to stop the build.
static_assert(std::size(kGaugeTable) == GAUGE_COUNT);

// The names of the symbols a shared object defines in its dynamic symbol
// table, read from the ELF file itself.
std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
  std::set<std::string> names;
  // A file that is missing or too short gives an empty set, which the test then reports as a
  // mismatch.
  if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.data(), sizeof header);
  // The structs used below describe the 64-bit layout, so a file of another class must not be read
  // through them.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return names;
  // Section headers lie e_shentsize bytes apart from e_shoff on. Each one is copied out with
  // memcpy because its place in a byte buffer need not be aligned for the struct.
  auto section = [&](size_t index) {
    Elf64_Shdr shdr;
    std::memcpy(&shdr, bytes.data() + header.e_shoff + index * header.e_shentsize, sizeof shdr);
    return shdr;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    if (symbols.sh_type != SHT_DYNSYM) continue;
    // In a SHT_DYNSYM section, sh_link is the index of the string table that holds the names of
    // its symbols.
    const Elf64_Shdr strings = section(symbols.sh_link);
    // Takes whole entries only. An Elf64_Sym is 24 bytes, so a table of 72 bytes is read at
    // offsets 0, 24 and 48.
    for (size_t offset = 0; offset + sizeof(Elf64_Sym) <= symbols.sh_size;
         offset += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, bytes.data() + symbols.sh_offset + offset, sizeof symbol);
      // Undefined symbols are the ones the module imports from elsewhere, and a name offset of 0
      // means no name. Neither is an export.
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0) continue;
      // st_name is an offset into the string table, where the name ends with a zero byte.
      names.insert(bytes.data() + strings.sh_offset + symbol.st_name);
    }
  }
  return names;
}

// The comparison works on sets, so symbol order is irrelevant, but one symbol too many fails as
// surely as a missing one. A new function that leaks out of the module shows up here.
TEST(ModuleExports, DefinesOnlyLinkageAndImportTable) {
  EXPECT_EQ(DefinedDynamicSymbols(kestrovan::testing::RealModulePath()),
            (std::set<std::string>{"ImportTable", "Linkage"}));
}

class LinkageTest : public EngineFixture {};

TEST_F(LinkageTest, ListsTheRostersGaugesInTableOrderThenNull) {
  host::Engine& engine = LoadRealModule();
  const ModuleLinkage& linkage = engine.Module().Linkage();
  EXPECT_EQ(linkage.module_id, 0x13u);
  EXPECT_EQ(linkage.version, 0x0900u);
  ASSERT_EQ(engine.Gauges().size(), size_t{GAUGE_COUNT});
  // The list holds one entry more than there are gauges. The null is how a reader that does not
  // know GAUGE_COUNT finds the end.
  EXPECT_EQ(linkage.gauges[GAUGE_COUNT], nullptr);
  for (size_t i = 0; i < GAUGE_COUNT; ++i) {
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
  // Variants in case, a trailing space and the empty name must all give null: FindGauge neither
  // trims nor folds case.
  for (const char* near_miss : {"airspeed", "AIRSPEED", "Airspeed ", "Radio_Com1", ""})
    EXPECT_EQ(engine.Module().FindGauge(near_miss), nullptr) << near_miss;
}

TEST_F(LinkageTest, ImportTableReceivesTheBenchServicesAtLoad) {
  host::Engine& engine = LoadRealModule();
  const ModuleImports& imports = engine.Module().Imports();
  EXPECT_EQ(imports.import_id, 0x0Fu);
  // Stops the test on null, as the next checks go through the pointer.
  ASSERT_NE(imports.services, nullptr);
  EXPECT_NE(imports.services->lookup_variable, nullptr);
  EXPECT_NE(imports.services->trigger_key_event, nullptr);
  EXPECT_NE(imports.services->toggle_panel_window, nullptr);
  EXPECT_NE(imports.services->execute_calculator_code, nullptr);
  // Loading fills in the services pointer and leaves the closing id at 0.
  EXPECT_EQ(imports.end_id, 0u);
}

TEST_F(LinkageTest, EveryBackgroundHasTheGaugesDrawingSize) {
  host::Engine& engine = LoadRealModule();
  for (const GaugeRow& row : kGaugeTable) {
    SCOPED_TRACE(row.name);
    // FindGauge's result is dereferenced directly, which relies on the roster names being found.
    // The lookup test above covers that separately.
    const auto size = engine.BackgroundSize(*engine.Module().FindGauge(row.name));
    ASSERT_TRUE(size.has_value()) << "no bitmap for the background";
    EXPECT_EQ(*size, (host::PictureSize{row.background_width_px, row.background_height_px}));
  }
}

TEST_F(LinkageTest, EveryGaugePlacesWithOneBackgroundRoot) {
  host::Engine& engine = LoadRealModule();
  for (const GaugeRow& row : kGaugeTable) {
    SCOPED_TRACE(row.name);
    // The gauge's name doubles as the placement id, which works because ids must be unique and
    // each gauge is placed once. Earlier placements stay, so each cycle also runs the gauges
    // placed before.
    Place(row.name, row.name);
    Cycle();
    const host::PlacementView& view = View(row.name);
    ASSERT_FALSE(view.elements.empty());
    EXPECT_EQ(view.elements[0].kind, ElementKind::StaticImage);
    const GaugeHeader* header = engine.Find(row.name).Header();
    ASSERT_NE(header->elements, nullptr);
    // The element list ends with a null pointer, so a null in second place means that the
    // background at index 0 is the only root.
    EXPECT_EQ(header->elements[1], nullptr) << "exactly one root";
  }
}

TEST_F(LinkageTest, AMissingModuleFileIsReportedNotLoaded) {
  try {
    // The constructor itself must throw. If it returns, FAIL ends the test, and an exception of
    // another type is not caught here and fails it too. The message has to contain the path so the
    // user can see which file was meant.
    host::Engine engine("/nonexistent/Kestrovan_Instr.gau");
    FAIL() << "loaded a file that does not exist";
  } catch (const host::EngineError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/Kestrovan_Instr.gau"),
              std::string::npos);
  }
}

}  // namespace
