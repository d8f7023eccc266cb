/*
 * Checks that JSON descriptions and binary payroll records convert into each other without loss,
 * first for single records, then for whole directory trees on disk, then through the command line
 * tool. The record tests go through RecordFromJson and RecordToJson with a layout table that says
 * where each field lies. The tree tests build kTree into a temporary directory, dump the files and
 * compare, either as JSON or byte by byte after a second build. Refusals are table driven: a bad
 * record or tree must raise FixtureError, and a refused tree must leave the disk as it was. The
 * tool test needs PAYROLL_DATA_TOOL to be defined and repeats the main paths in a separate
 * process.
 */
#include <gtest/gtest.h>
#ifdef PAYROLL_DATA_TOOL
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "data/records.h"
#include "platform/paths.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"
#include "tools/payroll_data/fixture_error.h"
#include "tools/payroll_data/record_json.h"

namespace payroll::fixture {
namespace {

using namespace payroll::literals;
using payroll::testing::ReadAll;
using payroll::testing::TempDir;
namespace fs = std::filesystem;

// JSON values compared without regard to the order of object keys.
nlohmann::json Unordered(const Json& j) {
  // nlohmann::json keeps object keys sorted, so after the reparse two objects with the same
  // members compare equal however they were written. Arrays keep their order, so swapped employees
  // or units still count as a difference.
  return nlohmann::json::parse(j.dump());
}

// Random records hold every oddity a file can: length bytes above the capacity, text beyond
// the length, amounts whose bytes no decimal text gives, bytes in the areas nothing reads.
std::vector<std::uint8_t> RandomRecords(std::size_t size, int count, unsigned seed) {
  // The generator's sequence is fixed by the standard, so a failing seed gives the same bytes
  // again on every platform. The cast below keeps the low eight bits of each draw.
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(size * static_cast<std::size_t>(count));
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

class LayoutRoundTripTest : public ::testing::TestWithParam<const RecordLayout*> {};

// Each layout gets twenty seeds of three records. The JSON is turned into text and parsed again on
// the way, so a value that survives in memory but not in print would also fail here.
TEST_P(LayoutRoundTripTest, AnyBytesSurviveDumpAndBuild) {
  const RecordLayout& layout = *GetParam();
  for (unsigned seed = 1; seed <= 20; ++seed) {
    const auto bytes = RandomRecords(layout.size, 3, seed);
    const std::string text = RecordsToJson(bytes, layout).dump();
    EXPECT_EQ(RecordsFromJson(Json::parse(text), layout, "records"), bytes) << "seed " << seed;
  }
}

// Zero fields are left out of a dump and absent fields are built as zero bytes. Both directions
// have to hold, or an empty object in an employees list would not stand for a blank record.
TEST_P(LayoutRoundTripTest, ZeroRecordIsAnEmptyObject) {
  const std::vector<std::uint8_t> zero(GetParam()->size, 0);
  EXPECT_EQ(RecordToJson(zero, *GetParam()), Json::object());
  EXPECT_EQ(RecordFromJson(Json::object(), *GetParam(), "record"), zero);
}

// The layout's own name becomes the suffix of the test name, so the names must differ from each
// other and hold only characters that gtest accepts there.
INSTANTIATE_TEST_SUITE_P(Layouts, LayoutRoundTripTest,
                         ::testing::Values(&UnitEntry::kLayout, &PayRecord::kLayout,
                                           &SubstitutePayRecord::kLayout),
                         [](const auto& test) { return std::string(test.param->name); });

TEST(RecordJson, FieldsLandAtTheRecordsOffsets) {
  // The sample mixes the accepted forms: integers, text, amounts as decimal strings or as a whole
  // number, and nested slots. The empty first loan holds its place, so the second one must land in
  // slot 1.
  const Json description = Json::parse(R"({
    "SerialNo": 12, "Surname": "ΠΑΠΑΔΟΠΟΥΛΟΥ", "FirstName": "ΜΑΡΙΑ", "Branch": "ΠΕ70",
    "Step": 8, "Grade": "Σ", "MonthlyTax": "123.45", "PersonalDifference": "-140.80",
    "TsmedePension": 5, "SpecialCodes": "αΤ", "Children": 3,
    "Loans": [{}, {"Amount": "50.00", "EndDate": "31/12/26", "Code": "ΚΤ-1"}]
  })");
  const auto bytes = RecordFromJson(description, PayRecord::kLayout, "employee");
  PayRecord::Bytes raw{};
  // The getters need a PayRecord, whose bytes are a fixed array. The copy has no bound of its own
  // and relies on RecordFromJson returning exactly the layout's size.
  std::copy(bytes.begin(), bytes.end(), raw.begin());
  const PayRecord r(raw);
  EXPECT_EQ(r.SerialNo(), 12);
  // Getters return text in code page 737, so the expected UTF-8 literals pass through _cp before
  // the comparison.
  EXPECT_EQ(r.Surname(), "ΠΑΠΑΔΟΠΟΥΛΟΥ"_cp);
  EXPECT_EQ(r.Branch(), "ΠΕ70"_cp);
  EXPECT_EQ(r.Step(), 8);
  EXPECT_EQ(r.Grade(), Cp737Char("Σ"));
  EXPECT_EQ(r.MonthlyTax(), Real48::FromDecimal("123.45"));
  EXPECT_EQ(r.PersonalDifference(), Real48::FromDecimal("-140.80"));
  EXPECT_EQ(r.TsmedePension(), Real48::FromInt(5));
  EXPECT_EQ(r.SpecialCodes(), "αΤ"_cp);
  EXPECT_EQ(r.Children(), 3);
  EXPECT_EQ(r.Loan(0), LoanSlot{});
  EXPECT_EQ(r.Loan(1), (LoanSlot{Real48::FromInt(50), {31, 12, 26}, "ΚΤ-1"_cp}));
}

// 50107 is above 32767, so a conversion through a signed 16-bit value would dump -15429 instead.
TEST(RecordJson, IkaPackageTakesTheWholeUnsignedRange) {
  const auto bytes =
      RecordFromJson(Json::parse(R"({"IkaPackage": 50107})"), SubstitutePayRecord::kLayout, "e");
  EXPECT_EQ(RecordToJson(bytes, SubstitutePayRecord::kLayout).at("IkaPackage"), 50107);
}

// The input is a Json because an amount may be written as a string or as an integer; the dump is a
// string in both cases.
struct AmountCase {
  Json written;
  std::string dumped;
};

class AmountFormTest : public ::testing::TestWithParam<AmountCase> {};

// A dump shows at least two decimals and more when two would not give the same bytes back, as with
// 0.0424. Hexadecimal is accepted as input for any of these values but comes out only when no
// decimal text yields those bytes: 0x810000000000 dumps as 1.00, while the zero with mantissa bits
// stays in hex.
TEST_P(AmountFormTest, DumpsTheShortestExactForm) {
  const Json record = {{"MonthlyTax", GetParam().written}};
  const auto bytes = RecordFromJson(record, PayRecord::kLayout, "e");
  EXPECT_EQ(RecordToJson(bytes, PayRecord::kLayout).at("MonthlyTax"), GetParam().dumped);
}

INSTANTIATE_TEST_SUITE_P(Amounts, AmountFormTest,
                         ::testing::Values(AmountCase{"12.5", "12.50"}, AmountCase{5, "5.00"},
                                           AmountCase{"-0.01", "-0.01"},
                                           AmountCase{"0.0424", "0.0424"},
                                           AmountCase{"0x810000000000", "1.00"},
                                           // exponent 0 with mantissa bits: zero, not canonical
                                           AmountCase{"0x000100000000", "0x000100000000"}));

struct BadCase {
  const char* name;
  const char* record;
  const RecordLayout* layout;
};

class BadRecordTest : public ::testing::TestWithParam<BadCase> {};

// EXPECT_THROW would not show the message, so the exception is caught by hand. The text must
// contain the context name passed as the last argument, and an exception of another type still
// fails the test.
TEST_P(BadRecordTest, IsRefusedWithAMessageNamingTheField) {
  try {
    RecordFromJson(Json::parse(GetParam().record), *GetParam().layout, "employee");
    FAIL() << "accepted";
  } catch (const FixtureError& e) {
    EXPECT_NE(std::string(e.what()).find("employee"), std::string::npos) << e.what();
  }
}

// Several cases sit just past a limit: Branch holds 6 characters and gets 7, a byte gets 256,
// eight loan slots get nine entries, and two raw bytes at offset 399 would reach offset 400 of a
// 400-byte record. FloatAmount is refused although a whole number is accepted, so a fractional
// amount has to be written as a string.
INSTANTIATE_TEST_SUITE_P(
    Bad, BadRecordTest,
    ::testing::Values(
        BadCase{"UnknownField", R"({"Surnam": "Α"})", &PayRecord::kLayout},
        BadCase{"TooLong", R"({"Branch": "ΠΕ70/1x"})", &PayRecord::kLayout},
        BadCase{"OutsideCodePage", R"({"Surname": "Zoë"})", &PayRecord::kLayout},
        BadCase{"FloatAmount", R"({"MonthlyTax": 12.5})", &PayRecord::kLayout},
        BadCase{"NotAnAmount", R"({"MonthlyTax": "12,50"})", &PayRecord::kLayout},
        BadCase{"ByteRange", R"({"Step": 256})", &PayRecord::kLayout},
        BadCase{"BadDate", R"({"ServiceStart": "1-9-2025"})", &SubstitutePayRecord::kLayout},
        BadCase{"TwoChars", R"({"SpecialCode": "αΤ"})", &SubstitutePayRecord::kLayout},
        BadCase{"TooManyLoans", R"({"Loans": [{},{},{},{},{},{},{},{},{}]})", &PayRecord::kLayout},
        BadCase{"RawBeyondEnd", R"({"raw": {"399": "0102"}})", &SubstitutePayRecord::kLayout}),
    ::payroll::test::CaseName{});

// Shared by the tree tests and the tool test, so a change here moves all of them. It covers a
// blank record between two used ones, a unit code with trailing spaces, a unit with an empty
// employees list, a unit with no list at all, and a raw byte at an offset no named field covers.
// Values are written just as a dump prints them, since they are compared with dumps directly.
const char* kTree = R"({
  "directories": [
    {"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"],
     "units": [
       {"UnitName": "1ο Γυμνάσιο Άρτας", "ClearingOfficer": "ΝΙΚΟΛΑΟΥ ΕΛΕΝΗ", "UnitCode": "9051001",
        "employees": [{"SerialNo": 2, "Surname": "ΚΩΣΤΑ"}, {}, {"SerialNo": 1, "Surname": "ΑΛΦΑ",
                       "MonthlyTax": "10.20"}]},
       {"UnitName": "Λύκειο", "UnitCode": "9051  ", "employees": []},
       {"UnitName": "Χωρίς αρχείο", "UnitCode": "9999"}]},
    {"path": "anapl", "layout": "substitute", "folders": ["PRINTS"],
     "units": [{"UnitName": "Αναπληρωτές", "UnitCode": "ΑΝ01",
                "employees": [{"SerialNo": 1, "IkaPackage": 50106, "ServiceStart": "1/9/2025",
                               "ServiceEnd": "30/6/2026", "raw": {"220": "ff"}}]}]},
    {"path": "xml"}
  ]})";

