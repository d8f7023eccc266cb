#pragma once

#include <xlsxwriter.h>

// The workbook library, loaded the first time a workbook is written, so that a run without one
// does not load it and the compression and cryptography libraries it brings.
namespace payroll {

// The functions the workbook takes from the library, each under its own name.
#define PAYROLL_XLSXWRITER_FUNCTIONS(F) \
  F(format_set_align)                   \
  F(format_set_bold)                    \
  F(format_set_bottom)                  \
  F(format_set_indent)                  \
  F(format_set_num_format)              \
  F(format_set_text_wrap)               \
  F(format_set_top)                     \
  F(lxw_rowcol_to_range)                \
  F(lxw_strerror)                       \
  F(lxw_workbook_free)                  \
  F(workbook_add_format)                \
  F(workbook_add_worksheet)             \
  F(workbook_close)                     \
  F(workbook_new)                       \
  F(worksheet_fit_to_pages)             \
  F(worksheet_freeze_panes)             \
  F(worksheet_repeat_rows)              \
  F(worksheet_set_column)               \
  F(worksheet_set_footer)               \
  F(worksheet_set_header)               \
  F(worksheet_set_landscape)            \
  F(worksheet_set_paper)                \
  F(worksheet_set_row)                  \
  F(worksheet_write_formula_num)        \
  F(worksheet_write_formula_str)        \
  F(worksheet_write_number)             \
  F(worksheet_write_string)

struct XlsxwriterLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, not an expression.
#define PAYROLL_XLSXWRITER_MEMBER(name) decltype(&::name) name;
  PAYROLL_XLSXWRITER_FUNCTIONS(PAYROLL_XLSXWRITER_MEMBER)
#undef PAYROLL_XLSXWRITER_MEMBER
};

// The library, loaded once; null when the host has none (or one without these functions).
const XlsxwriterLibrary* LoadedXlsxwriter();

}  // namespace payroll
