// The built payroll-print program on whole print files, with poppler's pdfinfo and pdftotext
// reading its PDF back.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/cups_server.h"
#include "tests/support/table_test.h"
#include "tests/tools/statement_fixture.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;
using testing_fixture::kPrinterTypes;
using testing_fixture::StatementLines;
using testing_fixture::StatementPrintFile;

// These are positions in the fixture's kPrinterTypes, so they must follow any change in that
// table's order.
constexpr int kHpLaser2 = 3;
constexpr int kEpson = 4;
constexpr int kIbm = 5;

// Makes one shell word of any text. Inside single quotes only the quote itself is special, so it
// closes the word, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string quoted = "'";
  for (const char c : s) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file that can't be opened reads as an empty string, so a test that needs to know whether a
// file exists asks fs::exists instead.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// program is started on it.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The shell's own lookup answers through its exit status; the path it prints is thrown away.
bool HaveTool(const char* name) {
  return std::system(("command -v " + std::string(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// What a run left behind: its exit status, or -1 when it did not exit by itself (ended by a
// signal, say), and both output streams in full.
struct Finished {
  int status;
  std::string out;
  std::string err;
};

class PayrollPrintTest : public testing::Test {
 public:
  // Public, unlike the rest, because the free function WriteNonPrintFiles places its files through
  // it.
  fs::path Path(const std::string& name) const { return dir_ / name; }

 protected:
  void SetUp() override {
    // The process id and test name keep tests that run side by side out of each other's folder. A
    // parameterised test has a slash in its name, which makes a nested folder; create_directories
    // makes both levels.
    dir_ =
        fs::temp_directory_path() / ("payroll-print-test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would otherwise bring old files into
    // the test.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // This runs even after SetUp has skipped the test; dir_ is then still empty and there is nothing
  // to remove.
  void TearDown() override { fs::remove_all(dir_); }

  // Runs a shell command line, every "@" in it standing for the test's folder.
  Finished Shell(std::string command) const {
    // Only the folder is quoted and the rest of the word joins it: @/S.for becomes
    // '<folder>'/S.for. The search starts from the beginning each time, so the folder's path must
    // hold no "@" itself.
    for (std::size_t at; (at = command.find('@')) != std::string::npos;)
      command.replace(at, 1, Quote(dir_.string()));
    // The redirections come last, so in a pipeline they apply to its last command, whose exit
    // status is also the one returned. The names stdout and stderr in the test's folder are taken
    // by them.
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
    // An assignment before a command holds for that command alone, so in a pipeline this text must
    // stand right where the program is started.
    return "LSAN_OPTIONS=suppressions=" + Quote(PAYROLL_PRINT_LEAK_SUPPRESSIONS) + " " +
           Quote(PAYROLL_PRINT_PROGRAM);
  }

  fs::path dir_;
};

// Every line gets a line end, the last one too; the form feed that closes a page is left to the
// caller.
std::string PlainText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  return text;
}

TEST_F(PayrollPrintTest, TextFileHoldsThePlainStatement) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kHpLaser2]));
  const Finished run = Program("@/S.for --text @/S.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  // Comparing the whole file shows that no control bytes of the printer remain and that the page
  // still ends with its form feed.
  EXPECT_EQ(ReadFile(Path("S.txt")), PlainText(StatementLines()) + '\f');
}

TEST_F(PayrollPrintTest, TextToStandardOutputWithSeparatorLines) {
  // Two print files joined make one file of two pages, set up for different printers.
  WriteFile(Path("S.for"),
            StatementPrintFile(kPrinterTypes[kEpson]) + StatementPrintFile(kPrinterTypes[kIbm]));
  const Finished run = Program("@/S.for --text - --page-separator");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string page = PlainText(StatementLines());
  EXPECT_THAT(run.out, HasSubstr(page + "──"));
  EXPECT_THAT(run.out, HasSubstr(" Σελίδα 2 "));
  // With separator lines asked for, they replace the form feeds.
  EXPECT_THAT(run.out, Not(HasSubstr("\f")));
  // The second page ends the output, so a separator stands between pages and not after the last.
  EXPECT_TRUE(run.out.ends_with("──\n" + page)) << run.out;
}

TEST_F(PayrollPrintTest, StandardInputIsRead) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  // The first "-" names standard input as the print file, the second standard output for the text.
  const Finished run = Shell("cat @/S.for | " + Command() + " - --text -");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, PlainText(StatementLines()) + '\f');
}

