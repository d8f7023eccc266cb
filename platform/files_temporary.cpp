/*
 * Builds and recognises the names of temporary files beside a target. NewTemporaryPath takes the
 * path apart with FolderOf and LastComponentOf and puts a dot, a unique suffix and the ending
 * around the name; IsTemporaryNameOf checks that same layout, so the two must change together.
 */
#include "platform/files_temporary.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <random>

namespace payroll {

namespace {

constexpr std::string_view kTemporaryEnd = ".tmp";
#ifdef _WIN32
constexpr const char* kSeparators = "/\\";
#else
constexpr const char* kSeparators = "/";
#endif

std::string UniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  char text[32];
  std::snprintf(text, sizeof text, "%x%x%x", ProcessNumber(), seed, counter.fetch_add(1));
  return text;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string LastComponentOf(const std::string& path) {
  const std::size_t slash = path.find_last_of(kSeparators);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string NewTemporaryPath(const std::string& replaced) {
  return FolderOf(replaced) + "." + LastComponentOf(replaced) + "." + UniqueSuffix() +
         std::string(kTemporaryEnd);
}

bool IsTemporaryNameOf(std::string_view name, std::string_view targetName) {
  const std::size_t prefix = targetName.size() + 2;  // "." + the name + "."
  // For the target "a.dat" prefix is 7: ".a.dat.1f.tmp" has 13 bytes, more than 7 + 4, and leaves
  // "1f" as digits. ".a.dat..tmp" has just 11 and is refused here, as all_of would accept empty
  // digits.
  if (name.size() <= prefix + kTemporaryEnd.size() || name[0] != '.' ||
      name.substr(1, targetName.size()) != targetName || name[prefix - 1] != '.' ||
      !name.ends_with(kTemporaryEnd))
    return false;
  const std::string_view digits = name.substr(prefix, name.size() - prefix - kTemporaryEnd.size());
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace payroll