TEST(DataTree, DumpOfWhatBuildWroteGivesTheDescriptionBack) {
  TempDir dir;
  const Json tree = Json::parse(kTree);
  BuildTree(tree, dir.Path());
  EXPECT_TRUE(fs::is_directory(dir / "sxoleia/PRINTS"));
  EXPECT_TRUE(fs::is_directory(dir / "xml"));
  // A unit without an employees key gets no month file, whereas an empty list gives a file of zero
  // bytes. The trailing spaces of the code stay in the file name.
  EXPECT_FALSE(fs::exists(dir / "sxoleia/9999.eap"));
  EXPECT_EQ(fs::file_size(dir / "sxoleia/9051  .eap"), 0u);

  // A copy, because the employees are erased from it further down. The month file has to be
  // compared before that happens.
  Json units = tree["directories"][0]["units"];
  EXPECT_EQ(Unordered(DumpFile(dir / "sxoleia/9051001.eap", PayRecord::kLayout)),
            Unordered(units[0]["employees"]));
  // The unit file stores only the UnitEntry fields, so the employees, which live in the month
  // files, must go from the expected value.
  for (Json& unit : units) unit.erase("employees");
  EXPECT_EQ(Unordered(DumpFile(dir / "sxoleia/sxoleia.dat", UnitEntry::kLayout)), Unordered(units));
  // The u8 prefix makes the path be read as UTF-8 whatever the platform's native encoding is.
  EXPECT_EQ(Unordered(DumpFile(dir / u8"anapl/ΑΝ01.eap", SubstitutePayRecord::kLayout)),
            Unordered(tree["directories"][1]["units"][0]["employees"]));
}

