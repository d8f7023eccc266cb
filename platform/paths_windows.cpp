#include <algorithm>
#include <optional>

#include "platform/host_names_windows.h"
#include "platform/paths.h"
#include "platform/paths_host.h"

// The file system finds a name whatever the case of its letters; it is asked for the case that
// the disk has, component by component.
namespace payroll {

const char host_paths::kSeparator = '\\';
const bool host_paths::kDrives = true;

namespace {

// The name on the disk of the last component of `hostPath`; nothing when it does not exist.
std::optional<std::string> NameOnDisk(const std::string& hostPath) {
  if (hostPath.find_first_of("*?") != std::string::npos) return std::nullopt;  // no patterns
  WIN32_FIND_DATAW entry{};
  const HANDLE found = FindFirstFileW(WideName(hostPath).c_str(), &entry);
  if (found == INVALID_HANDLE_VALUE) return std::nullopt;
  FindClose(found);
  return Utf8Name(entry.cFileName);
}

// The leading part that names no component: a root, a drive, "\\server\share\".
std::size_t PrefixLength(std::string_view hostPath) {
  if (hostPath.size() >= 2 && hostPath[1] == ':')
    return hostPath.size() > 2 && (hostPath[2] == '/' || hostPath[2] == '\\') ? 3 : 2;
  if (hostPath.starts_with("\\\\") || hostPath.starts_with("//")) {
    std::size_t end = hostPath.find_first_of("/\\", 2);
    end = end == std::string_view::npos ? end : hostPath.find_first_of("/\\", end + 1);
    return end == std::string_view::npos ? hostPath.size() : end + 1;
  }
  return !hostPath.empty() && (hostPath[0] == '/' || hostPath[0] == '\\') ? 1 : 0;
}

}  // namespace

std::string FindExistingCase(std::string_view hostPath) {
  // The separators stay as given; only the letters of the components change.
  std::size_t at = PrefixLength(hostPath);
  std::string resolved(hostPath.substr(0, at));
  bool matching = true;
  while (at < hostPath.size()) {
    const std::size_t end = std::min(hostPath.find_first_of("/\\", at), hostPath.size());
    const std::string part(hostPath.substr(at, end - at));
    const bool step = part.empty() || part == "." || part == "..";
    const std::optional<std::string> onDisk =
        matching && !step ? NameOnDisk(resolved + part) : std::nullopt;
    matching = matching && (step || onDisk.has_value());
    resolved += onDisk.value_or(part);
    resolved += hostPath.substr(end, end < hostPath.size() ? 1 : 0);
    at = end + 1;
  }
  return resolved;
}

}  // namespace payroll
