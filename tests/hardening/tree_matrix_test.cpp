#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "tests/hardening/matrix_fixture.h"
#include "tests/support/table_test.h"
#include "tests/support/tmpfs.h"

// The bad-input matrix, continued: unit lists, unit codes, data directories, disks, the printer
// and Ctrl-C, over whole runs of the schools program (the shell is the same for every edition).
namespace payroll::hardening {
namespace {

namespace fs = std::filesystem;
using namespace literals;
using ::testing::Contains;
using ::testing::HasSubstr;

// Units 1..count; the unit `paid` has a month file with one paid employee.
std::string Units(int count, int paid) {
  std::string json = "[";
  for (int k = 1; k <= count; ++k) {
    if (k > 1) json += ", ";
    const std::string code = std::to_string(1000 + k);
    json += k == paid ? UnitJson(code, "ΣΧΟΛΕΙΟ " + std::to_string(k),
                                 "[" + EmployeeJson(kSchools, 1, "ΑΛΦΑ") + "]")
                      : UnitJson(code, "ΣΧΟΛΕΙΟ " + std::to_string(k));
  }
  return json + "]";
}

class TreeMatrixTest : public MatrixTest {
 protected:
  void BuildSchools(const std::string& units) { BuildUnits("sxoleia", "pay", units); }
  MatrixEnd RunSchools(const std::string& keys) {
    return Run(kSchools->edition, TeachingDirectory(kSchools), keys);
  }
};

// ---- Unit lists ----------------------------------------------------------------------------

TEST_F(TreeMatrixTest, NoUnits) {
  BuildSchools("[]");
  // The empty pick list, Home and Enter in it, a number out of the range 1..0, then Esc.
  const MatrixEnd end = RunSchools(kEsc + kEnter + Extended(keys::kHome) + kEnter + "1\r" + kEsc);
  ExpectEnd(end, 0, kThanks);
}

struct CountCase {
  int units;
  std::string keys;  // after Esc on the parameters screen
};

void PrintTo(const CountCase& c, std::ostream* out) {
  *out << c.units << " units";
}

class UnitCountTest : public TreeMatrixTest, public ::testing::WithParamInterface<CountCase> {};

// The last unit is reached by its number and by End in the pick list, also beyond the 50
// entries of the original table.
TEST_P(UnitCountTest, TheLastUnitRuns) {
  const int last = GetParam().units;
  BuildSchools(Units(last, last));
  const MatrixEnd end = RunSchools(kEsc + GetParam().keys + kEsc);
  ExpectEnd(end, 0, kThanks);
  EXPECT_TRUE(fs::exists(Root() / "sxoleia" / "PRINTS" / (std::to_string(1000 + last) + ".for")));
}

INSTANTIATE_TEST_SUITE_P(Counts, UnitCountTest,
                         ::testing::Values(CountCase{1, "1\r"}, CountCase{1, kEnter + kEnter},
                                           CountCase{50, "50\r"},
                                           CountCase{50, kEnter + Extended(keys::kEnd) + kEnter},
                                           CountCase{60, "60\r"},
                                           CountCase{60, kEnter + Extended(keys::kEnd) + kEnter}),
                         [](const auto& test) {
                           return std::to_string(test.param.units) +
                                  (test.param.keys.front() == '\r' ? "ByList" : "ByNumber");
                         });

// A unit code that could name a file outside the data directories is refused on the prompt
// row before any file is opened: decoys at the places those names reach stay untouched.
TEST_F(TreeMatrixTest, UnitCodesWithPathCharacters) {
  // As JSON texts: the first is ..\ΕΞΩ, the last starts with the control byte 1.
  const std::vector<std::string> codes = {"..\\\\ΕΞΩ", "A/B", "C:ΕΞΩ", "..", "\\u0001ΑΒ"};
  std::string units = "[";
  for (const std::string& code : codes)
    units += (units.size() > 1 ? ", " : "") + UnitJson(code, "ΣΧΟΛΕΙΟ");
  BuildSchools(units + "]");
  for (const fs::path& file :
       {Root() / "ΕΞΩ.eap", Root() / "sxoleia" / "A" / "B.eap", Root() / "sxoleia" / "ΕΞΩ.eap"}) {
    fs::create_directories(file.parent_path());
    fs::copy_file(Root() / "sxoleia" / "sxoleia.dat", file);
  }
  std::string keys = kEsc;
  for (std::size_t k = 1; k <= codes.size(); ++k) keys += std::to_string(k) + "\r" + "x";
  const MatrixEnd end = RunSchools(keys + kEsc);
  ExpectEnd(end, 0, kThanks);
  EXPECT_TRUE(fs::is_empty(Root() / "sxoleia" / "PRINTS"));
  EXPECT_TRUE(fs::is_empty(Root() / "xml"));
  EXPECT_THAT(end.promptRows, Contains(HasSubstr("Ακατάλληλος κωδικός μονάδας: ..\\ΕΞΩ")));
  EXPECT_THAT(end.promptRows, Contains(HasSubstr("Ακατάλληλος κωδικός μονάδας: C:ΕΞΩ")));
  EXPECT_THAT(end.promptRows, Contains(HasSubstr("Ακατάλληλος κωδικός μονάδας: ?ΑΒ")));
}

// ---- Data directories ----------------------------------------------------------------------

TEST_F(TreeMatrixTest, MissingUnitList) {
  BuildSchools(Units(1, 1));
  fs::remove(Root() / "sxoleia" / "sxoleia.dat");
  // Leaving the parameters screen loads the unit list: the first Esc ends the run (a second
  // screen would run out of keys).
  ExpectEnd(RunSchools(kEsc), 2, kNoFile);
}

TEST_F(TreeMatrixTest, MissingCategoryDirectoryIsSilent) {
  BuildSchools(Units(1, 1));
  // Item 1 asks for "..\dioik", which is missing; the typed "NOWHERE" is missing too.
  const MatrixEnd end = RunSchools(kEnter + kDown + kEnter + "NOWHERE\r" + kEsc + "1\r" + kEsc);
  ExpectEnd(end, 0, kThanks);
  EXPECT_TRUE(fs::exists(Root() / "sxoleia" / "PRINTS" / "1001.for"));
}

TEST_F(TreeMatrixTest, MissingMonthFileAsksAgain) {
  BuildSchools(Units(2, 1));
  const MatrixEnd end = RunSchools(kEsc + "2\r" + "Ν"_cp + "Ο"_cp);
  ExpectEnd(end, 0, kThanks);
  EXPECT_THAT(end.promptRows, Contains(HasSubstr("Το αρχείο 1002 ΔΕΝ ΥΠΑΡΧΕΙ")));
}

TEST_F(TreeMatrixTest, MissingPrintsFolder) {
  BuildSchools(Units(1, 1));
  fs::remove(Root() / "sxoleia" / "PRINTS");
  ExpectEnd(RunSchools(kEsc + "1\r" + kEsc), 3, kNoPath);
}

TEST_F(TreeMatrixTest, MissingXmlFolder) {
  BuildSchools(Units(1, 1));
  fs::remove(Root() / "xml");
  ExpectEnd(RunSchools(kEsc + "1\r" + kEsc), 3, kNoPath);
}

// ---- Disks: a tmpfs of its own, read-only or full --------------------------------------------

using payroll::testing::Tmpfs;

TEST_F(TreeMatrixTest, ReadOnlyDataDirectory) {
  const Tmpfs disk(Root() / "disk", 1024);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
  UseRoot(Root() / "disk");
  BuildSchools(Units(1, 1));
  ASSERT_TRUE(disk.RemountReadOnly());
  ExpectEnd(RunSchools(kEsc + "1\r" + kEsc), 150, kWriteProtected);
}

TEST_F(TreeMatrixTest, FullDisk) {
  const Tmpfs disk(Root() / "disk", 64);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
  UseRoot(Root() / "disk");
  BuildSchools(Units(1, 1));
  std::ofstream filler(Root() / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), block.size())) {
  }
  filler.close();
  ExpectEnd(RunSchools(kEsc + "1\r" + kEsc), 101, kDiskFull);
}

