#include "export/unit_names.h"

#include <set>
#include <string_view>

#include "core/cp737.h"
#include "core/text.h"
#include "platform/paths.h"

namespace payroll {
namespace {

using namespace literals;

constexpr std::size_t kSheetNameLength = 31;
// A code of blanks only still needs a name.
constexpr std::string_view kNoCode = "Υπηρεσία"_cpv;

// The names work in code page 737, where a character is a byte.
struct NameRule {
  std::string_view refused;  // characters that become "_"
  std::size_t maxLength;
  bool noApostropheAtEnds;
};

constexpr NameRule kSheetRule{"[]:*?/\\", kSheetNameLength, true};
// Room for every character to take two bytes in UTF-8, with ".csv", within 255 bytes.
constexpr NameRule kFileRule{std::string_view("/\0", 2), 120, false};

std::string Valid(std::string name, const NameRule& rule) {
  for (char& c : name)
    if (rule.refused.find(c) != std::string_view::npos) c = '_';
  if (name.size() > rule.maxLength) name.resize(rule.maxLength);
  if (rule.noApostropheAtEnds && name.front() == '\'') name.front() = '_';
  if (rule.noApostropheAtEnds && name.back() == '\'') name.back() = '_';
  return name;
}

std::string BaseName(const std::string& unitCode) {
  const std::string code = TrimLeft(TrimRight(unitCode));
  return code.empty() ? std::string(kNoCode) : code;
}

// Each unit's name, made valid; a name already taken gets " (2)", " (3)", ... with the base cut
// so that the whole stays valid.
std::vector<std::string> UniqueNames(const std::vector<std::string>& unitCodes,
                                     const NameRule& rule) {
  std::set<std::u32string> taken;
  std::vector<std::string> names;
  for (const std::string& code : unitCodes) {
    const std::string base = Valid(BaseName(code), rule);
    std::string name = base;
    for (int copy = 2; !taken.insert(FoldedName(cp737::ToUtf8(name))).second; ++copy) {
      const std::string suffix = " (" + std::to_string(copy) + ")";
      name = Valid(base.substr(0, rule.maxLength - suffix.size()) + suffix, rule);
    }
    names.push_back(cp737::ToUtf8(name));
  }
  return names;
}

}  // namespace

std::vector<std::string> SheetNames(const std::vector<UnitRows>& units) {
  std::vector<std::string> codes;
  codes.reserve(units.size());
  for (const UnitRows& unit : units) codes.push_back(unit.unitCode);
  return UniqueNames(codes, kSheetRule);
}

std::vector<std::string> CsvFileNames(const std::vector<std::string>& unitCodes) {
  std::vector<std::string> names = UniqueNames(unitCodes, kFileRule);
  for (std::string& name : names) name += ".csv";
  return names;
}

}  // namespace payroll
