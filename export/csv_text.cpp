/*
 * Turns one unit's collected rows into the whole text of a CSV file, held in memory. Text cells
 * pass through CsvTextField and then CsvField before AppendRecord joins them, so AppendRecord
 * itself escapes nothing.
 */
#include "export/csv_text.h"

#include "core/cp737.h"

namespace payroll {
namespace {

constexpr std::string_view kRecordEnd = "\r\n";

constexpr std::string_view kFormulaStarts = "=+-@\t\r";

void AppendRecord(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (k > 0) out += ',';
    out += fields[k];
  }
  out += kRecordEnd;
}

// Must yield as many fields, in the same order, as ExportHeadings. Numbers skip CsvTextField,
// which would put an apostrophe before the minus of "-7.10".
std::vector<std::string> FieldsOf(const StatementRow& row) {
  std::vector<std::string> fields = {std::to_string(row.lineNumber),
                                     CsvTextField(cp737::ToUtf8(row.name))};
  for (const Real48& amount : row.amounts) fields.push_back(CentsText(amount));
  fields.push_back(std::to_string(row.children));
  fields.push_back(CsvTextField(cp737::ToUtf8(row.taxNumber)));
  return fields;
}

}  // namespace

std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string quoted = "\"";
  for (const char c : utf8) {
    // A quote inside is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvTextField(std::string_view utf8) {
  // The empty test comes first because front() needs a character.
  if (utf8.empty() || kFormulaStarts.find(utf8.front()) == std::string_view::npos)
    return CsvField(utf8);
  // The apostrophe goes in before quoting, so it lands inside the quotes: =A,B becomes "'=A,B".
  return CsvField("'" + std::string(utf8));
}

std::string CsvText(const UnitRows& unit, const std::vector<std::string>& headings) {
  std::vector<std::string> headingFields;
  headingFields.reserve(headings.size());
  for (const std::string& heading : headings) headingFields.push_back(CsvTextField(heading));
  std::string out;
  AppendRecord(out, headingFields);
  for (const StatementRow& row : unit.rows) AppendRecord(out, FieldsOf(row));
  return out;
}

}  // namespace payroll
