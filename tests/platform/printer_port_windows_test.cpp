/*
 * Takes printer settings to targets and targets to ports on Windows, where a name without "file:"
 * means a printer of the spooler. Files and the NUL device are really written to, while the
 * spooler is only asked for a printer it does not have, so no paper is used. The rules for a
 * printer's state and for the spooler's errors are checked as plain functions, with values from
 * the Windows headers. Greek names run through the cases because they must survive the step
 * between UTF-8 settings and wide Windows strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>
#include <winspool.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/errors.h"
#include "platform/printer_port.h"
#include "platform/printer_queue.h"
#include "platform/printer_queue_windows.h"
#include "tests/support/error_matchers.h"
#include "tests/support/temp_dir.h"

// The printer port on Windows: printers of the spooler by name, files and devices by path.
namespace payroll {
namespace {

namespace fs = std::filesystem;
using Kind = PrinterTarget::Kind;
using ::testing::HasSubstr;
using testing::ReadAll;
using testing::TempDir;
using testing::ThrowsRunError;

// Relative file names are resolved against this folder; it need not exist, since the tests only
// compare paths built from it.
const fs::path kBase = fs::path(L"C:\\start");

struct SettingCase {
  const char* setting;
  PrinterTarget expected;
};

class WindowsPrinterSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(WindowsPrinterSettingTest, NamesAPrinterUnlessItIsAFile) {
  EXPECT_EQ(ParsePrinterSetting(GetParam().setting, kBase), GetParam().expected);
}

// "cups:office" is a printer's name here, prefix and all, and a share such as \\server\Epson keeps
// its backslashes. "file:out.prn" becomes C:\start\out.prn, while a path with its own drive
// replaces the base.
INSTANTIATE_TEST_SUITE_P(
    Settings, WindowsPrinterSettingTest,
    ::testing::Values(SettingCase{"Office LaserJet", {Kind::kQueue, {}, {}, "Office LaserJet"}},
                      SettingCase{"Γραφείο 2", {Kind::kQueue, {}, {}, "Γραφείο 2"}},
                      SettingCase{"\\\\server\\Epson", {Kind::kQueue, {}, {}, "\\\\server\\Epson"}},
                      SettingCase{"cups:office", {Kind::kQueue, {}, {}, "cups:office"}},
                      SettingCase{"file:out.prn", {Kind::kFile, kBase / L"out.prn", {}}},
                      SettingCase{"file:D:\\spool\\λίστα.prn",
                                  {Kind::kFile, fs::path(L"D:\\spool\\λίστα.prn"), {}}}));

// Runs one job from start to end. A refusal by the spooler may come from any of the calls, so
// callers expect it of the whole.
void Print(PrinterPort& port, std::string_view bytes) {
  auto job = port.Open();
  job->Write(bytes);
  job->Close();
}

// Every byte value, the printer's control strings among them: nothing may translate line ends.
std::string EveryByte() {
  // 8 bytes of control strings, the 256 values and 4 closing bytes make 268. The bare line feed
  // matters: a stream in text mode would write it as CR LF.
  std::string bytes = "\x1B(s12h\x1BM";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes + "\r\n\n\x0C";
}

TEST(WindowsPrinterPortTest, FileJobsAreAppendedAndBytesKeptRaw) {
  const TempDir dir;
  const fs::path file = dir.Path() / L"λίστα.prn";
  auto port = MakePrinterPort({Kind::kFile, file, {}});
  ASSERT_TRUE(port->Ready());
  Print(*port, EveryByte());
  // The second job must follow the first directly, with no byte between them and nothing
  // truncated.
  Print(*port, "second\r\n");
  EXPECT_EQ(ReadAll(file), EveryByte() + "second\r\n");
}

TEST(WindowsPrinterPortTest, FileInAMissingFolderIsNotReadyAndFailsWithCode3) {
  const TempDir dir;
  auto port = MakePrinterPort({Kind::kFile, dir.Path() / "missing" / "lpt1.prn", {}});
  EXPECT_FALSE(port->Ready());
  EXPECT_THAT([&] { port->Open(); }, ThrowsRunError(error_code::kPathNotFound));
}

// Opening must fail with the code of a missing file and leave no lp0 behind. NUL, which Windows
// offers in every folder, shows that a device that exists takes a whole job.
TEST(WindowsPrinterPortTest, DeviceIsNeverCreated) {
  const TempDir dir;
  auto missing = MakePrinterPort({Kind::kDevice, dir.Path() / "lp0", {}});
  EXPECT_FALSE(missing->Ready());
  EXPECT_THAT([&] { missing->Open(); }, ThrowsRunError(error_code::kFileNotFound));
  EXPECT_FALSE(fs::exists(dir.Path() / "lp0"));
  auto null = MakePrinterPort({Kind::kDevice, "NUL", {}});
  EXPECT_TRUE(null->Ready());
  EXPECT_NO_THROW(Print(*null, "text\r\n"));
}

TEST(WindowsPrinterPortTest, VariableNamesThePrinterElseTheDefaultPrinterServes) {
  const std::wstring variable = L"PAYROLL_PRINTER";
  // The wide call sets the Greek name independently of the process's code page; the expected
  // target holds it in UTF-8.
  ASSERT_TRUE(SetEnvironmentVariableW(variable.c_str(), L"Γραφείο 2"));
  EXPECT_EQ(PrinterTargetFromEnvironment(kBase),
            (PrinterTarget{Kind::kQueue, {}, {}, "Γραφείο 2"}));
  ASSERT_TRUE(SetEnvironmentVariableW(variable.c_str(), L"file:lpt1.prn"));
  EXPECT_EQ(PrinterTargetFromEnvironment(kBase),
            (PrinterTarget{Kind::kFile, kBase / "lpt1.prn", {}}));
  // A null value removes the variable. The target is then a queue with an empty name, which leaves
  // the choice to the default printer, and later tests find the variable unset.
  ASSERT_TRUE(SetEnvironmentVariableW(variable.c_str(), nullptr));
  EXPECT_EQ(PrinterTargetFromEnvironment(kBase), (PrinterTarget{Kind::kQueue, {}, {}, ""}));
}

TEST(WindowsPrinterPortTest, PrinterTheSpoolerDoesNotKnowIsNotReadyAndIsAMissingFile) {
  auto port = MakePrinterPort({Kind::kQueue, {}, {}, "payroll no such printer"});
  EXPECT_FALSE(port->Ready());
  // Caught by hand because both the code and the text made from the same exception are checked.
  // Without ADD_FAILURE a job that went through would pass unnoticed.
  try {
    Print(*port, "x");
    ADD_FAILURE() << "printed to a printer that is not there";
  } catch (const PrintQueueError& e) {
    EXPECT_EQ(e.Code(), error_code::kFileNotFound);
    EXPECT_THAT(PrintQueueFailureText(e),
                HasSubstr("δε βρίσκω τον εκτυπωτή payroll no such printer"));
  }
}

struct StatusCase {
  DWORD status;
  DWORD attributes;
  bool ready;
};

class SpoolerStatusTest : public ::testing::TestWithParam<StatusCase> {};

// Status bits and attribute bits are separate words of the spooler's printer information, and
// either can make a printer not ready.
TEST_P(SpoolerStatusTest, ReadyUnlessInErrorOutOfPaperOrOffLine) {
  EXPECT_EQ(SpoolerPrinterReady(GetParam().status, GetParam().attributes), GetParam().ready);
}

// A paused or busy printer still counts as ready, since the spooler holds its jobs until it goes
// on. The last case has no status bit at all: working offline is an attribute, so looking at the
// status alone would miss it.
INSTANTIATE_TEST_SUITE_P(Statuses, SpoolerStatusTest,
                         ::testing::Values(StatusCase{0, PRINTER_ATTRIBUTE_LOCAL, true},
                                           StatusCase{PRINTER_STATUS_PAUSED, 0, true},
                                           StatusCase{PRINTER_STATUS_PRINTING | PRINTER_STATUS_BUSY,
                                                      0, true},
                                           StatusCase{PRINTER_STATUS_ERROR, 0, false},
                                           StatusCase{PRINTER_STATUS_PAPER_OUT, 0, false},
                                           StatusCase{PRINTER_STATUS_PAPER_JAM, 0, false},
                                           StatusCase{PRINTER_STATUS_OFFLINE, 0, false},
                                           StatusCase{PRINTER_STATUS_NOT_AVAILABLE, 0, false},
                                           StatusCase{PRINTER_STATUS_PENDING_DELETION, 0, false},
                                           StatusCase{0, PRINTER_ATTRIBUTE_WORK_OFFLINE, false}));

struct FailureCase {
  DWORD error;
  int dosCode;
  const char* greek;
};

class SpoolerFailureTest : public ::testing::TestWithParam<FailureCase> {};

// Goes the way of a real failure: the Windows error is turned into a reason, and the reason alone
// settles the DOS code and the Greek text. "detail" must not appear in that text, which is
// compared whole.
TEST_P(SpoolerFailureTest, IsTheQueuesFailureWithItsCodeAndGreekText) {
  const PrintQueueError failure(SpoolerFailureReason(GetParam().error), "Epson", "detail");
  EXPECT_EQ(failure.Code(), GetParam().dosCode);
  EXPECT_EQ(PrintQueueFailureGreek(failure), GetParam().greek);
}

// An unknown name gives 2, the DOS code for a missing file; the other two give 160. The text for a
// stopped service leaves out the printer, because the fault is not that printer's.
INSTANTIATE_TEST_SUITE_P(
    Errors, SpoolerFailureTest,
    ::testing::Values(
        FailureCase{ERROR_INVALID_PRINTER_NAME, 2, "δε βρίσκω τον εκτυπωτή Epson"},
        FailureCase{RPC_S_SERVER_UNAVAILABLE, 160, "η υπηρεσία εκτύπωσης των Windows δεν τρέχει"},
        FailureCase{ERROR_ACCESS_DENIED, 160, "ο εκτυπωτής Epson δε δέχτηκε την εργασία"}));

}  // namespace
}  // namespace payroll
