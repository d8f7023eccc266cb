#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "platform/headless.h"
#include "tests/hardening/matrix_fixture.h"
#include "tools/payroll_data/record_json.h"

// The bad-input matrix: whole runs of the programs over damaged month files, unit lists and
// data trees. Every row states what the exit screen says and the exit status, and every run
// leaves its input files as they were and writes nothing but print, companion and printer files.
namespace payroll::hardening {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;

const std::string kRunUnitOne = kEsc + "1\r" + kEsc;

// The surnames of the employee lines of a print file, in order (UTF-8).
std::vector<std::string> ListedSurnames(const std::string& print) {
  std::vector<std::string> surnames;
  std::size_t at = 0;
  while ((at = print.find("\r\n", at)) != std::string::npos) {
    at += 2;
    const std::string line = print.substr(at, print.find("\r\n", at) - at);
    const bool employeeLine =
        line.size() >= 24 && line[2] != ' ' && line[3] == ' ' &&
        line.substr(0, 3).find_first_not_of(" 0123456789") == std::string::npos;
    if (!employeeLine) continue;
    const std::string name = line.substr(4, 19);
    surnames.push_back(cp737::ToUtf8(name.substr(0, name.find(' '))));
  }
  return surnames;
}

// ---- Damaged month records, in every edition ---------------------------------------------

struct RecordCase {
  const char* name;
  // The employees of the month file, as a JSON array of the edition's layout.
  std::function<std::string(EditionId)> employees;
  std::function<void(std::string& monthFile, EditionId)> damage;  // may be empty
  int status;
  const char* message;
  std::vector<std::string> listed;  // surnames on the statement, for a normal end
  // Where the substitutes editions list others.
  std::optional<std::vector<std::string>> listedBySubstitutes = std::nullopt;

