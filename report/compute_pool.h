#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace payroll {

// Threads that compute for every statement of the process, however many run at once: one fewer
// than the processors, since the thread that runs a statement computes its own records as well.
// Statements running side by side share them, so that together they keep the processors busy
// without crowding them.
class ComputePool {
 public:
  // The pool of the process, started on first use.
  static ComputePool& Shared();

  explicit ComputePool(unsigned workers);
  ComputePool(const ComputePool&) = delete;
  ComputePool& operator=(const ComputePool&) = delete;
  // Runs the tasks still waiting, then ends the threads.
  ~ComputePool();

  unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }
  // Runs the task on one of the threads, in the order posted. The task must not throw.
  void Post(std::function<void()> task);

 private:
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they use the members above
};

}  // namespace payroll
