// Extra modules: another build of a gauge module placed beside the engine's
// own. A copy at another path runs as an instance of its own, each file is
// loaded once, the engine's own file under any name is the engine's module,
// an extra module goes after its last placement, and a reload of the
// engine's module leaves it loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/engine.h"
#include "platform/module_loader.h"
#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/module_copy.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using host::KeyEvent;
using namespace test_module;

// Builds the event expected in the record for one service call: the base plus the service number,
// with extra as its value. Install carries the module handle there; the other services checked
// here carry 0.
KeyEvent ServiceEvent(int32_t service, uint32_t extra = 0) {
  return {kServiceEventBase + static_cast<uint32_t>(service), extra};
}

std::string VariantPath() {
  return (fs::path(kestrovan::testing::TestModulePath()).parent_path() / "test_module_variant.gau")
      .string();
}

// Each test gets two copies of the same build at different paths, with the engine running the one
// under main. Working on copies lets a test replace or link the files without touching the built
// module.
class ExtraModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = kestrovan::testing::MakeScratchFolder("extra");
    main_ = Copy(kestrovan::testing::TestModulePath(), "main/test_module.gau");
    other_ = Copy(kestrovan::testing::TestModulePath(), "other/test_module.gau");
    engine_ = std::make_unique<host::Engine>(main_);
  }
  void TearDown() override {
    // The engine goes first, so its modules are closed before their files are deleted.
    engine_.reset();
    fs::remove_all(folder_);
  }
  std::string Copy(const std::string& from, const std::string& to) {
    const fs::path path = folder_ / to;
    fs::create_directories(path.parent_path());
    // copy_file without options fails if the target exists. Removing first also makes the copy a
    // new file: a module still loaded from the old one keeps its mapped contents, which writing
    // over it in place would change. The reload test relies on this when it replaces the engine's
    // loaded file.
    fs::remove(path);
    fs::copy_file(from, path);
    return path.string();
  }
  // The value of a placement's element at its last cycle.
  double Shown(const std::string& id, size_t element) {
    return engine_->View(id).elements.at(element).value;
  }

  fs::path folder_;
  std::string main_, other_;
  std::unique_ptr<host::Engine> engine_;
};

TEST_F(ExtraModuleTest, TheEnginesOwnFileUnderAnyNameIsTheEnginesModule) {
  fs::create_symlink(main_, folder_ / "main/linked.gau");
  // A hard link has a path of its own that resolves to nothing else, so comparing resolved paths
  // would miss it; the match has to be on the file itself.
  fs::create_hard_link(main_, folder_ / "main/hard.gau");
  const std::string names[] = {main_, (folder_ / "main/../main/test_module.gau").string(),
                               (folder_ / "main/linked.gau").string(),
                               (folder_ / "main/hard.gau").string()};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    host::ModuleHost& module = engine_->OpenModule(name);
    EXPECT_EQ(&module, &engine_->Module());
    EXPECT_TRUE(engine_->IsMainModule(&module));
    EXPECT_TRUE(engine_->ExtraModules().empty()) << "never a second load of the engine's module";
  }
}

