/*
 * Finds the staff category a data directory stands for by comparing its resolved last name with
 * those of the edition's two directories. Host paths are UTF-8 and the edition's are DOS text, so
 * names are converted to code page 737 before they are compared.
 */
#include "programs/directory_category.h"

#include <algorithm>
#include <filesystem>

#include "core/cp737.h"
#include "core/text.h"
#include "platform/paths.h"

namespace payroll {
namespace {

// The last name of a DOS path of the edition: "dioik" of "..\dioik".
std::string_view LastName(std::string_view dosPath) {
  // Without a backslash find_last_of gives npos, and adding 1 wraps to 0, so the whole text is the
  // name.
  return dosPath.substr(dosPath.find_last_of('\\') + 1);
}

std::string_view CategoryDirectory(const Edition& edition, StaffCategory category) {
  return LastName(category == StaffCategory::kAdministrative ? edition.administrativeDirectory
                                                             : edition.teachingDirectory);
}

bool SameNameAnyCase(std::string_view programText, std::string_view otherProgramText) {
  return std::ranges::equal(programText, otherProgramText,
                            [](char a, char b) { return UpCaseGreek(a) == UpCaseGreek(b); });
}

}  // namespace

std::string DirectoryName(const std::string& hostDirectory) {
  namespace fs = std::filesystem;
  std::error_code failed;
  const fs::path given = LibraryPath(hostDirectory.empty() ? "." : hostDirectory);
  // canonical fails for a path that does not exist; the absolute path, tidied without following
  // links, then serves instead.
  fs::path resolved = fs::canonical(given, failed);
  if (failed) resolved = fs::absolute(given, failed).lexically_normal();
  // A path ending in a separator has an empty last name; its parent is the directory meant.
  if (!resolved.has_filename()) resolved = resolved.parent_path();
  return HostPathText(resolved.filename());
}

std::string CategoryDirectoryName(const Edition& edition, StaffCategory category) {
  return cp737::ToUtf8(CategoryDirectory(edition, category));
}

std::optional<StaffCategory> CategoryNamedBy(const Edition& edition,
                                             const std::string& hostDirectory) {
  const std::string name = cp737::FromUtf8(DirectoryName(hostDirectory));
  for (const StaffCategory category : {StaffCategory::kAdministrative, StaffCategory::kTeaching})
    if (SameNameAnyCase(name, CategoryDirectory(edition, category))) return category;
  return std::nullopt;
}

}  // namespace payroll
