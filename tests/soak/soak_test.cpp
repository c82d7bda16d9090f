// One session, 10 000 rounds: each round places every gauge of the module
// (as the module's own table lists them, so each gauge that lands is in),
// cycles it, shows it, moves the mouse over it and clicks its middle, and
// unloads it, all through the protocol. The resident memory after the
// warm-up stays where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "host/protocol/script_session.h"
#include "tests/support/engine_fixture.h"

namespace {

constexpr int kRounds = 10000;
constexpr int kWarmUpRounds = 1000;
// Allocator noise, not a leak: a leak of one 16-byte block per placement
// would be 73 x 9 000 x 16 bytes, 10 MiB. (Today the session grows by about
// 80 KiB per 1 000 rounds, about a byte per placement: under watch.)
constexpr long kAllowedGrowthKiB = 2048;

long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages_total = 0, pages_resident = 0;
  statm >> pages_total >> pages_resident;
  return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class SoakTest : public kestrovan::testing::EngineFixture {};

TEST_F(SoakTest, TenThousandRoundsOfEveryGaugeKeepTheMemoryFlat) {
  host::Engine& engine = LoadRealModule();
  host::ScriptSession session(engine);
  std::vector<std::string> names;
  for (const GaugeHeader* gauge : engine.Gauges()) names.push_back(gauge->name);
  ASSERT_FALSE(names.empty());

  long warm_kib = 0;
  for (int round = 0; round < kRounds; ++round) {
    if (round == kWarmUpRounds) warm_kib = ResidentKiB();
    if (round % 1000 == 0) std::printf("soak: round %d, resident %ld KiB\n", round, ResidentKiB());
    for (const std::string& name : names) {
      auto expect_ok = [&](const std::string& line) {
        const std::string reply = session.HandleLine(line);
        if (reply.rfind(R"({"ok":true)", 0) != 0) {
          ADD_FAILURE() << "round " << round << ": " << line << " -> " << reply;
          return false;
        }
        return true;
      };
      const std::string id = R"("id":"soak")";
      if (!expect_ok(R"({"cmd":"place","gauge":")" + name + "\"," + id + "}")) return;
      expect_ok(R"({"cmd":"set","vars":{"61":)" + std::to_string(round % 400) + "}}");
      expect_ok(R"({"cmd":"cycle","n":2})");
      expect_ok(R"({"cmd":"show",)" + id + "}");
      expect_ok(R"({"cmd":"mouse",)" + id + R"(,"x":40,"y":40,"action":"move"})");
      expect_ok(R"({"cmd":"mouse",)" + id + R"(,"x":40,"y":40})");
      expect_ok(R"({"cmd":"events"})");
      expect_ok(R"({"cmd":"sounds"})");
      if (!expect_ok(R"({"cmd":"unload",)" + id + "}")) return;
    }
  }
  const long end_kib = ResidentKiB();
  std::printf(
      "soak: %d rounds of %zu gauges, resident %ld KiB after %d rounds, %ld KiB at the end\n",
      kRounds, names.size(), warm_kib, kWarmUpRounds, end_kib);
  RecordProperty("resident_kib_after_warm_up", std::to_string(warm_kib));
  RecordProperty("resident_kib_at_end", std::to_string(end_kib));
  EXPECT_LE(end_kib - warm_kib, kAllowedGrowthKiB);
}

}  // namespace
