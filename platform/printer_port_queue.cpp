#include "platform/printer_port_queue.h"

#include "platform/printer_queue.h"

namespace payroll {
namespace {

// A print job for a queue is kept until it is closed and then sent whole, as a raw job: the
// bytes already hold the printer's own control strings, which no filter of the print service
// may rewrite.
class QueueOutput final : public PrinterOutput {
 public:
  explicit QueueOutput(std::string queue) : queue_(std::move(queue)) {}
  void Write(std::string_view bytes) override { job_.append(bytes); }
  void Close() override {
    SubmitPrintJob({queue_, kJobTitle, kRawFormat, job_, 1});
    job_.clear();
  }

 private:
  static constexpr const char* kJobTitle = "lpt1";
  std::string queue_;
  std::string job_;
};

class QueuePort final : public PrinterPort {
 public:
  explicit QueuePort(std::string queue) : queue_(std::move(queue)) {}
  bool Ready() const override { return PrintQueueAccepting(queue_); }
  std::unique_ptr<PrinterOutput> Open() override { return std::make_unique<QueueOutput>(queue_); }

 private:
  std::string queue_;
};

}  // namespace

std::unique_ptr<PrinterPort> MakeQueuePort(std::string queue) {
  return std::make_unique<QueuePort>(std::move(queue));
}

}  // namespace payroll
