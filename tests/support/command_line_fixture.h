#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "editions/schools_edition.h"
#include "platform/clock.h"
#include "report/edition.h"
#include "shell/shell.h"
#include "tests/support/small_tree.h"
#include "tests/support/temp_dir.h"

// Command-line runs in-process over a temporary data tree, with a fixed date.
namespace payroll::test {

struct CommandResult {
  int status = -1;
  std::string out;       // the unit lines
  std::string err;       // messages about the command
  std::string progress;  // the bar, when the run was given a terminal
};

// The small tree; the second unit's code has blanks at its end and the third's starts with
// letters, as codes typed on the command line must still find them.
inline const std::string kSmallTree = payroll::testing::SmallTree("1002  ", "ΕΠ1003");

// The print files' folder as the unit lines name it, with the host's separator.
inline const std::string kPrintsFolder =
    std::string("PRINTS") + static_cast<char>(std::filesystem::path::preferred_separator);

// A date whose pay period, December 2026, lies in the school year 2026-27, in which the demo's
// substitutes start and end their service.
inline constexpr CalendarDate kDemoToday{2026, 11, 15};

class CommandLineTest : public ::testing::Test {
 protected:
  // Builds a tree from a JSON description into the temporary directory.
  void Build(const std::string& json) const;
  // The demo installation; today becomes kDemoToday.
  void BuildDemo();

  // Runs the program's command line from directory `dir` of the tree.
  CommandResult Run(const std::string& dir, const std::vector<std::string>& arguments,
                    const Edition& edition = kSchoolsEdition);

  std::filesystem::path Root() const { return root_.Path(); }

  payroll::testing::TempDir root_;
  CalendarDate today_{2024, 11, 15};  // pay period December 2024
  bool terminal_ = false;             // whether the run gets a stream for its bar
  std::function<bool()> stop_;
  std::function<int(const StartChoices&)> interactive_;
};

// Every file of the folders (relative to root) with its bytes, named "folder/file".
std::map<std::string, std::string> FilesIn(const std::filesystem::path& root,
                                           const std::vector<std::string>& folders);

// The lines of a text.
std::vector<std::string> Lines(const std::string& text);

// The employee lines of a print file: those that start with a right-aligned line number.
int EmployeeLinesIn(const std::string& printFile);

// n copies of a text.
std::string Repeat(const std::string& text, int n);

}  // namespace payroll::test
