/*
 * Computes one unit's tax statement from a month file of arbitrary bytes and checks how the run
 * ends and which files it leaves. The input selects edition, printer, category, period and unit,
 * and its remaining bytes become the month file. FuzzStatementRun writes that file into a
 * temporary tree shared by all runs of the process, makes its data folder current, and passes the
 * statement through RunsToAnEnd to CheckFilesAfter. A unit whose file code is unsafe takes a
 * shorter path that only expects the refusal.
 */
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "core/errors.h"
#include "data/file_access.h"
#include "data/unit_code.h"
#include "editions/registry.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "platform/paths.h"
#include "report/printer_profile.h"
#include "report/tax_statement.h"
#include "report/unit_statement.h"

namespace payroll::fuzz {
namespace {

namespace fs = std::filesystem;

// A data directory with its PRINTS folder and the xml folder beside it, made once for the
// whole process and emptied after every run.
class RunTree {
 public:
  RunTree() {
    std::string pattern = (fs::temp_directory_path() / "payroll-fuzz-XXXXXX").string();
    // mkdtemp overwrites the X characters in the buffer itself, so pattern holds the real name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = fs::canonical(pattern);  // the runs change the current directory
    fs::create_directories(Prints());
    fs::create_directories(root_ / "xml");
  }
  ~RunTree() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  RunTree(const RunTree&) = delete;
  RunTree& operator=(const RunTree&) = delete;

  fs::path Data() const { return root_ / "data"; }
  fs::path Prints() const { return Data() / "PRINTS"; }
  fs::path Xml() const { return root_ / "xml"; }

  // Every file of the tree.
  std::set<fs::path> Files() const {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root_))
      if (!entry.is_directory()) files.insert(entry.path());
    return files;
  }
  void Empty() const {
    // Files() has finished walking the tree before the first removal, so the iteration is not
    // disturbed. The folders stay, as the next run needs them.
    for (const fs::path& file : Files()) fs::remove(file);
  }

 private:
  fs::path root_;
};

// The current directory for the length of a run.
class InDirectory {
 public:
  // Remembers the old directory before changing it; the destructor goes back on every way out of
  // the scope, exceptions included.
  explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~InDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
  }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;

 private:
  fs::path previous_;
};

// A file that cannot be opened reads as empty, so the content alone does not show that a file
// exists.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const Edition& EditionOf(std::uint8_t selector) {
  return kRegisteredEditions[selector % kRegisteredEditions.size()].edition;
}

struct RunInput {
  const Edition& edition;
  PrinterType printer;
  StaffCategory category;
  PayPeriod period;
  UnitEntry unit;
  std::string monthFile;
};

// The order of the reads is the input format: moving one changes what every stored input means.
// The month file comes last because it takes whatever is left, at any length, whole records or
// not.
RunInput ReadRunInput(Input input) {
  InputReader in(input);
  const Edition& edition = EditionOf(in.Byte());
  const auto printer = static_cast<PrinterType>(in.Byte() % kPrinterTypeCount);
  const StaffCategory category = ReadStaffCategory(in);
  const PayPeriod period = ReadPayPeriod(in);
  UnitEntry unit;
  unit.Set(UnitEntry::kUnitCode, in.Text(UnitEntry::kUnitCode.capacity));
  unit.Set(UnitEntry::kUnitName, in.Text(UnitEntry::kUnitName.capacity));
  const Input rest = in.Rest();
  return {edition, printer, category, period, unit, std::string(rest.begin(), rest.end())};
}

// The ends a run may come to for a month file of any bytes; anything else escapes.
bool RunsToAnEnd(TaxStatement& statement, RecordFile monthFile, const UnitEntry& unit) {
  try {
    WriteStatement(statement, std::move(monthFile));
    return true;
  } catch (const StopProgram& e) {
    Check(e.Code() == stop_code::kBadBranch || e.Code() == stop_code::kBadGrade,
          "the run stopped with code " + std::to_string(e.Code()));
  } catch (const RunError& e) {
    Check(e.Code() == error_code::kFloatingOverflow || e.Code() == error_code::kDivisionByZero,
          "the run ended with run-time error " + std::to_string(e.Code()));
  } catch (const UnsafeUnitCode&) {
    // The caller has already let the file code through, so this refusal must come from the full
    // unit code.
    Check(!IsSafeUnitCode(unit.UnitCode()), "a safe unit code was refused");
  }
  return false;
}

