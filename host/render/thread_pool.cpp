/*
 * Runs numbered jobs on worker threads and the calling thread together. Run publishes the job
 * under the mutex and raises round_, which idle workers first spin on and then sleep on. Every
 * participant claims indexes from next_ in TakeJobs until they pass count_. Run waits for
 * finished_ and then active_, because the job belongs to its caller and the counters are reused.
 */
#include "host/render/thread_pool.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>

namespace host::render {
namespace {

// How long a thread stays awake for the next frame.
constexpr auto kSpin = std::chrono::microseconds(300);

template <typename Ready>
void SpinUntil(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + kSpin;
  while (!ready() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
}

}  // namespace

SharedPoolLease::SharedPoolLease(int threads) {
  struct Shared {
    std::unique_ptr<ThreadPool> pool;
    std::mutex in_use;
  };
  static std::mutex registry_mutex;
  static std::map<int, Shared> registry;
  std::lock_guard registry_lock(registry_mutex);
  Shared& shared = registry[threads];
  if (shared.pool == nullptr) shared.pool = std::make_unique<ThreadPool>(threads);
  pool_ = shared.pool.get();
  // Doesn't wait: if another lease holds this pool, the lock stays unowned and pool() returns
  // null.
  lock_ = std::unique_lock(shared.in_use, std::try_to_lock);
}

int HardwareThreads() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  return std::max(1, int(std::thread::hardware_concurrency()));
}

namespace {
std::atomic<int> chosen_drawing_threads{0};  // 0: not chosen
}  // namespace

int DefaultDrawingThreads() {
  const int chosen = chosen_drawing_threads.load();
  return chosen > 0 ? chosen : std::min(8, HardwareThreads());
}

void SetDefaultDrawingThreads(int threads) { chosen_drawing_threads = std::clamp(threads, 1, 64); }

ThreadPool::ThreadPool(int threads) {
  // Starts at 1 because the caller is a thread too: 4 makes three workers.
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a worker about to sleep cannot miss the notification.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ThreadPool::TakeJobs() {
  const std::function<void(size_t)>* job;
  size_t count;
  {
    std::lock_guard lock(mutex_);
    job = job_;
    count = count_;
    // A worker that wakes after Run has cleared the job leaves uncounted.
    if (job == nullptr) return;
    // Counted under the same lock as the pointer is read, so once Run clears job_, active_ covers
    // each thread still holding it.
    ++active_;
  }
  for (size_t index = next_.fetch_add(1); index < count; index = next_.fetch_add(1)) {
    (*job)(index);
    // Pairs with the acquire load in Run, making the job's writes visible to the caller.
    finished_.fetch_add(1, std::memory_order_release);
  }
  --active_;
}

void ThreadPool::Work() {
  size_t seen = 0;
  for (;;) {
    SpinUntil([&] { return stopping_.load() || round_.load() != seen; });
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_.load() || round_.load() != seen; });
      if (stopping_) return;
      seen = round_.load();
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
    round_.fetch_add(1);
  }
  wake_.notify_all();
  TakeJobs();
  while (finished_.load(std::memory_order_acquire) != count) std::this_thread::yield();
  {
    std::lock_guard lock(mutex_);
    job_ = nullptr;
  }
  // No thread may still be counting jobs when the next Run starts again.
  while (active_.load() != 0) std::this_thread::yield();
}

}  // namespace host::render
