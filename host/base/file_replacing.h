// A file written whole or not at all: the text goes to a partial file beside
// the target (NAME.partial-PID), which is renamed over the target once every
// byte is on disk. Readers of the target see the old file or the new one,
// never a part, and a run stopped half way leaves at most the partial file,
// which Abandon removes.
#pragma once

#include <string>

namespace host {

class FileReplacing {
 public:
  // Makes the partial file now, so that a target that cannot be written is
  // known before any work is done; false with the reason ("No such file or
  // directory") otherwise.
  bool Open(const std::string& target, std::string* error);
  // Writes `text` and puts the file in place; false with the reason ("No
  // space left on device"), the partial file removed.
  bool Commit(const std::string& text, std::string* error);
  // Removes the partial file, if one is open.
  void Abandon();
  ~FileReplacing() { Abandon(); }

  const std::string& PartialPath() const { return partial_; }

 private:
  std::string target_;
  std::string partial_;
  int fd_ = -1;
};

}  // namespace host
