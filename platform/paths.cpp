#include "platform/paths.h"

#include <algorithm>
#include <vector>

#include "core/cp737.h"
#include "core/text.h"

namespace payroll {

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

// A letter and a colon at the start: the DOS drive prefix.
std::string_view WithoutDrive(std::string_view name) {
  const bool letter =
      !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  return letter && name.size() >= 2 && name[1] == ':' ? name.substr(2) : name;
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
  std::string utf8 = cp737::ToUtf8(WithoutDrive(programName));
  std::replace(utf8.begin(), utf8.end(), '\\', '/');
  return utf8;
}

std::u32string FoldedName(std::string_view utf8Name) {
  std::u32string folded;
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

std::string ExpandPath(std::string_view typed, std::string_view currentDir) {
  typed = WithoutDrive(typed);
  const bool absolute = !typed.empty() && IsSeparator(typed.front());
  std::vector<std::string> parts;
  if (!absolute) parts = PathComponents(currentDir);
  for (std::string& part : PathComponents(typed)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(std::move(part));
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? "/" : result;
}

}  // namespace payroll