// The description of a built tree read back from its files.
Json DescriptionOf(const fs::path& root) {
  // Covers only the two directories that hold record files. The xml directory and the PRINTS
  // folders leave nothing in a record file to read back, so they are missing from the result.
  Json directories = Json::array();
  for (const auto& [path, layout] :
       {std::pair{"sxoleia", &PayRecord::kLayout}, {"anapl", &SubstitutePayRecord::kLayout}}) {
    Json units = DumpFile(root / path / "sxoleia.dat", UnitEntry::kLayout);
    for (Json& unit : units) {
      // Month files are named after the first eight characters of the code. The cut is made in
      // code page 737, where a character is one byte; in UTF-8 each Greek letter takes two, so
      // cutting there could shorten the name or split a letter.
      const std::string code =
          cp737::ToUtf8(cp737::FromUtf8(unit.value("UnitCode", "")).substr(0, 8));
      // The key is added only if the file exists. An empty list for unit 9999 would make the
      // second build create a file that the first one did not have.
      if (fs::exists(root / path / LibraryPath(code + ".eap")))
        unit["employees"] = DumpFile(root / path / LibraryPath(code + ".eap"), *layout);
    }
    directories.push_back({{"path", path}, {"layout", layout->name}, {"units", units}});
  }
  return {{"directories", directories}};
}

