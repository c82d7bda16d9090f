/*
 * Reads a file in chunks until end of file, and on any failure leaves the output empty with a
 * reason.
 */
#include "platform/file_bytes.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool ReadFileBytes(const std::string& path, size_t max_bytes, std::string* bytes,
                   std::string* error) {
  bytes->clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  bool good = true;
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      *error = std::strerror(errno);
      good = false;
      break;
    }
    if (got == 0) break;
    // Tested before appending, so the result never exceeds the bound; exactly max_bytes still
    // passes.
    if (bytes->size() + size_t(got) > max_bytes) {
      *error = "larger than " + std::to_string(max_bytes) + " bytes";
      good = false;
      break;
    }
    bytes->append(buffer, size_t(got));
  }
  ::close(fd);
  if (!good) bytes->clear();
  return good;
}

}  // namespace platform
