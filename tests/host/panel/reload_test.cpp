// Reloading a rebuilt module while the bench runs: the rebuilt file is
// picked up at the same path, the placements come back with their ids and
// parameters, and the variables, motions and panel windows are kept. A file
// that does not load leaves the module running.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/engine.h"
#include "host/protocol/script_session.h"
#include "tests/fixtures/test_module/test_module.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/module_copy.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace test_module;

class ReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = kestrovan::testing::MakeScratchFolder("reload");
    module_ = (folder_ / "test_module.gau").string();
    Build(kestrovan::testing::TestModulePath());
    engine_ = std::make_unique<host::Engine>(module_, kestrovan::testing::TestModulePictureSizes());
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(folder_);
  }
  // The build writing a new module file where the old one was.
  void Build(const std::string& from) {
    fs::remove(module_);
    fs::copy_file(from, module_);
  }
  double NeedleValue(const std::string& id) { return engine_->View(id).elements.at(1).value; }
  std::vector<uint32_t> EventsSent() {
    std::vector<uint32_t> events;
    for (const host::KeyEvent& e : engine_->Record().TakeEvents()) events.push_back(e.event);
    return events;
  }

  fs::path folder_;
  std::string module_;
  std::unique_ptr<host::Engine> engine_;
};

std::string VariantPath() {
  return (fs::path(kestrovan::testing::TestModulePath()).parent_path() / "test_module_variant.gau")
      .string();
}

TEST_F(ReloadTest, RebuiltModuleShowsItsDifferenceWithTheVariablesKept) {
  engine_->Place("log", "Service_Log", "a, b");
  engine_->Place("rw", "Rewriter", "p3");
  engine_->SetVariable(kRewrittenTokenBase + 3, 12);
  engine_->Variables().MoveTowards(kMovingXToken, 100, 18);  // one unit a cycle
  engine_->Record().DeclareWindow(77, true);
  engine_->Cycle(4);
  EXPECT_EQ(NeedleValue("log"), 0);
  EventsSent();

  Build(VariantPath());
  const host::ReloadResult result = engine_->Reload();
  EXPECT_EQ(result.placed, (std::vector<std::string>{"log", "rw"}));
  EXPECT_TRUE(result.failed.empty());
  // The old placement was told it goes, the new one installed and attached,
  // with its parameter string.
  EXPECT_EQ(EventsSent(),
            (std::vector<uint32_t>{kServiceEventBase + SERVICE_UNLOAD,
                                   kServiceEventBase + SERVICE_INSTALL, kParametersEvent,
                                   kServiceEventBase + SERVICE_ATTACH}));
  engine_->Cycle();
  EXPECT_EQ(NeedleValue("log"), 45);  // the rebuilt module's needle
  // Rewriter read "p3" again: its needle reads the token kept in the table.
  EXPECT_EQ(NeedleValue("rw"), 12);
  EXPECT_NEAR(engine_->Variables().Number(kMovingXToken), 5, 1e-3);  // moved on from 4
  EXPECT_EQ(engine_->Variables().TargetOf(kMovingXToken), 100);
  EXPECT_TRUE(engine_->Record().WindowShown(77));
  EXPECT_EQ(engine_->ModulePath(), module_);
}

TEST_F(ReloadTest, ModuleThatFailsToLoadKeepsTheOneRunning) {
  engine_->Place("log", "Service_Log");
  Build(VariantPath());
  engine_->Reload();
  engine_->Cycle();
  ASSERT_EQ(NeedleValue("log"), 45);

  struct Case {
    const char* name;
    std::function<void()> break_it;
    const char* message_part;
  } cases[] = {
      {"not a module",
       [&] { std::ofstream(module_, std::ios::binary | std::ios::trunc) << "not an ELF file"; },
       "cannot load module"},
      {"gone", [&] { fs::remove(module_); }, "cannot load module"},
      // The real module has no Service_Log, which is placed.
      {"lacks a placed gauge", [&] { Build(kestrovan::testing::RealModulePath()); },
       "has no gauge 'Service_Log' (placed as 'log')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.break_it();
    try {
      engine_->Reload();
      ADD_FAILURE() << "reloaded";
    } catch (const host::EngineError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("the module running is kept"), std::string::npos);
    }
    engine_->Cycle();
    EXPECT_EQ(NeedleValue("log"), 45);
    EXPECT_EQ(engine_->PlacementIds(), std::vector<std::string>{"log"});
  }
}

