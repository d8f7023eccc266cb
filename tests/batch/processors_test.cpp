// The processors a run may use, as the host narrows them (sched_setaffinity).
#include <gtest/gtest.h>
#include <sched.h>

#include "batch/unit_runner.h"
#include "report/compute_pool.h"

namespace payroll {
namespace {

// Narrows the calling thread, and the threads it starts, to one of its processors while it lives,
// as taskset or a container's CPU set narrows a program.
class OnOneProcessor {
 public:
  OnOneProcessor() {
    sched_getaffinity(0, sizeof before_, &before_);
    int first = 0;
    while (!CPU_ISSET(first, &before_)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    sched_setaffinity(0, sizeof one, &one);
  }
  OnOneProcessor(const OnOneProcessor&) = delete;
  OnOneProcessor& operator=(const OnOneProcessor&) = delete;
  ~OnOneProcessor() { sched_setaffinity(0, sizeof before_, &before_); }

 private:
  cpu_set_t before_{};
};

// Helpers beyond the processors the program may use only wait for one another.
TEST(RunThreadsTest, HelpersAreForTheProcessorsTheProgramMayUse) {
  const OnOneProcessor narrowed;
  EXPECT_EQ(RecordHelpersFor(1), 0u);
  EXPECT_EQ(ComputePool::HelpersBesideTheRun(), 0u);
}

}  // namespace
}  // namespace payroll
