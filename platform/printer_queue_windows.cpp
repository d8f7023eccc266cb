/*
 * Sends raw documents to a printer of the Windows spooler and reads Win32 error codes as print
 * queue reasons. A submission resolves the name, opens the printer, starts a document, writes each
 * copy in chunks and ends the document. The printer handle belongs to a Printer, which closes it
 * on every way out, exceptions included. Errors travel through GetLastError, so each is read
 * before a further call can change it.
 */
#include "platform/printer_queue_windows.h"

#include <winspool.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/host_names_windows.h"

// The printers of the Windows spooler, sent raw jobs.
namespace payroll {
namespace {

// Also keeps the size of a write within a DWORD, however long the document is.
constexpr std::size_t kChunk = 1 << 16;

constexpr DWORD kNotReadyStatus = PRINTER_STATUS_ERROR | PRINTER_STATUS_PAPER_OUT |
                                  PRINTER_STATUS_PAPER_JAM | PRINTER_STATUS_PAPER_PROBLEM |
                                  PRINTER_STATUS_OFFLINE | PRINTER_STATUS_NOT_AVAILABLE |
                                  PRINTER_STATUS_DOOR_OPEN | PRINTER_STATUS_USER_INTERVENTION |
                                  PRINTER_STATUS_PENDING_DELETION | PRINTER_STATUS_SERVER_UNKNOWN;

struct PrinterCloser {
  void operator()(HANDLE printer) const { ClosePrinter(printer); }
};
using Printer = std::unique_ptr<std::remove_pointer_t<HANDLE>, PrinterCloser>;

PrintQueueError Failure(const std::string& queue, DWORD error) {
  // Reason and text come from the one code the caller saved, so they agree.
  return PrintQueueError(SpoolerFailureReason(error), queue, ErrorText(error));
}

std::string ResolveQueue(const std::string& queue) {
  if (!queue.empty()) return queue;
  std::string found = DefaultPrintQueue();
  if (!found.empty()) return found;
  // This is the code GetDefaultPrinterW left inside DefaultPrintQueue. Only a spooler that does
  // not answer is told apart; other codes count as no default printer.
  const DWORD error = GetLastError();
  if (SpoolerFailureReason(error) == PrintQueueError::Reason::kNoScheduler)
    throw Failure({}, error);
  throw PrintQueueError(PrintQueueError::Reason::kNoDefaultQueue, {}, "no default printer");
}

Printer OpenNamed(const std::string& queue) {
  std::wstring name = WideName(queue);
  // Asks for the right to print and no more, so an account that cannot administer the printer can
  // still open it.
  PRINTER_DEFAULTSW access{nullptr, nullptr, PRINTER_ACCESS_USE};
  HANDLE printer = nullptr;
  if (!OpenPrinterW(name.data(), &printer, &access)) throw Failure(queue, GetLastError());
  return Printer(printer);
}

bool ReportsReady(HANDLE printer) {
  DWORD size = 0;
  // Called without a buffer just to learn the size; a size still at 0 means the printer could not
  // be queried.
  GetPrinterW(printer, 2, nullptr, 0, &size);
  if (size == 0) return false;
  // Sized by the spooler and not by sizeof, since the strings that PRINTER_INFO_2W points to lie
  // in the same buffer.
  std::vector<BYTE> buffer(size);
  if (!GetPrinterW(printer, 2, buffer.data(), size, &size)) return false;
  const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
  return SpoolerPrinterReady(info->Status, info->Attributes);
}

bool WriteAll(HANDLE printer, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min(bytes.size(), kChunk));
    if (!WritePrinter(printer, const_cast<char*>(bytes.data()), size, &written)) return false;
    // A successful call that took nothing would repeat for ever. The error is set because the
    // caller reads the cause from GetLastError.
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    // Advances by what was taken, not by what was offered: if 40000 of 65536 bytes went, the next
    // write starts at byte 40000.
    bytes.remove_prefix(written);
  }
  return true;
}

}  // namespace

