/*
 * Submits documents to the CUPS scheduler and turns its answers into PrintQueueError. A submission
 * resolves the queue name, creates an empty job, then streams the document into it under the
 * returned id. CUPS_HTTP_DEFAULT makes these steps share the client's default connection, and the
 * outcome of each is read back through cupsLastError. That status is shared state which the next
 * request replaces, so a failure has to be read before anything else is sent.
 */
#include <cups/cups.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/printer_queue.h"

// The print queues of the CUPS scheduler.
namespace payroll {
namespace {

// The most one write carries: a document of 150000 bytes goes out as 65536, 65536 and 18928.
constexpr std::size_t kChunk = 1 << 16;

struct DestDeleter {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

PrintQueueError NoScheduler(const std::string& queue) {
  return PrintQueueError(PrintQueueError::Reason::kNoScheduler, queue,
                         "no scheduler answers at " + PrintScheduler());
}

// Without a scheduler the client reports a queue as missing; a request of its own tells.
bool SchedulerAnswers() {
  // The response itself is not needed, as the status stays behind in cupsLastError. Any other
  // status, an error included, proves that something answered.
  ippDelete(cupsDoRequest(CUPS_HTTP_DEFAULT, ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/"));
  return cupsLastError() != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
}

std::string LastError() {
  const char* text = cupsLastErrorString();
  // Stands in for a missing or empty text, so that the message has words after the queue's name.
  return text && *text ? text : "CUPS";
}

// The reason for the scheduler's last answer.
PrintQueueError LastFailure(const std::string& queue) {
  // Call this straight after the failed request, since another one would replace the status.
  const ipp_status_t status = cupsLastError();
  if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) return NoScheduler(queue);
  const auto reason = status == IPP_STATUS_ERROR_NOT_FOUND ? PrintQueueError::Reason::kUnknownQueue
                                                           : PrintQueueError::Reason::kRefused;
  return PrintQueueError(reason, queue, LastError());
}

Dest NamedDest(const std::string& queue) {
  // A null name asks CUPS for the default destination.
  return Dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(), nullptr));
}

std::string ResolveQueue(const std::string& queue) {
  // A given name is not checked here; the answer to Create-Job tells whether it exists.
  if (!queue.empty()) return queue;
  std::string found = DefaultPrintQueue();
  // An empty default has two causes, and the extra request tells a silent scheduler from one
  // without a default.
  if (found.empty() && !SchedulerAnswers()) throw NoScheduler({});
  if (found.empty())
    throw PrintQueueError(PrintQueueError::Reason::kNoDefaultQueue, {}, "no default destination");
  return found;
}

// Create-Job sent as it is, so that the scheduler's own answer says whether the queue exists.
int CreateJob(const std::string& queue, const PrintJob& job) {
  const std::string resource = "/printers/" + queue;
  char uri[HTTP_MAX_URI];
  httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                  resource.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
  // IPP wants the operation attributes ahead of the job attributes, so copies comes last.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, job.title.c_str());
  ippAddInteger(request, IPP_TAG_JOB, IPP_TAG_INTEGER, "copies", job.copies);
  // cupsDoRequest frees the request, which leaves the response alone to be deleted here.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, resource.c_str());
  ipp_attribute_t* id = ippFindAttribute(response, "job-id", IPP_TAG_INTEGER);
  // Read before ippDelete, because the attribute belongs to the response. 0 marks a failure, which
  // SubmitPrintJob turns into an exception from the status still held by cupsLastError.
  const int number =
      cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE && id ? ippGetInteger(id, 0) : 0;
  ippDelete(response);
  return number;
}

bool SendDocument(const std::string& queue, int id, const PrintJob& job) {
  const std::string format(job.format);
  // The final 1 marks this as the job's last document, so the scheduler need not wait for more.
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), id, job.title.c_str(), format.c_str(),
                        1) != HTTP_STATUS_CONTINUE)
    return false;
  bool written = true;
  for (std::string_view rest = job.document; written && !rest.empty();) {
    const std::size_t size = std::min(rest.size(), kChunk);
    written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, rest.data(), size) == HTTP_STATUS_CONTINUE;
    // Moves on even after a failed write; the loop then ends on written.
    rest.remove_prefix(size);
  }
  // The request is ended either way, so that the connection can cancel a job left unfinished.
  const bool finished =
      cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
  return written && finished;
}

}  // namespace

std::string DefaultPrintQueue() {
  const Dest dest = NamedDest({});
  // The name is copied into the result before dest frees the structure that holds it.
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
    case PrintQueueError::Reason::kRefused:
      break;
  }
  return "η ουρά εκτύπωσης " + failure.Queue() + " δε δέχτηκε την εργασία";
}

std::string PrintScheduler() {
  const std::string server = cupsServer();
  // A socket path has no port to show; a server "printhost" on port 631 reads "printhost:631".
  return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
}

bool PrintQueueAccepting(const std::string& queue) {
  const Dest dest = NamedDest(queue);
  if (!dest) return false;
  const char* accepting =
      cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  // A destination that does not state the option counts as accepting.
  return !accepting || std::string_view(accepting) != "false";
}

SubmittedJob SubmitPrintJob(const PrintJob& job) {
  const std::string queue = ResolveQueue(job.queue);
  const int id = CreateJob(queue, job);
  if (id <= 0) throw LastFailure(queue);
  if (!SendDocument(queue, id, job)) {
    // The failure is captured first because the cancellation is a request too and would overwrite
    // its status.
    PrintQueueError failure = LastFailure(queue);
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), id, 0);
    throw failure;
  }
  return {queue, id};
}

}  // namespace payroll
