/*
 * Passes copies of drawn surfaces through a bounded queue to worker threads, which encode and
 * write them. One mutex guards the queue, the counters and the first error. Callers waiting for
 * room, workers waiting for jobs and Finish share one condition variable, so each change wakes all
 * of them.
 */
#include "host/render/image_writer.h"

#include <algorithm>

#include "host/render/thread_pool.h"

namespace host::render {

ImageWriter::ImageWriter(int threads) : capacity_(size_t(std::max(threads, 1))) {
  for (int i = 0; i < std::max(threads, 1); ++i) threads_.emplace_back([this] { Work(); });
}

ImageWriter::~ImageWriter() {
  {
    std::lock_guard hold(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void ImageWriter::Write(cairo_surface_t* surface, ImageFormat format, std::string path) {
  // Copied before locking, so that workers are not held up meanwhile.
  SurfacePixels pixels = CopyPixels(surface);
  std::unique_lock hold(mutex_);
  changed_.wait(hold, [this] { return jobs_.size() < capacity_; });
  if (!error_.empty()) return;
  jobs_.push_back({std::move(pixels), format, std::move(path)});
  changed_.notify_all();
}

bool ImageWriter::Finish(std::string* error) {
  std::unique_lock hold(mutex_);
  // A job being written has already left the queue, so an empty queue alone does not mean done.
  changed_.wait(hold, [this] { return jobs_.empty() && busy_ == 0; });
  if (error_.empty()) return true;
  *error = error_;
  return false;
}

size_t ImageWriter::Written() const {
  std::lock_guard hold(mutex_);
  return written_;
}

void ImageWriter::Work() {
  std::unique_lock hold(mutex_);
  for (;;) {
    // Stopping still writes what was handed over: it was promised.
    changed_.wait(hold, [this] { return stopping_ || !jobs_.empty(); });
    // Empty here means stopping_ is set.
    if (jobs_.empty()) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    ++busy_;
    changed_.notify_all();
    // Unlocked while encoding, so that several pictures are written in parallel.
    hold.unlock();
    std::string error;
    const bool written = WriteImage(job.pixels, job.format, job.path, &error);
    hold.lock();
    --busy_;
    if (written)
      ++written_;
    else if (error_.empty())
      error_ = error;
    // Dropping the queue also lets a blocked Write return.
    if (!error_.empty()) jobs_.clear();
    changed_.notify_all();
  }
}

int DefaultImageWriterThreads() { return std::min(4, HardwareThreads()); }

}  // namespace host::render
