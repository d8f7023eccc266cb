// The interactive program with the host's own spooler as its printer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/support/program_fixture.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kEsc[] = "\x1b";

// Without PAYROLL_PRINTER the host's lp prints the list; with no scheduler to take its job
// the printer is awaited as a missing device is, and after Esc the list is sent all the same,
// which ends the program with the spooler's failure.
TEST_F(ProgramTest, TheHostsSpoolerWithoutASchedulerIsAwaitedFirst) {
  const fs::path bin = Root() / "bin";
  fs::create_directory(bin);
  std::ofstream(bin / "lp") << "#!/bin/sh\ncat >/dev/null; exit 1\n";
  fs::permissions(bin / "lp", fs::perms::owner_all);
  const std::string path = std::getenv("PATH");
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  setenv("CUPS_SERVER", "127.0.0.1:1", 1);
  printer_ = MakePrinterPort(DefaultPrinterTarget(Root(), bin.string(), ""));
  Keys().Type(kEsc).Type("\r").Type("T").Type(kEsc);
  const int status = Run();
  setenv("PATH", path.c_str(), 1);
  unsetenv("CUPS_SERVER");
  EXPECT_EQ(status, 160);
  EXPECT_THAT(RowAtKey(3, 25), HasSubstr("Ετοιμάστε τον εκτυπωτή"));
  EXPECT_THAT(backend_.Runs(), IsEmpty());
  EXPECT_THAT(FinalRow(20), HasSubstr("Η συσκευή γράφεται λάθος"));
}

}  // namespace
}  // namespace payroll::test
