/*
 * Checks a print job's whole way: a setting or the host's defaults become a PrinterTarget,
 * MakePrinterPort turns that into a port, and the port is asked whether it is ready before a job
 * is opened, written and closed. Files, devices and commands are tried in a directory made for
 * each test, with small shell scripts standing in for spoolers. Queues are tried first with no
 * scheduler listening, then against a CUPS server the test starts itself. The tests share the
 * process's environment and the CUPS library's server setting, so those that point them elsewhere
 * put them back at their end.
 */
#include "platform/printer_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/errors.h"
#include "platform/printer_queue.h"
#include "tests/support/cups_server.h"
#include "tests/support/error_matchers.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;
using Kind = PrinterTarget::Kind;
using ::testing::HasSubstr;
using testing::ThrowsRunError;

struct SettingCase {
  const char* setting;
  PrinterTarget expected;
};

class PrinterSettingTest : public ::testing::TestWithParam<SettingCase> {};

// "/start" is the directory that relative file names are resolved against.
TEST_P(PrinterSettingTest, ParsesTheSetting) {
  EXPECT_EQ(ParsePrinterSetting(GetParam().setting, "/start"), GetParam().expected);
}

// After "|" the words are split at blanks and tabs, a run of them counting as one: "|lp  -d
// office\t-o raw" gives five words. A path under /dev is a device and other paths are files, so
// "prints/list.txt" becomes /start/prints/list.txt. "cups:" alone gives a queue with an empty
// name.
INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterSettingTest,
    ::testing::Values(SettingCase{"|lp", {Kind::kCommand, {}, {"lp"}}},
                      SettingCase{"|lp  -d office\t-o raw",
                                  {Kind::kCommand, {}, {"lp", "-d", "office", "-o", "raw"}}},
                      SettingCase{"file:/tmp/out.prn", {Kind::kFile, "/tmp/out.prn", {}}},
                      SettingCase{"file:out.prn", {Kind::kFile, "/start/out.prn", {}}},
                      SettingCase{"/dev/usb/lp0", {Kind::kDevice, "/dev/usb/lp0", {}}},
                      SettingCase{"prints/list.txt", {Kind::kFile, "/start/prints/list.txt", {}}},
                      SettingCase{"/var/tmp/list.txt", {Kind::kFile, "/var/tmp/list.txt", {}}},
                      SettingCase{"cups:office", {Kind::kQueue, {}, {}, "office"}},
                      SettingCase{"cups:", {Kind::kQueue, {}, {}, ""}}));

