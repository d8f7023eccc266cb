#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editions/registry.h"
#include "fuzz/fuzz_keys.h"
#include "fuzz/program_run.h"
#include "platform/clock.h"
#include "platform/console_keys.h"
#include "platform/printer_port.h"
#include "report/edition.h"
#include "tests/support/temp_dir.h"

// Whole runs of the three programs over bad data trees, on the scripted console of the fuzz
// target of the whole program: what the exit screen says, the exit status, and that the run
// changed no input file and wrote only what it may.
namespace payroll::hardening {

// Keys as the scripts spell them: a byte per ordinary key, byte 0 and the scan code for an
// extended key, byte 3 for Ctrl-C.
inline const std::string kEsc = "\x1b";
inline const std::string kEnter = "\r";
inline const std::string kCtrlC = "\x03";
inline std::string Extended(Key key) {
  return std::string(1, '\0') + static_cast<char>(key.ScanCode().value());
}
inline const std::string kDown = Extended(keys::kDown);

// An edition of the registry, for tables of cases.
using EditionId = const RegisteredEdition*;
inline constexpr EditionId kSchools = &RegisteredEditionOf("payroll-schools");
// Every edition, and one of each month-record layout (the first edition that has it).
std::vector<EditionId> EveryEdition();
std::vector<EditionId> OnePerLayout();
// The name of a case: the program's name after "payroll-", in mixed case ("SubstitutesFb").
std::string EditionName(EditionId id);
// Whether the edition's month records are the substitutes' (not the schools').
bool OfSubstitutes(EditionId id);
// The data directory of the teaching staff ("sxoleia" or "anapl") and the record layout name
// of the fixture tool ("pay" or "substitute").
std::string TeachingDirectory(EditionId id);
std::string LayoutName(EditionId id);
// The offset of a field of the edition's month record, by the fixture tool's name.
std::size_t FieldOffset(EditionId id, std::string_view field);

// Exit screen messages, UTF-8.
inline constexpr const char* kThanks = "Ευχαριστούμε για τη συνεργασία";
inline constexpr const char* kBadBranch = "Λάθος Κλάδος";
inline constexpr const char* kBadGrade = "Λάθος Βαθμός";
inline constexpr const char* kBreak = "Λάθος";
inline constexpr const char* kNoFile = "Δε βρίσκω το αρχείο";
inline constexpr const char* kNoPath = "Δε βρίσκω το μονοπάτι";
inline constexpr const char* kAccessDenied = "Δε με θέλει το αρχείο";
inline constexpr const char* kDiskFull = "Ο δίσκος είναι γεμάτος";
inline constexpr const char* kWriteProtected = "Ο δίσκος προστατεύεται";
inline constexpr const char* kOverflow = "Κάποια πράξη δημιούργησε υπερχείληση";

struct MatrixEnd {
  int status = 0;
  std::string message;  // the exit screen's message line, UTF-8
  fuzz::FileChanges changes;
  bool keysRanOut = false;
  std::vector<std::string> promptRows;  // row 24 (UTF-8) at every key read
};

// The run changed no input and wrote only outputs, and its keys ended it.
void ExpectOnlyOutputsWritten(const MatrixEnd& end);
// The same, with the exit status and the exit screen's message.
void ExpectEnd(const MatrixEnd& end, int status, const char* message);

// A data tree under `root` (a temporary directory unless a test mounts one) with the xml
// folder beside the data directories.
class MatrixTest : public ::testing::Test {
 protected:
  MatrixTest();

  std::filesystem::path Root() const { return root_; }
  // Builds the data directory `dir` with its PRINTS folder from the units of a JSON array, as
  // the fixture tool does; the xml folder beside it.
  void BuildUnits(const std::string& dir, const std::string& layout, const std::string& units);
  // Runs `edition` from data directory `dir` with `keys`, the clock on 15/10/2024 (pay period
  // November 2024). Every file of the tree before the run is an input.
  MatrixEnd Run(const Edition& edition, const std::string& dir, const std::string& keys);
  // The bytes of a file of the tree.
  std::string Read(const std::filesystem::path& rel) const;

  void UseRoot(const std::filesystem::path& root) { root_ = root; }
  // The printer port of the next runs; by default a file in the tree.
  PrinterTarget printer_;
  std::filesystem::path printerFile_;

 private:
  payroll::testing::TempDir temp_;
  std::filesystem::path root_;
};

// A unit of the unit list as JSON, with employees (a JSON array) or without a month file.
std::string UnitJson(const std::string& code, const std::string& name,
                     const std::string& employees = {});
// An employee of the edition's layout who is paid in November 2024: ΠΕ70, grade Β, step 3
// (and for a substitute, in service all month and insured with IKA), with `extra` fields.
std::string EmployeeJson(EditionId id, int serialNo, const std::string& surname,
                         const std::string& extra = {});

}  // namespace payroll::hardening
