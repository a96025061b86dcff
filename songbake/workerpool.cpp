/*
 * Runs queued jobs on a fixed set of threads. submit appends under the mutex and wakes workers;
 * each worker takes the front job and runs it unlocked, so jobs start in order but may finish in
 * another.
 */
#include "songbake/workerpool.h"

#include <algorithm>
#include <cstdlib>

#include "platform/dos/dos.h"

namespace Songbake {

WorkerPool::WorkerPool(int threads) {
  // The threads use the mutex, queue and flag at once, so threads_ must stay the last member
  // declared.
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Joined with the mutex released, since a waking worker needs it to see stopping_.
  for (std::thread& t : threads_) t.join();
}

void WorkerPool::submit(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::submit(std::vector<std::function<void()>>& jobs) {
  if (jobs.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::function<void()>& job : jobs) jobs_.push_back(std::move(job));
  }
  if (jobs.size() == 1) {
    wake_.notify_one();
  } else {
    wake_.notify_all();
  }
  jobs.clear();
}

void WorkerPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

int renderThreads() {
  const std::string given = dos::getEnv("QL_THREADS");
  if (!given.empty()) {
    char* end = nullptr;
    const long n = std::strtol(given.c_str(), &end, 10);
    // "8x" and "0" fall through to the core count; "1000" gives 256.
    if (*end == '\0' && n >= 1) return int(std::min(n, 256L));
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? int(cores) : 1;
}

}  // namespace Songbake
