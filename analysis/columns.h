#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/real48.h"

// Columns of UTF-8 text for the terminal, counted in characters.
namespace payroll::columns {

// The characters of a UTF-8 text.
std::size_t Width(std::string_view utf8);
// The text padded with blanks after it, or before it, to `width` characters; never cut.
std::string Left(std::string_view utf8, std::size_t width);
std::string Right(std::string_view utf8, std::size_t width);

// An amount to the cent, "-118.40": the exact value rounded half away from zero.
std::string Cents(Real48 amount);
// An amount in whole euros as the statement prints it.
std::string Euros(Real48 amount);

}  // namespace payroll::columns
