/*
 * Holds what does not depend on the host's print service: the error's construction, its
 * two-language text and the check of the default destination.
 */
#include "platform/printer_queue.h"

namespace payroll {
namespace {

int CodeOf(PrintQueueError::Reason reason) {
  const bool missing = reason == PrintQueueError::Reason::kNoDefaultQueue ||
                       reason == PrintQueueError::Reason::kUnknownQueue;
  return missing ? error_code::kFileNotFound : error_code::kDeviceWriteFault;
}

}  // namespace

// The base is initialised before the members, so the message is composed from queue before queue_
// takes it over.
PrintQueueError::PrintQueueError(Reason reason, std::string queue, const std::string& detail)
    : RunError(CodeOf(reason), "print queue " + queue + ": " + detail),
      reason_(reason),
      queue_(std::move(queue)) {}

std::string PrintQueueFailureText(const PrintQueueError& failure) {
  return PrintQueueFailureGreek(failure) + " / " + failure.what();
}

bool SpoolerCanPrint() {
  return PrintQueueAccepting({});
}

}  // namespace payroll
