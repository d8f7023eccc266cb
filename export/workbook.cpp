#include "export/workbook.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>

#include "core/cp737.h"
#include "core/errors.h"
#include "core/text.h"
#include "export/column_headings.h"
#include "export/unit_names.h"
#include "platform/files_errors.h"
#include "platform/paths.h"
#include "platform/scratch_file.h"

namespace payroll {
namespace {

__extension__ using Int128 = __int128;

constexpr lxw_col_t kNameColumn = 1;
constexpr lxw_col_t kFirstAmountColumn = 2;
constexpr lxw_col_t kChildrenColumn = kFirstAmountColumn + kAmountColumns;
constexpr lxw_col_t kTaxNumberColumn = kChildrenColumn + 1;
constexpr const char* kAmountFormat = "#,##0.00";
constexpr std::uint8_t kA4Paper = 9;

void Check(lxw_error result) {
  if (result != LXW_NO_ERROR) throw RunError(error_code::kDeviceWriteFault, lxw_strerror(result));
}

struct Formats {
  lxw_format* heading;
  lxw_format* amount;
  lxw_format* totalLabel;
  lxw_format* total;
  lxw_format* text;   // a name or ΑΦΜ, one character in from the figure on its left
  lxw_format* count;  // the children, centred, clear of the ΑΦΜ beside them
};

Formats FormatsOf(lxw_workbook* workbook) {
  const auto add = [&] { return workbook_add_format(workbook); };
  Formats formats{add(), add(), add(), add(), add(), add()};
  format_set_bold(formats.heading);
  format_set_text_wrap(formats.heading);
  format_set_align(formats.heading, LXW_ALIGN_CENTER);
  format_set_align(formats.heading, LXW_ALIGN_VERTICAL_CENTER);
  format_set_bottom(formats.heading, LXW_BORDER_THIN);
  format_set_num_format(formats.amount, kAmountFormat);
  format_set_bold(formats.totalLabel);
  format_set_top(formats.totalLabel, LXW_BORDER_THIN);
  format_set_indent(formats.totalLabel, 1);
  format_set_bold(formats.total);
  format_set_num_format(formats.total, kAmountFormat);
  format_set_top(formats.total, LXW_BORDER_THIN);
  format_set_indent(formats.text, 1);
  format_set_align(formats.count, LXW_ALIGN_CENTER);
  return formats;
}

// The spreadsheet's number for a decimal text: the one place where an amount becomes a double,
// because a cell holds one.
double CellNumber(const std::string& decimal) {
  double value = 0;
  std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
  return value;
}

Int128 CentsOf(const std::string& decimal) {
  Int128 cents = 0;
  for (const char c : decimal)
    if (c >= '0' && c <= '9') cents = cents * 10 + (c - '0');
  return decimal.starts_with('-') ? -cents : cents;
}

std::string DecimalOf(Int128 cents) {
  const bool negative = cents < 0;
  std::string digits;
  for (Int128 rest = negative ? -cents : cents; rest > 0 || digits.size() < 3; rest /= 10)
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(rest % 10)));
  digits.insert(digits.size() - 2, 1, '.');
  return negative ? "-" + digits : digits;
}

// The exact sum of a column's cents; nothing when it leaves 128 bits.
class ColumnTotal {
 public:
  void Add(const std::string& decimal) {
    if (total_ && __builtin_add_overflow(*total_, CentsOf(decimal), &*total_)) total_.reset();
  }
  std::optional<std::string> Decimal() const {
    return total_ ? std::optional(DecimalOf(*total_)) : std::nullopt;
  }

 private:
  std::optional<Int128> total_ = 0;
};

void WriteHeadings(lxw_worksheet* sheet, const std::vector<std::string>& headings,
                   const Formats& formats) {
  for (std::size_t k = 0; k < headings.size(); ++k)
    Check(worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(k), headings[k].c_str(),
                                 formats.heading));
  Check(worksheet_set_row(sheet, 0, 45, nullptr));
  Check(worksheet_set_column(sheet, 0, 0, 6, nullptr));
  Check(worksheet_set_column(sheet, kNameColumn, kNameColumn, 34, nullptr));
  Check(worksheet_set_column(sheet, kFirstAmountColumn, kChildrenColumn - 1, 14, nullptr));
  Check(worksheet_set_column(sheet, kChildrenColumn, kChildrenColumn, 11, nullptr));
  Check(worksheet_set_column(sheet, kTaxNumberColumn, kTaxNumberColumn, 12, nullptr));
  worksheet_freeze_panes(sheet, 1, 0);
}

