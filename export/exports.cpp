/*
 * Puts a finished statement run on disk as a workbook, as CSV files or as both, and words the line
 * that reports the outcome. SinksFor makes the sinks before the run, and their constructors
 * already touch the disk, so an unusable target throws there. Rows then gather in CollectingSink
 * until Commit. The workbook is replaced in one step, whereas CSV files are replaced one by one
 * and can end half done.
 */
#include "export/exports.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "export/column_headings.h"
#include "export/csv_text.h"
#include "export/unit_names.h"
#include "export/workbook.h"
#include "platform/directories.h"
#include "platform/files_errors.h"
#include "platform/paths.h"

namespace payroll {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kNoneWritten = " · δε γράφτηκε, καμία υπηρεσία δε γράφτηκε\n";
constexpr std::string_view kStopped = " · δε γράφτηκε, η εκτέλεση διακόπηκε\n";
constexpr std::string_view kWorkbook = "Βιβλίο εργασίας ";
constexpr std::string_view kCsvFiles = "Αρχεία CSV ";

// An absolute path, so that the target stays the same whatever directory the run is in.
std::string Absolute(const std::string& path) {
  return HostPathText(fs::absolute(LibraryPath(path)));
}

// Creates the directory with any missing parents and returns its absolute path, or throws when it
// cannot be used.
std::string RequireDirectory(const std::string& path) {
  std::string absolute = Absolute(path);
  std::error_code failed;
  fs::create_directories(LibraryPath(absolute), failed);
  if (failed) ThrowFileError(HostErrorOf(failed), FileOperation::kDirectory, absolute);
  // Creation is no proof of a directory, as the path may already name something else; a failed
  // query also counts as not a directory.
  if (!fs::is_directory(LibraryPath(absolute), failed))
    ThrowFileError(HostErrorOf(std::make_error_code(std::errc::not_a_directory)),
                   FileOperation::kDirectory, absolute);
  RequireWritableDirectory(absolute);
  return absolute;
}

std::string Line(std::string_view what, const std::string& shown, std::string_view outcome) {
  return std::string(what) + shown + std::string(outcome);
}

// How far the CSV files got before `failed` could not be replaced.
std::string PartAccount(const std::string& shown, std::size_t replaced, std::size_t of,
                        const std::string& failed) {
  const std::string counted = std::to_string(replaced), all = std::to_string(of);
  return Line(kCsvFiles, shown,
              " · γράφτηκαν " + counted + " από " + all + ", σφάλμα στο " + failed + " / " +
                  counted + " of " + all + " written, failed at " + failed);
}

}  // namespace

// shown_ must stay declared before file_, which is initialised from it. The column is held by
// reference and has to outlive the sink.
WorkbookSink::WorkbookSink(std::string shown, const ChildrenColumn& childrenColumn)
    : shown_(std::move(shown)),
      childrenColumn_(childrenColumn),
      file_(OutputFile::Create(Absolute(shown_))) {}

std::vector<std::string> WorkbookSink::Targets(const std::vector<std::string>& /*unitCodes*/) {
  return {shown_};
}

// Call it after the last unit has ended: once prepared_ is set, Commit does not build the workbook
// again, so later rows would be left out.
void WorkbookSink::Prepare() {
  if (!Units().empty()) file_.Write(WorkbookBytes(Units(), childrenColumn_));
  prepared_ = true;
}

std::string WorkbookSink::Commit() {
  // Without units an earlier workbook stays as it was.
  if (Units().empty()) return Line(kWorkbook, shown_, kNoneWritten);
  if (!prepared_) Prepare();
  file_.Commit();
  return Line(kWorkbook, shown_, " · φύλλα " + std::to_string(Units().size()) + "\n");
}

std::string WorkbookSink::Abandon() const {
  return Line(kWorkbook, shown_, kStopped);
}

CsvSink::CsvSink(std::string shown, const ChildrenColumn& childrenColumn)
    : shown_(std::move(shown)),
      directory_(RequireDirectory(shown_)),
      childrenColumn_(childrenColumn) {}

// Has to run before Commit, which looks up each unit's file name in fileOf_. The paths returned
// keep the directory as the user typed it, while the check uses the absolute one.
std::vector<std::string> CsvSink::Targets(const std::vector<std::string>& unitCodes) {
  const std::vector<std::string> names = CsvFileNames(unitCodes);
  std::vector<std::string> paths;
  for (std::size_t k = 0; k < names.size(); ++k) {
    OutputFile::RequireReplaceable(JoinedPath(directory_, names[k]));
    fileOf_[unitCodes[k]] = names[k];
    paths.push_back(JoinedPath(shown_, names[k]));
  }
  return paths;
}

std::string CsvSink::Commit() {
  if (Units().empty()) return Line(kCsvFiles, shown_, kNoneWritten);
  const std::vector<std::string> headings = ExportHeadings(childrenColumn_);
  std::size_t replaced = 0;
  for (const UnitRows& unit : Units()) {
    // Throws std::out_of_range for a unit whose code was not passed to Targets.
    const std::string& name = fileOf_.at(unit.unitCode);
    try {
      OutputFile file = OutputFile::Create(JoinedPath(directory_, name));
      file.Write(CsvText(unit, headings));
      file.Commit();
    } catch (const std::exception&) {
      // With five units and a failure on the third, replaced is 2: two files are new, the rest are
      // not attempted. The original exception travels along as the fault.
      throw CommitFailed(PartAccount(shown_, replaced, Units().size(), name), replaced,
                         std::current_exception());
    }
    ++replaced;
  }
  return Line(kCsvFiles, shown_, " · " + std::to_string(Units().size()) + "\n");
}

std::string CsvSink::Abandon() const {
  return Line(kCsvFiles, shown_, kStopped);
}

StatementSinks SinksFor(const ExportTargets& targets, const ChildrenColumn& childrenColumn) {
  StatementSinks sinks;
  // The CSV directory is made first, so a workbook placed inside it finds it there; inserting at
  // the front still puts the workbook first in the list.
  if (!targets.csvDirectory.empty())
    sinks.push_back(std::make_unique<CsvSink>(targets.csvDirectory, childrenColumn));
  if (!targets.workbook.empty())
    sinks.insert(sinks.begin(), std::make_unique<WorkbookSink>(targets.workbook, childrenColumn));
  return sinks;
}

}  // namespace payroll
