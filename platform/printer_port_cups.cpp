/*
 * Sends print jobs to a CUPS scheduler through its client library and answers questions about the
 * queues. SubmitPrintJob settles the queue name, creates the job, streams the document in pieces
 * and cancels the job when the document does not get through. The steps share the library's
 * default connection and its last error, so a status has to be read before another request
 * replaces it. Failures leave as PrintQueueError, which joins a reason and a queue name to a DOS
 * error code. Functions that test LoadedCups first give a plain answer on a host without the
 * library; the others throw through Cups().
 */
#include "platform/printer_port_cups.h"

#include <algorithm>
#include <memory>
#include <string>

#include "platform/cups_library.h"

namespace payroll {
namespace {

constexpr std::size_t kChunk = 1 << 16;

// The loaded library; a host without one refuses every job.
const CupsLibrary& Cups() {
  const CupsLibrary* cups = LoadedCups();
  if (cups == nullptr)
    throw PrintQueueError(PrintQueueError::Reason::kRefused, {}, "no CUPS client library");
  return *cups;
}

struct DestDeleter {
  // Runs only for a destination that was found, since unique_ptr skips the deleter on null; the
  // count 1 frees it together with its options.
  void operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

int CodeOf(PrintQueueError::Reason reason) {
  // A queue that cannot be found is reported like a missing file, a silent scheduler or a refused
  // job like a device that fails to write.
  const bool missing = reason == PrintQueueError::Reason::kNoDefaultQueue ||
                       reason == PrintQueueError::Reason::kUnknownQueue;
  return missing ? error_code::kFileNotFound : error_code::kDeviceWriteFault;
}

PrintQueueError NoScheduler(const std::string& queue) {
  return PrintQueueError(PrintQueueError::Reason::kNoScheduler, queue,
                         "no scheduler answers at " + PrintScheduler());
}

// Without a scheduler the client reports a queue as missing; a request of its own tells.
bool SchedulerAnswers() {
  // The response is freed unread, because the status left behind is what counts. A scheduler
  // without a default destination still answers, so only "service unavailable" gives false.
  Cups().ippDelete(
      Cups().cupsDoRequest(CUPS_HTTP_DEFAULT, Cups().ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  return Cups().cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

std::string LastError() {
  const char* text = Cups().cupsLastErrorString();
  return text && *text ? text : "CUPS";
}

// The reason for the scheduler's last answer.
PrintQueueError LastFailure(const std::string& queue) {
  // Must be called before any further request. A status other than the two tested here counts as a
  // refusal.
  const ipp_status_t status = Cups().cupsLastError();
  if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return NoScheduler(queue);
  const auto reason = status == IPP_STATUS_ERROR_NOT_FOUND ? PrintQueueError::Reason::kUnknownQueue
                                                           : PrintQueueError::Reason::kRefused;
  return PrintQueueError(reason, queue, LastError());
}

Dest NamedDest(const std::string& queue) {
  // The library takes null, not an empty name, as the question for the default destination. The
  // result is empty when nothing is found.
  return Dest(
      Cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr));
}

std::string ResolveQueue(const std::string& queue) {
  if (!queue.empty()) return queue;
  // An empty answer has two causes, and the extra request is made only then to tell them apart: no
  // scheduler, or a scheduler without a default.
  std::string found = DefaultPrintQueue();
  if (found.empty() && !SchedulerAnswers()) throw NoScheduler({});
  if (found.empty())
    throw PrintQueueError(PrintQueueError::Reason::kNoDefaultQueue, {}, "no default destination");
  return found;
}

// Create-Job sent as it is, so that the scheduler's own answer says whether the queue exists.
int CreateJob(const std::string& queue, const PrintJob& job) {
  const std::string resource = "/printers/" + queue;
  char uri[HTTP_MAX_URI];
  // Assembling the URI escapes characters of the queue name that a URI cannot hold. The host in it
  // is part of the printer's name; the connection used is CUPS_HTTP_DEFAULT.
  Cups().httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost",
                         Cups().ippPort(), resource.c_str());
  ipp_t* request = Cups().ippNewRequest(IPP_OP_CREATE_JOB);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                      Cups().cupsUser());
  Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr,
                      job.title.c_str());
  Cups().ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", job.copies);
  // cupsDoRequest takes over the request and frees it, so only the response is deleted here.
  ipp_t* response = Cups().cupsDoRequest(CUPS_HTTP_DEFAULT, request, resource.c_str());
  ipp_attribute_t* id = Cups().ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
  // A job id counts only with a successful status; 0 tells SubmitPrintJob that no job was made.
  // The number is copied out before the response that owns the attribute goes.
  const int number = Cups().cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE && id
                         ? Cups().ippGetInteger(id, 0)
                         : 0;
  Cups().ippDelete(response);
  return number;
}

bool SendDocument(const std::string& queue, int id, const PrintJob& job) {
  const std::string format(job.format);
  // The final 1 marks this as the job's last document, so the scheduler need not wait for another.
  if (Cups().cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, job.title.c_str(),
                               format.c_str(), 1) != HTTP_STATUS_CONTINUE)
    return false;
  bool written = true;
  for (std::string_view rest = job.document; written && !rest.empty();) {
    // With kChunk at 65536, a document of 150000 bytes goes out as 65536, 65536 and 18928 bytes.
    const std::size_t size = std::min(rest.size(), kChunk);
    written =
        Cups().cupsWriteRequestData(CUPS_HTTP_DEFAULT, rest.data(), size) == HTTP_STATUS_CONTINUE;
    rest.remove_prefix(size);
  }
  // The request is ended either way, so that the connection can cancel a job left unfinished.
  const bool finished =
      Cups().cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  return written && finished;
}

}  // namespace