void WriteRow(lxw_worksheet* sheet, lxw_row_t at, const StatementRow& row, const Formats& formats,
              std::vector<ColumnTotal>& totals) {
  Check(worksheet_write_number(sheet, at, 0, row.lineNumber, nullptr));
  Check(worksheet_write_string(sheet, at, kNameColumn, cp737::ToUtf8(row.name).c_str(),
                               formats.text));
  for (lxw_col_t k = 0; k < kAmountColumns; ++k) {
    const std::string decimal = CentsText(row.amounts[k]);
    totals[k].Add(decimal);
    Check(worksheet_write_number(sheet, at, static_cast<lxw_col_t>(kFirstAmountColumn + k),
                                 CellNumber(decimal), formats.amount));
  }
  Check(worksheet_write_number(sheet, at, kChildrenColumn, row.children, formats.count));
  Check(worksheet_write_string(sheet, at, kTaxNumberColumn, cp737::ToUtf8(row.taxNumber).c_str(),
                               formats.text));
}

// "=SUM(C2:C8)" under each amount column, with the exact total as the value a reader that does
// not calculate shows (an empty one, which makes every reader calculate, for a total beyond 128
// bits of cents); zeros under a sheet without lines.
void WriteTotals(lxw_worksheet* sheet, lxw_row_t at, const Formats& formats,
                 const std::vector<ColumnTotal>& totals) {
  Check(worksheet_write_string(sheet, at, kNameColumn, "Σύνολο", formats.totalLabel));
  for (int k = 0; k < kAmountColumns; ++k) {
    const auto column = static_cast<lxw_col_t>(kFirstAmountColumn + k);
    if (at == 1) {
      Check(worksheet_write_number(sheet, at, column, 0, formats.total));
      continue;
    }
    char range[32];
    lxw_rowcol_to_range(range, 1, column, at - 1, column);
    const std::string formula = std::string("=SUM(") + range + ")";
    const std::optional<std::string> total = totals[k].Decimal();
    Check(total
              ? worksheet_write_formula_num(sheet, at, column, formula.c_str(), formats.total,
                                            CellNumber(*total))
              : worksheet_write_formula_str(sheet, at, column, formula.c_str(), formats.total, ""));
  }
}

// A text as a header or footer shows it: "&" is the start of a code there.
std::string HeaderText(const std::string& cp737Text) {
  std::string text;
  for (const char c : cp737::ToUtf8(TrimLeft(TrimRight(cp737Text)))) {
    text += c;
    if (c == '&') text += '&';
  }
  return text;
}

// The unit's code and name on the left of every printed page's header and the period on its
// right; "Σελίδα 1 από 3" at its foot.
void SetUpPageTexts(lxw_worksheet* sheet, const UnitRows& unit) {
  const std::string header = "&L" + HeaderText(unit.unitCode) + " " + HeaderText(unit.unitName) +
                             "&RΠερίοδος " + HeaderText(PeriodTitle(unit.period));
  Check(worksheet_set_header(sheet, header.c_str()));
  Check(worksheet_set_footer(sheet, "&CΣελίδα &P από &N"));
}

void SetUpPrinting(lxw_worksheet* sheet, const UnitRows& unit) {
  SetUpPageTexts(sheet, unit);
  worksheet_set_landscape(sheet);
  worksheet_set_paper(sheet, kA4Paper);
  worksheet_fit_to_pages(sheet, 1, 0);
  Check(worksheet_repeat_rows(sheet, 0, 0));
}

void WriteSheet(lxw_workbook* workbook, const std::string& name, const UnitRows& unit,
                const std::vector<std::string>& headings, const Formats& formats) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
  if (sheet == nullptr) throw RunError(error_code::kDeviceWriteFault, name);
  WriteHeadings(sheet, headings, formats);
  std::vector<ColumnTotal> totals(kAmountColumns);
  lxw_row_t at = 1;
  for (const StatementRow& row : unit.rows) WriteRow(sheet, at++, row, formats, totals);
  WriteTotals(sheet, at, formats, totals);
  SetUpPrinting(sheet, unit);
}

}  // namespace

std::string WorkbookBytes(const std::vector<UnitRows>& units,
                          const ChildrenColumn& childrenColumn) {
  // The library writes its output to a file of its own, which becomes the bytes.
  const ScratchFile staging;
  lxw_workbook* workbook = workbook_new(staging.Path().c_str());
  if (workbook == nullptr) throw RunError(error_code::kDeviceWriteFault, staging.Path());
  try {
    const Formats formats = FormatsOf(workbook);
    const std::vector<std::string> headings = ExportHeadings(childrenColumn);
    const std::vector<std::string> names = SheetNames(units);
    for (std::size_t k = 0; k < units.size(); ++k)
      WriteSheet(workbook, names[k], units[k], headings, formats);
  } catch (...) {
    lxw_workbook_free(workbook);
    throw;
  }
  errno = 0;
  const lxw_error closed = workbook_close(workbook);
  // The library names a failed write of its file by its own code; a full disk is the host's.
  const int cause = HostErrorOf(std::error_code(errno, std::generic_category()));
  if (closed != LXW_NO_ERROR && DosErrorCode(cause, FileOperation::kWrite) == error_code::kDiskFull)
    ThrowFileError(cause, FileOperation::kWrite,
                   HostPathText(std::filesystem::temp_directory_path()));
  Check(closed);
  return staging.Bytes();
}

}  // namespace payroll