class PayrollPrintPdfTest : public PayrollPrintTest {
 protected:
  void SetUp() override {
    // The check comes before the base SetUp, so a skipped test makes no folder. GTEST_SKIP also
    // returns from this function.
    if (!HaveTool("pdfinfo") || !HaveTool("pdftotext"))
      GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) not installed";
    PayrollPrintTest::SetUp();
  }

  // Returns pdfinfo's report. Tests look for the page count together with its line end, so that a
  // count of 1 is not found in a longer number such as 19.
  std::string Info(const std::string& pdf) const {
    const Finished run = Shell("pdfinfo @/" + pdf);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }

  // The -layout option keeps the columns apart by blanks as on the sheet, which lets tests look
  // for whole table rows.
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
  // The page with nothing but a form feed gets a sheet too.
  EXPECT_THAT(info, HasSubstr("Pages:           3\n"));
  EXPECT_THAT(info, HasSubstr("595.28 x 841.89 pts (A4)"));
  const std::string text = TextLayer("S.pdf");
  for (const char* heading :
       {"ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012", "ΓΙΑ ΤΟΥΣ ΜΗΝΕΣ ΟΚΤΩΒΡΙΟ-ΝΟΕΜΒΡΙΟ-ΔΕΚΕΜΒΡΙΟ 2012",
        "ΟΝΟΜΑΤΕΠΩΝΥΜΟ", "ΕΚΠΑΙΔΕΥΤΙΚΟΥ", "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙ",
        "Από τα ποσά αυτά έχει αφαιρεθεί και το 1,5%"})
    EXPECT_THAT(text, HasSubstr(heading));
  EXPECT_THAT(text, HasSubstr(testing_fixture::DoubleRule()));
  // pdftotext ends every page with a form feed: the headings stand on each of the first two.
  const std::size_t firstPageEnd = text.find('\f');
  // Without a form feed the second substr below would throw, as its start would lie past the end.
  ASSERT_NE(firstPageEnd, std::string::npos);
  EXPECT_THAT(text.substr(0, firstPageEnd), HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"));
  EXPECT_THAT(text.substr(firstPageEnd), HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"));
}

// A statement of `employees` employees (2 or more): one form feed, and from 32 employees on more
// lines than a sheet holds across.
std::string LongStatement(int employees = 32) {
  std::vector<std::string> lines = StatementLines("\x1BM", "\x1BP");
  // Row 9 is the second of the statement's two employees; the first stays single, which lets a
  // test count both.
  const std::string employee = lines[9];
  // The two employees already there are taken off the number: 32 adds 30 copies, and 2 adds none.
  lines.insert(lines.begin() + 10, employees - 2, employee);
  std::string file;
  // The lines are UTF-8 in the source, while a print file holds code page 737 and CR LF.
  for (const std::string& line : lines) file += cp737::FromUtf8(line) + "\r\n";
  return file + '\f';
}

TEST_F(PayrollPrintPdfTest, LongPageContinuesOnTheNextSheetAcrossButFitsUpright) {
  WriteFile(Path("L.for"), LongStatement());
  // 32 employees give 56 lines with text: more than the 42 of a sheet across, fewer than the 74 of
  // an upright one.
  ASSERT_EQ(Program("@/L.for --pdf @/across.pdf --landscape").status, 0);
  ASSERT_EQ(Program("@/L.for --pdf @/upright.pdf --portrait").status, 0);
  ASSERT_EQ(Program("@/L.for --pdf @/chosen.pdf").status, 0);
  EXPECT_THAT(Info("across.pdf"), HasSubstr("Pages:           2\n"));
  EXPECT_THAT(Info("across.pdf"), HasSubstr("841.89 x 595.28 pts (A4)"));
  const std::string upright = Info("upright.pdf");
  EXPECT_THAT(upright, HasSubstr("Pages:           1\n"));
  EXPECT_THAT(upright, HasSubstr("595.28 x 841.89 pts (A4)"));
  // With no orientation given, the program takes the upright one, where the statement fits on one
  // sheet.
  EXPECT_EQ(TextLayer("chosen.pdf"), TextLayer("upright.pdf"));
  // A line of the notes, which stand at the end, shows that the rest was carried over and not cut
  // off.
  EXPECT_THAT(TextLayer("across.pdf"), HasSubstr("Στη στήλη 11 άν έχει 5 παιδιά"));
  // Both orientations at once are a usage error, not a case where the last one wins.
  EXPECT_EQ(Program("@/L.for --pdf @/out --portrait --landscape").status, 2);
}

// The y values grow downwards, so yMax is the lower edge of the word.
struct Box {
  double xMin, yMin, xMax, yMax;
  std::string word;
};

struct BoxedPage {
  double width = 0;
  double height = 0;
  std::vector<Box> words;
};

// The words of every page with their boxes, as `pdftotext -bbox` gives them, in points from the
// top left corner.
std::vector<BoxedPage> BoxedPages(const std::string& html) {
  // One pattern with two alternatives: groups 1 and 2 are filled for a page, groups 3 to 7 for a
  // word. It is static so that it is built once.
  static const std::regex part(
      R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re"
      R"re(|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  std::vector<BoxedPage> pages;
  // Matches come in the order of the text, so a word belongs to the page that was opened last.
  for (std::sregex_iterator it(html.begin(), html.end(), part), end; it != end; ++it) {
    const std::smatch& m = *it;
    // Group 1 takes part only when the page alternative matched, which tells the two apart.
    if (m[1].matched) {
      pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
    } else if (!pages.empty()) {
      pages.back().words.push_back(
          {std::stod(m[3]), std::stod(m[4]), std::stod(m[5]), std::stod(m[6]), m[7]});
    }
  }
  return pages;
}

// 600 employees: 624 lines with text. Upright, 74 lines a sheet, 66 under the repeated headings:
// 10 sheets (across, 42 and 34, they took 19). Every word, the page number too, stands 10 mm or
// more inside the edges, and the block is centred both ways.
TEST_F(PayrollPrintPdfTest, SixHundredEmployeesOnTenUprightSheetsCentredInsideTheMargins) {
  // The first sheet takes 74 lines and eight more take 66 each, 602 in all; the remaining 22 need
  // a tenth. Across, 42 + 17 x 34 = 620 leaves 4 lines for a nineteenth.
  WriteFile(Path("L.for"), LongStatement(600));
  ASSERT_EQ(Program("@/L.for --pdf @/L.pdf").status, 0);
  EXPECT_THAT(Info("L.pdf"), HasSubstr("Pages:           10\n"));
  ASSERT_EQ(Program("@/L.for --pdf @/across.pdf --landscape").status, 0);
  EXPECT_THAT(Info("across.pdf"), HasSubstr("Pages:           19\n"));
  const Finished boxes = Shell("pdftotext -bbox @/L.pdf -");
  ASSERT_EQ(boxes.status, 0) << boxes.err;
  const std::vector<BoxedPage> pages = BoxedPages(boxes.out);
  ASSERT_EQ(pages.size(), 10u);
  // A point is 1/72 inch and an inch 25.4 mm, so this is about 28.35 points.
  constexpr double kTenMillimetres = 10 * 72 / 25.4;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("sheet " + std::to_string(i + 1));
    const BoxedPage& sheet = pages[i];
    ASSERT_FALSE(sheet.words.empty());
    EXPECT_NEAR(sheet.width, 595.28, 0.01);
    // The block starts as the first word's box and grows to take in each other word, ending as the
    // smallest box round all of them.
    Box block = sheet.words.front();
    for (const Box& box : sheet.words) {
      block = {std::min(block.xMin, box.xMin), std::min(block.yMin, box.yMin),
               std::max(block.xMax, box.xMax), std::max(block.yMax, box.yMax), ""};
    }
    EXPECT_GE(block.xMin, kTenMillimetres);
    EXPECT_GE(block.yMin, kTenMillimetres);
    EXPECT_LE(block.xMax, sheet.width - kTenMillimetres);
    EXPECT_LE(block.yMax, sheet.height - kTenMillimetres);
    // The double rule under the headings is the widest line.
    const auto rule = std::find_if(sheet.words.begin(), sheet.words.end(), [](const Box& box) {
      // The rule has no blanks in it, so pdftotext gives it as a single word.
      return box.word == testing_fixture::DoubleRule();
    });
    ASSERT_NE(rule, sheet.words.end());
    // The gap to the left of the rule equals the gap to its right, within half a point.
    EXPECT_NEAR(rule->xMin, sheet.width - rule->xMax, 0.5);
    // The page number is the lowest word, centred.
    const Box& last = sheet.words.back();
    // The page line ends in the total number of sheets, so its last word is "10" on each sheet,
    // not the sheet's own number.
    EXPECT_EQ(last.word, "10");
    EXPECT_DOUBLE_EQ(last.yMax, block.yMax);
    // Only sheets 2 to 9 are checked for height: each has the headings and a full 66 lines, while
    // the last holds just 22 under its headings.
    if (i > 0 && i + 1 < pages.size()) {
      EXPECT_NEAR(block.yMin, sheet.height - block.yMax, 3);
    }
  }
}

// The PDF's pages as pdftotext shows them (it ends every page with a form feed).
std::vector<std::string> SplitAtFormFeeds(const std::string& text) {
  // A page is what stands before a form feed, so text after the last one is left out: "a\fb\f"
  // gives "a" and "b", with no empty third page.
  std::vector<std::string> pages;
  for (std::size_t start = 0, feed; (feed = text.find('\f', start)) != std::string::npos;
       start = feed + 1)
    pages.push_back(text.substr(start, feed - start));
  return pages;
}

// The search goes on one byte after each find, so overlapping finds count too: "aa" is in "aaa"
// twice.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// 105 employees: 129 lines with text; 42 on the first sheet across, 34 under the headings on
// each further one.
TEST_F(PayrollPrintPdfTest, LongStatementRepeatsItsHeadingsAndNumbersEverySheet) {
  WriteFile(Path("L.for"), LongStatement(105));
  // 42 lines and two times 34 make 110, so the last 19 of the 129 go to a fourth sheet.
  ASSERT_EQ(Program("@/L.for --pdf @/L.pdf --landscape").status, 0);
  EXPECT_THAT(Info("L.pdf"), HasSubstr("Pages:           4\n"));
  const std::string text = TextLayer("L.pdf");
  const std::vector<std::string> pages = SplitAtFormFeeds(text);
  // A wrong number of sheets ends the test here, since each expected page line below says "από 4".
  ASSERT_EQ(pages.size(), 4u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    EXPECT_THAT(pages[i], HasSubstr("1ο ΓΥΜΝΑΣΙΟ ΑΘΗΝΩΝ"));
    EXPECT_THAT(pages[i], HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"));
    EXPECT_THAT(pages[i], HasSubstr("ΟΝΟΜΑΤΕΠΩΝΥΜΟ"));
    EXPECT_THAT(pages[i], HasSubstr(testing_fixture::DoubleRule()));
    EXPECT_THAT(pages[i], HasSubstr("Σελίδα " + std::to_string(i + 1) + " από 4"));
  }
  // The second employee's row and its 103 copies: none is lost or printed twice where a sheet
  // ends.
  EXPECT_EQ(Occurrences(text, "ΑΝΤΩΝΙΟΥ ΜΑΡΙΑ"), 104u);
  EXPECT_EQ(Occurrences(text, "ΠΑΠΑΔΟΠΟΥΛΟΣ ΓΕΩΡΓΙ"), 1u);
  EXPECT_THAT(pages.back(), HasSubstr("Από τα ποσά αυτά έχει αφαιρεθεί και το 1,5%"));
  // The text keeps the print file's one page.
  ASSERT_EQ(Program("@/L.for --text @/L.txt").status, 0);
  // Sheets and repeated headings belong to the PDF alone; the text has one form feed and the
  // headings once.
  EXPECT_EQ(Occurrences(ReadFile(Path("L.txt")), "\f"), 1u);
  EXPECT_EQ(Occurrences(ReadFile(Path("L.txt")), "ΟΝΟΜΑΤΕΠΩΝΥΜΟ"), 1u);
}

TEST_F(PayrollPrintPdfTest, PdfToStandardOutput) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  const Finished run = Program("@/S.for --pdf -");
  ASSERT_EQ(run.status, 0) << run.err;
  // The PDF's signature must be the very first bytes, so no message may come before it on this
  // stream.
  EXPECT_TRUE(run.out.starts_with("%PDF-"));
  // pdfinfo is given a file, so the captured bytes are stored first.
  WriteFile(Path("out.pdf"), run.out);
  EXPECT_THAT(Info("out.pdf"), HasSubstr("Pages:           1\n"));
}

TEST_F(PayrollPrintPdfTest, GoldenStatementOnOneSheetWithItsNamesInTheTextLayer) {
  // The golden file lies outside the test's folder, so its path is quoted here instead of being
  // written with "@".
  const std::string golden =
      Quote((fs::path(PAYROLL_GOLDEN_DIR) / "statement_hp_laser2.for").string());
  ASSERT_EQ(Program(golden + " --pdf @/G.pdf").status, 0);
  EXPECT_THAT(Info("G.pdf"), HasSubstr("Pages:           1\n"));
  const std::string text = TextLayer("G.pdf");
  EXPECT_THAT(text, HasSubstr("3ο Δημοτικό Άρτας"));
  EXPECT_THAT(text, HasSubstr("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2013"));
  // Part of a table row with its blanks, which shows that the columns keep their distance in the
  // text layer.
  EXPECT_THAT(text, HasSubstr("3 ΧΑΤΖΗΓΕΩΡΓΙΟΥ ΚΩΝΣΤ    1720   20634   124"));
}

// --print against a scheduler of the test's own with the raw queue "office", so that the PDF
// reaches the queue's device as payroll-print made it.
class PayrollPrintQueueTest : public PayrollPrintPdfTest {
 protected:
  void SetUp() override {
    // Asked first, so that without a scheduler neither a folder nor a server is made; the reason
    // becomes the skip message.
    if (const auto why = testing_cups::WhyNoScheduler()) GTEST_SKIP() << *why;
    PayrollPrintPdfTest::SetUp();
    // The skip inside the base SetUp returns only from that function, so without this check a
    // server would be started for a skipped test.
    if (IsSkipped()) return;
    server_.emplace();
    ASSERT_TRUE(server_->AddQueue("office"));
    WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  }
  void TearDown() override {
    // The server goes before the folder is removed. In a skipped test the optional is empty and
    // reset does nothing.
    server_.reset();
    PayrollPrintPdfTest::TearDown();
  }
  // The job's PDF, kept as `name` for pdfinfo and pdftotext.
  std::string Received(int id, const std::string& name) const {
    // A job that never arrived gives an empty string, which fails the caller's comparison, and
    // leaves no file.
    const std::optional<std::string> job = server_->Job("office", id);
    if (!job) return {};
    WriteFile(Path(name), *job);
    return *job;
  }
  // Optional, so that building the fixture starts no server; SetUp does that once the skips are
  // past.
  std::optional<testing_cups::CupsServer> server_;
};

TEST_F(PayrollPrintQueueTest, PdfGoesToTheNamedQueueWithItsCopies) {
  const Finished run = Program("@/S.for --print --queue office --copies 2");
  ASSERT_EQ(run.status, 0) << run.err;
  // Each test has a server of its own, so its first job is number 1.
  EXPECT_EQ(run.out, "Εργασία εκτύπωσης 1 στην ουρά office\n");
  EXPECT_TRUE(Received(1, "job.pdf").starts_with("%PDF-"));
  // Two copies but one page: the number of copies goes along with the job and is not worked into
  // the PDF.
  EXPECT_THAT(Info("job.pdf"), HasSubstr("Pages:           1\n"));
  // The job's PDF carries the input's file name as its title, without the folder.
  EXPECT_THAT(Info("job.pdf"), HasSubstr("Title:           S.for\n"));
  EXPECT_EQ(server_->Copies("office", 1), "2");
}

TEST_F(PayrollPrintQueueTest, DefaultQueueGetsTheSamePdfAsTheFile) {
  // With a second queue present, the job can reach the right one only through the default.
  ASSERT_TRUE(server_->AddQueue("other"));
  ASSERT_TRUE(server_->MakeDefault("office"));
  WriteFile(Path("L.for"), LongStatement(105));
  const Finished run = Program("@/L.for --print --pdf @/L.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Εργασία εκτύπωσης 1 στην ουρά office\n");
  // Byte for byte the same PDF goes to the queue and to the file.
  EXPECT_EQ(Received(1, "job.pdf"), ReadFile(Path("L.pdf")));
  // Upright, 129 lines with text need two sheets: 74 and 55.
  EXPECT_THAT(Info("job.pdf"), HasSubstr("Pages:           2\n"));
  EXPECT_THAT(TextLayer("job.pdf"), HasSubstr("Σελίδα 2 από 2"));
  EXPECT_EQ(server_->JobCount("other"), 0u);
}

TEST_F(PayrollPrintQueueTest, JobNumberGoesToStandardErrorBesideAPdfOnStandardOutput) {
  const Finished run = Program("@/S.for --print --queue office --pdf -");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("%PDF-"));
  // Only the start is compared, so other lines may follow the message on standard error.
  EXPECT_TRUE(run.err.starts_with("Εργασία εκτύπωσης 1 στην ουρά office\n")) << run.err;
}