TEST_F(ExtraModuleTest, ACopyAtAnotherPathRunsAsAnInstanceOfItsOwnLoadedOnce) {
  host::ModuleHost& other = engine_->OpenModule(other_);
  EXPECT_FALSE(engine_->IsMainModule(&other));
  EXPECT_NE(other.Handle(), engine_->ModuleHandle());
  fs::create_symlink(other_, folder_ / "other/linked.gau");
  EXPECT_EQ(&engine_->OpenModule(other_), &other);
  EXPECT_EQ(&engine_->OpenModule((folder_ / "other/linked.gau").string()), &other);
  EXPECT_EQ(engine_->ExtraModules(), std::vector<const host::ModuleHost*>{&other});

  // Rewriter counts the installs of its module in module-wide state.
  engine_->Place("main1", "Rewriter");
  engine_->Place("main2", "Rewriter");
  // The module option picks where the gauge comes from; the placements above leave it out and use
  // the engine's own module.
  host::Placement& copy = engine_->Place("copy", "Rewriter", nullptr, {.module = &other});
  EXPECT_EQ(copy.Module(), &other);
  EXPECT_EQ(engine_->Find("main1").Module(), &engine_->Module());
  engine_->Cycle();
  // Two installs in the engine's module and one in the copy give 2, 2 and 1. If both paths shared
  // one instance, the count would reach 3.
  EXPECT_EQ(Shown("main1", 2), 2);
  EXPECT_EQ(Shown("main2", 2), 2);
  EXPECT_EQ(Shown("copy", 2), 1) << "the copy's state is its own";

  // Install hands each placement its own module's handle.
  engine_->Record().TakeEvents();
  // With attach off, the record must hold just the install and the parameters event, with no
  // attach event after them.
  engine_->Place("log", "Service_Log", nullptr, {.attach = false, .module = &other});
  EXPECT_EQ(engine_->Record().TakeEvents(),
            (std::vector<KeyEvent>{ServiceEvent(SERVICE_INSTALL, other.Handle()),
                                   {kParametersEvent, 0}}));
}

TEST_F(ExtraModuleTest, AnExtraModuleGoesAfterTheUnloadOfItsLastPlacement) {
  host::ModuleHost& other = engine_->OpenModule(other_);
  const platform::ModuleHandle handle = other.Handle();
  engine_->Place("a", "Service_Log", nullptr, {.module = &other});
  engine_->Place("b", "Service_Log", nullptr, {.module = &other});
  // Drops the install events, so the comparison below sees only the unloads.
  engine_->Record().TakeEvents();
  engine_->Unload("a");
  // Placement b still uses the module, so it must stay open; an empty path for the handle would
  // mean it had been closed.
  EXPECT_EQ(engine_->ExtraModules().size(), 1u);
  EXPECT_FALSE(platform::ModulePath(handle).empty());
  engine_->Unload("b");
  // Both unload calls are on record, the last one included, so the gauge's unload code runs before
  // its module is closed.
  EXPECT_EQ(engine_->Record().TakeEvents(),
            (std::vector<KeyEvent>{ServiceEvent(SERVICE_UNLOAD), ServiceEvent(SERVICE_UNLOAD)}));
  EXPECT_TRUE(engine_->ExtraModules().empty());
  EXPECT_TRUE(platform::ModulePath(handle).empty()) << "unloaded";

  // Opened and never placed from: closed on asking.
  const platform::ModuleHandle again = engine_->OpenModule(other_).Handle();
  EXPECT_NE(again, handle) << "a new load";
  // No unload will come to trigger the closing, because nothing was placed from this module.
  engine_->CloseUnusedModules();
  EXPECT_TRUE(engine_->ExtraModules().empty());
  EXPECT_TRUE(platform::ModulePath(again).empty());

  // A placement that fails to install leaves no module behind.
  host::ModuleHost& fresh = engine_->OpenModule(other_);
  // The failed placement was the module's only one, so the module is closed as well and fresh must
  // not be used afterwards.
  EXPECT_THROW(engine_->Place("bad", "Install_Breaks", nullptr, {.module = &fresh}),
               host::EngineError);
  EXPECT_TRUE(engine_->ExtraModules().empty());
}

TEST_F(ExtraModuleTest, TheEngineClosesEveryModuleWithItsPlacements) {
  host::ModuleHost& other = engine_->OpenModule(other_);
  // The handles are copied out beforehand because the module references die with the engine. The
  // three are the engine's module, an extra one with a placement and an extra one never placed
  // from.
  const platform::ModuleHandle handles[] = {engine_->ModuleHandle(), other.Handle(),
                                            engine_->OpenModule(VariantPath()).Handle()};
  engine_->Place("main", "Service_Log");
  engine_->Place("copy", "Service_Log", nullptr, {.module = &other});
  engine_->Cycle();
  engine_.reset();
  for (platform::ModuleHandle handle : handles)
    EXPECT_TRUE(platform::ModulePath(handle).empty()) << handle;
}

