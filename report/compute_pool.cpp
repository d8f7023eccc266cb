/*
 * Worker threads take tasks, oldest first, from one queue guarded by the mutex, and sleep on the
 * condition variable while it is empty.
 */
#include "report/compute_pool.h"

#include <utility>

#include "platform/processors.h"

namespace payroll {

unsigned ComputePool::HelpersBesideTheRun() {
  return ProcessorsOfThisProcess() - 1;
}

ComputePool::ComputePool(unsigned workers) {
  threads_.reserve(workers);
  for (unsigned k = 0; k < workers; ++k) threads_.emplace_back([this] { Work(); });
}

ComputePool::~ComputePool() {
  {
    const std::lock_guard lock(mutex_);
    // The wait in Work does not watch a jthread's stop token, so this flag is what lets the joins
    // finish.
    stopping_ = true;
  }
  wake_.notify_all();
}

void ComputePool::Post(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void ComputePool::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    // Once stopped, the tasks that wait still run; then the thread ends.
    wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;
    const std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    // Released while the task runs, so that other threads can post and take tasks meanwhile.
    lock.unlock();
    task();
    lock.lock();
  }
}

}  // namespace payroll