TEST_F(PayrollPrintQueueTest, NoQueueOrARefusalEndsWithStatus1) {
  // The queue "office" exists but was not made the default, and the program does not pick it by
  // itself.
  const Finished noDefault = Program("@/S.for --print");
  EXPECT_EQ(noDefault.status, 1);
  EXPECT_THAT(noDefault.err, HasSubstr("δεν υπάρχει προεπιλεγμένη ουρά εκτύπωσης"));
  const Finished unknown = Program("@/S.for --print --queue nowhere");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_THAT(unknown.err, HasSubstr("δε βρίσκω την ουρά εκτύπωσης nowhere"));
  // Refusal is switched on only now, so the two runs above fail for their own reasons.
  ASSERT_TRUE(server_->Reject("office"));
  const Finished refused = Program("@/S.for --print --queue office --pdf @/S.pdf");
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.err, HasSubstr("η ουρά εκτύπωσης office δε δέχτηκε την εργασία"));
  // The PDF asked for beside the print job is kept although the queue turned the job down.
  EXPECT_TRUE(fs::exists(Path("S.pdf")));
  EXPECT_EQ(server_->JobCount("office"), 0u);
}

// With no scheduler where the client looks (a loopback port nobody listens on), --print says
// that the print service is not running and names the server, with or without --queue.
TEST_F(PayrollPrintTest, SchedulerDownIsToldAsThePrintServiceNotRunning) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  const std::string server = "127.0.0.1:" + std::to_string(testing_cups::FreeLoopbackPort());
  // The programs started below inherit this variable and look for the scheduler at that address.
  ASSERT_EQ(setenv("CUPS_SERVER", server.c_str(), 1), 0);
  const Finished named = Program("@/S.for --print --queue office");
  const Finished byDefault = Program("@/S.for --print");
  // Taken back before the checks, because the setting belongs to the whole test process and would
  // reach later tests.
  unsetenv("CUPS_SERVER");
  for (const Finished& run : {named, byDefault}) {
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("η υπηρεσία εκτύπωσης δεν τρέχει (CUPS, " + server + ")"));
    EXPECT_THAT(run.err, HasSubstr("the print service is not running"));
  }
}

