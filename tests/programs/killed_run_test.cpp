// The built program killed (SIGKILL) at several points of a long all-units run: every statement
// it had not finished stays as the run before wrote it, and the run after it leaves no temporary
// file beside the statements or the companion files. Stopped by Ctrl-C it ends with 255 and
// writes no spreadsheet; with its standard output closed it still writes every file.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <thread>

#include "data/records.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/scoped_tmpdir.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::NamesIn;
using payroll::testing::ReadAll;

constexpr int kLongUnitEmployees = 30000;
const std::vector<std::string> kCodes = {"1001", "1002", "1003"};

// Runs the schools program over every unit of `dir` with the options after these, its standard
// output on `out` (the null device when -1), and returns its process id.
pid_t StartAllUnitsRun(const fs::path& dir, const char* jobs,
                       const std::vector<std::string>& more = {}, int out = -1) {
  std::vector<std::string> arguments = {
      PAYROLL_SCHOOLS_BINARY, "--all", "--period", "2024-12", "--jobs", jobs};
  arguments.insert(arguments.end(), more.begin(), more.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child != 0) return child;
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  dup2(out < 0 ? devNull : out, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  if (chdir(dir.c_str()) == 0) execv(PAYROLL_SCHOOLS_BINARY, argv.data());
  _exit(127);
}

int WaitFor(pid_t child) {
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

class KilledRunTest : public CommandLineTest {
 protected:
  void SetUp() override {
    std::string units;
    for (const std::string& code : kCodes)
      units += std::string(units.empty() ? "" : ",") + R"({"UnitName": "ΣΧΟΛΕΙΟ )" + code +
               R"(", "UnitCode": ")" + code + R"(", "employees": [{"SerialNo": 1, "Surname":
               "ΠΡΩΤΟΣ", "Branch": "ΠΕ70", "Grade": "Β", "Step": 3, "OldStep": 10}]})";
    Build(R"({"directories": [{"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"],
              "units": [)" +
          units + R"(]}, {"path": "xml"}]})");
  }

  fs::path Data() const { return Root() / "sxoleia"; }

  // Every unit's month file becomes one long file of copies of its employee.
  void MakeUnitsLong(int employees = kLongUnitEmployees) const {
    const std::string record = ReadAll(Data() / (kCodes[0] + ".eap"));
    ASSERT_EQ(record.size(), PayRecord::kSize);
    std::string month;
    for (int serial = 1; serial <= employees; ++serial) {
      month += static_cast<char>(serial & 0xFF);
      month += static_cast<char>(serial >> 8);
      month += record.substr(2);
    }
    std::ofstream(Data() / "long.eap", std::ios::binary) << month;
    for (const std::string& code : kCodes) {
      fs::remove(Data() / (code + ".eap"));
      fs::create_hard_link(Data() / "long.eap", Data() / (code + ".eap"));
    }
  }

  std::map<std::string, std::string> Statements() const {
    std::map<std::string, std::string> statements;
    for (const std::string& code : kCodes)
      statements[code] = ReadAll(Data() / "PRINTS" / (code + ".for"));
    return statements;
  }

  // What a run leaves when it ends well: the statements and the empty companion files only.
  void ExpectOnlyStatementsAndCompanions() const {
    std::vector<std::string> prints, companions;
    for (const std::string& code : kCodes) {
      prints.push_back(code + ".for");
      companions.push_back(code + " ΣΥΝΟΛΑ 2024.xml");
      EXPECT_EQ(ReadAll(Root() / "xml" / companions.back()), "");
    }
    EXPECT_EQ(NamesIn(Data() / "PRINTS"), prints);
    EXPECT_EQ(NamesIn(Root() / "xml"), companions);
  }
};