TEST_F(ExtraModuleTest, AReloadOfTheEnginesModuleLeavesExtraModulesLoaded) {
  // The variant gets a file of its own, so that writing the same build over the engine's file
  // later leaves this one a separate module.
  host::ModuleHost& variant = engine_->OpenModule(Copy(VariantPath(), "variant/test_module.gau"));
  const platform::ModuleHandle handle = variant.Handle();
  engine_->Place("log", "Service_Log");
  engine_->Place("copy", "Service_Log", "c", {.module = &variant});
  engine_->Cycle();
  // The same element shows 0 in the first build and 45 in the variant, which is how the test tells
  // which build a placement runs.
  EXPECT_EQ(Shown("log", 1), 0);
  EXPECT_EQ(Shown("copy", 1), 45);  // the variant's needle

  Copy(VariantPath(), "main/test_module.gau");  // the engine's module rebuilt
  engine_->Record().TakeEvents();
  const host::ReloadResult result = engine_->Reload();
  EXPECT_EQ(result.placed, (std::vector<std::string>{"log", "copy"}));
  EXPECT_EQ(engine_->ExtraModules(), std::vector<const host::ModuleHost*>{&variant});
  EXPECT_EQ(variant.Handle(), handle);
  EXPECT_EQ(engine_->Find("copy").Module(), &variant);
  const std::vector<KeyEvent> events = engine_->Record().TakeEvents();
  // The extra module's placement is made again too, from the same handle. A search is used because
  // the events of the other placement are in the same record.
  const std::vector<KeyEvent> copy_again = {
      ServiceEvent(SERVICE_INSTALL, handle), {kParametersEvent, 2}, ServiceEvent(SERVICE_ATTACH)};
  EXPECT_TRUE(std::search(events.begin(), events.end(), copy_again.begin(), copy_again.end()) !=
              events.end());
  engine_->Cycle();
  // The move from 0 to 45 shows that the engine's placement now runs the replaced file.
  EXPECT_EQ(Shown("log", 1), 45);
  EXPECT_EQ(Shown("copy", 1), 45);

  // Only the engine's own placements must find their gauge in the new
  // module: the real module has no Service_Log, which only the copy places.
  engine_->Unload("log");
  // Reload can also take another path, which becomes the engine's module while the copy stays on
  // the variant.
  const host::ReloadResult real = engine_->Reload(kestrovan::testing::RealModulePath());
  EXPECT_EQ(real.placed, std::vector<std::string>{"copy"});
  EXPECT_EQ(engine_->Find("copy").Module(), &variant);
}

TEST_F(ExtraModuleTest, AFileThatDoesNotLoadSaysWhyAndLeavesTheEngineAsItWas) {
  const std::string text = (folder_ / "text.gau").string();
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // opened. Its 72 bytes exceed the 64-byte header of a 64-bit ELF file, so the loader gets as far
  // as rejecting the header; the two bytes of scrap.gau stop it earlier, as too short.
  std::ofstream(text)
      << "[Window00]\nsize_mm=1024,768\n// a panel file, not a module, saved as one\n";
  const std::string scrap = (folder_ / "scrap.gau").string();
  std::ofstream(scrap) << "MZ";
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {text, "invalid ELF header"},
      {scrap, "file too short"},
      {KESTROVAN_NOT_A_MODULE, "exports no Linkage"},
      {(folder_ / "none.gau").string(), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      engine_->OpenModule(c.path);
      // ADD_FAILURE records the failure without leaving the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const host::ModuleLoadError& error) {
      // The reason holds the bare cause, while what() must also name the path that was asked for.
      EXPECT_EQ(error.reason(), c.reason);
      EXPECT_NE(std::string(error.what()).find(c.path), std::string::npos) << error.what();
    }
    EXPECT_TRUE(engine_->ExtraModules().empty());
  }
}

}  // namespace
