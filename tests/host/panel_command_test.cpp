// kestrovan-panel's command line: `list` prints every gauge, bad usage
// exits with status 2, a module that cannot be loaded with status 1.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/support/engine_fixture.h"
#include "tests/support/panel_run.h"

namespace {

using kestrovan::testing::PanelRun;

// Drops the standard error, so that output holds only what the program prints on its standard
// output and its lines can be counted. Tests that look at error messages ask for the merged form
// instead.
PanelRun RunPanel(const std::string& arguments) {
  return kestrovan::testing::RunPanel(arguments, kestrovan::testing::PanelStderr::Discard);
}

TEST(PanelCommand, ListPrintsEveryGaugeWithWidthAndBackground) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const PanelRun run = RunPanel("list --module '" + module.Path() + "'");
  EXPECT_EQ(run.status, 0);
  std::istringstream lines(run.output);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  // An ASSERT because the loop below indexes the rows: with fewer of them it would read past the
  // end.
  ASSERT_EQ(rows.size(), GAUGE_COUNT + 1u) << run.output;  // a heading and every gauge
  // The roster holds one KESTROVAN_GAUGE line for each gauge. Defined this way for the include,
  // the macro keeps only the name, so the array has the names in roster order and grows with the
  // roster.
  constexpr const char* kRosterNames[] = {
#define KESTROVAN_GAUGE(header, name, width_mm, background, width_px, height_px, root_flags, \
                        subsystem)                                                           \
  name,
#include "frame/gauge_roster.def"
#undef KESTROVAN_GAUGE
  };
  // Row 0 is the heading, so gauge i stands on row i + 1. This also fixes the order: the program
  // must list the gauges as the roster has them.
  for (size_t i = 0; i < std::size(kRosterNames); ++i)
    EXPECT_NE(rows[i + 1].find(kRosterNames[i]), std::string::npos) << rows[i + 1];
  EXPECT_NE(rows[1].find("150 mm"), std::string::npos);
}

TEST(PanelCommand, BadUsageExitsWithStatusTwo) {
  // In turn: no verb, an unknown verb, an option without its value, an argument too many, and an
  // option whose value after '=' is empty.
  for (const char* arguments : {"", "dance", "list --module", "list extra", "script --module="}) {
    SCOPED_TRACE(arguments);
    EXPECT_EQ(RunPanel(arguments).status, 2);
  }
}

TEST(PanelCommand, AModuleThatCannotBeLoadedExitsWithStatusOne) {
  // The command line itself is well formed here, which is what sets this apart from the status 2
  // above.
  EXPECT_EQ(RunPanel("list --module /nonexistent/module.gau").status, 1);
}

