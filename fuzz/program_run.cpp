/*
 * Runs the whole program on scripted keys and gathers what the checks need afterwards: status,
 * last screen, directory and files. ReadKey is where a run is kept in bounds, since it looks at
 * the current directory before it hands out a key and turns to Ctrl-C when the script is used up.
 * The file functions work on two snapshots, one of the inputs and one taken after the run.
 */
#include "fuzz/program_run.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "shell/program.h"

namespace payroll::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kMessageRow = 20;
constexpr int kPromptRow = 24;

// Compares path text only, without following links. Against /t, /t/a gives "a" and is inside, /t
// itself gives "." and is inside, /x gives "../x" and is not. An empty result, as for an empty
// path against an absolute tree, counts as outside; a current directory that cannot be read ends
// up there too.
bool Inside(const fs::path& path, const fs::path& tree) {
  const fs::path relative = path.lexically_relative(tree);
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

Key ScriptedConsole::ReadKey() {
  std::error_code error;
  if (!Inside(fs::current_path(error), tree_)) {
    leftTree_ = true;
    throw LeftTheTree();
  }
  promptRows_.push_back(RowText(keys_.Presented(), kPromptRow));
  if (keys_.KeysLeft() > 0) return keys_.ReadKey();
  keysRanOut_ = true;
  return Key::Break();
}

ProgramEnd RunScripted(const ProgramRun& run, ScriptedConsole& console) {
  const fs::path before = fs::current_path();
  fs::current_path(run.startDirectory);
  const FixedClock clock(run.today);
  ProgramEnd end;
  end.status = RunProgram(run.edition, console, {clock, run.printer});
  // Must be read before the next line puts the old directory back.
  end.directoryAtEnd = fs::current_path();
  fs::current_path(before);
  end.screen = console.Screen();
  end.keysRanOut = console.KeysRanOut();
  end.leftTree = console.LeftTree();
  end.promptRows = console.PromptRows();
  return end;
}

std::string ExitMessageShown(const ScreenBuffer& screen) {
  std::string row = RowText(screen, kMessageRow);
  const std::string frame = "║";
  const std::size_t first = row.find(frame);
  const std::size_t last = row.rfind(frame);
  if (first == std::string::npos || last <= first) return {};
  // The frame takes several bytes in UTF-8, so offsets use its size: in "║ AB ║" the frames start
  // at 0 and 7, which leaves the 4 bytes " AB " to trim. A row with fewer than two frames gives an
  // empty string.
  row = row.substr(first + frame.size(), last - first - frame.size());
  const std::size_t begin = row.find_first_not_of(' ');
  const std::size_t end = row.find_last_not_of(' ');
  return begin == std::string::npos ? std::string() : row.substr(begin, end - begin + 1);
}

FileContents FilesUnder(const fs::path& root) {
  FileContents files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::file_status status = entry.symlink_status();
    if (fs::is_symlink(status)) {
      // Its target, not what it leads to: a link may lead to a device such as /dev/full.
      files[entry.path()] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (fs::is_regular_file(status)) {
      std::ifstream in(entry.path(), std::ios::binary);
      files[entry.path()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
  }
  return files;
}

FileChanges ChangesOf(const FileContents& before, const FileContents& after,
                      const fs::path& printerFile) {
  // Goes by the name of the direct parent folder, wherever it lies: a new PRINTS/a.for is an
  // output, a new PRINTS/a.txt is a stray file.
  const auto isOutput = [&printerFile](const fs::path& file) {
    const std::string name = file.filename().string();
    const std::string folder = file.parent_path().filename().string();
    return (folder == "PRINTS" && name.ends_with(".for")) ||
           (folder == "xml" && name.ends_with(".xml")) || file == printerFile;
  };
  FileChanges changes;
  for (const auto& [file, bytes] : before) {
    if (isOutput(file)) continue;
    const auto now = after.find(file);
    if (now == after.end() || now->second != bytes) changes.changedInputs.push_back(file);
  }
  for (const auto& [file, bytes] : after)
    if (!before.contains(file) && !isOutput(file)) changes.strayFiles.push_back(file);
  return changes;
}

}  // namespace payroll::fuzz
