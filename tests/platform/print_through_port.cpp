// Sends a file's bytes through the printer port "lpt1" as the programs find it (PAYROLL_PRINTER,
// else the default printer) once the port is ready: the sender of the raw-job test under Wine.
// Exit status 0 when sent, 1 when the port is not ready, else the DOS code of the failure.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "core/errors.h"
#include "platform/printer_port.h"
#include "platform/printer_queue.h"

int main(int argc, char** argv) {
  using namespace payroll;
  if (argc != 2) {
    std::cerr << "usage: print_through_port FILE\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 2;
  }
  try {
    const auto port =
        MakePrinterPort(PrinterTargetFromEnvironment(std::filesystem::current_path()));
    if (!port->Ready()) {
      std::cerr << "the printer is not ready\n";
      return 1;
    }
    const auto job = port->Open();
    job->Write(bytes);
    job->Close();
  } catch (const PrintQueueError& e) {
    std::cerr << PrintQueueFailureText(e) << "\n";
    return e.Code();
  } catch (const RunError& e) {
    std::cerr << e.what() << "\n";
    return e.Code();
  }
  return 0;
}
