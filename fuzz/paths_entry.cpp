#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "fuzz/fuzz_entry.h"
#include "fuzz/fuzz_input.h"
#include "platform/paths.h"

namespace payroll::fuzz {
namespace {

std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = std::min(path.find('/', start), path.size());
    parts.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// An absolute current directory of the host: components without separators, "." or "..".
std::string CurrentDirectory(InputReader& in) {
  std::string dir;
  for (int k = in.Byte() % 5; k > 0; --k) {
    std::string part = in.Text(12);
    std::replace(part.begin(), part.end(), '/', '_');
    std::replace(part.begin(), part.end(), '\\', '_');
    if (part.empty() || part == "." || part == "..") part.assign(1, 'd');
    dir += "/" + part;
  }
  return dir.empty() ? "/" : dir;
}

// An expanded path is absolute, has no empty, "." or ".." component and expands to itself.
void CheckExpanded(const std::string& typed, const std::string& current) {
  const std::string expanded = ExpandPath(typed, current);
  Check(expanded.starts_with('/'), "an expanded path is not absolute");
  if (expanded != "/") {
    const std::vector<std::string> parts = Components(std::string_view(expanded).substr(1));
    Check(std::none_of(parts.begin(), parts.end(),
                       [](const std::string& p) { return p.empty() || p == "." || p == ".."; }),
          "an expanded path keeps an empty, . or .. component");
  }
  Check(ExpandPath(expanded, "/elsewhere") == expanded, "an expanded path expands again");
}

// Folding is done once: the folded name folds to itself.
void CheckFolding(std::string_view utf8) {
  const std::u32string folded = FoldedName(utf8);
  std::string again;
  for (const char32_t cp : folded) cp737::AppendUtf8(again, cp);
  Check(FoldedName(again) == folded, "a folded name folds to another");
}

}  // namespace

void FuzzPaths(Input input) {
  InputReader in(input);
  const std::string current = CurrentDirectory(in);
  const std::string typed = in.Text(80);
  CheckExpanded(typed, current);
  // The host form is the same text with "/" for "\\" and without a drive, in UTF-8.
  std::string expected = typed;
  if (expected.size() >= 2 && expected[1] == ':' &&
      std::isalpha(static_cast<unsigned char>(expected[0])) &&
      static_cast<unsigned char>(expected[0]) < 0x80)
    expected.erase(0, 2);
  std::replace(expected.begin(), expected.end(), '\\', '/');
  const std::string host = HostPathOf(typed);
  Check(ProgramTextOf(host) == expected, "the host form of a name is another text");
  CheckFolding(host);
  const Input rest = in.Rest();
  CheckFolding(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
}

}  // namespace payroll::fuzz
