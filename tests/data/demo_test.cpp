/*
 * Tests the demo description in two ways. The first test builds a data tree from it, dumps the
 * record files back to JSON, compares that with the description, then builds a second tree from
 * the dump and compares the files byte by byte. The second reads the description alone: it checks
 * each employee's branch and step and each unit code's length, and collects the values met into
 * sets that are compared once the loops are done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "core/cp737.h"
#include "data/records.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_data/data_tree.h"

// The demo installation must build, survive the round trip, and hold only records that the pay
// computation accepts, while touching every case it distinguishes.
namespace payroll::fixture {
namespace {

using payroll::testing::ReadAll;
using payroll::testing::TempDir;
namespace fs = std::filesystem;

Json Demo() {
  return ReadJsonFile(PAYROLL_DEMO_DESCRIPTION);
}

// The description without comments, compared without regard to key order.
nlohmann::json Plain(const Json& j) {
  // Going through text turns the value into the plain nlohmann type, whose objects keep their keys
  // sorted, so key order no longer affects a comparison.
  nlohmann::json plain = nlohmann::json::parse(j.dump());
  // Held in a std::function because the lambda calls itself. Erasing returns the next iterator, so
  // the loop advances by hand; a plain increment after an erase would use an invalid one.
  std::function<void(nlohmann::json&)> strip = [&](nlohmann::json& v) {
    if (v.is_object())
      for (auto it = v.begin(); it != v.end();)
        it = it.key().starts_with("_") ? v.erase(it) : (strip(*it), std::next(it));
    else if (v.is_array())
      for (auto& e : v) strip(e);
  };
  strip(plain);
  return plain;
}

std::string MonthFileOf(const Json& unit) {
  // Converted before the cut so that 8 counts characters: in UTF-8 a Greek letter takes two bytes,
  // and the cut could fall inside one.
  const std::string code = cp737::FromUtf8(unit.value("UnitCode", ""));
  return cp737::ToUtf8(code.substr(0, 8)) + ".eap";
}

TEST(DemoInstallation, BuildsAndDumpsBackToItsDescription) {
  TempDir dir;
  const Json demo = Demo();
  BuildTree(demo, dir.Path());
  for (const char* path : {"sxoleia", "dioik", "anapl", "danapl"})
    EXPECT_TRUE(fs::is_directory(dir / path / "PRINTS")) << path;
  EXPECT_TRUE(fs::is_directory(dir / "xml"));

  // Starts as a copy, so whatever is not dumped back, such as directories without units, still
  // reaches the second build.
  Json rebuilt = demo;
  for (Json& directory : rebuilt["directories"]) {
    if (!directory.contains("units")) continue;
    const fs::path at = dir / directory["path"].get<std::string>();
    // The record layout differs between directories, so month files must be dumped with the one
    // their directory names.
    const auto& layout = LayoutNamed(directory["layout"].get<std::string>());
    Json units = DumpFile(at / "sxoleia.dat", UnitEntry::kLayout);
    // The unit list holds no employees; they come from each unit's month file and are nested here
    // to match the shape of the description.
    for (std::size_t k = 0; k < units.size(); ++k)
      units[k]["employees"] = DumpFile(at / LibraryPath(MonthFileOf(units[k])), layout);
    EXPECT_EQ(Plain(units), Plain(directory["units"])) << directory["path"];
    // Replaced only after the comparison, so the second tree is built from what the files held.
    directory["units"] = units;
  }
  TempDir again;
  BuildTree(rebuilt, again.Path());
  for (const auto& entry : fs::recursive_directory_iterator(dir.Path())) {
    if (!entry.is_regular_file()) continue;
    // The same relative path is read in both trees, and any differing byte fails.
    EXPECT_EQ(ReadAll(again / fs::relative(entry.path(), dir.Path())), ReadAll(entry.path()))
        << entry.path();
  }
}

// Branch: a category, a specialty number (digits or none), optionally "/" and one digit.
bool ValidBranch(const std::string& utf8) {
  // In code page 737 the category is two bytes. "ΠΕ04/1" leaves "04/1": the slash is at 2, the
  // number is "04", and the length 4 equals 2 + 2, so it passes. "ΠΕ04/" has length 3 and fails.
  const std::string b = cp737::FromUtf8(utf8);
  static const std::set<std::string> categories{cp737::FromUtf8("ΥΕ"), cp737::FromUtf8("ΔΕ"),
                                                cp737::FromUtf8("ΤΕ"), cp737::FromUtf8("ΠΕ")};
  if (b.size() < 2 || !categories.contains(b.substr(0, 2))) return false;
  const std::string rest = b.substr(2);
  const std::size_t slash = rest.find('/');
  // Without a slash the count is npos, which takes the whole rest; an empty number passes the
  // digit check below.
  const std::string number = rest.substr(0, slash);
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  if (!std::all_of(number.begin(), number.end(), isDigit)) return false;
  return slash == std::string::npos || (rest.size() == slash + 2 && isDigit(rest[slash + 1]));
}

TEST(DemoInstallation, EveryRecordIsValidAndEveryCaseIsTouched) {
  std::set<std::string> categories, grades, specialCodes;
  std::set<int> insurance, packages, loanSlots;
  std::set<std::string> flags;
  const Json demo = Demo();
  for (const Json& directory : demo["directories"]) {
    for (const Json& unit : directory.value("units", Json::array())) {
      // Measured in code page 737, so that Greek letters count once.
      const std::size_t codeLength = cp737::FromUtf8(unit.value("UnitCode", "")).size();
      EXPECT_TRUE(codeLength >= 6 && codeLength <= 8) << unit["UnitCode"];
      for (const Json& e : unit["employees"]) {
        const std::string who = e.value("Surname", "?");
        EXPECT_TRUE(ValidBranch(e.value("Branch", ""))) << who;
        categories.insert(e.value("Branch", "").substr(0, 4));  // two Greek letters in UTF-8
        grades.insert(e.value("Grade", ""));
        EXPECT_LE(e.value("Step", 0), 8) << who;
        insurance.insert(e.value("InsuranceCategory", 0));
        // Added only when present, since a default would put a package in the set that no employee
        // has.
        if (e.contains("IkaPackage")) packages.insert(e["IkaPackage"].get<int>());
        // The plural key wins where both exist; with neither, an empty string is recorded.
        specialCodes.insert(e.value("SpecialCodes", e.value("SpecialCode", "")));
        // A flag counts as touched when its key is present, whatever its value.
        for (const char* flag :
             {"MtpyFull", "NewlyInsured", "TeadyMember", "TeadyBuyBack", "MonthWithheld",
              "IkaReducedRate", "DailyHours", "Alimony", "Seizure"})
          if (e.contains(flag)) flags.insert(flag);
        if (e.value("TsmedePension", "") == "5.00") flags.insert("Tsmede5");
        if (e.contains("IkaPackage") && !e.contains("IkaInsured")) flags.insert("NotIka");
        const Json loans = e.value("Loans", Json::array());
        // The position in the array is the slot, so an empty entry holds its place without
        // counting as used.
        for (std::size_t s = 0; s < loans.size(); ++s)
          if (!loans[s].empty()) loanSlots.insert(static_cast<int>(s));
      }
    }
  }
  // Equality works both ways: a missing category fails, and so does an unexpected one. The
  // insurance and special code checks below require certain values but allow others.
  EXPECT_EQ(categories, (std::set<std::string>{"ΥΕ", "ΔΕ", "ΤΕ", "ΠΕ"}));
  EXPECT_EQ(grades, (std::set<std::string>{"Α", "Β", "Γ", "Δ", "Ε", "Σ"}));
  for (int c = 0; c <= 14; ++c) EXPECT_TRUE(insurance.contains(c)) << "insurance category " << c;
  EXPECT_EQ(packages, (std::set<int>{101, 103, 105, 123, 129, 131, 154, 511, 518, 50106, 50107}));
  EXPECT_EQ(loanSlots, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  for (const char* code : {"α", "Τ", "αΤ"}) EXPECT_TRUE(specialCodes.contains(code)) << code;
  EXPECT_EQ(flags, (std::set<std::string>{"Alimony", "DailyHours", "IkaReducedRate",
                                          "MonthWithheld", "MtpyFull", "NewlyInsured", "NotIka",
                                          "Seizure", "TeadyBuyBack", "TeadyMember", "Tsmede5"}));
}

}  // namespace
}  // namespace payroll::fixture
