#include "core/command_help.h"

#include <sstream>

namespace payroll {

namespace {

// The kind of a value as the option was given it: "N" of "N:INT in [1 - 999]".
std::string KindOf(const CLI::Option& option) {
  const std::string kind = option.get_type_name();
  return kind.substr(0, kind.find(':'));
}

}  // namespace

std::string CommandHelp::make_option_opts(const CLI::Option* option) const {
  if (option->get_type_size() == 0) return {};
  std::string opts;
  if (const std::string kind = KindOf(*option); !kind.empty()) opts += " " + kind;
  if (option->get_expected_max() == CLI::detail::expected_max_vector_size) opts += " ...";
  return opts;
}

// The trailing blank keeps two blanks between the option and a description on its line: the
// library breaks the line only when the option fills the whole column.
std::string CommandHelp::make_option(const CLI::Option* option, bool isPositional) const {
  std::ostringstream out;
  CLI::detail::format_help(out,
                           make_option_name(option, isPositional) + make_option_opts(option) + " ",
                           make_option_desc(option), get_column_width());
  return out.str();
}

void UseCommandHelp(CLI::App& app) {
  app.formatter(std::make_shared<CommandHelp>());
}

}  // namespace payroll
