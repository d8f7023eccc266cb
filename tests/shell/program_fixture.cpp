/*
 * Runs the whole program in a temporary directory tree with scripted keys and records what it
 * showed and printed. Before handing out a key, the backend collects new print files, stores the
 * screen then presented and calls the test's hook with that screen's index. A test therefore
 * queues its keys and sets its printer, date or hook first, calls Run, and afterwards looks up
 * screens by key number, counted from 0.
 */
#include "tests/shell/program_fixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/text.h"

namespace payroll::test {

namespace fs = std::filesystem;

namespace {

// Unit 1001 lists serial number 2 before 1, so that print order and stored order differ. Unit 1003
// has no employees and serves the tests of a missing month file.
constexpr const char* kTree = R"({"directories": [
  {"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "1ο ΓΥΜΝΑΣΙΟ ΑΡΤΑΣ", "UnitCode": "1001", "ClearingOfficer": "ΠΑΠΑΣ ΓΕΩΡΓΙΟΣ",
     "employees": [
       {"SerialNo": 2, "Surname": "ΑΝΤΩΝΙΟΥ", "FirstName": "ΜΑΡΙΑ", "Branch": "ΠΕ70",
        "Grade": "Β", "Step": 3, "OldStep": 10, "Children": 2},
       {"SerialNo": 1, "Surname": "ΒΛΑΧΟΣ", "FirstName": "ΝΙΚΟΣ", "Branch": "ΠΕ70",
        "Grade": "Α", "Step": 5, "OldStep": 12}]},
    {"UnitName": "2ο ΛΥΚΕΙΟ ΑΡΤΑΣ", "UnitCode": "1002", "ClearingOfficer": "ΚΩΣΤΑΣ ΜΑΡΚΟΣ",
     "employees": [
       {"SerialNo": 1, "Surname": "ΓΕΩΡΓΙΟΥ", "FirstName": "ΕΛΕΝΗ", "Branch": "ΠΕ02",
        "Grade": "Γ", "Step": 2, "OldStep": 5}]},
    {"UnitName": "ΕΠΑΛ ΑΡΤΑΣ", "UnitCode": "1003", "ClearingOfficer": "ΔΗΜΟΥ ΑΝΝΑ"}]},
  {"path": "dioik", "layout": "pay", "folders": ["PRINTS"], "units": [
    {"UnitName": "ΔΙΕΥΘΥΝΣΗ ΑΡΤΑΣ", "UnitCode": "2001", "ClearingOfficer": "ΛΑΜΠΡΟΥ ΖΩΗ",
     "employees": [
       {"SerialNo": 1, "Surname": "ΔΗΜΑΣ", "FirstName": "ΠΕΤΡΟΣ", "Branch": "ΔΕ01",
        "Grade": "Δ", "Step": 1, "OldStep": 3}]}]},
  {"path": "xml"}]})";

std::vector<fs::path> PrintDirsOf(const fs::path& root) {
  return {root / "sxoleia" / "PRINTS", root / "dioik" / "PRINTS"};
}

}  // namespace

// The hook runs before the key is returned, so a change it makes to the files is in place when the
// program acts on that key.
Key RecordingBackend::ReadKey() {
  CollectRuns();
  screens_.push_back(presented_);
  if (hook_) hook_(screens_.size() - 1);
  return keys_.ReadKey();
}

// A file is removed once read, so printing the same unit again counts as a second run, and
// contents_ keeps the latest text. Sorting is needed because directory_iterator gives no fixed
// order.
void RecordingBackend::CollectRuns() {
  for (const fs::path& dir : printDirs_) {
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const std::string run =
          dir.parent_path().filename().string() + "/" + file.filename().string();
      runs_.push_back(run);
      contents_[run] = payroll::testing::ReadAll(file);
      fs::remove(file);
    }
  }
}

ProgramTest::ProgramTest()
    : printer_(MakePrinterPort({PrinterTarget::Kind::kFile, root_ / "lpt1.prn", {}})),
      backend_(PrintDirsOf(root_.Path()), [this](std::size_t k) {
        if (hook_) hook_(k);
      }) {
  Build(kTree);
}

void ProgramTest::Build(const std::string& json) const {
  fixture::BuildTree(fixture::Json::parse(json), root_.Path());
}

int ProgramTest::Run(const std::string& dir) {
  const payroll::testing::InDirectory in(root_ / dir);
  const FixedClock clock(today_);
  const int status = RunProgram(SchoolsEdition(), backend_, {clock, *printer_});
  directoryAtEnd_ = fs::current_path();
  // Picks up files written after the last key was read.
  backend_.CollectRuns();
  return status;
}

namespace {
// The indent stays, so expected rows also check the column where the text begins.
std::string Trimmed(std::string row) {
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}
std::string TrimmedRow(const ScreenBuffer& screen, int y) {
  return Trimmed(RowText(screen, y));
}
}  // namespace

std::string ProgramTest::FinalRow(int y) const {
  return TrimmedRow(backend_.Script().Presented(), y);
}

std::string ProgramTest::RowAtKey(std::size_t k, int y) const {
  return TrimmedRow(backend_.ScreensAtKeys().at(k), y);
}

std::string ProgramTest::FinalCells(int y, int x1, int x2) const {
  return Trimmed(RowText(backend_.Script().Presented(), y, x1, x2));
}

std::string ProgramTest::CellsAtKey(std::size_t k, int y, int x1, int x2) const {
  return Trimmed(RowText(backend_.ScreensAtKeys().at(k), y, x1, x2));
}

std::uint8_t ProgramTest::AttrAtKey(std::size_t k, int x, int y) const {
  return CellAt(backend_.ScreensAtKeys().at(k), x, y).attr;
}

}  // namespace payroll::test
