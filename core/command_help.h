#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

// The help text of every program and tool: an option line shows its names and the kind of its
// value, nothing of how the option library checks it (defaults, "REQUIRED", "Needs:",
// "Excludes:", ranges), and its description starts at least two blanks after it, so that the
// man pages made from the help keep option and description apart.
namespace payroll {

class CommandHelp : public CLI::Formatter {
 public:
  std::string make_option(const CLI::Option* option, bool isPositional) const override;
  std::string make_option_opts(const CLI::Option* option) const override;
};

// Makes `app` (and the subcommands added to it afterwards) write its help so.
void UseCommandHelp(CLI::App& app);

}  // namespace payroll
