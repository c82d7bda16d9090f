// Whole files read with a bound, on Win32: CreateFile refuses folders and
// devices give what ReadFile gives; the bound stops an endless read.
#include <windows.h>  // after ours: its macros would rename our constants

#include <string>

#include "platform/file_bytes.h"

namespace platform {
namespace {

// System messages usually end with a full stop and a line break, which are stripped so the text
// can sit inside a longer message. A code without a message gives its number instead.
std::string SystemMessage(DWORD code) {
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
    message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

}  // namespace

bool ReadFileBytes(const std::string& path, size_t max_bytes, std::string* bytes,
                   std::string* error) {
  bytes->clear();
  // Folders are caught first to give them their own message. If the attributes can't be read, the
  // open below is still tried and supplies the error.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    *error = "Is a directory";
    return false;
  }
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = SystemMessage(GetLastError());
    return false;
  }
  char buffer[65536];
  bool good = true;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      *error = SystemMessage(GetLastError());
      good = false;
      break;
    }
    if (got == 0) break;
    // Checked before appending, so the result never exceeds the bound. With a limit of 100000,
    // reads of 65536 and 34464 bytes pass, and one more byte fails.
    if (bytes->size() + got > max_bytes) {
      *error = "larger than " + std::to_string(max_bytes) + " bytes";
      good = false;
      break;
    }
    bytes->append(buffer, got);
  }
  CloseHandle(file);
  // A failure partway leaves no partial contents behind.
  if (!good) bytes->clear();
  return good;
}

}  // namespace platform
