#include "platform/printer_port.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "core/errors.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;
using Kind = PrinterTarget::Kind;

struct SettingCase {
  const char* setting;
  PrinterTarget expected;
};

class PrinterSettingTest : public testing::TestWithParam<SettingCase> {};

TEST_P(PrinterSettingTest, ParsesTheSetting) {
  EXPECT_EQ(ParsePrinterSetting(GetParam().setting, "/start"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PrinterSettingTest,
    testing::Values(SettingCase{"|lp", {Kind::kCommand, {}, {"lp"}}},
                    SettingCase{"|lp  -d office\t-o raw",
                                {Kind::kCommand, {}, {"lp", "-d", "office", "-o", "raw"}}},
                    SettingCase{"file:/tmp/out.prn", {Kind::kFile, "/tmp/out.prn", {}}},
                    SettingCase{"file:out.prn", {Kind::kFile, "/start/out.prn", {}}},
                    SettingCase{"/dev/usb/lp0", {Kind::kDevice, "/dev/usb/lp0", {}}},
                    SettingCase{"prints/list.txt", {Kind::kFile, "/start/prints/list.txt", {}}},
                    SettingCase{"/var/tmp/list.txt", {Kind::kFile, "/var/tmp/list.txt", {}}}));

class PrinterPortTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("payroll_printer_" +
            std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Script(const std::string& name, const std::string& body) const {
    const fs::path file = dir_ / name;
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
  static void Print(PrinterPort& port, std::string_view bytes) {
    auto job = port.Open();
    job->Write(bytes);
    job->Close();
  }
  static int CodeOf(const std::function<void()>& action) {
    try {
      action();
    } catch (const RunError& e) {
      return e.Code();
    }
    return 0;
  }

  fs::path dir_;
};

TEST_F(PrinterPortTest, DefaultPrefersLpThenLprThenAFile) {
  EXPECT_EQ(DefaultPrinterTarget("/start", dir_.string()),
            (PrinterTarget{Kind::kFile, fs::path("/start") / kPrinterFileName, {}}));
  Script("lpr", "cat >/dev/null");
  EXPECT_EQ(DefaultPrinterTarget("/start", "/nonexistent:" + dir_.string()),
            (PrinterTarget{Kind::kCommand, {}, {"lpr"}}));
  Script("lp", "cat >/dev/null");
  EXPECT_EQ(DefaultPrinterTarget("/start", dir_.string()),
            (PrinterTarget{Kind::kCommand, {}, {"lp"}}));
}

TEST_F(PrinterPortTest, FileJobsAreAppendedAndBytesKeptRaw) {
  const fs::path file = dir_ / "lpt1.prn";
  auto port = MakePrinterPort({Kind::kFile, file, {}});
  ASSERT_TRUE(port->Ready());
  Print(*port, "\x1bM first\r\n\x0c");
  Print(*port, "second\r\n");
  EXPECT_EQ(Contents(file), "\x1bM first\r\n\x0csecond\r\n");
}

TEST_F(PrinterPortTest, FileInAMissingDirectoryIsNotReadyAndFailsWithCode3) {
  auto port = MakePrinterPort({Kind::kFile, dir_ / "missing" / "lpt1.prn", {}});
  EXPECT_FALSE(port->Ready());
  EXPECT_EQ(CodeOf([&] { port->Open(); }), error_code::kPathNotFound);
}

TEST_F(PrinterPortTest, DeviceIsNeverCreated) {
  auto missing = MakePrinterPort({Kind::kDevice, dir_ / "lp0", {}});
  EXPECT_FALSE(missing->Ready());
  EXPECT_FALSE(fs::exists(dir_ / "lp0"));
  auto null = MakePrinterPort({Kind::kDevice, "/dev/null", {}});
  EXPECT_TRUE(null->Ready());
  EXPECT_NO_THROW(Print(*null, "text\r\n"));
}

TEST_F(PrinterPortTest, CommandGetsTheJobOnItsInputWithArgumentsUninterpreted) {
  const fs::path out = dir_ / "spooled; rm -rf x";
  const fs::path spooler = Script("spool", "cat > \"$1\"");
  auto port = MakePrinterPort({Kind::kCommand, {}, {spooler.string(), out.string()}});
  ASSERT_TRUE(port->Ready());
  Print(*port, "ΑΒΓ\r\n\x0c");
  EXPECT_EQ(Contents(out), "ΑΒΓ\r\n\x0c");
}

TEST_F(PrinterPortTest, CommandNotFoundIsNotReady) {
  EXPECT_FALSE(MakePrinterPort({Kind::kCommand, {}, {"payroll-no-such-spooler"}})->Ready());
  EXPECT_FALSE(MakePrinterPort({Kind::kCommand, {}, {}})->Ready());
}

TEST_F(PrinterPortTest, FailingCommandIsADeviceWriteFault) {
  auto port =
      MakePrinterPort({Kind::kCommand, {}, {Script("refuse", "cat >/dev/null; exit 1").string()}});
  EXPECT_EQ(CodeOf([&] { Print(*port, "x"); }), error_code::kDeviceWriteFault);
}

TEST_F(PrinterPortTest, CommandThatStopsReadingDoesNotKillTheProgram) {
  auto port = MakePrinterPort({Kind::kCommand, {}, {Script("deaf", "exit 0").string()}});
  const std::string page(1 << 20, 'x');
  EXPECT_EQ(CodeOf([&] { Print(*port, page); }), error_code::kDeviceWriteFault);
}

}  // namespace
}  // namespace payroll