// The base class is initialised first, so the message is built from the queue name before that
// name is moved into its member.
PrintQueueError::PrintQueueError(Reason reason, std::string queue, const std::string& detail)
    : RunError(CodeOf(reason), "print queue " + queue + ": " + detail),
      reason_(reason),
      queue_(std::move(queue)) {}

std::string DefaultPrintQueue() {
  if (LoadedCups() == nullptr) return {};
  const Dest dest = NamedDest({});
  // The name is copied into the result before dest frees the memory it lies in.
  return dest && dest->name ? dest->name : "";
}

std::string PrintQueueFailureGreek(const PrintQueueError& failure) {
  switch (failure.Why()) {
    case PrintQueueError::Reason::kNoDefaultQueue:
      return "δεν υπάρχει προεπιλεγμένη ουρά εκτύπωσης";
    case PrintQueueError::Reason::kNoScheduler:
      return "η υπηρεσία εκτύπωσης δεν τρέχει (CUPS, " + PrintScheduler() + ")";
    case PrintQueueError::Reason::kUnknownQueue:
      return "δε βρίσκω την ουρά εκτύπωσης " + failure.Queue();
    // Leaves the switch for the general sentence below, which also gives the function a return on
    // every path.
    case PrintQueueError::Reason::kRefused:
      break;
  }
  return "η ουρά εκτύπωσης " + failure.Queue() + " δε δέχτηκε την εργασία";
}

std::string PrintQueueFailureText(const PrintQueueError& failure) {
  return PrintQueueFailureGreek(failure) + " / " + failure.what();
}

std::string PrintScheduler() {
  if (LoadedCups() == nullptr) return "CUPS";
  const std::string server = Cups().cupsServer();
  // A server that starts with "/" is a local socket and has no port; a host name gets one, as in
  // "localhost:631".
  return server.starts_with('/') ? server : server + ":" + std::to_string(Cups().ippPort());
}

bool PrintQueueAccepting(const std::string& queue) {
  if (LoadedCups() == nullptr) return false;
  const Dest dest = NamedDest(queue);
  if (!dest) return false;
  // A destination that does not carry the option counts as accepting; only the text "false" closes
  // it.
  const char* accepting =
      Cups().cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  return !accepting || std::string_view(accepting) != "false";
}

SubmittedJob SubmitPrintJob(const PrintJob& job) {
  const std::string queue = ResolveQueue(job.queue);
  const int id = CreateJob(queue, job);
  if (id <= 0) throw LastFailure(queue);
  if (!SendDocument(queue, id, job)) {
    // The failure is recorded before the cancel, which is a request of its own and would replace
    // the last error.
    PrintQueueError failure = LastFailure(queue);
    Cups().cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
    throw failure;
  }
  return {queue, id};
}

}  // namespace payroll
