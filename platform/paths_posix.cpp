#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/paths.h"
#include "platform/paths_host.h"

// Finding a name whatever its case, on a host whose names are case-sensitive.
namespace payroll {

const char host_paths::kSeparator = '/';
const bool host_paths::kDrives = false;

namespace {

bool Exists(const std::string& hostPath) {
  struct stat info {};
  return stat(hostPath.c_str(), &info) == 0;
}

// The entry of `dir` whose folded name equals that of `name`; the first in name order when
// several do, so that the choice does not depend on the directory's order.
std::optional<std::string> MatchInDirectory(const std::string& dir, const std::string& name) {
  const std::unique_ptr<DIR, int (*)(DIR*)> handle(opendir(dir.empty() ? "." : dir.c_str()),
                                                   closedir);
  if (!handle) return std::nullopt;
  const std::u32string wanted = FoldedName(name);
  std::optional<std::string> best;
  while (const dirent* entry = readdir(handle.get())) {
    const std::string candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (FoldedName(candidate) == wanted && (!best || candidate < *best)) best = candidate;
  }
  return best;
}

std::string Join(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

std::string FindExistingCase(std::string_view hostPath) {
  const bool absolute = !hostPath.empty() && hostPath.front() == '/';
  std::string resolved = absolute ? "/" : "";
  const std::vector<std::string> parts = PathComponents(hostPath);
  bool matching = true;
  for (const std::string& part : parts) {
    const std::string exact = Join(resolved, part);
    if (!matching || part == "." || part == ".." || Exists(exact)) {
      resolved = exact;
      continue;
    }
    const std::optional<std::string> match = MatchInDirectory(resolved, part);
    matching = match.has_value();
    resolved = Join(resolved, match.value_or(part));
  }
  return resolved;
}

}  // namespace payroll