  const std::vector<std::string>& Listed(EditionId id) const {
    return OfSubstitutes(id) && listedBySubstitutes ? *listedBySubstitutes : listed;
  }
};

void PrintTo(const RecordCase& c, std::ostream* out) {
  *out << c.name;
}

std::string Employees(EditionId id, std::initializer_list<std::pair<int, std::string>> rows,
                      const std::string& extra = {}) {
  std::string json = "[";
  for (const auto& [serial, surname] : rows) {
    if (json.size() > 1) json += ", ";
    json += EmployeeJson(id, serial, surname, extra);
  }
  return json + "]";
}

std::function<std::string(EditionId)> Two(const std::string& extra = {}) {
  return [extra](EditionId id) { return Employees(id, {{1, "ΑΛΦΑ"}, {2, "ΒΗΤΑ"}}, extra); };
}

// A length byte of 255 in a text field of the first record.
std::function<void(std::string&, EditionId)> LengthByte(const char* field) {
  return [field](std::string& file, EditionId id) { file[FieldOffset(id, field)] = '\xFF'; };
}

// The month file replaced by the same two employees in the other edition's record layout, as
// when a file of the schools edition lands in a substitutes directory.
void OtherLayout(std::string& file, EditionId id) {
  const std::vector<EditionId> layouts = OnePerLayout();
  const EditionId other =
      *std::ranges::find_if(layouts, [id](EditionId each) { return &each->layout != &id->layout; });
  const std::vector<std::uint8_t> records = fixture::RecordsFromJson(
      fixture::Json::parse(Two()(other)), fixture::LayoutNamed(LayoutName(other)), "employees");
  file.assign(records.begin(), records.end());
}

class RecordMatrixTest : public MatrixTest,
                         public ::testing::WithParamInterface<std::tuple<EditionId, RecordCase>> {
 protected:
  EditionId Id() const { return std::get<0>(GetParam()); }
  const RecordCase& Case() const { return std::get<1>(GetParam()); }
};

TEST_P(RecordMatrixTest, EndsAsTabled) {
  const std::string dir = TeachingDirectory(Id());
  BuildUnits(dir, LayoutName(Id()),
             "[" + UnitJson("1001", "ΣΧΟΛΕΙΟ", Case().employees(Id())) + "]");
  if (Case().damage) {
    std::string file = Read(dir + "/1001.eap");
    Case().damage(file, Id());
    std::ofstream(Root() / dir / "1001.eap", std::ios::binary) << file;
  }
  const MatrixEnd end = Run(Id()->edition, dir, kRunUnitOne);
  ExpectEnd(end, Case().status, Case().message);
  if (end.status == 0)
    EXPECT_THAT(ListedSurnames(Read(dir + "/PRINTS/1001.for")),
                ElementsAreArray(Case().Listed(Id())));
  else
    EXPECT_FALSE(fs::exists(Root() / dir / "PRINTS" / "1001.for"));
}

const RecordCase kRecordCases[] = {
    {"TrailingFragment",
     Two(),
     [](std::string& file, EditionId) { file += std::string(100, '\x55'); },
     0,
     kThanks,
     {"ΑΛΦΑ", "ΒΗΤΑ"}},
    {"FileCutInsideARecord",
     Two(),
     [](std::string& file, EditionId) { file.resize(file.size() - 1); },
     0,
     kThanks,
     {"ΑΛΦΑ"}},
    {"RecordsOfTheOtherLayout", Two(), OtherLayout, 7, kBadBranch, {}},
    // The whole field is the name: the unused bytes after ΑΛΦΑ (zeros here) are printed too.
    {"SurnameLengthByteBeyondItsField",
     Two(),
     LengthByte("Surname"),
     0,
     kThanks,
     {"ΑΛΦΑ" + std::string(15, '\0'), "ΒΗΤΑ"}},
    {"BranchLengthByteBeyondItsField", Two(), LengthByte("Branch"), 7, kBadBranch, {}},
    {"SerialNoZeroEverywhere",
     [](EditionId id) {
       return Employees(id, {{0, "ΑΛΦΑ"}, {0, "ΒΗΤΑ"}});
     },
     {},
     0,
     kThanks,
     {}},
    {"DuplicateSerialNo",
     [](EditionId id) {
       return Employees(id, {{1, "ΑΛΦΑ"}, {1, "ΒΗΤΑ"}, {1, "ΓΑΜΑ"}});
     },
     {},
     0,
     kThanks,
     {"ΑΛΦΑ"}},
    {"SerialNoFrom32768",
     [](EditionId id) {
       return Employees(id, {{65535, "ΔΕΛΤΑ"}, {32768, "ΒΗΤΑ"}, {1, "ΑΛΦΑ"}, {40000, "ΓΑΜΑ"}});
     },
     {},
     0,
     kThanks,
     {"ΑΛΦΑ", "ΒΗΤΑ", "ΓΑΜΑ", "ΔΕΛΤΑ"}},
    {"StepOutOfRange", Two(R"("Step": 255)"), {}, 0, kThanks, {"ΑΛΦΑ", "ΒΗΤΑ"}},
    // 237 steps below the lowest, the old basic salary is negative; so is the IKA employer share
    // paid into a substitute's gross, which takes it below zero: not on the statement.
    {"OldStepOutOfRange",
     Two(R"("OldStep": 255)"),
     {},
     0,
     kThanks,
     {"ΑΛΦΑ", "ΒΗΤΑ"},
     std::vector<std::string>{}},
    {"ChildrenOutOfRange", Two(R"("Children": 255)"), {}, 0, kThanks, {"ΑΛΦΑ", "ΒΗΤΑ"}},
    {"InsuranceCategoryOutOfRange",
     Two(R"("InsuranceCategory": 200)"),
     {},
     0,
     kThanks,
     {"ΑΛΦΑ", "ΒΗΤΑ"}},
    {"UnknownGrade", Two(R"("Grade": "Χ")"), {}, 10, kBadGrade, {}},
    {"UnknownBranch", Two(R"("Branch": "ΧΧ70")"), {}, 7, kBadBranch, {}},
    {"EmptySpecialtyNumber", Two(R"("Branch": "ΠΕ")"), {}, 0, kThanks, {"ΑΛΦΑ", "ΒΗΤΑ"}},
    {"NonNumericSpecialtyNumber", Two(R"("Branch": "ΠΕ7Α")"), {}, 7, kBadBranch, {}},
};

std::string RecordCaseName(
    const ::testing::TestParamInfo<std::tuple<EditionId, RecordCase>>& info) {
  return EditionName(std::get<0>(info.param)) + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(Records, RecordMatrixTest,
                         ::testing::Combine(::testing::ValuesIn(EveryEdition()),
                                            ::testing::ValuesIn(kRecordCases)),
                         RecordCaseName);

}  // namespace
}  // namespace payroll::hardening
