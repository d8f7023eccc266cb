#pragma once

#include <CLI/CLI.hpp>
#include <string>

// Mistakes on the command line in Greek, with the parser's English text in parentheses.
namespace payroll {

// The message of a parse error of `app` that is not a call for help: "άγνωστη επιλογή ή
// περιττό όρισμα: --bogus (The following argument was not expected: --bogus)". A failed check of
// an option's value keeps the check's own text, which is Greek already.
std::string GreekParseError(const CLI::ParseError& error, const CLI::App& app);

}  // namespace payroll
