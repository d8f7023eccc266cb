#pragma once

#include <optional>
#include <string>
#include <string_view>

// The process's current directory, which is the program's data directory.
namespace payroll {

// The current directory as a host path (UTF-8); RunError 3 when it cannot be read (it was
// removed, for example).
std::string CurrentDirectory();
// The same as program text (code page 737), for the screen.
std::string CurrentDirectoryText();

// True when a program name (DOS form, code page 737) names an existing directory, whatever the
// case of its letters.
bool DirectoryExists(std::string_view programName);

// The host path of the directory that a typed name denotes: the name as the host has it, else
// taken as a program name (DOS form with "\", any case of letters); nothing when there is no
// such directory.
std::optional<std::string> FindDataDirectory(std::string_view typed);

// Changes to the directory a program name denotes, relative names against the current
// directory; the case of an existing directory's name does not matter. False, with nothing
// changed, when it is not a directory that can be entered.
bool TryChangeDirectory(std::string_view programName);
// The same, raising RunError 3 (or the code of the host's fault) on failure.
void ChangeDirectory(std::string_view programName);

}  // namespace payroll
