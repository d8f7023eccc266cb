#pragma once

#include <atomic>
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

  // One fewer than the processors: the thread that runs a statement computes as well.
  static unsigned HelpersBesideTheRun();

  explicit ComputePool(unsigned workers);
  ComputePool(const ComputePool&) = delete;
  ComputePool& operator=(const ComputePool&) = delete;
  // Runs the tasks still waiting, then ends the threads.
  ~ComputePool();

  unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }

  // A statement that computes with the pool, counted while it lives.
  class Member {
   public:
    explicit Member(ComputePool& pool) : pool_(pool) { ++pool_.members_; }
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;
    ~Member() { --pool_.members_; }
    // Whether handing work to the pool would help: the statements running at once take at most
    // half the processors, so that threads are free. When more run (a run of many units), each
    // computes its own and none waits for a thread that another one keeps busy.
    bool Helped() const { return 2 * pool_.members_ <= pool_.Workers() + 1; }

   private:
    ComputePool& pool_;
  };
  // Runs the task on one of the threads, in the order posted. The task must not throw.
  void Post(std::function<void()> task);

 private:
  void Work();

  std::atomic<unsigned> members_ = 0;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they use the members above
};

}  // namespace payroll