// A finished run leaves the month file as it was, one print file ending in the normal pitch
// and a form feed, and one empty companion file; a failed one leaves only the month file.
void CheckFilesAfter(const RunTree& tree, const fs::path& monthFile, const RunInput& run,
                     bool finished) {
  // A missing month file would pass here when the input was empty; the comparison of the file sets
  // at the end catches that case.
  Check(ReadAll(monthFile) == run.monthFile, "the month file changed");
  std::set<fs::path> expected = {monthFile};
  if (finished) {
    // The folder must be known to hold an entry before the iterator is dereferenced, since an
    // iterator at the end has no path.
    Check(fs::exists(tree.Prints()) && !fs::is_empty(tree.Prints()), "no print file");
    const fs::path print = fs::directory_iterator(tree.Prints())->path();
    Check(print.filename().string().ends_with(".for"), "the print file is not a .for file");
    const std::string text = ReadAll(print);
    const std::string end = std::string(BuildProfile(run.printer).NormalPitch()) + "\r\n\f";
    Check(text.starts_with("\r\n") && text.ends_with(end), "the print file is cut short");
    Check(!fs::is_empty(tree.Xml()), "no companion file");
    const fs::path companion = fs::directory_iterator(tree.Xml())->path();
    Check(companion.filename().string().ends_with(".xml") && fs::file_size(companion) == 0,
          "the companion file is not an empty .xml file");
    // Only the first entry of each folder was looked at; a second print or companion file is not
    // in this set and fails the comparison below.
    expected.insert({print, companion});
  }
  Check(tree.Files() == expected, "a run left other files behind");
}

// Handed to the statement as its progress callback, so the length is checked at each call during
// the run.
void CheckStatus(std::string_view text) {
  Check(text.size() == 72, "the progress line is not 72 characters");
}

}  // namespace

void FuzzStatementRun(Input input) {
  static const RunTree tree;
  tree.Empty();  // also after a finding of the run before
  const RunInput run = ReadRunInput(input);
  const std::string fileCode = run.unit.FileCode();
  const InDirectory in(tree.Data());
  // An unsafe code must not become part of a path, so nothing is written for it and opening it has
  // to throw.
  if (!IsSafeUnitCode(fileCode)) {
    bool refused = false;
    try {
      (void)OpenMonthData(DataDirectory(), fileCode, run.edition.recordSize);
    } catch (const UnsafeUnitCode&) {
      refused = true;
    }
    Check(refused, "a month file of an unsafe code was opened");
    return;
  }
  const fs::path monthFile = tree.Data() / ResolveProgramName(MonthFileName(fileCode));
  // The temporary stream is closed at the end of this statement, so the bytes are in the file
  // before it is opened for the run.
  std::ofstream(monthFile, std::ios::binary) << run.monthFile;
  ComputePool noHelpers(0);
  const std::unique_ptr<const PeriodRules> rules =
      run.edition.payComputation.RulesFor(run.period, run.category);
  TaxStatement statement({run.edition, run.unit, *rules, CheckStatus, {}, noHelpers},
                         BuildProfile(run.printer));
  // The month file is opened while the arguments are evaluated, outside the try block of
  // RunsToAnEnd: for a safe file code, an exception from opening is not an accepted end and
  // escapes.
  const bool finished = RunsToAnEnd(
      statement, OpenMonthData(DataDirectory(), fileCode, run.edition.recordSize), run.unit);
  CheckFilesAfter(tree, monthFile, run, finished);
}

}  // namespace payroll::fuzz
