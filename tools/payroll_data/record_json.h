#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/record_layout.h"

// One record as readable JSON and back. A field that is zero (0, "", no date) is left out.
// Amounts are decimal text ("1250.40") or, when no decimal text gives exactly their six
// bytes, "0x" and those bytes in hex, file order. Strings are UTF-8, dates "day/month/year",
// chars one-letter strings. Bytes that the fields do not give back (areas the layout does not
// interpret, the unused bytes of a string, a length byte above the capacity) are kept in "raw",
// an object from decimal offset to hex bytes, so that a record survives the round trip.
namespace payroll::fixture {

using Json = nlohmann::ordered_json;

// The names of the layouts a description may give: "unit" (UnitEntry), then those of the
// editions' month files ("pay" for PayRecord, "substitute" for SubstitutePayRecord), each once.
std::vector<std::string> LayoutNames();
// The same as text, separated by ", " but for `beforeLast` before the last one.
std::string LayoutList(std::string_view beforeLast);

// The layout of a record file by its name in a description; FixtureError for another name.
const RecordLayout& LayoutNamed(std::string_view name);

Json RecordToJson(std::span<const std::uint8_t> bytes, const RecordLayout& layout);

// The record a JSON object describes; unspecified fields are zero. Keys starting with "_" are
// comments; `extraKeys` are other keys the caller handles. FixtureError, naming `where`, for an
// unknown key or a value the field cannot hold.
std::vector<std::uint8_t> RecordFromJson(const Json& record, const RecordLayout& layout,
                                         const std::string& where,
                                         std::initializer_list<std::string_view> extraKeys = {});

// A whole file of records as a JSON array, and back. A trailing fragment shorter than a record
// is not a record and is left out.
Json RecordsToJson(std::span<const std::uint8_t> bytes, const RecordLayout& layout);
std::vector<std::uint8_t> RecordsFromJson(const Json& records, const RecordLayout& layout,
                                          const std::string& where,
                                          std::initializer_list<std::string_view> extraKeys = {});

// UTF-8 text as code page 737; FixtureError, naming `where`, for a character it lacks.
std::string Cp737Strict(std::string_view utf8, const std::string& where);

}  // namespace payroll::fixture
