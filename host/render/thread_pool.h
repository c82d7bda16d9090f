// A small pool of drawing threads. Run(count, job) calls job(0) .. job(count
// - 1), spread over the pool's threads and the calling thread, and returns
// when every call has returned. Jobs are taken in order, one at a time, so
// the costly ones should come first. Between frames the threads wait a
// moment awake (a frame of a panel follows the one before it closely), then
// sleep.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace host::render {

class ThreadPool {
 public:
  // `threads` counts the calling thread: 1 runs every job on the caller.
  explicit ThreadPool(int threads);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  int threads() const { return int(workers_.size()) + 1; }
  // Not to be called from two threads at once, nor from inside a job.
  void Run(size_t count, const std::function<void(size_t)>& job);

 private:
  void Work();
  void TakeJobs();

  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  const std::function<void(size_t)>* job_ = nullptr;  // under mutex_
  size_t count_ = 0;
  std::atomic<size_t> next_{0};      // the next job to take
  std::atomic<size_t> finished_{0};  // jobs returned
  std::atomic<size_t> round_{0};     // counts the Run calls, so that workers see a new one
  std::atomic<bool> stopping_{false};
  std::atomic<int> active_{0};  // threads inside TakeJobs
};

// A pool kept for the whole program and shared by every window renderer
// that draws with `threads` threads, so that a renderer made for a single
// frame (one render command) does not start and stop threads of its own.
// The lease holds the pool while the frame is drawn: a lease that came back
// empty (another thread is drawing on that pool) means drawing on the
// calling thread alone.
class SharedPoolLease {
 public:
  explicit SharedPoolLease(int threads);
  ThreadPool* pool() const { return lock_.owns_lock() ? pool_ : nullptr; }

 private:
  ThreadPool* pool_;
  std::unique_lock<std::mutex> lock_;
};

// The hardware threads this process may run on (at least 1): those of its
// CPU affinity (taskset, a container's share), else the machine's.
int HardwareThreads();

// How many threads a window renderer made from now on draws with: the
// machine's hardware threads, at most 8, unless the program chose (1 to 64).
// A program that already runs a process per core, as a fuzzer does, draws
// each frame on its calling thread.
int DefaultDrawingThreads();
void SetDefaultDrawingThreads(int threads);

}  // namespace host::render
