#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

// The entry functions of the fuzz targets. Each takes one input of arbitrary bytes and returns
// normally when the code under test behaved: it ended well or with one of the failures the
// program reports on its exit screen for such input. An invariant that does not hold throws
// Finding; any other exception that leaves an entry is a finding too. The libFuzzer mains and
// the regression replay in tests/hardening call the same functions.
namespace payroll::fuzz {

using Input = std::span<const std::uint8_t>;

class Finding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws Finding with `what` unless `holds`.
inline void Check(bool holds, std::string_view what) {
  if (!holds) throw Finding(std::string(what));
}

struct FuzzEntry {
  std::string_view name;  // the target's name and the folder of its corpus and regressions
  void (*run)(Input input);
};

// Every entry, in a fixed order.
std::span<const FuzzEntry> Entries();
// The entry of that name; std::invalid_argument for an unknown one.
const FuzzEntry& EntryNamed(std::string_view name);

// Real48, code page 737, text, number and date helpers on arbitrary bytes.
void FuzzCore(Input input);
// Program names as host paths, typed directories expanded, names folded for comparing.
void FuzzPaths(Input input);
// Every accessor of the unit entry and both month records on arbitrary bytes.
void FuzzRecords(Input input);
// One month of the schools / substitutes pay computation and the tax columns of the statement.
void FuzzSchoolsPay(Input input);
void FuzzSubstitutesPay(Input input);
// A whole statement run of the report engine over an arbitrary month file.
void FuzzStatementRun(Input input);
// The line editor's fields and the pick list fed arbitrary keys on a scripted console.
void FuzzLineEditor(Input input);
void FuzzPickList(Input input);
// A whole run of a program over an arbitrary unit list and month file, driven by arbitrary keys.
void FuzzProgram(Input input);
// Text for the terminal with its controls made visible, whole, in pieces and through the stream
// buffer, and names and tax numbers as CSV cells.
void FuzzText(Input input);

}  // namespace payroll::fuzz
