#pragma once

#include <arpa/inet.h>
#include <cups/cups.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A private CUPS scheduler for tests: its own configuration, spool, cache, state and log folders
// in a temporary folder, listening on a free loopback port only. Its queues are raw queues whose
// device is a capture backend that keeps every job's bytes, unchanged, in a file of its own.
// The test process (and the programs it starts) talk to it through CUPS_SERVER.
namespace payroll::testing_cups {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline constexpr const char* kDaemon = "/usr/sbin/cupsd";
inline constexpr const char* kAdmin = "/usr/sbin/lpadmin";
inline constexpr const char* kCupsPrograms = "/usr/lib/cups";

// Why no scheduler can be started here, or nothing when one can.
inline std::optional<std::string> WhyNoScheduler() {
  if (geteuid() != 0) return "cupsd needs root to run a private scheduler";
  for (const char* program : {kDaemon, kAdmin})
    if (access(program, X_OK) != 0) return std::string(program) + " not installed (Debian: cups)";
  return std::nullopt;
}

// Runs a program without a shell, its output appended to `log`; its exit status.
inline int RunQuietly(const std::vector<std::string>& argv, const fs::path& log) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawn(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A loopback port nothing listens on at the moment it is asked for.
inline int FreeLoopbackPort() {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  close(s);
  return port;
}

inline bool Accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(s);
  return connected;
}

// Keeps every job in <folder>/job-<id> (written whole, then renamed), with the copies asked for
// in <folder>/job-<id>.copies. Mode 0700 and owned by root, so the scheduler runs it as root.
inline constexpr const char* kCaptureBackend = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture for tests"'; exit 0; fi
folder=${DEVICE_URI#capture:}
if [ -n "$6" ]; then exec <"$6"; fi
cat >"$folder/job-$1.part" || exit 1
echo "$4" >"$folder/job-$1.copies"
mv "$folder/job-$1.part" "$folder/job-$1"
)";

class CupsServer {
 public:
  // Starts the scheduler; std::runtime_error with its log when it does not come up.
  CupsServer() {
    char folder[] = "/tmp/payroll-cups-XXXXXX";
    if (!mkdtemp(folder)) throw std::runtime_error("mkdtemp failed");
    root_ = folder;
    WriteConfiguration();
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt) Start();
    if (pid_ <= 0) {
      const std::string log = ReadBytes(root_ / "cupsd.log") + ReadBytes(root_ / "log/error_log");
      fs::remove_all(root_);
      throw std::runtime_error("cupsd did not start: " + log);
    }
    address_ = "127.0.0.1:" + std::to_string(port_);
    setenv("CUPS_SERVER", address_.c_str(), 1);
    unsetenv("LPDEST");
    unsetenv("PRINTER");
    cupsSetServer(address_.c_str());
  }
  ~CupsServer() {
    Stop();
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  CupsServer(const CupsServer&) = delete;
  CupsServer& operator=(const CupsServer&) = delete;

  const std::string& Address() const { return address_; }

  // Adds an enabled raw queue that accepts jobs; true when lpadmin did it.
  bool AddQueue(const std::string& name) {
    const fs::path folder = root_ / "captured" / name;
    fs::create_directories(folder);
    return Admin({"-p", name, "-E", "-v", "capture:" + folder.string(), "-m", "raw"});
  }
  bool MakeDefault(const std::string& name) { return Admin({"-d", name}); }
  // The queue keeps existing but refuses new jobs.
  bool Reject(const std::string& name) {
    return RunQuietly({"/usr/sbin/cupsreject", "-h", address_, name}, Log()) == 0;
  }

  // The bytes of a job once the queue's device has them; nothing after `patience`.
  std::optional<std::string> Job(const std::string& queue, int id,
                                 std::chrono::milliseconds patience = 20s) const {
    const fs::path file = root_ / "captured" / queue / ("job-" + std::to_string(id));
    for (auto end = std::chrono::steady_clock::now() + patience;
         std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(50ms)) {
      if (fs::exists(file)) return ReadBytes(file);
    }
    return std::nullopt;
  }
  // The copies the job asked for, as the backend was told.
  std::string Copies(const std::string& queue, int id) const {
    const std::string text =
        ReadBytes(root_ / "captured" / queue / ("job-" + std::to_string(id) + ".copies"));
    return text.substr(0, text.find('\n'));
  }
  // The jobs a queue's device has received.
  std::size_t JobCount(const std::string& queue) const {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(root_ / "captured" / queue))
      count += entry.path().extension().empty();
    return count;
  }

 private:
  fs::path Log() const { return root_ / "cupsd.log"; }

  bool Admin(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {kAdmin, "-h", address_});
    return RunQuietly(arguments, Log()) == 0;
  }

  void WriteConfiguration() {
    for (const char* dir : {"spool", "cache", "state", "log", "tmp", "bin/backend", "captured"})
      fs::create_directories(root_ / dir);
    // The scheduler's helpers from the system, the device from the test.
    for (const char* dir : {"daemon", "filter", "notifier", "cgi-bin", "monitor", "driver"})
      if (fs::exists(fs::path(kCupsPrograms) / dir))
        fs::create_directory_symlink(fs::path(kCupsPrograms) / dir, root_ / "bin" / dir);
    const fs::path backend = root_ / "bin/backend/capture";
    std::ofstream(backend) << kCaptureBackend;
    fs::permissions(backend, fs::perms::owner_all);
    std::ofstream(root_ / "cups-files.conf")
        << "ServerRoot " << root_.string() << "\nServerBin " << (root_ / "bin").string()
        << "\nRequestRoot " << (root_ / "spool").string() << "\nCacheDir "
        << (root_ / "cache").string() << "\nStateDir " << (root_ / "state").string() << "\nTempDir "
        << (root_ / "tmp").string() << "\nServerKeychain " << (root_ / "ssl").string()
        << "\nPrintcap " << (root_ / "printcap").string() << "\nAccessLog "
        << (root_ / "log/access_log").string() << "\nErrorLog "
        << (root_ / "log/error_log").string() << "\nPageLog " << (root_ / "log/page_log").string()
        << "\n";
  }

  void WriteListener() const {
    std::ofstream(root_ / "cupsd.conf") << "Listen 127.0.0.1:" << port_ << R"(
LogLevel warn
DefaultAuthType None
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow from 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow from 127.0.0.1
  </Limit>
</Policy>
)";
  }

  // One try on a fresh port: pid_ is the scheduler's once it answers there.
  void Start() {
    port_ = FreeLoopbackPort();
    if (port_ == 0) return;
    WriteListener();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, Log().c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const std::string conf = (root_ / "cupsd.conf").string();
    const std::string files = (root_ / "cups-files.conf").string();
    const char* argv[] = {kDaemon, "-f", "-c", conf.c_str(), "-s", files.c_str(), nullptr};
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, kDaemon, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return;
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
      int status = 0;
      if (waitpid(child, &status, WNOHANG) == child) return;
      if (Accepts(port_)) {
        pid_ = child;
        return;
      }
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(50ms)) {
      if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

  fs::path root_;
  int port_ = 0;
  pid_t pid_ = 0;
  std::string address_;
};

}  // namespace payroll::testing_cups
