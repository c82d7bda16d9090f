#include "host/render/thread_pool.h"

#include <algorithm>

namespace host::render {

int HardwareThreads() { return std::max(1, int(std::thread::hardware_concurrency())); }

ThreadPool::ThreadPool(int threads) {
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::TakeJobs() {
  std::unique_lock lock(mutex_);
  while (job_ != nullptr && next_ < count_) {
    const size_t index = next_++;
    const std::function<void(size_t)>& job = *job_;
    lock.unlock();
    job(index);
    lock.lock();
    if (++finished_ == count_) done_.notify_all();
  }
}

void ThreadPool::Work() {
  size_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || (round_ != seen && job_ != nullptr); });
      if (stopping_) return;
      seen = round_;
    }
    TakeJobs();
  }
}

void ThreadPool::Run(size_t count, const std::function<void(size_t)>& job) {
  if (count == 0) return;
  if (workers_.empty() || count == 1) {
    for (size_t i = 0; i < count; ++i) job(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &job;
    count_ = count;
    next_ = 0;
    finished_ = 0;
    ++round_;
  }
  wake_.notify_all();
  TakeJobs();
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return finished_ == count_; });
  job_ = nullptr;
}

}  // namespace host::render
