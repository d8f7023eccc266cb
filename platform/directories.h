#pragma once

#include <optional>
#include <string>
#include <string_view>

// The process's current directory and the directories a program names.
namespace payroll {

// The current directory as a host path (UTF-8); RunError 3 when it cannot be read (it was
// removed, for example).
std::string CurrentDirectory();
// The same as program text (code page 737), for the screen.
std::string CurrentDirectoryText();

// True when a program name (DOS form, code page 737) names an existing directory, whatever the
// case of its letters.
bool DirectoryExists(std::string_view programName);

// Raises the RunError of the host's refusal (5, or 150 for a read-only file system) unless new
// files can be made in the directory hostPath.
void RequireWritableDirectory(const std::string& hostPath);

// The host path of the directory that a typed name denotes: the name as the host has it, else
// taken as a program name (DOS form with "\", any case of letters); nothing when there is no
// such directory.
std::optional<std::string> FindDataDirectory(std::string_view typed);

}  // namespace payroll