// The link is replaced by the statement; the device it named is never opened.
TEST_F(TreeMatrixTest, PrintFileLinkedToAFullDevice) {
  BuildSchools(Units(1, 1));
  const fs::path print = Root() / "sxoleia" / "PRINTS" / "1001.for";
  fs::create_symlink("/dev/full", print);
  ExpectEnd(RunSchools(kEsc + "1\r" + kEsc), 0, kThanks);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(print)));
  EXPECT_GT(fs::file_size(print), 0U);
}

// ---- The printer of the unit list -----------------------------------------------------------

struct PrinterCase {
  const char* name;
  PrinterTarget::Kind kind;
  std::string path;  // relative to the tree unless absolute
  std::string keys;  // after the pick list is up
  int status;
  const char* message;
};

void PrintTo(const PrinterCase& c, std::ostream* out) {
  *out << c.name;
}

class PrinterMatrixTest : public TreeMatrixTest,
                          public ::testing::WithParamInterface<PrinterCase> {};

TEST_P(PrinterMatrixTest, EndsAsTabled) {
  BuildSchools(Units(2, 1));
  fs::create_directories(Root() / "a-directory");
  printer_ = {GetParam().kind, Root() / GetParam().path, {}};
  const MatrixEnd end = RunSchools(kEsc + kEnter + GetParam().keys);
  ExpectEnd(end, GetParam().status, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, PrinterMatrixTest,
    ::testing::Values(
        // Not ready: the wait asks for the printer; Esc still opens it, and that fails.
        PrinterCase{"ADirectory", PrinterTarget::Kind::kFile, "a-directory", "T" + kEsc, 5,
                    kAccessDenied},
        PrinterCase{"AMissingDevice", PrinterTarget::Kind::kDevice, "no-lp0", "T" + kEsc, 2,
                    kNoFile},
        PrinterCase{"AFullDevice", PrinterTarget::Kind::kDevice, "/dev/full", "T", 101, kDiskFull},
        PrinterCase{"AFile", PrinterTarget::Kind::kFile, "lpt1.prn", "T" + kEsc, 0, kThanks}),
    ::payroll::test::CaseName{});

// ---- Ctrl-C in every screen -----------------------------------------------------------------

struct BreakCase {
  const char* screen;
  std::string keys;  // up to the screen; Ctrl-C follows
  bool printerReady;
};

void PrintTo(const BreakCase& c, std::ostream* out) {
  *out << c.screen;
}

class BreakMatrixTest : public TreeMatrixTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakMatrixTest, EndsWithLathos) {
  BuildSchools(Units(2, 1).insert(1, UnitJson("..", "ΚΑΚΟΣ ΚΩΔΙΚΟΣ") + ", "));
  if (!GetParam().printerReady) {
    fs::create_directories(Root() / "a-directory");
    printer_ = {PrinterTarget::Kind::kFile, Root() / "a-directory", {}};
  }
  ExpectEnd(RunSchools(GetParam().keys + kCtrlC), 255, kBreak);
}

INSTANTIATE_TEST_SUITE_P(Screens, BreakMatrixTest,
                         ::testing::Values(BreakCase{"ParametersMenu", "", true},
                                           BreakCase{"PathField", kDown + kEnter + "AB", true},
                                           BreakCase{"UnitPrompt", kEsc + "2", true},
                                           BreakCase{"PickList", kEsc + kEnter + kDown, true},
                                           BreakCase{"PrinterWait", kEsc + kEnter + "T", false},
                                           BreakCase{"MonthFileQuestion", kEsc + "3\r", true},
                                           BreakCase{"RefusedUnitCode", kEsc + "1\r", true},
                                           BreakCase{"PromptAfterAStatement", kEsc + "2\r", true}),
                         [](const auto& test) { return std::string(test.param.screen); });

}  // namespace
}  // namespace payroll::hardening
