/*
 * Holds the table that ties each target name to its entry function; Entries hands it out whole and
 * EntryNamed searches it.
 */
#include <array>
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_entry.h"

namespace payroll::fuzz {
namespace {

constexpr std::array kEntries = {
    FuzzEntry{"core", &FuzzCore},
    FuzzEntry{"paths", &FuzzPaths},
    FuzzEntry{"records", &FuzzRecords},
    FuzzEntry{"schools_pay", &FuzzSchoolsPay},
    FuzzEntry{"substitutes_pay", &FuzzSubstitutesPay},
    FuzzEntry{"statement_run", &FuzzStatementRun},
    FuzzEntry{"line_editor", &FuzzLineEditor},
    FuzzEntry{"pick_list", &FuzzPickList},
    FuzzEntry{"program", &FuzzProgram},
    FuzzEntry{"text", &FuzzText},
};

}  // namespace

std::span<const FuzzEntry> Entries() {
  return kEntries;
}

// Matches the exact name. The reference points into the static table, so a caller may keep it, as
// the libFuzzer main does.
const FuzzEntry& EntryNamed(std::string_view name) {
  for (const FuzzEntry& entry : kEntries)
    if (entry.name == name) return entry;
  throw std::invalid_argument("no fuzz target named " + std::string(name));
}

}  // namespace payroll::fuzz