TEST_F(KilledRunTest, LeavesEarlierStatementsWholeAndTheNextRunCleansUp) {
  ASSERT_EQ(WaitFor(StartAllUnitsRun(Data(), "1")), 0);
  const std::map<std::string, std::string> short_ = Statements();
  MakeUnitsLong();
  // Left by runs killed on a file system without unnamed files.
  const std::vector<fs::path> leftovers = {Data() / "PRINTS" / ".1002.for.dead1.tmp",
                                           Root() / "xml" / ".1003 ΣΥΝΟΛΑ 2024.xml.0.tmp"};
  for (const fs::path& file : leftovers) std::ofstream(file) << "half";

  std::vector<std::map<std::string, std::size_t>> seen;  // hashes after each kill
  int killed = 0;
  for (const int milliseconds : {5, 20, 50, 90, 140, 200, 300}) {
    const pid_t run = StartAllUnitsRun(Data(), milliseconds % 20 == 0 ? "3" : "1");
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    kill(run, SIGKILL);
    const int status = WaitFor(run);
    if (WIFSIGNALED(status)) ++killed;
    std::map<std::string, std::size_t> hashes;
    for (const auto& [code, bytes] : Statements()) hashes[code] = std::hash<std::string>{}(bytes);
    seen.push_back(hashes);
  }
  EXPECT_GT(killed, 0) << "no run was killed before its end";

  ASSERT_EQ(WaitFor(StartAllUnitsRun(Data(), "1")), 0);
  const std::map<std::string, std::string> long_ = Statements();
  for (const std::string& code : kCodes) {
    ASSERT_EQ(EmployeeLinesIn(long_.at(code)), kLongUnitEmployees) << code;
    const std::size_t before = std::hash<std::string>{}(short_.at(code));
    const std::size_t after = std::hash<std::string>{}(long_.at(code));
    for (std::size_t k = 0; k < seen.size(); ++k)
      EXPECT_TRUE(seen[k].at(code) == before || seen[k].at(code) == after)
          << code << " after kill " << k << " is neither the earlier nor a whole statement";
  }
  ExpectOnlyStatementsAndCompanions();
}

// Ctrl-C pressed once or twice after the first unit is written: 255 either way, and the earlier
// workbook and CSV file stay as they were.
class InterruptedRunTest : public KilledRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(InterruptedRunTest, EndsWith255AndLeavesTheSpreadsheets) {
  MakeUnitsLong();
  fs::create_directory(Data() / "csv");
  std::ofstream(Data() / "w.xlsx") << "earlier";
  std::ofstream(Data() / "csv" / "1001.csv") << "earlier";
  const pid_t run = StartAllUnitsRun(Data(), "1", {"--xlsx", "w.xlsx", "--csv", "csv"});
  const fs::path first = Data() / "PRINTS" / "1001.for";
  for (int waited = 0; !fs::exists(first) && waited < 10000; ++waited)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int k = 0; k < GetParam(); ++k) {
    kill(run, SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // two signals, not one pending
  }
  const int status = WaitFor(run);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_EQ(ReadAll(Data() / "w.xlsx"), "earlier");
  EXPECT_EQ(NamesIn(Data() / "csv"), std::vector<std::string>{"1001.csv"});
  EXPECT_EQ(ReadAll(Data() / "csv" / "1001.csv"), "earlier");
  EXPECT_EQ(EmployeeLinesIn(ReadAll(first)), kLongUnitEmployees);
}

INSTANTIATE_TEST_SUITE_P(Presses, InterruptedRunTest, ::testing::Values(1, 2));

// Standard output a pipe nobody reads: every statement and the workbook are written, and the
// status says the report was not.
TEST_F(KilledRunTest, ClosedOutputStillWritesEveryFile) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  close(ends[0]);
  const pid_t run = StartAllUnitsRun(Data(), "1", {"--xlsx", "w.xlsx"}, ends[1]);
  close(ends[1]);
  const int status = WaitFor(run);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 4);
  for (const auto& [code, statement] : Statements()) EXPECT_EQ(EmployeeLinesIn(statement), 1);
  EXPECT_TRUE(ReadAll(Data() / "w.xlsx").starts_with("PK"));
}

// ---- Runs with spreadsheets ended at random moments -------------------------------------

constexpr int kExportUnitEmployees = 3000;
constexpr int kKills = 12;