// A command line, the exit status it must give and a piece of text it must print.
struct Failure {
  const char* name;
  const char* arguments;
  int status;
  const char* message;
};

void PrintTo(const Failure& c, std::ostream* os) {
  *os << c.name;
}

// The base fixture is a plain one, so the parameter comes in through WithParamInterface.
class PayrollPrintFailureTest : public PayrollPrintTest,
                                public testing::WithParamInterface<Failure> {};

// Inputs that are no print file of a statement, beside the statement S.for.
void WriteNonPrintFiles(const PayrollPrintTest& test) {
  const std::string statement = StatementPrintFile(kPrinterTypes[kEpson]);
  WriteFile(test.Path("empty.for"), "");
  // The zero is added as a character; as a string literal it would be empty and add nothing.
  WriteFile(test.Path("nul.for"), statement.substr(0, 40) + '\0' + statement.substr(40));
  // The right heading in the right code page, but with neither a line end nor a form feed.
  WriteFile(test.Path("oneline.for"), cp737::FromUtf8("ΚΑΤΑΣΤΑΣΗ ΥΠΟΛΟΓΙΣΜΟΥ ΦΟΡΟΥ 2012"));
  // The statement's own lines, left in UTF-8, so that only the encoding is wrong.
  WriteFile(test.Path("utf8.for"), PlainText(StatementLines()));
  // Line ends and a form feed as in a print file, but none of the statement's headings.
  WriteFile(test.Path("other.for"), "an ordinary text\r\nof two lines\r\n\f");
}

