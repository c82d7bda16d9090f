/*
 * Writes a text to a fresh partial file and moves it over the target in one step. Open must
 * succeed before Commit, since Commit writes to the descriptor and renames the path that Open left
 * in the object. Commit goes write, sync, close, rename, and an empty partial_ marks that nothing
 * is left to remove.
 */
#include "host/base/file_replacing.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace host {
namespace {

#ifdef _WIN32
// The bytes are written as they are (no CRLF translation).
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_EXCL | O_BINARY;
int SyncToDisk(int fd) { return ::_commit(fd); }
// rename() does not replace an existing file on Windows.
bool ReplaceFile(const std::string& from, const std::string& to) {
  if (::MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return true;
  // Commit words its error from errno, so the Windows error has to be carried over into it.
  errno = ::GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
}
#else
constexpr int kOpenFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
int SyncToDisk(int fd) { return ::fsync(fd); }
bool ReplaceFile(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0;
}
#endif

}  // namespace

bool FileReplacing::Open(const std::string& target, std::string* error) {
  Abandon();
  target_ = target;
  // O_EXCL makes open fail on a name that exists, so with process 4211 the tries run
  // .partial-4211, .partial-4211-1 and on to -99; any other error ends the loop at once.
  for (int attempt = 0; attempt < 100; ++attempt) {
    partial_ = target + ".partial-" + std::to_string(::getpid()) +
               (attempt > 0 ? "-" + std::to_string(attempt) : "");
    fd_ = ::open(partial_.c_str(), kOpenFlags, 0666);
    if (fd_ >= 0) return true;
    if (errno != EEXIST) break;
  }
  *error = std::strerror(errno);
  partial_.clear();
  return false;
}

bool FileReplacing::Commit(const std::string& text, std::string* error) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t wrote = ::write(fd_, text.data() + written, text.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      *error = std::strerror(wrote < 0 ? errno : ENOSPC);
      Abandon();
      return false;
    }
    written += size_t(wrote);
  }
  if (SyncToDisk(fd_) != 0 || ::close(fd_) != 0) {
    fd_ = -1;
    *error = std::strerror(errno);
    Abandon();
    return false;
  }
  fd_ = -1;
  if (!ReplaceFile(partial_, target_)) {
    *error = std::strerror(errno);
    Abandon();
    return false;
  }
  // The partial name no longer exists; clearing it keeps the destructor's Abandon from unlinking
  // anything.
  partial_.clear();
  return true;
}

void FileReplacing::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!partial_.empty()) ::unlink(partial_.c_str());
  partial_.clear();
}

}  // namespace host
