#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/real48.h"
#include "report/edition.h"
#include "report/statement_figures.h"

// The texts of the October-December tax statement, in code page 737; every line ends in CR LF.
namespace payroll {

inline constexpr std::string_view kLineEnd = "\r\n";

// An amount rounded to whole euros (halves away from zero), right-aligned in `width`
// characters; a value that needs more characters widens the field, whatever its size.
std::string FormatAmount(Real48 amount, int width);

// The two title lines, centred in 95 columns.
std::string TitleLines(std::string_view payYearText);

// The table pitch, the three column-heading lines and the double rule under them.
std::string ColumnHeadings(std::string_view tablePitch, const ChildrenColumn& childrenColumn);

// What one employee line shows.
struct EmployeeLine {
  std::uint16_t lineNumber;
  std::string_view name;
  const StatementFigures& figures;
};

std::string EmployeeLineText(const EmployeeLine& line, const ChildrenColumn& childrenColumn);

// The two parts of an employee line, appended to `out`: its number and the blank after it, and
// the rest (the name, the figures and the children, CR LF included).
void AppendLineNumber(std::string& out, std::uint16_t lineNumber);
void AppendLineText(std::string& out, std::string_view name, const StatementFigures& figures,
                    const ChildrenColumn& childrenColumn);

// An empty line, the fourteen explanatory notes and the normal pitch.
std::string NotesText(const ChildrenColumn& childrenColumn, std::string_view normalPitch);

}  // namespace payroll
