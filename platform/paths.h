#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Names as the program writes them (DOS form, code page 737: "..\sxoleia", "PRINTS\CODE.for")
// and as the host stores them (UTF-8, "/" between components).
namespace payroll {

// A host path (UTF-8) as a path of the standard library and back, whatever the host's narrow
// character set: on Windows a path made of a narrow string is read in the ANSI code page.
std::filesystem::path LibraryPath(std::string_view hostPath);
std::string HostPathText(const std::filesystem::path& path);

// The components of a path split at "/" or "\", without empty ones.
std::vector<std::string> PathComponents(std::string_view path);

// The host form of a program name: code page 737 becomes UTF-8 and "\" and "/" the host's
// separator. On POSIX a drive prefix such as "C:" is dropped (the host has one tree, so
// "C:\data" is "/data" and "C:data" is "data"); Windows keeps it. Nothing is looked up.
std::string HostPathOf(std::string_view programName);

// Whether a host path starts at a root or a drive rather than in a directory it is taken in.
bool HasRoot(std::string_view hostPath);
// A name inside a directory: the two joined with the host's separator.
std::string JoinedPath(std::string_view dir, std::string_view name);

// The host path of an existing file or directory whose name differs from `hostPath` only in the
// case of its letters (data copied from DOS is often upper case), found component by component;
// an exact match is preferred. From the first component that has no match on, the rest of the
// path is kept as given, so the result names what a create would make.
std::string FindExistingCase(std::string_view hostPath);

// HostPathOf followed by FindExistingCase: the host file a program name denotes.
std::string ResolveProgramName(std::string_view programName);

// A host path (UTF-8) as program text (code page 737).
std::string ProgramTextOf(std::string_view hostPath);

// The absolute path a typed directory name denotes, as DOS expands it: a relative name is taken
// against currentDir, "." and ".." components are resolved by name. On POSIX a drive prefix is
// dropped; on Windows the current directory's drive (or share) is kept and another drive is
// taken from its root. Input and result are program text, the result with the host's separator
// between components and at its end only for a root.
std::string ExpandPath(std::string_view typed, std::string_view currentDir);

// The case-folded form of one name component, used to compare names whatever their case:
// Latin and Greek letters become capitals without accents.
std::u32string FoldedName(std::string_view utf8Name);

}  // namespace payroll