// What ends a run: a signal, sent twice for a second Ctrl-C.
struct Ending {
  const char* name;
  int signal;
  int times;
};
constexpr std::array<Ending, 5> kEndings = {{{"SIGKILL", SIGKILL, 1},
                                             {"SIGTERM", SIGTERM, 1},
                                             {"SIGHUP", SIGHUP, 1},
                                             {"Ctrl-C", SIGINT, 1},
                                             {"a second Ctrl-C", SIGINT, 2}}};

using Files = std::map<fs::path, std::string>;

bool IsWholeWorkbook(const std::string& bytes) {
  constexpr std::size_t kEndRecord = 22;  // the end of the zip's directory, without a comment
  return bytes.starts_with("PK\x03\x04") && bytes.size() > kEndRecord &&
         bytes.compare(bytes.size() - kEndRecord, 4, "PK\x05\x06") == 0;
}

bool HasEnded(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child;
}

class KilledExportRunTest : public KilledRunTest {
 protected:
  void SetUp() override {
    KilledRunTest::SetUp();
    tmpdir_.emplace(Tmpdir());
  }

  fs::path Tmpdir() const { return Root() / "tmp"; }

  std::vector<fs::path> Outputs() const {
    std::vector<fs::path> outputs = {Data() / "w.xlsx"};
    for (const std::string& code : kCodes) {
      outputs.push_back(Data() / "PRINTS" / (code + ".for"));
      outputs.push_back(Data() / "csv" / (code + ".csv"));
      outputs.push_back(Root() / "xml" / (code + " ΣΥΝΟΛΑ 2024.xml"));
    }
    return outputs;
  }
  Files Read(const std::vector<fs::path>& files) const {
    Files bytes;
    for (const fs::path& file : files) bytes[file] = ReadAll(file);
    return bytes;
  }
  Files Inputs() const { return Read({Data() / "sxoleia.dat", Data() / "long.eap"}); }

  // Every entry of the tree, the temporary directory's included, that is not an input or an
  // output; a named temporary beside an output is only there when `temporariesAllowed`.
  void ExpectNothingElse(bool temporariesAllowed) const {
    std::set<fs::path> known;
    for (const auto& [file, bytes] : Inputs()) known.insert(file);
    for (const fs::path& file : Outputs()) known.insert(file);
    for (const std::string& code : kCodes) known.insert(Data() / (code + ".eap"));
    for (const fs::path& folder : {Data(), Data() / "PRINTS", Data() / "csv", Root() / "xml"})
      known.insert(folder);
    known.insert(Tmpdir());
    for (auto it = fs::recursive_directory_iterator(Root()); it != fs::end(it); ++it) {
      if (known.contains(it->path())) continue;
      const std::string name = it->path().filename().string();
      const bool temporary =
          name.starts_with(".") && name.ends_with(".tmp") && it->path().parent_path() != Tmpdir();
      EXPECT_TRUE(temporary && temporariesAllowed) << it->path() << " was left";
    }
  }

  // The workbook library names each of its scratch files ("tmp.XXXXXXXXXX" in $TMPDIR) for an
  // instant before it unlinks it, which no caller can change: a process ended in that instant
  // leaves the file. Removes those and returns how many there were.
  int RemoveLibraryScratchFiles() const {
    static const std::regex kLibraryName(R"(tmp\.[A-Za-z0-9]{10})");
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(Tmpdir()))
      if (std::regex_match(entry.path().filename().string(), kLibraryName))
        removed += fs::remove(entry.path()) ? 1 : 0;
    return removed;
  }

  // A workbook is new when it is whole and not the old one: its bytes hold the time it was made.
  static bool IsNew(const fs::path& file, const std::string& bytes, const Files& old,
                    const Files& fresh) {
    if (file.extension() == ".xlsx") return IsWholeWorkbook(bytes) && bytes != old.at(file);
    return bytes == fresh.at(file);
  }
  bool AllNew(const Files& old, const Files& fresh) const {
    return std::ranges::all_of(Read(Outputs()), [&](const auto& file) {
      return IsNew(file.first, file.second, old, fresh);
    });
  }

  // Every output the earlier file or the new one, whole; every input as it was.
  void ExpectOldOrNew(const Files& old, const Files& fresh, const Files& inputs) const {
    for (const auto& [file, bytes] : Read(Outputs()))
      EXPECT_TRUE(bytes == old.at(file) || IsNew(file, bytes, old, fresh))
          << file << " is neither the old nor the new";
    EXPECT_TRUE(Inputs() == inputs) << "an input was changed";
  }

  // After a Ctrl-C the spreadsheets are a set: all of the earlier run or all of this one.
  void ExpectSpreadsheetsOfOneRun(const Files& old) const {
    int kept = 0, replaced = 0;
    for (const auto& [file, bytes] : Read(Outputs()))
      if (file.extension() == ".xlsx" || file.extension() == ".csv")
        ++(bytes == old.at(file) ? kept : replaced);
    EXPECT_TRUE(kept == 0 || replaced == 0) << kept << " kept, " << replaced << " replaced";
  }

  std::optional<payroll::testing::ScopedTmpdir> tmpdir_;
};