// Comparing bytes catches losses that two equal JSON dumps would hide, because a detail dropped by
// the dump is missing from the second build. Unit 9999 is not in the list since it has no month
// file.
TEST(DataTree, BuildDumpBuildIsByteIdentical) {
  TempDir first;
  TempDir second;
  BuildTree(Json::parse(kTree), first.Path());
  BuildTree(DescriptionOf(first.Path()), second.Path());
  for (const char* file : {"sxoleia/sxoleia.dat", "sxoleia/9051001.eap", "sxoleia/9051  .eap",
                           "anapl/sxoleia.dat", "anapl/ΑΝ01.eap"})
    EXPECT_EQ(ReadAll(second / LibraryPath(file)), ReadAll(first / LibraryPath(file))) << file;
}

struct BadTreeCase {
  const char* name;
  const char* tree;
};

class BadTreeTest : public ::testing::TestWithParam<BadTreeCase> {};

// A tree is built whole or not at all: nothing is written, inside the tree or outside it.
TEST_P(BadTreeTest, IsRefusedAndWritesNothing) {
  // The target "out" does not exist yet, so its mere creation would fail the check. Escaping paths
  // land in the watched directory too: "../elsewhere" seen from out, and "../../x" seen from
  // out/d, are both direct children of it.
  TempDir dir;
  EXPECT_THROW(BuildTree(Json::parse(GetParam().tree), dir / "out"), FixtureError);
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

// SameMonthFileTwice uses two different codes that both shorten to 12345678, so the second file
// would overwrite the first. The last two cases put the fault after a valid unit or directory,
// which fails any build that writes while it is still checking.
INSTANTIATE_TEST_SUITE_P(
    Bad, BadTreeTest,
    ::testing::Values(
        BadTreeCase{"PathLeavesTheTree", R"({"directories": [{"path": "../elsewhere"}]})"},
        BadTreeCase{"AbsolutePath", R"({"directories": [{"path": "/tmp/elsewhere"}]})"},
        BadTreeCase{"FolderLeavesTheTree",
                    R"({"directories": [{"path": "d", "folders": ["../../x"]}]})"},
        BadTreeCase{"UnsafeUnitCode",
                    R"({"directories": [{"path": "d", "layout": "pay",
                        "units": [{"UnitCode": "..\\x", "employees": []}]}]})"},
        BadTreeCase{
            "NoLayout",
            R"({"directories": [{"path": "d", "units": [{"UnitCode": "1", "employees": []}]}]})"},
        BadTreeCase{"UnknownLayout", R"({"directories": [{"path": "d", "layout": "schools"}]})"},
        BadTreeCase{"SameMonthFileTwice",
                    R"({"directories": [{"path": "d", "layout": "pay", "units": [
                        {"UnitCode": "12345678A", "employees": []},
                        {"UnitCode": "12345678B", "employees": []}]}]})"},
        BadTreeCase{"UnknownKey", R"({"directories": [{"path": "d", "unit": []}]})"},
        BadTreeCase{"WrongValueAfterAMonthFile",
                    R"({"directories": [{"path": "d", "layout": "pay", "folders": ["PRINTS"],
                        "units": [{"UnitCode": "1", "employees": [{"SerialNo": 1}]},
                                  {"UnitCode": "2", "employees": [{"SerialNo": "x"}]}]}]})"},
        BadTreeCase{"WrongDirectoryAfterAWholeOne",
                    R"({"directories": [{"path": "d", "layout": "pay", "folders": ["PRINTS"],
                        "units": [{"UnitCode": "1", "employees": [{}]}]},
                        {"path": "../x"}]})"}),
    ::payroll::test::CaseName{});

