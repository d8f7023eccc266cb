/*
 * Takes the arguments as UTF-8 from the wide command line, or from argv unchanged when that fails
 * or the counts differ.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "platform/arguments.h"
#include "platform/host_names_windows.h"

namespace payroll {

std::vector<std::string> HostArguments(int argc, char** argv) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr || count != argc) {
    // LocalFree ignores null, so both cases share it.
    LocalFree(wide);
    return {argv, argv + argc};
  }
  std::vector<std::string> arguments;
  for (int k = 0; k < count; ++k) arguments.push_back(Utf8Name(wide[k]));
  LocalFree(wide);
  return arguments;
}

}  // namespace payroll
