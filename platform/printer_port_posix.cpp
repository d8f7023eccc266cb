/*
 * Turns the printer setting into an open output on a POSIX host. The target read from the
 * environment goes to MakePrinterPort, which hands commands to CommandPort, queues to the shared
 * queue port and files and devices to PathPort. The outputs opened here own a descriptor and write
 * through WriteAll; Close reports a failure at the end of the job, while a destructor only
 * releases what is still open. For a command, closing the pipe is what ends the job, so the pipe
 * is closed first and the child waited for after that.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "core/errors.h"
#include "platform/files_errors.h"
#include "platform/printer_port.h"
#include "platform/printer_port_queue.h"
#include "platform/printer_queue.h"

extern char** environ;

namespace payroll {
namespace {

namespace fs = std::filesystem;

// A run of separators counts as one, so no part is empty: "lp  -d x" split at blanks gives "lp",
// "-d" and "x". There is no quoting, so an argument cannot hold a blank.
std::vector<std::string> SplitAt(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find_first_not_of(separators, pos);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(separators, start), text.size());
    parts.emplace_back(text.substr(start, end - start));
    pos = end;
  }
  return parts;
}

bool IsExecutableFile(const fs::path& file) {
  std::error_code error;
  // The error_code form makes a missing file a plain false instead of an exception. The file type
  // is tested too, because a directory can also pass X_OK.
  return fs::is_regular_file(file, error) && access(file.c_str(), X_OK) == 0;
}

// The program as execvp would find it; empty when it is not there.
fs::path FindProgram(const std::string& name, std::string_view searchPath) {
  // A name with a slash is a path of its own, and the search path is not consulted.
  if (name.find('/') != std::string::npos) return IsExecutableFile(name) ? fs::path(name) : "";
  for (const std::string& dir : SplitAt(searchPath, ":")) {
    fs::path candidate = fs::path(dir) / name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

std::string_view SearchPath() {
  const char* path = std::getenv("PATH");
  return path ? path : "/usr/local/bin:/usr/bin:/bin";
}

[[noreturn]] void ThrowWriteError(int error) {
  throw RunError(DosErrorCode(error, FileOperation::kWrite),
                 "printer: " + std::string(std::strerror(error)));
}

// Keeps SIGPIPE from ending the program while a spooler that has gone away is written to: the
// signal is blocked for the write and a pending one is taken back afterwards.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard() {
    sigemptyset(&pipeOnly_);
    sigaddset(&pipeOnly_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
  }
  ~BrokenPipeGuard() {
    // The zero timeout only collects a signal that is already pending. This has to come before the
    // old mask returns, or the signal would be delivered at that moment.
    const timespec noWait{0, 0};
    while (sigtimedwait(&pipeOnly_, nullptr, &noWait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  BrokenPipeGuard(const BrokenPipeGuard&) = delete;
  BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

 private:
  sigset_t pipeOnly_{};
  sigset_t previous_{};
};

void WriteAll(int fd, std::string_view bytes) {
  BrokenPipeGuard guard;
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing becomes EIO, since trying again could loop forever. The error
    // number is passed by value before the guard's destructor makes calls that may change errno.
    if (written <= 0) ThrowWriteError(written == 0 ? EIO : errno);
    // A pipe or device may take only part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

class DescriptorOutput final : public PrinterOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  ~DescriptorOutput() override {
    if (fd_ >= 0) close(fd_);
  }
  void Write(std::string_view bytes) override { WriteAll(fd_, bytes); }
  void Close() override {
    const int fd = fd_;
    // Given up before close, so that the destructor does not close the same number again when an
    // error is thrown.
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) ThrowWriteError(errno);
  }

 private:
  int fd_;
};

class PathPort final : public PrinterPort {
 public:
  explicit PathPort(PrinterTarget target) : target_(std::move(target)) {}
  bool Ready() const override {
    // Non-blocking, so that the question does not hang on a device that is not ready. For a file
    // target the check itself creates a missing file.
    const int fd = OpenTarget(O_NONBLOCK);
    if (fd < 0) return false;
    close(fd);
    return true;
  }
  std::unique_ptr<PrinterOutput> Open() override {
    // Without O_NONBLOCK a slow device holds the write back instead of failing it with EAGAIN.
    const int fd = OpenTarget(0);
    if (fd < 0) ThrowFileError(errno, FileOperation::kCreate, target_.path.string());
    return std::make_unique<DescriptorOutput>(fd);
  }

 private:
  int OpenTarget(int extraFlags) const {
    // Only a file is created and appended to; a missing device stays an error.
    const int create = target_.kind == PrinterTarget::Kind::kFile ? O_CREAT | O_APPEND : 0;
    return open(target_.path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | create | extraFlags, 0666);
  }
  PrinterTarget target_;
};

// A spooler command: its standard input is the job, its output goes to /dev/null so that it
// cannot write over the screen.
class CommandOutput final : public PrinterOutput {
 public:
  CommandOutput(pid_t child, int input) : child_(child), input_(input) {}
  ~CommandOutput() override {
    // An output dropped without Close still ends the command's input and collects the child, but
    // its result is lost.
    if (input_ >= 0) Finish();
  }
  void Write(std::string_view bytes) override { WriteAll(input_, bytes); }
  void Close() override {
    if (!Finish()) throw RunError(error_code::kDeviceWriteFault, "printer command failed");
  }

 private:
  bool Finish() {
    // Must come before the wait: a command that reads to the end of its input would otherwise
    // never exit, and both sides would wait forever.
    close(input_);
    input_ = -1;
    int status = 0;
    while (waitpid(child_, &status, 0) < 0) {
      if (errno != EINTR) return false;
    }
    // Death by a signal counts as failure, like an exit status other than 0.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  pid_t child_;
  int input_;
};

class CommandPort final : public PrinterPort {
 public:
  CommandPort(std::vector<std::string> argv, bool spooler)
      : argv_(std::move(argv)), spooler_(spooler) {}
  bool Ready() const override {
    // Tested from left to right, so the scheduler is asked only when the program exists and is the
    // host's own spooler.
    return !argv_.empty() && !FindProgram(argv_[0], SearchPath()).empty() &&
           (!spooler_ || SpoolerCanPrint());
  }
  std::unique_ptr<PrinterOutput> Open() override {
    if (argv_.empty()) throw RunError(error_code::kDeviceWriteFault, "no printer command");
    int ends[2];
    // O_CLOEXEC keeps the write end out of the child, which would otherwise hold its own input
    // open and never see its end. The copy made on standard input below stays open.
    if (pipe2(ends, O_CLOEXEC) != 0) ThrowFileError(errno, FileOperation::kOpen, argv_[0]);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Follows the redirection of standard output, so that error messages go to /dev/null as well.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (std::string& arg : argv_) args.push_back(arg.data());
    args.push_back(nullptr);
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so errno is not consulted for it.
    const int failed = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's read end gone, writing to a command that has exited fails with EPIPE
    // instead of filling the pipe and blocking.
    close(ends[0]);
    if (failed != 0) {
      close(ends[1]);
      ThrowFileError(failed, FileOperation::kOpen, argv_[0]);
    }
    return std::make_unique<CommandOutput>(child, ends[1]);
  }

 private:
  std::vector<std::string> argv_;
  bool spooler_;
};

fs::path Against(const fs::path& baseDir, std::string_view path) {
  const fs::path p(path);
  // With the base "/data", "out/a.prn" becomes "/data/out/a.prn" and "/tmp/a.prn" stays as it is.
  return p.is_absolute() ? p : baseDir / p;
}

}  // namespace

PrinterTarget ParsePrinterSetting(std::string_view setting, const fs::path& baseDir) {
  constexpr std::string_view kFilePrefix = "file:";
  constexpr std::string_view kQueuePrefix = "cups:";
  if (setting.starts_with('|'))
    return {PrinterTarget::Kind::kCommand, {}, SplitAt(setting.substr(1), " \t")};
  if (setting.starts_with(kQueuePrefix))
    return {PrinterTarget::Kind::kQueue, {}, {}, std::string(setting.substr(kQueuePrefix.size()))};
  if (setting.starts_with(kFilePrefix))
    return {PrinterTarget::Kind::kFile, Against(baseDir, setting.substr(kFilePrefix.size())), {}};
  // Reached only without a prefix: "/dev/x" is a device here, while "file:/dev/x" has already
  // become a file target.
  const auto kind =
      setting.starts_with("/dev/") ? PrinterTarget::Kind::kDevice : PrinterTarget::Kind::kFile;
  return {kind, Against(baseDir, setting), {}};
}

PrinterTarget DefaultPrinterTarget(const fs::path& baseDir, std::string_view searchPath,
                                   std::string_view defaultQueue) {
  if (!defaultQueue.empty())
    return {PrinterTarget::Kind::kQueue, {}, {}, std::string(defaultQueue)};
  for (const char* spooler : {"lp", "lpr"}) {
    // The last field marks the host's own spooler. Commands from a setting leave it false, so
    // their readiness does not depend on the scheduler.
    if (!FindProgram(spooler, searchPath).empty())
      return {PrinterTarget::Kind::kCommand, {}, {spooler}, {}, true};
  }
  return {PrinterTarget::Kind::kFile, baseDir / kPrinterFileName, {}};
}

PrinterTarget PrinterTargetFromEnvironment(const fs::path& baseDir) {
  const char* setting = std::getenv(kPrinterVariable);
  // A variable that is set but empty counts as not set.
  if (setting && *setting) return ParsePrinterSetting(setting, baseDir);
  // The default queue is looked up now and its name kept in the target, unlike "cups:", whose
  // empty name is resolved for each job.
  return DefaultPrinterTarget(baseDir, SearchPath(), DefaultPrintQueue());
}

std::unique_ptr<PrinterPort> MakePrinterPort(PrinterTarget target) {
  if (target.kind == PrinterTarget::Kind::kCommand)
    return std::make_unique<CommandPort>(std::move(target.argv), target.spooler);
  if (target.kind == PrinterTarget::Kind::kQueue) return MakeQueuePort(std::move(target.queue));
  return std::make_unique<PathPort>(std::move(target));
}

}  // namespace payroll
