// The interactive program with a printer of the Windows spooler as its printer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/printer_port.h"
#include "tests/support/program_fixture.h"

namespace payroll::test {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kEsc[] = "\x1b";

// A printer the spooler does not know is awaited; after Esc the list is sent all the same, which
// ends the program as a missing file.
TEST_F(ProgramTest, APrinterTheSpoolerDoesNotKnowIsAwaitedThenMissing) {
  printer_ = MakePrinterPort(ParsePrinterSetting("payroll no such printer", Root()));
  Keys().Type(kEsc).Type("\r").Type("T").Type(kEsc);
  EXPECT_EQ(Run(), 2);
  EXPECT_THAT(RowAtKey(3, 25), HasSubstr("Ετοιμάστε τον εκτυπωτή"));
  EXPECT_THAT(backend_.Runs(), IsEmpty());
  EXPECT_THAT(FinalRow(20), HasSubstr("Δε βρίσκω το αρχείο"));
}

}  // namespace
}  // namespace payroll::test