TEST_P(PayrollPrintFailureTest, EndsWithItsStatusAndSaysWhy) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  WriteNonPrintFiles(*this);
  const Finished run = Program(GetParam().arguments);
  EXPECT_EQ(run.status, GetParam().status);
  // Both streams are searched, as the help case succeeds and is not tied to standard error.
  EXPECT_THAT(run.out + run.err, HasSubstr(GetParam().message));
  // Most cases name "out" as their output; a run that fails must not leave even an empty file
  // there.
  EXPECT_FALSE(fs::exists(Path("out")));
}

// Status 1 goes with files and fonts that can't be found or loaded, 2 with wrong options and with
// inputs or fonts turned down for what they are. An "@" alone is the test's folder, given as the
// input. ProportionalFont needs DejaVu Sans at the path shown, or the font would count as missing.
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
        Failure{"HelpIsNoFailure", "--help", 0, "--page-separator"},
        Failure{"EmptyInput", "@/empty.for --text @/out", 2, "είναι άδειο (not a print file"},
        Failure{"NulBytes", "@/nul.for --pdf @/out", 2, "έχει δυαδικά δεδομένα"},
        Failure{"NoLineEnd", "@/oneline.for --text @/out", 2, "no line ends"},
        Failure{"Utf8Text", "@/utf8.for --text @/out", 2, "σε κωδικοσελίδα 737"},
        Failure{"NoStatement", "@/other.for --print", 2, "not a print file of the statement"},
        Failure{"ProportionalFont",
                "@/S.for --pdf @/out --font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 2,
                "δεν είναι σταθερού πλάτους (not a monospaced font"},
        Failure{"QueueWithoutPrint", "@/S.for --text @/out --queue office", 2, "--print"},
        Failure{"NoCopies", "@/S.for --print --copies 0", 2, "--copies"},
        Failure{"CopiesNotANumber", "@/S.for --print --copies two", 2, "--copies"}),
    ::payroll::test::CaseName{});