#ifdef PAYROLL_DATA_TOOL
TEST(PayrollDataTool, BuildsAndDumpsThroughTheExecutable) {
  TempDir dir;
  dir.Write("tree.json", kTree);
  const std::string tool = PAYROLL_DATA_TOOL;
  // The opening quote is left unclosed on purpose: each use appends the rest of the path and then
  // the closing quote, so that a temporary path with spaces stays one shell argument.
  const std::string quoted = "'" + dir.Path().string();
  // ASSERT rather than EXPECT, because the steps below read what this command writes.
  ASSERT_EQ(std::system((tool + " build " + quoted + "/tree.json' " + quoted + "/out'").c_str()),
            0);
  // Standard output goes straight into the file that is parsed next, so the tool may print nothing
  // there besides the JSON.
  ASSERT_EQ(std::system((tool + " dump " + quoted + "/out/sxoleia/9051001.eap' --layout pay > " +
                         quoted + "/dump.json'")
                            .c_str()),
            0);
  EXPECT_EQ(Unordered(Json::parse(ReadAll(dir / "dump.json"))),
            Unordered(Json::parse(kTree)["directories"][0]["units"][0]["employees"]));
  dir.Write("bad.json", R"({"directories": [{"path": "../elsewhere"}]})");
  const int refused = std::system(
      (tool + " build " + quoted + "/bad.json' " + quoted + "/out2' 2>/dev/null").c_str());
  // std::system returns a wait status, not the exit code, hence the macros; a process killed by a
  // signal does not pass. A refused description exits with 1 and an unknown option with 2, so
  // scripts can tell them apart.
  EXPECT_TRUE(WIFEXITED(refused) && WEXITSTATUS(refused) == 1);
  EXPECT_FALSE(fs::exists(dir / "out2"));
  const int badOption = std::system((tool + " build --no-such-option 2>/dev/null").c_str());
  EXPECT_TRUE(WIFEXITED(badOption) && WEXITSTATUS(badOption) == 2);
  ASSERT_EQ(std::system((tool + " --version > " + quoted + "/version'").c_str()), 0);
  // The literals are joined at compile time, so PAYROLL_RELEASE_VERSION has to be defined as a
  // quoted string.
  EXPECT_EQ(ReadAll(dir / "version"), "payroll-data " PAYROLL_RELEASE_VERSION "\n");
  EXPECT_NE(
      std::system((tool + " dump " + quoted + "/tree.json' --layout schools 2>/dev/null").c_str()),
      0);
}
#endif

}  // namespace
}  // namespace payroll::fixture
