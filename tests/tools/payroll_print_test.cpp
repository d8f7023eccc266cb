// The built payroll-print program on whole print files, with poppler's pdfinfo and pdftotext
// reading its PDF back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/statement_fixture.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing_fixture::kPrinterTypes;
using testing_fixture::StatementLines;
using testing_fixture::StatementPrintFile;

constexpr int kHpLaser2 = 3;
constexpr int kEpson = 4;
constexpr int kIbm = 5;

std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (const char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

bool HaveTool(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

struct Finished {
  int status;
  std::string out;
  std::string err;
};

class PayrollPrintTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("payroll-print-test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Path(const std::string& name) const { return dir_ / name; }

  // Runs a shell command line, every "@" in it standing for the test's folder.
  Finished Shell(std::string command) const {
    for (std::size_t at; (at = command.find('@')) != std::string::npos;)
      command.replace(at, 1, Quote(dir_.string()));
    const int raw = std::system(
        (command + " >" + Quote(Path("stdout").string()) + " 2>" + Quote(Path("stderr").string()))
            .c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(Path("stdout")),
            ReadFile(Path("stderr"))};
  }

  Finished Program(const std::string& arguments) const {
    return Shell(Command() + " " + arguments);
  }

  // The program, told where the leak suppressions for a sanitizer build are.
  static std::string Command() {
    return "LSAN_OPTIONS=suppressions=" + Quote(PAYROLL_PRINT_LEAK_SUPPRESSIONS) + " " +
           Quote(PAYROLL_PRINT_PROGRAM);
  }

  fs::path dir_;
};

std::string PlainText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST_F(PayrollPrintTest, TextFileHoldsThePlainStatement) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kHpLaser2]));
  const Finished run = Program("@/S.for --text @/S.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFile(Path("S.txt")), PlainText(StatementLines()) + '\f');
}

TEST_F(PayrollPrintTest, TextToStandardOutputWithSeparatorLines) {
  WriteFile(Path("S.for"),
            StatementPrintFile(kPrinterTypes[kEpson]) + StatementPrintFile(kPrinterTypes[kIbm]));
  const Finished run = Program("@/S.for --text - --page-separator");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = PlainText(StatementLines());
  EXPECT_THAT(run.out, HasSubstr(page + "──"));
  EXPECT_THAT(run.out, HasSubstr(" Σελίδα 2 "));
  EXPECT_THAT(run.out, Not(HasSubstr("\f")));
  EXPECT_TRUE(run.out.ends_with("──\n" + page)) << run.out;
}

TEST_F(PayrollPrintTest, StandardInputIsRead) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  const Finished run = Shell("cat @/S.for | " + Command() + " - --text -");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlainText(StatementLines()) + '\f');
}

class PayrollPrintPdfTest : public PayrollPrintTest {
 protected:
  void SetUp() override {
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext"))
      GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
    PayrollPrintTest::SetUp();
  }