// A build that writes the module file in place (cp over it) must not reach
// the code running, neither before the first reload nor after one.
TEST_F(ReloadTest, ModuleOverwrittenInPlaceKeepsRunning) {
  engine_->Place("log", "Service_Log");
  auto overwrite_in_place = [&] {
    std::ofstream file(module_, std::ios::binary | std::ios::in | std::ios::out);
    const std::string garbage(size_t(fs::file_size(module_)), '\xCC');
    file.write(garbage.data(), std::streamsize(garbage.size()));
  };
  overwrite_in_place();
  engine_->Cycle(3);
  EXPECT_EQ(NeedleValue("log"), 0);

  Build(VariantPath());
  engine_->Reload();
  overwrite_in_place();
  engine_->Cycle(3);
  EXPECT_EQ(NeedleValue("log"), 45);
  // Nothing of the module was copied to disk: nothing to leave behind.
  const std::string copy_prefix = "kestrovan-module-" + std::to_string(::getpid());
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    EXPECT_NE(entry.path().filename().string().rfind(copy_prefix, 0), 0u) << entry.path();
}

TEST_F(ReloadTest, ReloadErrorsNameTheFileGivenAndWhy) {
  engine_->Place("log", "Service_Log");
  const std::string folder = (folder_ / "folder.gau").string();
  fs::create_directory(folder);
  const std::string fifo = (folder_ / "fifo.gau").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = (folder_ / "huge.gau").string();
  std::ofstream(huge).close();
  fs::resize_file(huge, uint64_t{300} << 20);  // sparse: costs no disk
  const std::string text = (folder_ / "text.gau").string();
  std::ofstream(text)
      << "[Window00]\nsize_mm=1024,768\n// a panel file, not a module, saved as one\n";
  struct Case {
    std::string path;
    std::string reason;
  } cases[] = {
      {(folder_ / "none.gau").string(), "No such file or directory"},
      {folder, "is a folder, not a module file"},
      {fifo, "is not a regular file, not a module file"},
      {"/dev/zero", "is not a regular file, not a module file"},
      {huge, "314572800 bytes, larger than a module may be (256 MiB)"},
      {text, "invalid ELF header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      engine_->Reload(c.path);
      ADD_FAILURE() << "reloaded";
    } catch (const host::EngineError& error) {
      const std::string message = error.what();
      EXPECT_NE(message.find("'" + c.path + "'"), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(message.find(fs::temp_directory_path().string() + "/kestrovan-module"),
                std::string::npos)
          << message;
    }
    EXPECT_EQ(engine_->PlacementIds(), std::vector<std::string>{"log"});
  }
}

TEST_F(ReloadTest, ProtocolReloadCommand) {
  host::ScriptSession session(*engine_);
  EXPECT_EQ(session.HandleLine(R"({"cmd":"place","gauge":"Service_Log","id":"log"})"),
            R"({"ok":true,"id":"log"})");
  const std::string reply =
      session.HandleLine(R"({"cmd":"reload","module":")" + VariantPath() + R"("})");
  EXPECT_EQ(reply,
            R"({"ok":true,"module":")" + VariantPath() + R"(","placed":["log"],"failed":[]})");
  // Cycled once by the reload: the new needle shows at once.
  EXPECT_EQ(NeedleValue("log"), 45);
  const std::string bad =
      session.HandleLine(R"({"cmd":"reload","module":")" + (folder_ / "none.gau").string() + "\"}");
  EXPECT_EQ(bad.rfind(R"({"ok":false,"error":"cannot load module ')", 0), 0u) << bad;
}

}  // namespace