// The program run from `folder` through the shell, bounded in time, with
// its standard error after its standard output, and `input` (if any) on
// its standard input. `output` redirects the standard output after that.
PanelRun RunIn(const std::string& folder, const std::string& arguments,
               const std::string& input = "", const std::string& stdout_redirect = "") {
  // popen in read mode gives the test the program's output only, so the input goes through a file
  // in the folder. With an empty input nothing is redirected and the program inherits the test's
  // own standard input.
  std::string redirect;
  if (!input.empty()) {
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before the shell opens it.
    std::ofstream(folder + "/input.jsonl") << input;
    redirect = " < input.jsonl";
  }
  // The arguments are pasted in unquoted, so they can carry quotes and redirections of their own.
  // The shell applies redirections from left to right: 2>&1 first ties the errors to the pipe, and
  // a stdout_redirect after it moves the standard output alone. The time limit is 60 seconds,
  // after which timeout ends the program with a status of its own, 124.
  const std::string command = "cd '" + folder + "' && timeout 60 '" +
                              kestrovan::testing::PanelBinaryPath() + "' " + arguments + redirect +
                              " 2>&1 " + stdout_redirect;
  // Closes the pipe if appending to the output throws.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (size_t read = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
  // release() takes the pipe away from the unique_ptr, which would otherwise close it a second
  // time. The status can be had only from this call, which also waits for the command to end.
  const int status = pclose(pipe.release());
  // Anything but a normal exit becomes -1, which no exit status can equal, so such a run fails
  // every comparison.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

bool Contains(const PanelRun& run, const std::string& text) {
  return run.output.find(text) != std::string::npos;
}

TEST(PanelCommand, FoldersDevicesAndBareFileNamesAreWhatTheUserMeant) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const std::string& folder = module.Folder();
  const std::string with_module = "--module '" + module.Path() + "' ";
  // The rows show which status goes with what: a panel or flight file that cannot be read gives 2,
  // a module that cannot be loaded gives 1. /dev/zero has no end, so the panel row also needs the
  // reader to stop at its limit of 4194304 bytes, which is 4 MiB.
  const struct {
    const char* name;
    std::string arguments;
    int status;
    std::string message;
  } kCases[] = {
      {"panel folder", "render " + with_module + "--panel /tmp -o x.png", 2,
       "/tmp: cannot read: Is a directory"},
      {"panel device", "render " + with_module + "--panel /dev/zero -o x.png", 2,
       "/dev/zero: cannot read: larger than 4194304 bytes"},
      {"module folder (list)", "list --module /tmp", 1, "'/tmp' is a folder, not a module file"},
      {"module folder (script)", "script --module /tmp < /dev/null", 1,
       "'/tmp' is a folder, not a module file"},
      {"module folder (render)", "render --module /tmp -o x.png", 1,
       "'/tmp' is a folder, not a module file"},
      {"module device", "list --module /dev/zero", 1, "'/dev/zero' is not a regular file"},
      {"module on standard input", "list --module /dev/stdin < /dev/null", 1,
       "'/dev/stdin' is not a regular file, not a module file"},
      {"flight that is not there (render)",
       "render " + with_module + "--flight none.flight.json -o x.png", 2,
       "none.flight.json: not a file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const PanelRun run = RunIn(folder, c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_TRUE(Contains(run, c.message)) << run.output;
  }
  // A bare file name is a file of the current folder, not a library to search for.
  const std::string file_name = std::filesystem::path(module.Path()).filename().string();
  // RunIn changes into the folder first, so the bare name does point to a file there. The dynamic
  // loader looks for a name without a slash on its library search path, where this module is not
  // expected.
  const PanelRun bare = RunIn(folder, "list --module '" + file_name + "'");
  EXPECT_EQ(bare.status, 0) << bare.output;
  // A gauge's name in the output shows that the module was loaded and listed, beyond the status of
  // 0.
  EXPECT_TRUE(Contains(bare, "AP_Tester")) << bare.output;
}

// A standard output that takes no more bytes: a file under a file-size
// limit of 0 (with SIGXFSZ ignored, the write fails with EFBIG), as a full
// disk would.
TEST(PanelCommand, OutputThatCannotBeWrittenIsAnError) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const std::string with_module = " --module '" + module.Path() + "' ";
  // Written by the test itself, before the shell starts: the size limit set below holds only for
  // that shell and its children, so this file can still be filled.
  std::ofstream(module.Folder() + "/input.jsonl") << R"({"cmd":"gauges"})"
                                                     "\n";
  // The loop needs elements of one type. The first three are std::string by concatenation, so the
  // last has to be made one explicitly. The picture goes to /dev/null, which is no regular file
  // and has no size to limit, so what fails in the render row is the standard output.
  for (const std::string& arguments :
       {"list" + with_module, "script" + with_module,
        "render" + with_module + "--gauge Clock -o /dev/null", std::string("feed-protocol")}) {
    SCOPED_TRACE(arguments);
    // The ignored signal and the limit both pass on to the program. Because 2>&1 comes before >
    // out.txt, the errors still reach the pipe while the standard output goes to the file that
    // takes nothing; the other order would lose the message this test looks for.
    const std::string command = "cd '" + module.Folder() + "' && trap '' XFSZ && ulimit -f 0 && '" +
                                kestrovan::testing::PanelBinaryPath() + "' " + arguments +
                                " < input.jsonl 2>&1 > out.txt";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    char buffer[4096];
    while (size_t read = fread(buffer, 1, sizeof buffer, pipe.get())) output.append(buffer, read);
    const int status = pclose(pipe.release());
    // WEXITSTATUS means something only after a normal exit.
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find("cannot write to standard output: File too large"), std::string::npos)
        << output;
  }
}

// Drawing text loads fontconfig's caches; every verb lets go of them at its
// end, so that a leak checker (the sanitizer build) finds nothing and the
// documented status 0 holds.
TEST(PanelCommand, AScriptThatDrawsTextExitsZero) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const PanelRun run = RunIn(module.Folder(), "script --module '" + module.Path() + "'",
                             R"({"cmd":"place","gauge":"Registration","params":"fF-ABCD","id":"r"})"
                             "\n"
                             R"({"cmd":"render","id":"r","png":"r.png"})"
                             "\n");
  EXPECT_EQ(run.status, 0) << run.output;
  // Two commands give two replies of one line each. The standard error is merged into this output,
  // so a leak report or a stray warning would raise the count and fail here.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 2) << run.output;
  EXPECT_FALSE(Contains(run, R"("ok":false)")) << run.output;
}