  std::string Info(const std::string& pdf) const {
    const Finished run = Shell("pdfinfo @/" + pdf);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  std::string TextLayer(const std::string& pdf) const {
    const Finished run = Shell("pdftotext -layout @/" + pdf + " -");
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }
};

TEST_F(PayrollPrintPdfTest, OneSheetPerFormFeedWithTheGreekHeadingsInTheTextLayer) {
  // Two statements and an empty page: three form feeds.
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kHpLaser2]) +
                               StatementPrintFile(kPrinterTypes[kEpson]) + "\f");
  const Finished run = Program("@/S.for --pdf @/S.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string info = Info("S.pdf");
  EXPECT_THAT(info, HasSubstr("Pages:           3\n"));
  EXPECT_THAT(info, HasSubstr("841.89 x 595.28 pts (A4)"));
  const std::string text = TextLayer("S.pdf");
  for (const char* heading :
       {"ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012", "ΓΙΑ ΤΟΥΣ ΜΗΝΕΣ ΟΚΤΩΒΡΙΟ-ΝΟΕΜΒΡΙΟ-ΔΕΚΕΜΒΡΙΟ 2012",
        "ΟΝΟΜΑΤΕΠΩΝΥΜΟ", "ΕΚΠΑΙΔΕΥΤΙΚΟΥ", "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙ",
        "Από τα ποσά αυτά έχει αφαιρεθεί και το 1,5%"})
    EXPECT_THAT(text, HasSubstr(heading));
  EXPECT_THAT(text, HasSubstr(testing_fixture::DoubleRule()));
  // pdftotext ends every page with a form feed: the headings stand on each of the first two.
  const std::size_t firstPageEnd = text.find('\f');
  ASSERT_NE(firstPageEnd, std::string::npos);
  EXPECT_THAT(text.substr(0, firstPageEnd), HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"));
  EXPECT_THAT(text.substr(firstPageEnd), HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"));
}

// A statement of many employees: one form feed, more lines than a sheet holds across.
std::string LongStatement() {
  std::vector<std::string> lines = StatementLines("\x1BM", "\x1BP");
  const std::string employee = lines[9];
  lines.insert(lines.begin() + 10, 30, employee);
  std::string file;
  for (const std::string& line : lines) file += cp737::FromUtf8(line) + "\r\n";
  return file + '\f';
}

TEST_F(PayrollPrintPdfTest, LongPageContinuesOnTheNextSheetAcrossButFitsUpright) {
  WriteFile(Path("L.for"), LongStatement());
  ASSERT_EQ(Program("@/L.for --pdf @/across.pdf").status, 0);
  ASSERT_EQ(Program("@/L.for --pdf @/upright.pdf --portrait").status, 0);
  EXPECT_THAT(Info("across.pdf"), HasSubstr("Pages:           2\n"));
  const std::string upright = Info("upright.pdf");
  EXPECT_THAT(upright, HasSubstr("Pages:           1\n"));
  EXPECT_THAT(upright, HasSubstr("595.28 x 841.89 pts (A4)"));
  EXPECT_THAT(TextLayer("across.pdf"), HasSubstr("Στη στήλη 11 άν έχει 5 παιδιά"));
}

TEST_F(PayrollPrintPdfTest, PdfToStandardOutput) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  const Finished run = Program("@/S.for --pdf -");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("%PDF-"));
  WriteFile(Path("out.pdf"), run.out);
  EXPECT_THAT(Info("out.pdf"), HasSubstr("Pages:           1\n"));
}

TEST_F(PayrollPrintPdfTest, GoldenStatementOnOneSheetWithItsNamesInTheTextLayer) {
  const std::string golden =
      Quote((fs::path(PAYROLL_GOLDEN_DIR) / "statement_hp_laser2.for").string());
  ASSERT_EQ(Program(golden + " --pdf @/G.pdf").status, 0);
  EXPECT_THAT(Info("G.pdf"), HasSubstr("Pages:           1\n"));
  const std::string text = TextLayer("G.pdf");
  EXPECT_THAT(text, HasSubstr("3ο Δημοτικό Άρτας"));
  EXPECT_THAT(text, HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2013"));
  EXPECT_THAT(text, HasSubstr("3 ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤ    1720   20634   124"));
}

struct Failure {
  const char* name;
  const char* arguments;
  int status;
  const char* message;
};

void PrintTo(const Failure& c, std::ostream* os) {
  *os << c.name;
}

class PayrollPrintFailureTest : public PayrollPrintTest,
                                public testing::WithParamInterface<Failure> {};

TEST_P(PayrollPrintFailureTest, EndsWithItsStatusAndSaysWhy) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  const Finished run = Program(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_THAT(run.out + run.err, HasSubstr(GetParam().message));
  EXPECT_FALSE(fs::exists(Path("out")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PayrollPrintFailureTest,
    testing::Values(
        Failure{"MissingInput", "@/missing.for --text @/out", 1, "Δε βρίσκω το αρχείο"},
        Failure{"InputIsAFolder", "@ --text @/out", 1, "Δε με θέλει το αρχείο"},
        Failure{"OutputFolderMissing", "@/S.for --text @/no/out", 1, "Δε βρίσκω το μονοπάτι"},
        Failure{"FontMissing", "@/S.for --pdf @/out --font @/none.ttf", 1,
                "δε βρίσκω τη γραμματοσειρά"},
        Failure{"FontIsNoFont", "@/S.for --pdf @/out --font @/S.for", 1, "Λάθος είδος αρχείου"},
        Failure{"NoOutputChosen", "@/S.for", 2, "--text"},
        Failure{"BothOutputsOnStandardOutput", "@/S.for --text - --pdf -", 2, "only one output"},
        Failure{"UnknownOption", "@/S.for --text @/out --colour", 2, "--colour"},
        Failure{"NoInput", "--text @/out", 2, "input"},
        Failure{"HelpIsNoFailure", "--help", 0, "--page-separator"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayrollPrintTest, FailedRunLeavesAnEarlierOutputAsItWas) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  WriteFile(Path("S.txt"), "earlier");
  const Finished run = Program("@/S.for --text @/S.txt --pdf @/S.pdf --font @/none.ttf");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(Path("S.txt")), "earlier");
  EXPECT_FALSE(fs::exists(Path("S.pdf")));
}

}  // namespace
}  // namespace payroll
