// The built programs take the command line as the in-process runs do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "tests/support/command_line_fixture.h"
#include "tests/support/table_test.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::ReadAll;
using ::testing::HasSubstr;

// The arguments are one string that the shell splits at blanks, so a value containing a blank
// would need its own quotes.
struct ProgramCase {
  const char* name;
  const char* binary;
  const char* dir;
  const char* arguments;
  int status;
  const char* output;  // in standard output and standard error together
  // GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
  friend void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.name; }
};

class BuiltProgramTest : public CommandLineTest,
                         public ::testing::WithParamInterface<ProgramCase> {};

// Runs the real executable through the shell, which covers what an in-process run cannot: main
// itself, the exit status and the streams.
TEST_P(BuiltProgramTest, TakesTheCommandLine) {
  BuildDemo();
  const fs::path output = Root() / "output.txt";
  // The program starts in the data directory of its case, since most cases name no other. Standard
  // error is joined after standard output has gone to the file, so both land there; the other
  // order would leave errors on the test's own output. Input from /dev/null makes sure there is no
  // terminal.
  const std::string command = "cd '" + (Root() / GetParam().dir).string() + "' && '" +
                              GetParam().binary + "' " + GetParam().arguments + " >'" +
                              output.string() + "' 2>&1 </dev/null";
  const int status = std::system(command.c_str());
  // system returns a wait status, and WEXITSTATUS means something only if the program ended by
  // itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  EXPECT_THAT(ReadAll(output), HasSubstr(GetParam().output));
}

// Bad options end with 2. A lone --period asks for the screen instead, so that case gets past the
// options and fails with 1 for want of a terminal.
INSTANTIATE_TEST_SUITE_P(
    Programs, BuiltProgramTest,
    ::testing::Values(ProgramCase{"SchoolsAllUnits", PAYROLL_SCHOOLS_BINARY, "sxoleia", "--all", 0,
                                  " · γράφτηκαν 3 · με λάθος 0"},
                      ProgramCase{"SchoolsBadOption", PAYROLL_SCHOOLS_BINARY, "sxoleia",
                                  "--printer 9 --all", 2, "not a printer type: 9"},
                      ProgramCase{"SchoolsUnknownOption", PAYROLL_SCHOOLS_BINARY, "sxoleia",
                                  "--all --bogus", 2,
                                  "payroll-schools: άγνωστη επιλογή ή περιττό όρισμα: --bogus"},
                      ProgramCase{"SubstitutesOneUnit", PAYROLL_SUBSTITUTES_BINARY, "anapl", "-u 2",
                                  0, " · γράφτηκαν 1 · με λάθος 0"},
                      ProgramCase{"InteractiveWithoutATerminal", PAYROLL_SCHOOLS_BINARY, "sxoleia",
                                  "--period 2031-03", 1, "needs a terminal"},
                      ProgramCase{"FamilyBurdensVersion", PAYROLL_SUBSTITUTES_FB_BINARY, "danapl",
                                  "--version", 0,
                                  "payroll-substitutes-fb " PAYROLL_RELEASE_VERSION " ver. "}),
    ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll::test