bool SpoolerPrinterReady(DWORD status, DWORD attributes) {
  // One bit of the mask is enough: paused together with paper out is not ready, paused alone is.
  return (status & kNotReadyStatus) == 0 && (attributes & PRINTER_ATTRIBUTE_WORK_OFFLINE) == 0;
}

PrintQueueError::Reason SpoolerFailureReason(DWORD error) {
  switch (error) {
    case ERROR_INVALID_PRINTER_NAME:
      return PrintQueueError::Reason::kUnknownQueue;
    case RPC_S_SERVER_UNAVAILABLE:
    case RPC_S_CALL_FAILED:
    case ERROR_SERVICE_NOT_ACTIVE:
      return PrintQueueError::Reason::kNoScheduler;
    // Any other code, such as access denied, means the spooler answered but would not do it.
    default:
      return PrintQueueError::Reason::kRefused;
  }
}

std::string DefaultPrintQueue() {
  DWORD size = 0;
  // The sizing call is expected to fail for want of a buffer; another outcome means there is no
  // name to fetch.
  if (GetDefaultPrinterW(nullptr, &size) || GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
  std::wstring name(size, L'\0');
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  // The size counts the terminating null: "Laser" reports 6 and is cut to 5.
  name.resize(size > 0 ? size - 1 : 0);
  return Utf8Name(name);
}

std::string PrintScheduler() {
  return "the Windows print spooler";
}

std::string PrintQueueFailureGreek(const PrintQueueError& failure) {
  switch (failure.Why()) {
    case PrintQueueError::Reason::kNoDefaultQueue:
      return "δεν υπάρχει προεπιλεγμένος εκτυπωτής στα Windows";
    case PrintQueueError::Reason::kNoScheduler:
      return "η υπηρεσία εκτύπωσης των Windows δεν τρέχει";
    case PrintQueueError::Reason::kUnknownQueue:
      return "δε βρίσκω τον εκτυπωτή " + failure.Queue();
    case PrintQueueError::Reason::kRefused:
      break;
  }
  return "ο εκτυπωτής " + failure.Queue() + " δε δέχτηκε την εργασία";
}

bool PrintQueueAccepting(const std::string& queue) {
  try {
    // The temporary Printer lives to the end of the expression, so the handle stays open while the
    // status is read.
    return ReportsReady(OpenNamed(ResolveQueue(queue)).get());
  } catch (const PrintQueueError&) {
    return false;
  }
}

SubmittedJob SubmitPrintJob(const PrintJob& job) {
  const std::string queue = ResolveQueue(job.queue);
  // Checked after the name is resolved, so the error can name the queue, and before a printer is
  // opened.
  if (job.format != kRawFormat)
    throw PrintQueueError(PrintQueueError::Reason::kRefused, queue,
                          "the spooler is sent raw jobs only");
  const Printer printer = OpenNamed(queue);
  // The document structure takes pointers to writable text, so title and datatype are local
  // strings that outlive the StartDocPrinterW call.
  std::wstring title = WideName(job.title);
  std::wstring datatype = L"RAW";
  DOC_INFO_1W document{title.data(), nullptr, datatype.data()};
  const DWORD id = StartDocPrinterW(printer.get(), 1, reinterpret_cast<BYTE*>(&document));
  if (id == 0) throw Failure(queue, GetLastError());
  // Three copies of 1000 bytes make one job of 3000.
  for (int copy = 0; copy < job.copies; ++copy) {
    if (!WriteAll(printer.get(), job.document)) {
      // Saved first, as AbortPrinter may replace the code while it discards the job.
      const DWORD error = GetLastError();
      AbortPrinter(printer.get());
      throw Failure(queue, error);
    }
  }
  if (!EndDocPrinter(printer.get())) throw Failure(queue, GetLastError());
  return {queue, static_cast<int>(id)};
}

}  // namespace payroll
