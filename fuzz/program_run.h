#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/fuzz_entry.h"
#include "platform/clock.h"
#include "platform/console_backend.h"
#include "platform/headless.h"
#include "platform/printer_port.h"
#include "report/edition.h"

// Whole runs of a program on a scripted console, as the shell's entry point makes them: for the
// fuzz target of the whole program and for the bad-input matrix of tests/hardening.
namespace payroll::fuzz {

// Thrown at the next key when a run has left the tree it was given, so that nothing outside
// it is ever read as data or written.
class LeftTheTree : public std::runtime_error {
 public:
  LeftTheTree() : std::runtime_error("the run left its data tree") {}
};

// Scripted keys; once they have run out every key is Ctrl-C, so that every run ends.
class ScriptedConsole final : public ConsoleBackend {
 public:
  explicit ScriptedConsole(std::filesystem::path tree) : tree_(std::move(tree)) {}

  HeadlessBackend& Keys() { return keys_; }
  bool KeysRanOut() const { return keysRanOut_; }
  bool LeftTree() const { return leftTree_; }
  const ScreenBuffer& Screen() const { return keys_.Presented(); }
  // Row 24, the prompt row, as UTF-8 each time a key was read.
  const std::vector<std::string>& PromptRows() const { return promptRows_; }

  void Present(const ScreenBuffer& screen, const CursorView& cursor) override {
    keys_.Present(screen, cursor);
  }
  Key ReadKey() override;
  bool KeyWaiting() override { return true; }
  void Tone(int hertz, int milliseconds) override { keys_.Tone(hertz, milliseconds); }
  void Delay(int milliseconds) override { keys_.Delay(milliseconds); }
  bool Monochrome() const override { return false; }

 private:
  std::filesystem::path tree_;
  HeadlessBackend keys_;
  bool keysRanOut_ = false;
  bool leftTree_ = false;
  std::vector<std::string> promptRows_;
};

// What a whole run came to.
struct ProgramEnd {
  int status = 0;
  ScreenBuffer screen;  // the last screen shown: the exit screen
  bool keysRanOut = false;
  bool leftTree = false;
  std::filesystem::path directoryAtEnd;
  std::vector<std::string> promptRows;  // row 24 at every key read
};

struct ProgramRun {
  const Edition& edition;
  std::filesystem::path startDirectory;  // inside tree
  std::filesystem::path tree;
  CalendarDate today;
  PrinterPort& printer;
};

// Runs the program from run.startDirectory with the keys of `console` and the host services of
// `run`; the current directory is the one before the run again afterwards.
ProgramEnd RunScripted(const ProgramRun& run, ScriptedConsole& console);

// The message line of the exit screen (row 20) as UTF-8 without the frame and blanks around.
std::string ExitMessageShown(const ScreenBuffer& screen);

// Every regular file under a directory with its bytes, and every symbolic link with its target.
using FileContents = std::map<std::filesystem::path, std::string>;
FileContents FilesUnder(const std::filesystem::path& root);

// What a run did to the files of its tree. Its outputs are the print files in a PRINTS folder,
// the companion files in an xml folder and the file `printerFile`; every other file before the
// run is an input. Lists the inputs that changed or went away and the new files that are not
// outputs: both empty when the run wrote only what it may.
struct FileChanges {
  std::vector<std::filesystem::path> changedInputs;
  std::vector<std::filesystem::path> strayFiles;
};
FileChanges ChangesOf(const FileContents& before, const FileContents& after,
                      const std::filesystem::path& printerFile);

}  // namespace payroll::fuzz