TEST(PanelCommand, SetValuesAreReadStrictly) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  // Each value would pass a lenient reader: a sign after the 0x, more hexadecimal digits than 64
  // bits hold, a blank before the number, and a blank after the 0x. The single quotes are for the
  // shell, which would otherwise split the value at the blank.
  for (const char* set : {"61=0x-5", "61=0xFFFFFFFFFFFFFFFFFFFFFF", "'61= 250'", "'61=0x 5'"}) {
    SCOPED_TRACE(set);
    const PanelRun run =
        RunIn(module.Folder(), "render --module '" + module.Path() + "' --gauge Airspeed --set " +
                                   set + " -o a.png");
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_TRUE(Contains(run, "the value of 61: '")) << run.output;
  }
}

TEST(PanelCommand, AWaveFileThatCannotBeCreatedIsAnError) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const PanelRun run = RunIn(
      module.Folder(), "list --module '" + module.Path() + "' --audio wav:/nonexistent/dir/x.wav");
  // The module loads; it is the option's value that is at fault, hence 2 and not 1.
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_TRUE(Contains(run,
                       "--audio: cannot create wave file '/nonexistent/dir/x.wav': No such "
                       "file or directory"))
      << run.output;
}

}  // namespace

namespace {

// Every verb answers --help with its usage and --version with the bench's
// and the module's versions, and words its usage errors one way.
TEST(PanelCommand, EveryVerbHasHelpVersionAndOneShapeOfUsageError) {
  for (const char* verb :
       {"list", "describe", "script", "render", "demo", "play", "feed-protocol", "serve"}) {
    SCOPED_TRACE(verb);
    // Calls the support function directly, since the RunPanel of this file would discard the error
    // text that the checks below need.
    const auto help = kestrovan::testing::RunPanel(std::string(verb) + " --help",
                                                   kestrovan::testing::PanelStderr::Merge);
    EXPECT_EQ(help.status, 0) << help.output;
    EXPECT_NE(help.output.find("Usage: kestrovan-panel " + std::string(verb)), std::string::npos)
        << help.output;
    const auto version = kestrovan::testing::RunPanel(std::string(verb) + " --version",
                                                      kestrovan::testing::PanelStderr::Merge);
    EXPECT_EQ(version.status, 0) << version.output;
    // rfind with a position of 0 can match only at the very start, so this asks whether the output
    // begins with the program's name.
    EXPECT_EQ(version.output.rfind("kestrovan-panel ", 0), 0u) << version.output;
    const auto wrong = kestrovan::testing::RunPanel(std::string(verb) + " --no-such-option",
                                                    kestrovan::testing::PanelStderr::Merge);
    EXPECT_EQ(wrong.status, 2) << wrong.output;
    // The message must open its complaint with the program and the verb, and the next check wants
    // it to point to the help of that same verb.
    EXPECT_NE(wrong.output.find("kestrovan-panel " + std::string(verb) + ": "), std::string::npos)
        << wrong.output;
    EXPECT_NE(wrong.output.find("Run 'kestrovan-panel " + std::string(verb) + " --help'"),
              std::string::npos)
        << wrong.output;
  }
  // Asked with a verb or without one, the answer must hold the same parts: the bench's version
  // first, then the module's.
  for (const char* asked : {"list --version", "--version"}) {
    SCOPED_TRACE(asked);
    const auto version = kestrovan::testing::RunPanel(asked);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("kestrovan-panel ", 0), 0u) << version.output;
    EXPECT_NE(version.output.find("module "), std::string::npos) << version.output;
    EXPECT_NE(version.output.find("Flight Simulator 2004 Gauge 1.0.0.0"), std::string::npos)
        << version.output;
  }
  // The misspelt verb is one letter short of render, near enough for a suggestion, but it is still
  // an error with status 2.
  const auto misspelt =
      kestrovan::testing::RunPanel("rendr", kestrovan::testing::PanelStderr::Merge);
  EXPECT_EQ(misspelt.status, 2);
  EXPECT_NE(misspelt.output.find("unknown verb 'rendr' \u2014 did you mean 'render'?"),
            std::string::npos)
      << misspelt.output;
}

// --record says the cycles the file holds: a session that ran none is
// written as the one cycle a timeline has at least.
TEST(PanelCommand, ScriptRecordSaysTheCyclesItWrites) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  // Both rows write to the same t.flight.json, one after the other, so the second run must replace
  // what the first one left.
  const struct {
    const char* input;
    // The second text ends in a newline to show that nothing follows it: the remark about a
    // session that ran no cycles belongs to the first row only.
    const char* said;
    const char* written;
  } cases[] = {
      {R"({"cmd":"place","gauge":"Airspeed"})",
       "recorded 1 cycle to t.flight.json (the session ran none", "\"cycles\": 1"},
      {R"({"cmd":"cycle","n":3})", "recorded 3 cycles to t.flight.json\n", "\"cycles\": 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const PanelRun run =
        RunIn(module.Folder(), "script --record t.flight.json --module '" + module.Path() + "'",
              std::string(c.input) + "\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Contains(run, c.said)) << run.output;
    // RunIn returns only after the program has ended, so the file is read in its final state.
    std::ifstream file(module.Folder() + "/t.flight.json");
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(c.written), std::string::npos) << text;
  }
}