TEST_F(PayrollPrintTest, VersionIsTheRelease) {
  const Finished run = Program("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, std::string("payroll-print ") + PAYROLL_RELEASE_VERSION + "\n");
}

// The program with its standard output on a pseudo-terminal of its own; `timeout` ends a run
// that would block writing a PDF there.
TEST_F(PayrollPrintTest, PdfIsNotWrittenToATerminal) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  // O_NOCTTY keeps this from becoming the test's controlling terminal, and O_NONBLOCK lets the
  // read below return when nothing was written.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(terminal, 0);
  // Access and unlocking have to come before the shell opens the terminal's other side by name.
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  // Run directly and not through Shell, whose own redirection of standard output would replace the
  // terminal. The env is needed because timeout would take the leading assignment for the name of
  // a program.
  const std::string command = "timeout 20 env " + Command() + " " + Quote(Path("S.for").string()) +
                              " --pdf - >" + Quote(ptsname(terminal)) + " 2>" +
                              Quote(Path("refusal").string());
  const int status = std::system(command.c_str());
  char shown[64];
  const ssize_t got = read(terminal, shown, sizeof shown);
  close(terminal);
  // A run stopped by timeout gives 124, so a program that hangs is not taken for one that refuses.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_THAT(ReadFile(Path("refusal")), HasSubstr("δε γράφω PDF στο τερματικό (will not write"));
  // Nothing to read shows as 0 or -1; a positive count would be bytes of the PDF.
  EXPECT_LE(got, 0) << "the terminal got output";
}

TEST_F(PayrollPrintTest, FailedRunLeavesAnEarlierOutputAsItWas) {
  WriteFile(Path("S.for"), StatementPrintFile(kPrinterTypes[kEpson]));
  WriteFile(Path("S.txt"), "earlier");
  // The text alone could be written, but the PDF fails for want of its font, and that must keep
  // the text file from being replaced as well.
  const Finished run = Program("@/S.for --text @/S.txt --pdf @/S.pdf --font @/none.ttf");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadFile(Path("S.txt")), "earlier");
  EXPECT_FALSE(fs::exists(Path("S.pdf")));
}

}  // namespace
}  // namespace payroll
