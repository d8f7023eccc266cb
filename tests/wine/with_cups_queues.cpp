// Runs a command beside a private CUPS scheduler of raw queues, then keeps every job the queues'
// devices received:
//   with_cups_queues OUT QUEUE... -- COMMAND [ARGUMENT...]
// The first queue is the default destination; CUPS_SERVER names the scheduler to the command.
// Each job's bytes land in OUT/QUEUE/job-ID. The exit status is the command's, 77 when no
// scheduler can be run here, 1 when the jobs did not all reach their devices.
#include <cups/cups.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/cups_server.h"

namespace {

namespace fs = std::filesystem;
using payroll::testing_cups::CupsServer;
using namespace std::chrono_literals;

volatile sig_atomic_t commandPid = 0;

// A signal to this program goes on to the command, so that the scheduler is still stopped.
void PassOn(int signal) {
  if (commandPid > 0) kill(commandPid, signal);
}

int RunCommand(std::vector<char*> argv) {
  struct sigaction passOn {};
  passOn.sa_handler = PassOn;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &passOn, nullptr);
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::cerr << "with_cups_queues: cannot run " << argv[0] << "\n";
    return 127;
  }
  commandPid = child;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  commandPid = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Every job the scheduler was given, once none is pending any more, copied out of its queue.
bool KeepJobs(const CupsServer& server, const fs::path& out) {
  cups_job_t* jobs = nullptr;
  const auto end = std::chrono::steady_clock::now() + 20s;
  while (cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE) > 0 &&
         std::chrono::steady_clock::now() < end) {
    cupsFreeJobs(1, jobs);  // the count is not needed, only whether there are any
    std::this_thread::sleep_for(100ms);
  }
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
  bool all = true;
  for (int k = 0; k < count; ++k) {
    const std::string queue = jobs[k].dest;
    const auto bytes = server.Job(queue, jobs[k].id, 1s);
    if (!bytes) {
      std::cerr << "with_cups_queues: job " << jobs[k].id << " of " << queue
                << " never reached its device\n";
      all = false;
      continue;
    }
    fs::create_directories(out / queue);
    std::ofstream(out / queue / ("job-" + std::to_string(jobs[k].id)), std::ios::binary) << *bytes;
  }
  cupsFreeJobs(count, jobs);
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> queues;
  int k = 2;
  for (; k < argc && std::string_view(argv[k]) != "--"; ++k) queues.emplace_back(argv[k]);
  if (argc < 2 || queues.empty() || k + 1 >= argc) {
    std::cerr << "usage: with_cups_queues OUT QUEUE... -- COMMAND [ARGUMENT...]\n";
    return 2;
  }
  if (const auto why = payroll::testing_cups::WhyNoScheduler()) {
    std::cerr << "with_cups_queues: " << *why << "\n";
    return 77;
  }
  try {
    CupsServer server;
    for (const std::string& queue : queues) {
      if (!server.AddQueue(queue)) throw std::runtime_error("lpadmin could not add " + queue);
    }
    if (!server.MakeDefault(queues.front())) throw std::runtime_error("lpadmin -d failed");
    const int status = RunCommand({argv + k + 1, argv + argc});
    const bool kept = KeepJobs(server, argv[1]);
    return status != 0 ? status : kept ? 0 : 1;
  } catch (const std::exception& e) {
    std::cerr << "with_cups_queues: " << e.what() << "\n";
    return 1;
  }
}
