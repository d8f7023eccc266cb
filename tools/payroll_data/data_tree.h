#pragma once

#include <filesystem>
#include <string_view>

#include "tools/payroll_data/record_json.h"

// A whole data tree described in JSON, as the programs find it on disk:
//
//   {"directories": [
//     {"path": "sxoleia", "layout": "pay", "folders": ["PRINTS"],
//      "units": [{"UnitName": "1ο Γυμνάσιο Άρτας", "UnitCode": "9051001", ...,
//                 "employees": [{"SerialNo": 1, "Surname": "ΠΑΠΑΔΟΠΟΥΛΟΣ", ...}]}]},
//     {"path": "xml"}]}
//
// Each directory is made (with its "folders" inside it). Its "units" become "sxoleia.dat"; a
// unit with "employees" gets its month file, named by the first 8 characters of its code as
// stored + ".eap", of the directory's record "layout" ("pay" or "substitute"). Records are in
// the form of record_json.h; keys starting with "_" are comments.
namespace payroll::fixture {

// Writes the tree under outDir (made when missing); files there of the same names are
// replaced. FixtureError for a description that cannot be built, found before anything is
// written.
void BuildTree(const Json& description, const std::filesystem::path& outDir);

// The records of one file as a JSON array ("units" or "employees" of the description).
Json DumpFile(const std::filesystem::path& file, const RecordLayout& layout);

// A JSON file; FixtureError when it cannot be read or parsed.
Json ReadJsonFile(const std::filesystem::path& file);

}  // namespace payroll::fixture
