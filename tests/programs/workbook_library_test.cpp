// The workbook library is loaded only when a workbook is asked for. Where the host's library
// lacks its functions, the run stops before the first statement and says which library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::NamesIn;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

struct Finished {
  int status = -1;
  std::string output;  // standard output and error together
};

class WorkbookLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture::BuildTree(fixture::ReadJsonFile(PAYROLL_DEMO_DESCRIPTION), root_.Path());
  }
  fs::path Teachers() const { return root_ / "sxoleia"; }
  fs::path Workbook() const { return root_ / "units.xlsx"; }

  // A statement run of every unit with a workbook, `environment` set before the program.
  Finished RunWithWorkbook(const std::string& environment) const {
    const std::string command = "cd '" + Teachers().string() + "' && " + environment + " '" +
                                PAYROLL_SCHOOLS_BINARY + "' --all --period 2024-11 --xlsx '" +
                                Workbook().string() + "' </dev/null 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Finished finished;
    if (pipe == nullptr) return finished;
    for (int c; (c = std::fgetc(pipe)) != EOF;) finished.output += static_cast<char>(c);
    const int status = pclose(pipe);
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return finished;
  }

  payroll::testing::TempDir root_;
};

TEST_F(WorkbookLibraryTest, WithoutTheLibrarysFunctionsTheRunStopsBeforeAnyStatement) {
  const Finished run =
      RunWithWorkbook(std::string("LD_LIBRARY_PATH='") + PAYROLL_STAND_IN_LIBRARIES + "'");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output,
              AllOf(HasSubstr("δε γράφτηκαν τα λογιστικά φύλλα"), HasSubstr("libxlsxwriter.so.4")));
  EXPECT_FALSE(fs::exists(Workbook()));
  EXPECT_THAT(NamesIn(Teachers() / "PRINTS"), IsEmpty()) << "no statement is written";
}

TEST_F(WorkbookLibraryTest, TheHostsLibraryWritesTheWorkbook) {
  const Finished run = RunWithWorkbook("");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::exists(Workbook()));
}

}  // namespace
}  // namespace payroll::test
