/*
 * Opens the printer port on Windows, where a setting names a spooler printer unless it starts with
 * "file:". The target read from the environment goes to MakePrinterPort, which hands queues to the
 * shared queue port and paths to PathPort, whose outputs write through a Windows handle. Settings
 * and the names in error reports are UTF-8, and they are converted to or from wide text around the
 * system calls.
 */
#include <windows.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/errors.h"
#include "platform/host_names_windows.h"
#include "platform/printer_port.h"
#include "platform/printer_port_queue.h"

// On Windows "lpt1" is a printer of the spooler, or a file or device named by a path.
namespace payroll {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kChunk = 1 << 16;

std::string HostName(const fs::path& path) {
  return Utf8Name(path.wstring());
}

class HandleOutput final : public PrinterOutput {
 public:
  HandleOutput(HANDLE handle, std::string name) : handle_(handle), name_(std::move(name)) {}
  ~HandleOutput() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HandleOutput(const HandleOutput&) = delete;
  HandleOutput& operator=(const HandleOutput&) = delete;

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // Capped before the cast, so that a length beyond 32 bits is not cut off by DWORD.
      const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), kChunk));
      DWORD written = 0;
      if (!WriteFile(handle_, bytes.data(), size, &written, nullptr))
        ThrowLastError(FileOperation::kWrite, name_);
      // Success with no bytes written is turned into a fault, since the loop would otherwise never
      // end.
      if (written == 0) ThrowFileError(ERROR_WRITE_FAULT, FileOperation::kWrite, name_);
      bytes.remove_prefix(written);
    }
  }
  void Close() override {
    // The member is cleared before the handle is closed, so that the destructor does not close it
    // again when the error is thrown.
    const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
    if (!CloseHandle(handle)) ThrowLastError(FileOperation::kWrite, name_);
  }

 private:
  HANDLE handle_;
  std::string name_;
};

// A file is created when missing and every job appended; a device is opened, never created.
class PathPort final : public PrinterPort {
 public:
  explicit PathPort(PrinterTarget target) : target_(std::move(target)) {}
  bool Ready() const override {
    // The test is a real open, so a missing file is created by asking.
    const HANDLE handle = OpenTarget();
    if (handle == INVALID_HANDLE_VALUE) return false;
    CloseHandle(handle);
    return true;
  }
  std::unique_ptr<PrinterOutput> Open() override {
    const HANDLE handle = OpenTarget();
    if (handle == INVALID_HANDLE_VALUE)
      ThrowLastError(FileOperation::kCreate, HostName(target_.path));
    return std::make_unique<HandleOutput>(handle, HostName(target_.path));
  }

 private:
  HANDLE OpenTarget() const {
    const bool file = target_.kind == PrinterTarget::Kind::kFile;
    // FILE_APPEND_DATA without general write access puts each write at the end of the file.
    // FILE_SHARE_READ lets others read during a job but refuses a second writer.
    return CreateFileW(target_.path.c_str(), file ? FILE_APPEND_DATA : GENERIC_WRITE,
                       FILE_SHARE_READ, nullptr, file ? OPEN_ALWAYS : OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  PrinterTarget target_;
};

std::string VariableSetting() {
  const std::wstring name = WideName(kPrinterVariable);
  // This size includes the closing null, the second call's result does not: for "abc" they are 4
  // and 3, and the resize drops the null.
  const DWORD size = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
  // An unset variable ends here; one set to nothing gives an empty text below, and the caller
  // treats both alike.
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name.c_str(), value.data(), size));
  return Utf8Name(value);
}

}  // namespace

PrinterTarget ParsePrinterSetting(std::string_view setting, const fs::path& baseDir) {
  constexpr std::string_view kFilePrefix = "file:";
  // Without the prefix the whole text is a printer name, even when it looks like a path.
  if (!setting.starts_with(kFilePrefix))
    return {PrinterTarget::Kind::kQueue, {}, {}, std::string(setting)};
  const fs::path path(WideName(setting.substr(kFilePrefix.size())));
  return {PrinterTarget::Kind::kFile, path.is_absolute() ? path : baseDir / path, {}};
}

PrinterTarget PrinterTargetFromEnvironment(const fs::path& baseDir) {
  const std::string setting = VariableSetting();
  if (!setting.empty()) return ParsePrinterSetting(setting, baseDir);
  return {PrinterTarget::Kind::kQueue, {}, {}, {}};
}

std::unique_ptr<PrinterPort> MakePrinterPort(PrinterTarget target) {
  // ParsePrinterSetting above makes no command target, so one that arrives here was built by a
  // caller and is refused as a wrong argument, not as a printer fault.
  if (target.kind == PrinterTarget::Kind::kCommand)
    throw std::invalid_argument("printer commands are run on POSIX hosts only");
  if (target.kind == PrinterTarget::Kind::kQueue) return MakeQueuePort(std::move(target.queue));
  return std::make_unique<PathPort>(std::move(target));
}

}  // namespace payroll
