// `kestrovan-panel serve` run as a user runs it, on a free loopback port,
// for tests that need the whole program over real sockets: what it holds in
// memory, the processor time it takes, how it ends.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace kestrovan::testing {

class ServeProcess {
 public:
  // Starts it with `arguments` after `serve --listen 127.0.0.1:0`, with at
  // most `descriptors` open files when given; waits until it prints its
  // URL (aborts the test run when it does not).
  explicit ServeProcess(const std::vector<std::string>& arguments = {},
                        std::optional<int> descriptors = std::nullopt);
  ~ServeProcess() {
    Stop();
    std::fclose(errors_);
  }
  // SIGINT, as Ctrl-C sends; waits for it to end and gives its exit status
  // (-1 when a signal ended it). Once only: later calls give the same.
  int Stop();
  ServeProcess(const ServeProcess&) = delete;
  ServeProcess& operator=(const ServeProcess&) = delete;

  uint16_t Port() const { return port_; }
  // What it printed on stdout up to its URL (and, with a key, the lines
  // about the key), and everything it wrote to stderr so far.
  const std::string& Output() const { return output_text_; }
  std::string Errors() const;
  pid_t Pid() const { return pid_; }
  bool Running();
  // Resident memory now and at its peak, in bytes.
  uint64_t ResidentBytes() const { return StatusBytes("VmRSS"); }
  uint64_t PeakResidentBytes() const { return StatusBytes("VmHWM"); }
  // Processor time used so far (user and system), in seconds.
  double ProcessorSeconds() const;

 private:
  uint64_t StatusBytes(const std::string& key) const;

  pid_t pid_ = -1;
  std::optional<int> status_;
  int output_ = -1;
  std::string output_text_;
  std::FILE* errors_ = nullptr;
  uint16_t port_ = 0;
};

}  // namespace kestrovan::testing
