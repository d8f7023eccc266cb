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

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "data/records.h"
#include "tests/support/command_line_fixture.h"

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
  void MakeUnitsLong() const {
    const std::string record = ReadAll(Data() / (kCodes[0] + ".eap"));
    ASSERT_EQ(record.size(), PayRecord::kSize);
    std::string month;
    for (int serial = 1; serial <= kLongUnitEmployees; ++serial) {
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

}  // namespace
}  // namespace payroll::test
