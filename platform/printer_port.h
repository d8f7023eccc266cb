#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The printer port "lpt1": a device, a file, a spooler command or a print queue of the host (a
// CUPS queue; on Windows a printer of the spooler).
namespace payroll {

struct PrinterTarget {
  enum class Kind {
    kDevice,   // an existing device such as /dev/usb/lp0, opened for writing
    kFile,     // a file, created when missing; every print job is appended
    kCommand,  // a program fed on its standard input, run without a shell (POSIX hosts)
    kQueue,    // a print queue, sent each print job as a raw job for the printer's own language
  };
  Kind kind = Kind::kFile;
  std::filesystem::path path;     // kDevice, kFile
  std::vector<std::string> argv;  // kCommand: program and arguments
  std::string queue{};            // kQueue: its name (UTF-8), empty for the default destination
  // kCommand: the host's own spooler (lp, lpr), a client of the print scheduler, which can
  // print only while the scheduler takes jobs for the default destination.
  bool spooler = false;
  friend bool operator==(const PrinterTarget&, const PrinterTarget&) = default;
};

// The environment variable that names the printer port.
inline constexpr const char* kPrinterVariable = "PAYROLL_PRINTER";

// The file the printer port writes to when the host has no spooler.
inline constexpr const char* kPrinterFileName = "lpt1.prn";

// Reads a setting: "|program args" is a command (split at blanks), "cups:QUEUE" a CUPS queue
// ("cups:" alone the default destination at the time of printing), "file:PATH" a file, a path
// under /dev/ a device, any other text a file. On Windows "file:PATH" is a file and any other
// text the name of a printer of the spooler. Relative paths are taken against baseDir.
PrinterTarget ParsePrinterSetting(std::string_view setting, const std::filesystem::path& baseDir);

#ifndef _WIN32
// Without a setting: the CUPS default destination when there is one (defaultQueue, empty when
// not); else the spooler "lp", else "lpr", when found on searchPath (a PATH value), ready while
// the scheduler takes jobs for its default destination; else the file kPrinterFileName in
// baseDir.
PrinterTarget DefaultPrinterTarget(const std::filesystem::path& baseDir,
                                   std::string_view searchPath, std::string_view defaultQueue);
#endif

// The setting of kPrinterVariable when it is set and not empty, else the default: on Windows
// the spooler's default printer at the time of printing.
PrinterTarget PrinterTargetFromEnvironment(const std::filesystem::path& baseDir);

// One print job on an open port. Failures are RunError with the DOS code of the fault.
class PrinterOutput {
 public:
  virtual ~PrinterOutput() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Ends the job; a failure of the device or of the command is reported like a write error.
  virtual void Close() = 0;
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // True when the target can be opened for writing now; a print queue when it exists and
  // accepts jobs (PrintQueueAccepting).
  virtual bool Ready() const = 0;
  virtual std::unique_ptr<PrinterOutput> Open() = 0;
};

std::unique_ptr<PrinterPort> MakePrinterPort(PrinterTarget target);

}  // namespace payroll
