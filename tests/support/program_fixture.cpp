/*
 * Runs the program in-process against a scripted console and records what it shows and prints.
 * Present keeps the latest screen; each ReadKey then takes in new print files, saves that screen
 * and calls the test's hook before it takes the scripted key. Screen k is thus what stood when key
 * k was read, and the row and cell helpers read either those snapshots or the last screen
 * presented.
 */
#include "tests/support/program_fixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "editions/schools_edition.h"
#include "tests/support/small_tree.h"

namespace payroll::test {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> PrintDirsOf(const fs::path& root) {
  return {root / "sxoleia" / "PRINTS", root / "dioik" / "PRINTS"};
}

}  // namespace

void RecordingBackend::Present(const ScreenBuffer& screen, const CursorView& cursor) {
  presented_ = screen;
  keys_.Present(screen, cursor);
  std::string status = RowText(screen, kScreenRows);
  if (statusRows_.empty() || statusRows_.back() != status) statusRows_.push_back(std::move(status));
}

Key RecordingBackend::ReadKey() {
  CollectRuns();
  screens_.push_back(presented_);
  // The snapshot is stored first, so the first key has index 0 and the hook can already look at
  // its own screen.
  if (hook_) hook_(screens_.size() - 1);
  return keys_.ReadKey();
}

void RecordingBackend::CollectRuns() {
  for (const fs::path& dir : printDirs_) {
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    // Directory iteration has no set order; sorting keeps runs_ repeatable when several files
    // appear between two keys.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      // PRINTS is left out of the name: "sxoleia/PRINTS/1001.for" is logged as "sxoleia/1001.for".
      const std::string run =
          dir.parent_path().filename().string() + "/" + file.filename().string();
      runs_.push_back(run);
      contents_[run] = payroll::testing::ReadAll(file);
      fs::remove(file);
    }
  }
}

ProgramTest::ProgramTest()
    : printer_(MakePrinterPort({PrinterTarget::Kind::kFile, root_ / kPrintedFile, {}})),
      backend_(PrintDirsOf(root_.Path()), [this](std::size_t k) {
        // hook_ is looked up at each key, so a test may set it after construction.
        if (hook_) hook_(k);
      }) {
  Build(payroll::testing::SmallTree("1002", "1003"));
}

void ProgramTest::Build(const std::string& json) const {
  fixture::BuildTree(fixture::Json::parse(json), root_.Path());
}

int ProgramTest::Run(const std::string& dir) {
  const payroll::testing::InDirectory in(root_ / dir);
  const FixedClock clock(today_);
  const int status = RunProgram(kSchoolsEdition, backend_, {clock, *printer_}, start_);
  directoryAtEnd_ = fs::current_path();
  // Picks up the files written after the last key, which no further ReadKey would collect.
  backend_.CollectRuns();
  return status;
}

namespace {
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

// at() throws std::out_of_range when k or fewer keys were read.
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
