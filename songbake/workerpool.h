// A pool of worker threads that run jobs in the order they were handed in.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Songbake {

class WorkerPool {
 public:
  explicit WorkerPool(int threads);
  // Jobs that have not started are dropped; the running ones are waited for.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  void submit(std::function<void()> job);
  // The jobs in their order, handed in at once.
  void submit(std::vector<std::function<void()>>& jobs);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// The threads the render builds note blocks on: QL_THREADS when it is set to a
// number of at least 1, else one per core. One thread means the render's own.
int renderThreads();

}  // namespace Songbake
