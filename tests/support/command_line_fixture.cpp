/*
 * Runs the command line inside the test process on a temporary data tree and hands back its exit
 * status and output texts. A test builds a tree first, then calls Run with a start directory and
 * arguments; the free functions turn the resulting files into values that are easy to compare.
 */
#include "tests/support/command_line_fixture.h"

#include <regex>
#include <sstream>

#include "core/cp737.h"
#include "programs/command_line.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {

namespace fs = std::filesystem;

void CommandLineTest::Build(const std::string& json) const {
  fixture::BuildTree(fixture::Json::parse(json), root_.Path());
}

void CommandLineTest::BuildDemo() {
  // Sets the date together with the tree, so later runs see the demo's day.
  today_ = kDemoToday;
  fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root_.Path());
}

CommandResult CommandLineTest::Run(const std::string& dir,
                                   const std::vector<std::string>& arguments,
                                   const Edition& edition) {
  const payroll::testing::InDirectory in(root_ / dir);
  const FixedClock clock(today_);
  std::ostringstream out;
  std::ostringstream err;
  std::ostringstream progress;
  // Without a terminal the host gets a null progress stream, and result.progress stays empty.
  const CommandHost host{clock, out, err, terminal_ ? &progress : nullptr, stop_, interactive_};
  CommandResult result;
  result.status = RunCommandLine("payroll-schools", edition, arguments, host);
  result.out = out.str();
  result.err = err.str();
  result.progress = progress.str();
  // Checked while the InDirectory guard is still alive, so it is RunCommandLine itself that must
  // have come back to the start directory.
  EXPECT_EQ(fs::current_path(), root_ / dir) << "the start directory is restored";
  return result;
}

std::map<std::string, std::string> FilesIn(const fs::path& root,
                                           const std::vector<std::string>& folders) {
  std::map<std::string, std::string> files;
  for (const std::string& folder : folders) {
    // A missing folder adds no entries, so a test can list folders that a run may not create.
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::directory_iterator(root / folder))
      files[folder + "/" + entry.path().filename().string()] =
          payroll::testing::ReadAll(entry.path());
  }
  return files;
}

// Splits at "\n" only: the "\r" of a print line stays at its end, and EmployeeLinesIn relies on
// that.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int EmployeeLinesIn(const std::string& printFile) {
  // A serial number after at most two spaces, one space, then text up to the "\r": "  1 ΔΗΜΑΣ ..."
  // counts, a heading without a leading number does not.
  const std::regex employeeLine(R"(^ {0,2}\d+ [^ ].*\r)");
  int count = 0;
  for (const std::string& line : Lines(cp737::ToUtf8(printFile)))
    if (std::regex_match(line, employeeLine)) ++count;
  return count;
}

std::string Repeat(const std::string& text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace payroll::test
