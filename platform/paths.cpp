/*
 * Translates between the program's DOS-style names in code page 737 and the host's UTF-8 paths,
 * and takes paths apart, joins, compares and expands them. DriveOf decides what counts as a drive,
 * and the functions that drop, keep or compare drives build on it. Both slashes separate
 * components on every host; host_paths supplies the separator to write and whether drives exist.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/cp737.h"
#include "core/text.h"
#include "platform/paths_host.h"

namespace payroll {

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// The DOS drive prefix, a letter and a colon, and on a host with drives also a share
// ("\\server\share"); empty when the name has none.
std::string_view DriveOf(std::string_view name) {
  const bool letter =
      !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (letter && name.size() >= 2 && name[1] == ':') return name.substr(0, 2);
  if (!host_paths::kDrives || name.size() < 2 || !IsSeparator(name[0]) || !IsSeparator(name[1]))
    return {};
  const std::size_t server = name.find_first_of("/\\", 2);
  const std::size_t share =
      server == std::string_view::npos ? server : name.find_first_of("/\\", server + 1);
  // In "\\srv\pay\x" the separators after the server and the share are at 5 and 9, so "\\srv\pay"
  // is returned. With no separator after the share, or no share, the whole name is the drive.
  return name.substr(0, share);
}

std::string_view WithoutDrive(std::string_view name) {
  return name.substr(DriveOf(name).size());
}

bool SameDrive(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// UpCaseGreek keeps the accented capitals; names are compared without accents.
char FoldedByte(char c) {
  switch (static_cast<unsigned char>(UpCaseGreek(c))) {
    case 0xEA:
      return Cp737Char("Α");
    case 0xEB:
      return Cp737Char("Ε");
    case 0xEC:
      return Cp737Char("Η");
    case 0xED:
    case 0xF4:
      return Cp737Char("Ι");
    case 0xEE:
      return Cp737Char("Ο");
    case 0xEF:
    case 0xF5:
      return Cp737Char("Υ");
    case 0xF0:
      return Cp737Char("Ω");
    default:
      return UpCaseGreek(c);
  }
}

}  // namespace

std::filesystem::path LibraryPath(std::string_view hostPath) {
  // Passing char8_t tells the library that the bytes are UTF-8; plain char would be read in the
  // system's code page on Windows.
  return std::u8string_view(reinterpret_cast<const char8_t*>(hostPath.data()), hostPath.size());
}

std::string HostPathText(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

std::vector<std::string> PathComponents(std::string_view path) {
  std::vector<std::string> parts;
  std::string current;
  for (const char c : path) {
    if (IsSeparator(c)) {
      // Empty pieces are dropped, so leading, doubled and trailing separators leave no trace; a
      // caller that cares about a root must test for it itself.
      if (!current.empty()) parts.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(std::move(current));
  return parts;
}

std::string HostPathOf(std::string_view programName) {
  std::string utf8 = cp737::ToUtf8(host_paths::kDrives ? programName : WithoutDrive(programName));
  // Replacing byte by byte is sound after the conversion, because no byte of a multi-byte UTF-8
  // character equals a slash or backslash.
  std::replace_if(utf8.begin(), utf8.end(), IsSeparator, host_paths::kSeparator);
  return utf8;
}

bool HasRoot(std::string_view hostPath) {
  return !hostPath.empty() && (IsSeparator(hostPath.front()) || !DriveOf(hostPath).empty());
}

std::string JoinedPath(std::string_view dir, std::string_view name) {
  // A separator added to an empty folder would turn a relative name into one from the root.
  if (dir.empty()) return std::string(name);
  std::string joined(dir);
  if (!IsSeparator(joined.back())) joined += host_paths::kSeparator;
  return joined + std::string(name);
}

std::u32string FoldedName(std::string_view utf8Name) {
  std::u32string folded;
  // The loop has no step of its own: DecodeUtf8 moves pos past each character.
  for (std::size_t pos = 0; pos < utf8Name.size();) {
    const char32_t cp = cp737::DecodeUtf8(utf8Name, pos);
    const int byte = cp737::FromUnicode(cp);
    folded +=
        byte < 0 ? cp
                 : cp737::ToUnicode(static_cast<std::uint8_t>(FoldedByte(static_cast<char>(byte))));
  }
  return folded;
}

std::string ResolveProgramName(std::string_view programName) {
  return FindExistingCase(HostPathOf(programName));
}

std::string ProgramTextOf(std::string_view hostPath) {
  return cp737::FromUtf8(hostPath);
}

// Works on the text alone, without looking at the disk. With drives and the current directory
// "C:\PAY\DATA", "..\OLD" gives "C:\PAY\OLD", "C:X" gives "C:\PAY\DATA\X" and "D:X" gives "D:\X".
// Without drives the typed drive is simply dropped.
std::string ExpandPath(std::string_view typed, std::string_view currentDir) {
  std::string_view drive = DriveOf(currentDir);
  const std::string_view typedDrive = DriveOf(typed);
  // Another drive than the current directory's is taken from its root.
  const bool otherDrive =
      host_paths::kDrives && !typedDrive.empty() && !SameDrive(typedDrive, drive);
  if (otherDrive) drive = typedDrive;
  typed = WithoutDrive(typed);
  const bool absolute = otherDrive || (!typed.empty() && IsSeparator(typed.front()));
  std::vector<std::string> parts;
  if (!absolute) parts = PathComponents(WithoutDrive(currentDir));
  for (std::string& part : PathComponents(typed)) {
    if (part == ".") continue;
    if (part == "..") {
      // At the root ".." has nothing to remove and is ignored.
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string result(host_paths::kDrives ? drive : std::string_view());
  for (const std::string& part : parts) result += host_paths::kSeparator + part;
  // With no components left the root still needs its separator, as in "C:\".
  return parts.empty() ? result + host_paths::kSeparator : result;
}

}  // namespace payroll
