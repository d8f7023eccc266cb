#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/printer_port.h"
#include "report/edition.h"
#include "shell/program.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

// Whole runs of the schools program on a scripted console over a temporary data tree.
namespace payroll::test {

// The file that stands for the printer: not "lpt1.prn", which Windows takes for the port LPT1.
inline constexpr const char* kPrintedFile = "printed.prn";

// The scripted backend with a log: at every key read it keeps the screen as it stands and the
// print files written since the key before (taken away, so each run shows once).
class RecordingBackend final : public ConsoleBackend {
 public:
  using Hook = std::function<void(std::size_t keyIndex)>;

  RecordingBackend(std::vector<std::filesystem::path> printDirs, Hook hook)
      : printDirs_(std::move(printDirs)), hook_(std::move(hook)) {}

  HeadlessBackend& Script() { return keys_; }
  const HeadlessBackend& Script() const { return keys_; }
  // The screens as they were when key 0, 1, ... was read.
  const std::vector<ScreenBuffer>& ScreensAtKeys() const { return screens_; }
  // The print files in the order their runs produced them, as "dir/file".
  const std::vector<std::string>& Runs() const { return runs_; }
  // The bytes of the last print file of that name.
  const std::string& PrintFile(const std::string& run) const { return contents_.at(run); }
  // Row 25 (UTF-8) of every presented screen that changed it.
  const std::vector<std::string>& StatusRowsShown() const { return statusRows_; }
  void CollectRuns();

  void Present(const ScreenBuffer& screen, const CursorView& cursor) override;
  Key ReadKey() override;
  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  void Tone(int hertz, int milliseconds) override { keys_.Tone(hertz, milliseconds); }
  void Delay(int milliseconds) override { keys_.Delay(milliseconds); }
  bool Monochrome() const override { return false; }

 private:
  HeadlessBackend keys_;
  std::vector<std::filesystem::path> printDirs_;
  Hook hook_;
  ScreenBuffer presented_;
  std::vector<ScreenBuffer> screens_;
  std::vector<std::string> runs_;
  std::map<std::string, std::string> contents_;
  std::vector<std::string> statusRows_;
};

// A data tree of teachers ("sxoleia", units 1001-1003; 1003 has no month file) and
// administrative staff ("dioik", unit 2001), with "xml" beside them.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest();

  // Builds the tree from a JSON description (replacing files of the same names).
  void Build(const std::string& json) const;
  // Runs the program from directory `dir` of the tree; returns the exit status.
  int Run(const std::string& dir = "sxoleia");

  std::filesystem::path Root() const { return root_.Path(); }
  // A row of the final screen, or of the screen when key k was read, as UTF-8 without the
  // trailing blanks.
  std::string FinalRow(int y) const;
  std::string RowAtKey(std::size_t k, int y) const;
  // Columns x1..x2 of row y, trimmed the same way.
  std::string FinalCells(int y, int x1, int x2) const;
  std::string CellsAtKey(std::size_t k, int y, int x1, int x2) const;
  std::uint8_t AttrAtKey(std::size_t k, int x, int y) const;
  HeadlessBackend& Keys() { return backend_.Script(); }

  payroll::testing::TempDir root_;
  CalendarDate today_{2024, 11, 15};
  StartChoices start_;  // none: the start without arguments
  std::unique_ptr<PrinterPort> printer_;
  RecordingBackend::Hook hook_;
  RecordingBackend backend_;
  std::filesystem::path directoryAtEnd_;
};

// A cp737 key string from UTF-8 text.
inline std::string Utf8Keys(const std::string& utf8) {
  return cp737::FromUtf8(utf8);
}

// n copies of a UTF-8 text.
inline std::string Repeat(const std::string& utf8, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += utf8;
  return out;
}

// A UTF-8 text padded with blanks to `width` characters.
inline std::string Pad(const std::string& utf8, int width) {
  return utf8 + std::string(static_cast<std::size_t>(width) - cp737::FromUtf8(utf8).size(), ' ');
}

}  // namespace payroll::test
