// Picture files written on threads of their own while the caller draws the
// next frames: Write() takes a copy of the pixels and returns at once, unless
// as many pictures as the writer keeps are waiting (then it waits for one
// to be written, so that memory stays bounded however far drawing runs
// ahead). The first failure is kept and reported by Finish(); later
// pictures are then dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/render/image_file.h"

namespace host::render {

class ImageWriter {
 public:
  // `threads` writers (at least 1), with as many pictures waiting at most.
  explicit ImageWriter(int threads);
  ~ImageWriter();  // waits for what was handed over
  ImageWriter(const ImageWriter&) = delete;
  ImageWriter& operator=(const ImageWriter&) = delete;

  void Write(cairo_surface_t* surface, ImageFormat format, std::string path);
  // Waits for every picture; false with the first failure's reason.
  bool Finish(std::string* error);
  size_t Written() const;

 private:
  struct Job {
    SurfacePixels pixels;
    ImageFormat format;
    std::string path;
  };
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  size_t capacity_;
  size_t busy_ = 0;
  size_t written_ = 0;
  bool stopping_ = false;
  std::string error_;
  std::vector<std::thread> threads_;
};

// Writers for frames written while drawing: the hardware's threads, at
// most four (zlib's speed, not the drawing, bounds them beyond that).
int DefaultImageWriterThreads();

}  // namespace host::render
