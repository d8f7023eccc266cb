#pragma once

#include <string>
#include <vector>

// The command line as UTF-8 text, whatever the host's own character set for it.
namespace payroll {

// The arguments as UTF-8 texts, program name first (each host in its own way).
std::vector<std::string> HostArguments(int argc, char** argv);

class ProgramArguments {
 public:
  // On Windows the arguments are read again from the wide command line: the narrow argv holds
  // them in the ANSI code page, which has no room for most Greek names.
  ProgramArguments(int argc, char** argv);
  ProgramArguments(const ProgramArguments&) = delete;
  ProgramArguments& operator=(const ProgramArguments&) = delete;

  int Count() const { return static_cast<int>(pointers_.size()) - 1; }
  // The arguments as a C argv, program name first, ending in a null pointer.
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace payroll
