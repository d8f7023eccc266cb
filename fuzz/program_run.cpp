#include "fuzz/program_run.h"

#include <system_error>

#include "shell/program.h"

namespace payroll::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kMessageRow = 20;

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
  end.directoryAtEnd = fs::current_path();
  fs::current_path(before);
  end.screen = console.Screen();
  end.keysRanOut = console.KeysRanOut();
  end.leftTree = console.LeftTree();
  return end;
}

std::string ExitMessageShown(const ScreenBuffer& screen) {
  std::string row = RowText(screen, kMessageRow);
  const std::string frame = "║";
  const std::size_t first = row.find(frame);
  const std::size_t last = row.rfind(frame);
  if (first == std::string::npos || last <= first) return {};
  row = row.substr(first + frame.size(), last - first - frame.size());
  const std::size_t begin = row.find_first_not_of(' ');
  const std::size_t end = row.find_last_not_of(' ');
  return begin == std::string::npos ? std::string() : row.substr(begin, end - begin + 1);
}

}  // namespace payroll::fuzz