class PrinterPortTest : public ::testing::Test {
 protected:
  // The directory carries the test's name, so that tests do not meet each other's files. It is
  // removed before it is made because an interrupted run may have left it behind, and file jobs
  // append to what they find.
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("payroll_printer_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes a shell script the owner may execute and returns its path. The stream is a temporary,
  // so the file is closed before its permissions change and before anyone runs it.
  fs::path Script(const std::string& name, const std::string& body) const {
    fs::path file = dir_ / name;
    std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(file, fs::perms::owner_all);
    return file;
  }
  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // One complete job. A failure may surface in any of the three calls, so tests that expect one
  // wrap the whole of Print.
  static void Print(PrinterPort& port, std::string_view bytes) {
    auto job = port.Open();
    job->Write(bytes);
    job->Close();
  }
  // What the user is told of a print queue's failure.
  static std::string FailureOf(const std::function<void()>& action) {
    // Gives an empty text when nothing is thrown, which then fails the caller's HasSubstr.
    // Exceptions of other types pass through.
    try {
      action();
    } catch (const PrintQueueError& e) {
      return PrintQueueFailureText(e);
    }
    return {};
  }

  fs::path dir_;
};

// The arguments are the start directory, a search list in the form of PATH and the name of the
// default queue. The scripts are added one by one, so each step beats the one before: file, then
// lpr, then lp, and last a named queue although both scripts are still there.
TEST_F(PrinterPortTest, DefaultPrefersLpThenLprThenAFile) {
  EXPECT_EQ(DefaultPrinterTarget("/start", dir_.string(), ""),
            (PrinterTarget{Kind::kFile, fs::path("/start") / kPrinterFileName, {}}));
  Script("lpr", "cat >/dev/null");
  // The missing first directory shows that the search goes on to the next entry of the list.
  EXPECT_EQ(DefaultPrinterTarget("/start", "/nonexistent:" + dir_.string(), ""),
            (PrinterTarget{Kind::kCommand, {}, {"lpr"}, {}, true}));
  Script("lp", "cat >/dev/null");
  EXPECT_EQ(DefaultPrinterTarget("/start", dir_.string(), ""),
            (PrinterTarget{Kind::kCommand, {}, {"lp"}, {}, true}));
  EXPECT_EQ(DefaultPrinterTarget("/start", dir_.string(), "office"),
            (PrinterTarget{Kind::kQueue, {}, {}, "office"}));
}

TEST_F(PrinterPortTest, FileJobsAreAppendedAndBytesKeptRaw) {
  const fs::path file = dir_ / "lpt1.prn";
  auto port = MakePrinterPort({Kind::kFile, file, {}});
  ASSERT_TRUE(port->Ready());
  Print(*port, "\x1bM first\r\n\x0c");
  Print(*port, "second\r\n");
  EXPECT_EQ(Contents(file), "\x1bM first\r\n\x0csecond\r\n");
}

// Open itself must throw here, before a byte is written; with a command the failure may come as
// late as Close.
TEST_F(PrinterPortTest, FileInAMissingDirectoryIsNotReadyAndFailsWithCode3) {
  auto port = MakePrinterPort({Kind::kFile, dir_ / "missing" / "lpt1.prn", {}});
  EXPECT_FALSE(port->Ready());
  EXPECT_THAT([&] { port->Open(); }, ThrowsRunError(error_code::kPathNotFound));
}

// Unlike a file target, a device that is missing must not be made by opening it: a plain file
// called lp0 would swallow the jobs.
TEST_F(PrinterPortTest, DeviceIsNeverCreated) {
  auto missing = MakePrinterPort({Kind::kDevice, dir_ / "lp0", {}});
  EXPECT_FALSE(missing->Ready());
  EXPECT_FALSE(fs::exists(dir_ / "lp0"));
  auto null = MakePrinterPort({Kind::kDevice, "/dev/null", {}});
  EXPECT_TRUE(null->Ready());
  EXPECT_NO_THROW(Print(*null, "text\r\n"));
}

TEST_F(PrinterPortTest, CommandGetsTheJobOnItsInputWithArgumentsUninterpreted) {
  // Read by a shell, this name would end at the semicolon and start a second command. It must
  // arrive as one argument, so that the script writes to a file of exactly this name.
  const fs::path out = dir_ / "spooled; rm -rf x";
  const fs::path spooler = Script("spool", "cat > \"$1\"");
  auto port = MakePrinterPort({Kind::kCommand, {}, {spooler.string(), out.string()}});
  ASSERT_TRUE(port->Ready());
  Print(*port, "ΑΒΓ\r\n\x0c");
  EXPECT_EQ(Contents(out), "ΑΒΓ\r\n\x0c");
}

TEST_F(PrinterPortTest, CommandNotFoundIsNotReady) {
  EXPECT_FALSE(MakePrinterPort({Kind::kCommand, {}, {"payroll-no-such-spooler"}})->Ready());
  // A command without any words is not ready either, rather than an error when the port is made.
  EXPECT_FALSE(MakePrinterPort({Kind::kCommand, {}, {}})->Ready());
}

// The script reads its whole input before it exits with 1, so the fault can come only from the
// exit status and not from a broken pipe.
TEST_F(PrinterPortTest, FailingCommandIsADeviceWriteFault) {
  auto port =
      MakePrinterPort({Kind::kCommand, {}, {Script("refuse", "cat >/dev/null; exit 1").string()}});
  EXPECT_THAT([&] { Print(*port, "x"); }, ThrowsRunError(error_code::kDeviceWriteFault));
}

TEST_F(PrinterPortTest, CommandThatStopsReadingDoesNotKillTheProgram) {
  auto port = MakePrinterPort({Kind::kCommand, {}, {Script("deaf", "exit 0").string()}});
  // 1 << 20 is 1,048,576 bytes, more than a pipe holds by default, so the write cannot finish into
  // the pipe's buffer alone. Writing to a pipe without a reader raises SIGPIPE, which by default
  // ends the process; here it has to come out as a RunError.
  const std::string page(1 << 20, 'x');
  EXPECT_THAT([&] { Print(*port, page); }, ThrowsRunError(error_code::kDeviceWriteFault));
}

// Every byte value, the printer's control strings among them: a raw job must keep them all.
std::string EveryByte() {
  // 8 bytes of control strings, the 256 values and 3 closing bytes make 267. The zero byte among
  // them would cut the job short wherever it was handled as a C string.
  std::string bytes = "\x1B(s12h\x1BM";
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes + "\r\n\x0C";
}

TEST_F(PrinterPortTest, QueueWithoutASchedulerIsNotReadyAndRefusesWithCode160) {
  const std::string address = "127.0.0.1:" + std::to_string(testing_cups::FreeLoopbackPort());
  // The variable is set for code and child processes that read the environment, cupsSetServer for
  // the library inside this process. Nothing listens on the free port, so connecting fails.
  setenv("CUPS_SERVER", address.c_str(), 1);
  cupsSetServer(address.c_str());
  auto port = MakePrinterPort({Kind::kQueue, {}, {}, "office"});
  EXPECT_FALSE(port->Ready());
  EXPECT_THAT([&] { Print(*port, "x"); }, ThrowsRunError(error_code::kDeviceWriteFault));
  EXPECT_THAT(FailureOf([&] { Print(*port, "x"); }),
              HasSubstr("η υπηρεσία εκτύπωσης δεν τρέχει (CUPS, " + address + ")"));
  auto byDefault = MakePrinterPort({Kind::kQueue, {}, {}, ""});
  EXPECT_THAT(FailureOf([&] { Print(*byDefault, "x"); }),
              HasSubstr("η υπηρεσία εκτύπωσης δεν τρέχει"));
  // Without a scheduler the question for the default queue is answered with an empty name, not an
  // exception.
  EXPECT_EQ(DefaultPrintQueue(), "");
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// The host's lp, found on PATH, with no scheduler to hand its jobs to: the wait for the
// printer, not a refusal at once. A command of the user's own is ready once it is there.
TEST_F(PrinterPortTest, HostsSpoolerWithoutASchedulerIsNotReady) {
  const std::string address = "127.0.0.1:" + std::to_string(testing_cups::FreeLoopbackPort());
  setenv("CUPS_SERVER", address.c_str(), 1);
  cupsSetServer(address.c_str());
  const std::string path = std::getenv("PATH");
  // The script's directory goes in front, so that "lp" finds the script before the host's own
  // program; the rest of PATH stays, since the script needs cat.
  setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  Script("lp", "cat >/dev/null; exit 1");
  auto spooler = MakePrinterPort(DefaultPrinterTarget("/start", dir_.string(), ""));
  EXPECT_FALSE(spooler->Ready());
  EXPECT_THAT([&] { Print(*spooler, "x"); }, ThrowsRunError(error_code::kDeviceWriteFault));
  // The same command, but set by the user: this target lacks the true that DefaultPrinterTarget
  // puts in the last field, so the scheduler does not count for its readiness.
  EXPECT_TRUE(MakePrinterPort(ParsePrinterSetting("|lp", "/start"))->Ready());
  setenv("PATH", path.c_str(), 1);
  unsetenv("CUPS_SERVER");
  cupsSetServer(nullptr);
}

// Against a scheduler of the test's own, with the raw queue "office".
class PrinterQueueTest : public PrinterPortTest {
 protected:
  void SetUp() override {
    // GoogleTest calls TearDown after a skip as well. The server is then an empty optional, and
    // resetting it does nothing.
    if (const auto why = testing_cups::WhyNoScheduler()) GTEST_SKIP() << *why;
    PrinterPortTest::SetUp();
    server_.emplace();
    ASSERT_TRUE(server_->AddQueue("office"));
  }
  void TearDown() override {
    server_.reset();
    PrinterPortTest::TearDown();
  }
  std::optional<testing_cups::CupsServer> server_;
};

TEST_F(PrinterQueueTest, RawJobReachesTheQueueByteForByte) {
  auto port = MakePrinterPort(ParsePrinterSetting("cups:office", dir_));
  ASSERT_TRUE(port->Ready());
  Print(*port, EveryByte());
  EXPECT_EQ(server_->Job("office", 1), EveryByte());
}

// One port is used before and after the default is set. It turns from not ready to ready without
// being made again, so an empty name is looked up at each use and not when the port is made.
TEST_F(PrinterQueueTest, DefaultDestinationServesCupsColonAndAnUnsetVariable) {
  ASSERT_TRUE(server_->AddQueue("other"));
  auto unset = MakePrinterPort(ParsePrinterSetting("cups:", dir_));
  EXPECT_FALSE(unset->Ready());
  EXPECT_THAT([&] { Print(*unset, "x"); }, ThrowsRunError(error_code::kFileNotFound));

  ASSERT_TRUE(server_->MakeDefault("office"));
  EXPECT_TRUE(unset->Ready());
  Print(*unset, "first\r\n\x0C");
  unsetenv(kPrinterVariable);
  const PrinterTarget fromEnvironment = PrinterTargetFromEnvironment(dir_);
  // With the variable unset the target already carries the name "office", where "cups:" leaves the
  // name empty.
  EXPECT_EQ(fromEnvironment, (PrinterTarget{Kind::kQueue, {}, {}, "office"}));
  auto port = MakePrinterPort(fromEnvironment);
  Print(*port, "second\r\n\x0C");
  EXPECT_EQ(server_->Job("office", 1), "first\r\n\x0C");
  EXPECT_EQ(server_->Job("office", 2), "second\r\n\x0C");
  // A job sent to the wrong queue would show up here.
  EXPECT_EQ(server_->JobCount("other"), 0u);
}

TEST_F(PrinterQueueTest, HostsSpoolerIsReadyOnceTheDefaultDestinationTakesJobs) {
  Script("lp", "cat >/dev/null");
  auto spooler = MakePrinterPort(DefaultPrinterTarget("/start", dir_.string(), ""));
  const std::string path = std::getenv("PATH");
  setenv("PATH", (dir_.string() + ":" + path).c_str(), 1);
  // The scheduler is running and the script exists, so the missing default destination is the only
  // thing that holds readiness back.
  EXPECT_FALSE(spooler->Ready()) << "no default destination yet";
  ASSERT_TRUE(server_->MakeDefault("office"));
  EXPECT_TRUE(spooler->Ready());
  setenv("PATH", path.c_str(), 1);
}

// Both queues are not ready, but their codes differ: a name the scheduler does not know is a
// missing file, a queue that rejects jobs is a write fault.
TEST_F(PrinterQueueTest, MissingOrRefusingQueueIsNotReadyAndFailsWithItsCode) {
  auto missing = MakePrinterPort({Kind::kQueue, {}, {}, "nowhere"});
  EXPECT_FALSE(missing->Ready());
  EXPECT_THAT([&] { Print(*missing, "x"); }, ThrowsRunError(error_code::kFileNotFound));
  EXPECT_THAT(FailureOf([&] { Print(*missing, "x"); }),
              HasSubstr("δε βρίσκω την ουρά εκτύπωσης nowhere"));

  ASSERT_TRUE(server_->Reject("office"));
  auto refusing = MakePrinterPort({Kind::kQueue, {}, {}, "office"});
  EXPECT_FALSE(refusing->Ready());
  EXPECT_THAT([&] { Print(*refusing, "x"); }, ThrowsRunError(error_code::kDeviceWriteFault));
  // Waits at most half a second for a job that should not come.
  EXPECT_FALSE(server_->Job("office", 1, std::chrono::milliseconds(500)));
}

}  // namespace
}  // namespace payroll
