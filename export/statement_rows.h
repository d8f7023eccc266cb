#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/date_types.h"
#include "core/real48.h"
#include "report/edition.h"
#include "report/statement_pipeline.h"
#include "report/tax_scale.h"

// The statement's lines as the spreadsheets take them: every figure exact, the name in full.
namespace payroll {

// Columns (3) to (11): monthly base, annual base, tax withheld, tax to withhold for 0-5 children.
inline constexpr int kAmountColumns = 3 + kChildClasses;

struct StatementRow {
  std::uint16_t lineNumber = 0;                  // (1)
  std::string name;                              // (2), code page 737, no blank at its end
  std::array<Real48, kAmountColumns> amounts{};  // (3)-(11)
  std::uint8_t children = 0;                     // (12)
  std::string taxNumber;                         // code page 737
};

// One written unit's lines in statement order.
struct UnitRows {
  std::string unitCode;  // code page 737, as stored
  std::vector<StatementRow> rows;
  std::string unitName;  // code page 737, as stored
  PayPeriod period{};
};

// The row of a listed record, written as line `lineNumber`.
StatementRow RowOf(std::uint16_t lineNumber, const ComputedRecord& listed,
                   const RecordFields& fields);

// An amount rounded half away from zero to cents, from its exact value: "-1234.50". RunError
// 207 for an amount of 2^119 (about 6.6 × 10^35) or more.
std::string CentsText(Real48 amount);

}  // namespace payroll
