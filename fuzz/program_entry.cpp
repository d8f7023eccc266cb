#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "core/cp737.h"
#include "core/exit_state.h"
#include "data/records.h"
#include "data/unit_code.h"
#include "editions/registry.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_keys.h"
#include "fuzz/program_run.h"
#include "platform/paths.h"

namespace payroll::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxUnitListBytes = 60 * UnitEntry::kSize;

// The names of the data directories of every edition, each once.
const std::set<std::string>& DataDirectories() {
  static const std::set<std::string> names = [] {
    std::set<std::string> found;
    for (const RegisteredEdition& entry : kRegisteredEditions)
      for (const std::string_view dir :
           {entry.edition.teachingDirectory, entry.edition.administrativeDirectory})
        found.insert(fs::path(HostPathOf(dir)).filename().string());
    return found;
  }();
  return names;
}

// The data directories of every edition, each with its PRINTS folder, and xml beside them,
// made once for the process; the files are written again for every run.
class ProgramTree {
 public:
  ProgramTree() {
    std::string pattern = (fs::temp_directory_path() / "payroll-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = fs::canonical(pattern);
    for (const std::string& dir : DataDirectories()) fs::create_directories(root_ / dir / "PRINTS");
    fs::create_directories(root_ / "xml");
  }
  ~ProgramTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  ProgramTree(const ProgramTree&) = delete;
  ProgramTree& operator=(const ProgramTree&) = delete;

  const fs::path& Root() const { return root_; }
  fs::path Printer() const { return root_ / "lpt1.prn"; }

  void Empty() const {
    for (const auto& [file, bytes] : FilesUnder(root_)) fs::remove(file);
  }

 private:
  fs::path root_;
};

const Edition& EditionOf(std::uint8_t selector) {
  return kRegisteredEditions[selector % kRegisteredEditions.size()].edition;
}

std::string Blob(InputReader& in, std::size_t maxLength) {
  const Input bytes = in.Take(in.Word() % (maxLength + 1));
  return {bytes.begin(), bytes.end()};
}

// The unit list in every data directory, and the same month file for each of the first units
// whose code can name one.
FileContents WriteTree(const ProgramTree& tree, const std::string& unitList,
                       std::size_t unitsWithMonthFile, const std::string& monthFile) {
  FileContents inputs;
  const std::size_t units = std::min(unitList.size() / UnitEntry::kSize, unitsWithMonthFile);
  for (const std::string& dir : DataDirectories()) {
    inputs[tree.Root() / dir / "sxoleia.dat"] = unitList;
    for (std::size_t at = 0; at < units * UnitEntry::kSize; at += UnitEntry::kSize) {
      UnitEntry unit;
      unit.Assign(
          std::span(reinterpret_cast<const std::uint8_t*>(unitList.data()) + at, UnitEntry::kSize));
      if (IsSafeUnitCode(unit.FileCode()))
        inputs[tree.Root() / dir / HostPathOf(MonthFileName(unit.FileCode()))] = monthFile;
    }
  }
  for (const auto& [file, bytes] : inputs) std::ofstream(file, std::ios::binary) << bytes;
  return inputs;
}

// The ends a run may come to from any keys over any unit list and month file: a normal end,
// the two stops of the pay computation, Ctrl-C, a missing unit list, and the arithmetic errors.
bool Legitimate(const ProgramEnd& end) {
  static const std::set<int> kEnds = {0, 2, 3, 7, 10, 200, 205, 255};
  return kEnds.contains(end.status) || (end.status == 1 && end.leftTree);
}

void CheckExitScreen(const ProgramEnd& end) {
  const ExitState stop{end.status, false};
  const ExitState runError{end.status, true};
  const std::string shown = ExitMessageShown(end.screen);
  Check(shown == cp737::ToUtf8(ExitMessage(stop)) || shown == cp737::ToUtf8(ExitMessage(runError)),
        "the exit screen shows another message than the exit status: " + shown);
}

// The inputs are as they were; besides them only print files, companion files and the printer
// file exist.
void CheckFiles(const ProgramTree& tree, const FileContents& inputs) {
  const FileChanges changes = ChangesOf(inputs, FilesUnder(tree.Root()), tree.Printer());
  Check(changes.changedInputs.empty(), "an input file changed or went away");
  Check(changes.strayFiles.empty(), "a run left a file it may not write");
}

}  // namespace

void FuzzProgram(Input input) {
  static const ProgramTree tree;
  tree.Empty();
  InputReader in(input);
  const Edition& edition = EditionOf(in.Byte());
  const CalendarDate today{1996 + in.Byte() % 34, 1 + in.Byte() % 12, 15};
  const bool printerReady = (in.Byte() & 1) == 0;
  const std::string unitList = Blob(in, kMaxUnitListBytes);
  const std::size_t unitsWithMonthFile = in.Byte();
  const std::string monthFile = Blob(in, 8 * edition.recordSize);
  const FileContents inputs = WriteTree(tree, unitList, unitsWithMonthFile, monthFile);

  const std::unique_ptr<PrinterPort> printer =
      printerReady ? MakePrinterPort({PrinterTarget::Kind::kFile, tree.Printer(), {}})
                   : MakePrinterPort({PrinterTarget::Kind::kDevice, tree.Root() / "no-lpt1", {}});
  ScriptedConsole console(tree.Root());
  ScriptKeys(console.Keys(), in.Rest());
  const fs::path start = tree.Root() / fs::path(HostPathOf(edition.teachingDirectory)).filename();
  const ProgramEnd end = RunScripted({edition, start, tree.Root(), today, *printer}, console);

  Check(Legitimate(end), "the program ended with status " + std::to_string(end.status));
  CheckExitScreen(end);
  Check(end.directoryAtEnd == start, "the start directory was not restored");
  CheckFiles(tree, inputs);
}

}  // namespace payroll::fuzz
