#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace payroll::test {

// A printer port that becomes ready after a number of looks and keeps what was printed.
class FakePrinter final : public PrinterPort {
 public:
  explicit FakePrinter(int notReadyLooks = 0) : notReadyLooks_(notReadyLooks) {}
  bool Ready() const override { return looks_++ >= notReadyLooks_; }
  std::unique_ptr<PrinterOutput> Open() override { return std::make_unique<Output>(printed_); }
  // Every job's bytes, each closed job followed by "<closed>".
  const std::string& Printed() const { return printed_; }

 private:
  struct Output final : PrinterOutput {
    explicit Output(std::string& sink) : sink_(sink) {}
    void Write(std::string_view bytes) override { sink_ += bytes; }
    void Close() override { sink_ += "<closed>"; }
    std::string& sink_;
  };
  int notReadyLooks_;
  mutable int looks_ = 0;
  std::string printed_;
};

}  // namespace payroll::test