// Ctrl-C ends a recorded session as the end of input would: the timeline
// holds what was done, written whole, and no partial file stays. A session
// that cannot start leaves no file either.
TEST(PanelCommand, ScriptRecordStoppedByCtrlCLeavesAWholeTimelineOrNone) {
  kestrovan::testing::PrivateModuleCopy module(kestrovan::testing::RealModulePath());
  const std::string folder = module.Folder();
  // The test keeps the writing end open while the program runs, so the program never sees the end
  // of its input and only the signal can end the session.
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0);
    // If the program kept this copy of the writing end, its own input could not come to an end
    // even after the test had closed its side.
    close(input[1]);
    const int out = open((folder + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Both streams go to the one file, which the test reads while the program is still running.
    dup2(out, 1);
    dup2(out, 2);
    // _exit leaves at once, without flushing buffers or running exit handlers copied from the test
    // process. 127 is the status shells use for a command that could not be run, and it differs
    // from the 130 expected below.
    if (chdir(folder.c_str()) != 0) _exit(127);
    const std::string binary = kestrovan::testing::PanelBinaryPath();
    // The working folder has changed by now, so the binary's and the module's paths must hold from
    // there, while t.flight.json is written into the folder. The null that ends the list is cast
    // because a variadic call does not convert it to a pointer by itself.
    execl(binary.c_str(), binary.c_str(), "script", "--record", "t.flight.json", "--module",
          module.Path().c_str(), "--audio", "off", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(input[0]);
  const std::string commands =
      "{\"cmd\":\"place\",\"gauge\":\"Airspeed\",\"id\":\"asi\"}\n{\"cmd\":\"cycle\",\"n\":5}\n";
  ASSERT_EQ(write(input[1], commands.data(), commands.size()), ssize_t(commands.size()));
  // Opens the file afresh at each call, so each call sees what the program has written up to then.
  auto output = [&] {
    std::ifstream file(folder + "/out.txt");
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  };
  // A reply is one line, so counting newlines counts the commands that have been answered.
  auto replies = [&] {
    const std::string text = output();
    return std::count(text.begin(), text.end(), '\n');
  };
  // Waits until both commands are answered, for at most 300 times 20 ms, about 6 seconds. A signal
  // sent sooner could arrive before the five cycles have run, and the counts checked below would
  // not hold.
  for (int wait = 0; wait < 300 && replies() < 2; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  // Closed only after the program is gone; closing it earlier would end the session by end of
  // input instead of by the signal.
  close(input[1]);
  // The program has to catch the signal and leave by itself. Left to its default action, SIGINT
  // would kill it, and there would be no exit status to read.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  // 130 is 128 plus 2, the number of SIGINT, as shells report a command ended by Ctrl-C.
  EXPECT_EQ(WEXITSTATUS(status), 130) << output();
  EXPECT_NE(output().find("recorded 5 cycles to t.flight.json"), std::string::npos) << output();
  std::ifstream file(folder + "/t.flight.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"cycles\": 5"), std::string::npos) << text;

  // The good timeline has to go first, or the search below could not tell it from one left by the
  // run that fails.
  std::filesystem::remove(folder + "/t.flight.json");
  // /dev/null is no module, so the session fails before it starts, with the status of a module
  // that cannot be loaded.
  const PanelRun broken = RunIn(folder, "script --record t.flight.json --module /dev/null", "");
  EXPECT_EQ(broken.status, 1) << broken.output;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Nothing but the timeline was removed since the first run, so this finds a partial file left
    // by either of the two.
    EXPECT_EQ(entry.path().filename().string().find(".partial-"), std::string::npos)
        << entry.path();
    EXPECT_NE(entry.path().filename(), "t.flight.json") << "a session that never ran recorded";
  }
}

TEST(PanelCommand, NumbersAndRangesAreCheckedBeforeAnythingRuns) {
  // Each row breaks one rule, such as a single number for --window, a fraction for --cycles,
  // hexadecimal for --width, a step of 0 for --png-every, or a missing -o or file. f.json is not
  // created here, and the status has to be 2 all the same.
  for (const char* arguments :
       {"render --window 100 -o x.png", "render --cycles 1.5 -o x.png",
        "render --width 0x10 -o x.png", "render --width 9000 --gauge Clock -o x.png",
        "play f.json --png-every 0 --out d", "render --gauge Clock", "play",
        "list --language de"}) {
    SCOPED_TRACE(arguments);
    const auto run =
        kestrovan::testing::RunPanel(arguments, kestrovan::testing::PanelStderr::Merge);
    EXPECT_EQ(run.status, 2) << run.output;
  }
}

}  // namespace
