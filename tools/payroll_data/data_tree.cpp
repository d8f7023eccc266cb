/*
 * Turns a JSON description into directories and files, and reads record files and JSON files back
 * in. Building has two phases: PlanTree walks the directories and their units and collects paths
 * and finished bytes in one TreePlan, then BuildTree makes the directories and writes the files.
 * Directories have to come first, since writing a file does not create its parent. The planning
 * functions pass along a text such as "directories[0].units[2]", so that an error names the place
 * in the description.
 */
#include "tools/payroll_data/data_tree.h"

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "data/records.h"
#include "data/unit_code.h"
#include "data/unit_list.h"
#include "platform/paths.h"
#include "tools/payroll_data/fixture_error.h"

namespace payroll::fixture {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void WriteFile(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A stream that failed to open ignores the write and stays failed, so this one test covers the
  // open as well.
  if (!out) throw FixtureError("cannot write " + HostPathText(file));
}

// Refusing unknown keys makes a misspelled one an error instead of a part that is silently left
// out. Keys that start with "_" pass.
void CheckKeys(const Json& object, const std::set<std::string>& known, const std::string& where) {
  if (!object.is_object()) throw FixtureError(where + ": expected an object");
  for (const auto& [key, value] : object.items())
    if (!key.starts_with("_") && !known.contains(key))
      throw FixtureError(where + ": unknown key \"" + key + "\"");
}

// A relative path that stays inside the tree: no root, no "..".
fs::path InsidePath(const Json& value, const std::string& where) {
  if (!value.is_string()) throw FixtureError(where + ": expected a relative path");
  // Normalising first folds inner steps: "a/../b" becomes "b" and "a/../../b" becomes "../b". A
  // path that climbs out therefore has ".." as its first component, and looking at that one is
  // enough. An empty text is refused, while "." stands for the tree's own directory.
  fs::path path = LibraryPath(value.get<std::string>()).lexically_normal();
  // A root without a drive ("/x" on Windows) or a drive without a root ("C:x") leaves it too.
  if (path.empty() || path.has_root_path() || *path.begin() == "..")
    throw FixtureError(where + ": \"" + value.get<std::string>() + "\" leaves the tree");
  return path;
}

// The host name of a unit's month file; FixtureError for a code the programs would refuse.
std::string MonthFileOf(const Bytes& unitBytes, const std::string& where) {
  UnitEntry unit;
  // The code is read from the finished record and not from the JSON text, so a "raw" patch that
  // changes the code also changes the file name.
  unit.Assign(unitBytes);
  try {
    return HostPathOf(MonthFileName(unit.FileCode()));
  } catch (const UnsafeUnitCode&) {
    throw FixtureError(where + ": a unit code that names a file elsewhere has no month file");
  }
}

// What a description makes, found in full before anything is written, so that a wrong value
// leaves no half-built tree behind.
struct TreePlan {
  std::vector<fs::path> directories;
  std::vector<std::pair<fs::path, Bytes>> files;
};

// Appends one record per unit to the list, in the order of the array, and plans a month file for
// those with "employees". An empty "employees" array still makes an empty month file and needs the
// layout, whereas a missing key makes none.
void PlanUnits(const Json& units, const fs::path& dir, const Json& directory,
               const std::string& where, TreePlan& plan) {
  if (!units.is_array()) throw FixtureError(where + ": expected an array of units");
  Bytes list;
  std::set<std::string> monthFiles;
  for (std::size_t k = 0; k < units.size(); ++k) {
    const std::string at = where + "[" + std::to_string(k) + "]";
    // "employees" is no field of the unit record, so it has to be named here or it would be
    // refused as unknown.
    const Bytes unit = RecordFromJson(units[k], UnitEntry::kLayout, at, {"employees"});
    list.insert(list.end(), unit.begin(), unit.end());
    if (!units[k].contains("employees")) continue;
    if (!directory.contains("layout"))
      throw FixtureError(where + ": a directory with employees needs its \"layout\"");
    const RecordLayout& layout = LayoutNamed(directory.at("layout").get<std::string>());
    const std::string name = MonthFileOf(unit, at);
    // Codes that differ may still give the same file name, as the name uses just part of the code.
    // The second file would replace the first one's employees.
    if (!monthFiles.insert(name).second)
      throw FixtureError(at + ": a second unit for the month file \"" + name + "\"");
    plan.files.emplace_back(dir / LibraryPath(name),
                            RecordsFromJson(units[k].at("employees"), layout, at + ".employees"));
  }
  plan.files.emplace_back(dir / std::string(kUnitListName), std::move(list));
}

void PlanDirectory(const Json& directory, const fs::path& outDir, const std::string& where,
                   TreePlan& plan) {
  CheckKeys(directory, {"path", "layout", "folders", "units"}, where);
  if (!directory.contains("path")) throw FixtureError(where + ": no \"path\"");
  const fs::path dir = outDir / InsidePath(directory.at("path"), where + ".path");
  plan.directories.push_back(dir);
  // The result is dropped: the lookup is there to refuse an unknown layout name even when no unit
  // has employees.
  if (directory.contains("layout")) LayoutNamed(directory.at("layout").get<std::string>());
  for (const Json& folder : directory.value("folders", Json::array()))
    plan.directories.push_back(dir / InsidePath(folder, where + ".folders"));
  // An empty "units" array still writes an empty unit list, and leaving the key out writes none.
  if (directory.contains("units"))
    PlanUnits(directory.at("units"), dir, directory, where + ".units", plan);
}

TreePlan PlanTree(const Json& description, const fs::path& outDir) {
  CheckKeys(description, {"directories"}, "description");
  const Json directories = description.value("directories", Json::array());
  if (!directories.is_array()) throw FixtureError("description.directories: expected an array");
  // The output directory itself comes first, so it is made even for a description without
  // directories.
  TreePlan plan{{outDir}, {}};
  for (std::size_t k = 0; k < directories.size(); ++k)
    PlanDirectory(directories[k], outDir, "directories[" + std::to_string(k) + "]", plan);
  return plan;
}

}  // namespace

void BuildTree(const Json& description, const fs::path& outDir) {
  const TreePlan plan = PlanTree(description, outDir);
  for (const fs::path& dir : plan.directories) fs::create_directories(dir);
  for (const auto& [file, bytes] : plan.files) WriteFile(file, bytes);
}

Json DumpFile(const fs::path& file, const RecordLayout& layout) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw FixtureError("cannot read " + HostPathText(file));
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The span points into the string above, which has to live until the records are converted.
  // Bytes after the last whole record do not appear in the result.
  return RecordsToJson(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                       layout);
}

Json ReadJsonFile(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw FixtureError("cannot read " + HostPathText(file));
  try {
    // The parser's message gives the position but not the file, so the name is put in front of it.
    return Json::parse(in);
  } catch (const Json::parse_error& e) {
    throw FixtureError(HostPathText(file) + ": " + e.what());
  }
}

}  // namespace payroll::fixture
