#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace payroll {

// Threads that compute the records of a run's statements besides the threads that run them. A
// run owns one and passes it to each statement it writes; statements running side by side share
// it, so that together they keep the processors busy without crowding them.
class ComputePool {
 public:
  // One fewer than the processors this process may use: the thread that runs a statement
  // computes as well.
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
  // A plain condition variable: one that also waits for a stop token costs a registration at
  // every wait, which a pool woken once a block pays for in every statement.
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::jthread> threads_;  // last: joined first, they use the members above
};

}  // namespace payroll
