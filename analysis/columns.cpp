/*
 * Pads UTF-8 text to a width counted in code points, and turns amounts into text.
 */
#include "analysis/columns.h"

#include "report/statement_text.h"

namespace payroll::columns {

std::size_t Width(std::string_view utf8) {
  std::size_t width = 0;
  // Continuation bytes have the form 10xxxxxx and are passed over: "α/α" is five bytes and counts
  // 3.
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++width;
  return width;
}

std::string Left(std::string_view utf8, std::size_t width) {
  const std::size_t used = Width(utf8);
  // The test keeps the unsigned subtraction from wrapping when the text is already wider than the
  // column.
  return std::string(utf8) + std::string(used < width ? width - used : 0, ' ');
}

std::string Right(std::string_view utf8, std::size_t width) {
  const std::size_t used = Width(utf8);
  return std::string(used < width ? width - used : 0, ' ') + std::string(utf8);
}

std::string Cents(Real48 amount) {
  return amount.ToFixed(2);
}

std::string Euros(Real48 amount) {
  return FormatAmount(amount, 0);
}

}  // namespace payroll::columns
