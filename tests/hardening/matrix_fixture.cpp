/*
 * Turns an edition into the names, offsets and JSON the fixture tool takes, builds a data tree
 * from them and plays a scripted program run over it. A test calls BuildUnits with text from
 * UnitJson and EmployeeJson, may then damage the files, and passes the result of Run to ExpectEnd.
 * Building, running and reading all resolve paths against root_, so a test that changes the root
 * must do so before the first of them.
 */
#include "tests/hardening/matrix_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/paths.h"
#include "tools/payroll_data/data_tree.h"
#include "tools/payroll_data/record_json.h"

namespace payroll::hardening {

namespace fs = std::filesystem;

std::vector<EditionId> EveryEdition() {
  std::vector<EditionId> all;
  all.reserve(kRegisteredEditions.size());
  // The loop variable must stay a reference: the pointers are to the registry's own entries, so
  // they can be kept and compared.
  for (const RegisteredEdition& entry : kRegisteredEditions) all.push_back(&entry);
  return all;
}

std::vector<EditionId> OnePerLayout() {
  std::vector<EditionId> first;
  // Layouts are compared by address, so two objects with equal contents would count as two
  // layouts.
  for (const EditionId id : EveryEdition())
    if (std::ranges::none_of(first, [id](EditionId f) { return &f->layout == &id->layout; }))
      first.push_back(id);
  return first;
}

std::string EditionName(EditionId id) {
  std::string name;
  bool wordStart = true;
  for (const char c : id->program.substr(std::string_view("payroll-").size())) {
    // A dash is dropped and makes the next letter a capital, as GoogleTest allows no dashes in
    // case names.
    if (c != '-') name += wordStart ? static_cast<char>(std::toupper(c)) : c;
    wordStart = c == '-';
  }
  return name;
}

bool OfSubstitutes(EditionId id) {
  return &id->layout == &SubstitutePayRecord::kLayout;
}

std::string TeachingDirectory(EditionId id) {
  return fs::path(HostPathOf(id->edition.teachingDirectory)).filename().string();
}

std::string LayoutName(EditionId id) {
  return std::string(id->layout.name);
}

void ExpectOnlyOutputsWritten(const MatrixEnd& end) {
  EXPECT_THAT(end.changes.changedInputs, ::testing::IsEmpty());
  EXPECT_THAT(end.changes.strayFiles, ::testing::IsEmpty());
  EXPECT_FALSE(end.keysRanOut) << "the script ended before the program";
}

void ExpectEnd(const MatrixEnd& end, int status, const char* message) {
  EXPECT_EQ(end.status, status);
  EXPECT_EQ(end.message, message);
  ExpectOnlyOutputsWritten(end);
}

std::size_t FieldOffset(EditionId id, std::string_view field) {
  return FieldNamed(fixture::LayoutNamed(LayoutName(id)), field).offset;
}

MatrixTest::MatrixTest() : root_(temp_.Path()) {
  // Set here rather than in the initializer list because printerFile_ is declared before root_.
  // UseRoot does not move it.
  printerFile_ = root_ / "lpt1.prn";
  printer_ = {PrinterTarget::Kind::kFile, printerFile_, {}};
}

void MatrixTest::BuildUnits(const std::string& dir, const std::string& layout,
                            const std::string& units) {
  // The arguments are spliced in unescaped: units must already be a JSON array, and dir may hold
  // no quote or backslash.
  const std::string json = R"({"directories": [{"path": ")" + dir + R"(", "layout": ")" + layout +
                           R"(", "folders": ["PRINTS"], "units": )" + units +
                           R"(}, {"path": "xml"}]})";
  fixture::BuildTree(fixture::Json::parse(json), root_);
}

MatrixEnd MatrixTest::Run(const Edition& edition, const std::string& dir, const std::string& keys) {
  // Must precede the run, as the second listing is compared with it.
  const fuzz::FileContents before = fuzz::FilesUnder(root_);
  const std::unique_ptr<PrinterPort> printer = MakePrinterPort(printer_);
  fuzz::ScriptedConsole console(root_);
  // The explicit size keeps the zero byte that starts an extended key.
  fuzz::ScriptKeys(console.Keys(),
                   std::span(reinterpret_cast<const std::uint8_t*>(keys.data()), keys.size()));
  const fuzz::ProgramEnd end =
      fuzz::RunScripted({edition, root_ / dir, root_, {2024, 10, 15}, *printer}, console);
  return {end.status, fuzz::ExitMessageShown(end.screen),
          fuzz::ChangesOf(before, fuzz::FilesUnder(root_), printerFile_), end.keysRanOut,
          end.promptRows};
}

std::string MatrixTest::Read(const fs::path& rel) const {
  return payroll::testing::ReadAll(root_ / rel);
}

std::string UnitJson(const std::string& code, const std::string& name,
                     const std::string& employees) {
  std::string json = R"({"UnitCode": ")" + code + R"(", "UnitName": ")" + name +
                     R"(", "ClearingOfficer": "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ")";
  // An empty string omits the key altogether, while "[]" would keep it.
  if (!employees.empty()) json += R"(, "employees": )" + employees;
  return json + "}";
}

std::string EmployeeJson(EditionId id, int serialNo, const std::string& surname,
                         const std::string& extra) {
  std::string json = R"({"SerialNo": )" + std::to_string(serialNo) + R"(, "Surname": ")" + surname +
                     R"(", "FirstName": "ΜΑΡΙΑ", "Branch": "ΠΕ70", "Grade": "Β", "Step": 3,)"
                     R"( "OldStep": 10, "Children": 2, "MonthlyTax": "123.45")";
  if (OfSubstitutes(id))
    json += R"(, "ServiceStart": "1/9/2024", "ServiceEnd": "30/6/2025", "IkaInsured": 1,)"
            R"( "IkaPackage": 101)";
  // Comes last so that an extra "Step": 255 follows the default 3; such overrides count on the
  // parser keeping the later duplicate.
  if (!extra.empty()) json += ", " + extra;
  return json + "}";
}

}  // namespace payroll::hardening
