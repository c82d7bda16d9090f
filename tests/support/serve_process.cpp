/*
 * Starts the panel program's serve command as a child process and lets a test watch and stop it.
 * The constructor returns only once the child has printed its address, from which the port is
 * taken; a failed start aborts the test run. Standard output comes through a pipe, standard error
 * goes to a temporary file. Stop and Running both collect the exit status through status_, since a
 * child can be waited for only once.
 */
#include "tests/support/serve_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/support/module_copy.h"

namespace kestrovan::testing {

ServeProcess::ServeProcess(const std::vector<std::string>& arguments,
                           std::optional<int> descriptors) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) std::abort();
  // A file, unlike a pipe, cannot fill up and block the child while nobody reads it.
  errors_ = std::tmpfile();
  if (errors_ == nullptr) std::abort();
  // Port 0 lets the system pick a free port, so servers running side by side do not collide; the
  // real number has to be read from the output.
  std::vector<std::string> words = {PanelBinaryPath(), "serve", "--listen", "127.0.0.1:0"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::dup2(::fileno(errors_), STDERR_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    if (descriptors) {
      // Set in the child after the fork, so the test program keeps its own descriptor limit.
      const rlimit limit{.rlim_cur = rlim_t(*descriptors), .rlim_max = rlim_t(*descriptors)};
      ::setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  // With the parent's write end closed, the child's exit shows up as end of file, which ends the
  // wait below early.
  output_ = pipe_ends[0];
  // The URL line says the port; with a key, the lines up to the one that
  // says so come with it.
  std::string& out = output_text_;
  const std::regex url(R"(http://127\.0\.0\.1:(\d+)/\S*   \(Ctrl-C ends it\)\n)");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::smatch match;
  // The match holds iterators into the output text, which an append can invalidate, so each round
  // searches the whole text again.
  auto started = [&] {
    if (!std::regex_search(out, match, url)) return false;
    return match.str().find("?key=") == std::string::npos ||
           out.find("\n  key ", size_t(match.position())) != std::string::npos;
  };
  while (!started()) {
    pollfd wait{.fd = output_, .events = POLLIN, .revents = 0};
    // The one-second poll timeout lets the deadline be checked even when the child prints nothing.
    if (std::chrono::steady_clock::now() > deadline || ::poll(&wait, 1, 1000) < 0) break;
    char buffer[1024];
    const ssize_t got = wait.revents ? ::read(output_, buffer, sizeof buffer) : 0;
    if (wait.revents && got <= 0) break;
    out.append(buffer, size_t(std::max<ssize_t>(got, 0)));
  }
  if (match.empty()) {
    std::fprintf(stderr, "serve did not start: %s\n%s\n", out.c_str(), Errors().c_str());
    std::abort();
  }
  port_ = uint16_t(std::stoi(match[1]));
}

int ServeProcess::Stop() {
  // A process already collected must not be signalled, because its id may since belong to another
  // one.
  if (status_) return *status_;
  int status = 0;
  ::kill(pid_, SIGINT);
  ::waitpid(pid_, &status, 0);
  if (output_ >= 0) ::close(output_);
  output_ = -1;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return *status_;
}

std::string ServeProcess::Errors() const {
  std::string text;
  char buffer[4096];
  for (off_t at = 0;;) {
    // Reads at an explicit offset, since the child shares this file's position and moving it would
    // misplace the child's next writes.
    const ssize_t got = ::pread(::fileno(errors_), buffer, sizeof buffer, at);
    if (got <= 0) return text;
    text.append(buffer, size_t(got));
    at += got;
  }
}

bool ServeProcess::Running() {
  if (status_) return false;
  int status = 0;
  // Does not block: 0 means the child is still running. Otherwise this call has collected it, and
  // the status is kept for Stop.
  if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

double ServeProcess::ProcessorSeconds() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The fields after the program's name, which ends with ") ".
  std::istringstream fields(text.substr(text.rfind(") ") + 2));
  std::string field;
  double ticks = 0;
  // Counting starts at the state, the third field of the line, so indexes 11 and 12 are fields 14
  // and 15. At 100 ticks a second, 250 ticks make 2.5 seconds.
  for (int i = 0; i < 13 && fields >> field; ++i)
    if (i >= 11) ticks += std::stod(field);  // utime, stime
  return ticks / double(::sysconf(_SC_CLK_TCK));
}

uint64_t ServeProcess::StatusBytes(const std::string& key) const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(file, line);)
    if (line.rfind(key + ":", 0) == 0) return std::stoull(line.substr(key.size() + 1)) * 1024;
  return 0;
}

}  // namespace kestrovan::testing
