#pragma once

#include <string>
#include <string_view>

#include "core/errors.h"

// Print queues of the host's print service: on POSIX hosts the queues of the CUPS scheduler (the
// one CUPS_SERVER or the client settings name), on Windows the printers of the spooler.
namespace payroll {

// What a submission to a queue ran into; the RunError code is the DOS code a printer port
// reports for it (2 for a queue that is not there, 160 for a refusal or no print service).
class PrintQueueError : public RunError {
 public:
  enum class Reason {
    kNoDefaultQueue,  // no queue given and the host has no default destination
    kUnknownQueue,    // the scheduler has no queue of that name
    kNoScheduler,     // no print service answers (the scheduler, the spooler)
    kRefused,         // the print service did not take the job
  };
  PrintQueueError(Reason reason, std::string queue, const std::string& detail);
  Reason Why() const noexcept { return reason_; }
  const std::string& Queue() const noexcept { return queue_; }

 private:
  Reason reason_;
  std::string queue_;
};

// What the failure means for the user, in Greek (UTF-8), naming the queue or the print service.
std::string PrintQueueFailureGreek(const PrintQueueError& failure);
// The same followed by the host's English words, as the programs show it on standard error.
std::string PrintQueueFailureText(const PrintQueueError& failure);

// The document formats a job is sent in. The Windows spooler is sent raw jobs only (datatype
// "RAW"), which no print processor rewrites.
inline constexpr std::string_view kRawFormat = "application/vnd.cups-raw";  // no CUPS filter
inline constexpr std::string_view kPdfFormat = "application/pdf";

// The name of the host's default destination; empty when there is none or no scheduler answers.
std::string DefaultPrintQueue();

// Where the client looks for the scheduler: "host:port", or the path of a local socket; on
// Windows the spooler.
std::string PrintScheduler();

// True when the queue (the default destination for an empty name) exists and accepts jobs; on
// Windows when the printer exists and its status reports neither an error, nor paper out, nor
// the printer off line.
bool PrintQueueAccepting(const std::string& queue);

// True when the host's spooler commands (lp, lpr), clients of the scheduler, can print: the
// default destination accepts jobs.
bool SpoolerCanPrint();

struct PrintJob {
  std::string queue;  // an empty queue is the default destination
  std::string title;  // the job name the spooler shows
  std::string_view format;
  std::string_view document;
  int copies = 1;  // on Windows the document is sent that many times in the one job
};

struct SubmittedJob {
  std::string queue;  // the queue the job went to, the default destination resolved
  int id;
};

// Sends the whole document as one job; PrintQueueError when it cannot. A job the scheduler
// created but did not receive in full is cancelled.
SubmittedJob SubmitPrintJob(const PrintJob& job);

}  // namespace payroll