// Twelve moments spread over a whole run, one in each twelfth of it at a random place, each
// with the next way of ending it; the run at first and at last sees the earlier files.
TEST_F(KilledExportRunTest, EveryFileIsOldOrNewAndNothingIsLeftWhateverEndsTheRun) {
  const std::vector<std::string> spreadsheets = {"--xlsx", "w.xlsx", "--csv", "csv"};
  ASSERT_EQ(WaitFor(StartAllUnitsRun(Data(), "1", spreadsheets)), 0);
  const Files old = Read(Outputs());
  MakeUnitsLong(kExportUnitEmployees);
  const Files inputs = Inputs();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitFor(StartAllUnitsRun(Data(), "1", spreadsheets)), 0);
  const auto length = std::chrono::steady_clock::now() - started;
  const Files fresh = Read(Outputs());

  // PAYROLL_KILL_SEED repeats the moments of a failure.
  const char* given = std::getenv("PAYROLL_KILL_SEED");
  const unsigned seed =
      given != nullptr ? static_cast<unsigned>(std::stoul(given)) : std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed) + " (PAYROLL_KILL_SEED)");
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  int libraryLeftovers = 0;
  for (int k = 0; k < kKills; ++k) {
    for (const auto& [file, bytes] : old) std::ofstream(file, std::ios::binary) << bytes;
    const Ending& ending = kEndings[static_cast<std::size_t>(k) % kEndings.size()];
    const auto moment = std::chrono::duration_cast<std::chrono::milliseconds>(
        length * ((k + within(random)) / kKills));
    SCOPED_TRACE(std::string(ending.name) + " after " + std::to_string(moment.count()) + " ms");
    const auto start = std::chrono::steady_clock::now();
    const pid_t run = StartAllUnitsRun(Data(), k % 2 == 0 ? "1" : "3", spreadsheets);
    std::this_thread::sleep_until(start + moment);
    const bool endedBefore = HasEnded(run);
    for (int time = 0; time < ending.times; ++time) {
      if (time > 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      kill(run, ending.signal);
    }
    const int status = WaitFor(run);
    // A signal that comes while the process is already on its way out finds its work done.
    const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0 && AllNew(old, fresh);
    if (endedBefore || finished) {
      EXPECT_TRUE(finished) << "status " << status;
    } else if (ending.signal == SIGINT) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << "status " << status;
      if (ending.times == 1) ExpectSpreadsheetsOfOneRun(old);
    } else {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << "status " << status;
    }
    ExpectOldOrNew(old, fresh, inputs);
    const bool endedNormally = WIFEXITED(status) && (ending.times == 1 || endedBefore);
    const int left = RemoveLibraryScratchFiles();
    EXPECT_TRUE(left == 0 || !endedNormally) << left << " scratch files left by a normal end";
    libraryLeftovers += left;
    ExpectNothingElse(true);
  }
  RecordProperty("library_scratch_files_left", libraryLeftovers);

  ASSERT_EQ(WaitFor(StartAllUnitsRun(Data(), "1", spreadsheets)), 0);
  EXPECT_TRUE(AllNew(old, fresh));
  ExpectNothingElse(false);
}

}  // namespace
}  // namespace payroll::test
