// Without --category a run in the administrative staff's directory computes that staff, as
// choosing the category on the parameters screen moves to that directory; a --category that the
// directory's name contradicts is obeyed, with a warning.
#include "programs/directory_category.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "core/cp737.h"
#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/table_test.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::ReadAll;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Optional;

// One row of the table: `category` is what the edition must answer for `directory`, with nullopt
// for a name it doesn't claim. googletest finds `PrintTo` by argument lookup and prints the row's
// name in a failure instead of its raw bytes.
struct NamedCase {
  const char* name;
  const Edition* edition;
  const char* directory;  // made under the temporary directory; "." and ".." allowed after it
  std::optional<StaffCategory> category;
  friend void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }
};

class CategoryNamedByTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(CategoryNamedByTest, TheEditionsDirectoryNamesInAnyCase) {
  const payroll::testing::TempDir root;
  const fs::path directory = root / GetParam().directory;
  // Only the normalised path is made, while the lookup gets the path as written. For "dioik/x/.."
  // that makes dioik but never x, so the answer can't depend on every component being on disk.
  fs::create_directories(directory.lexically_normal());
  EXPECT_EQ(CategoryNamedBy(*GetParam().edition, directory.string()), GetParam().category);
}

constexpr auto kAdministrative = StaffCategory::kAdministrative;
constexpr auto kTeaching = StaffCategory::kTeaching;

// The nullopt rows guard the edges: "dioik2026" fails a lookup that matches by prefix, and each
// edition is given the other's administrative directory, which it must not claim.
INSTANTIATE_TEST_SUITE_P(
    Names, CategoryNamedByTest,
    ::testing::Values(
        NamedCase{"Dioik", &kSchoolsEdition, "dioik", kAdministrative},
        NamedCase{"UpperCase", &kSchoolsEdition, "DIOIK", kAdministrative},
        NamedCase{"MixedCaseWithDot", &kSchoolsEdition, "Dioik/.", kAdministrative},
        NamedCase{"BackUp", &kSchoolsEdition, "dioik/x/..", kAdministrative},
        NamedCase{"Sxoleia", &kSchoolsEdition, "sxoleia", kTeaching},
        NamedCase{"OtherName", &kSchoolsEdition, "dioik2026", std::nullopt},
        NamedCase{"SubstitutesOfTheSchools", &kSchoolsEdition, "danapl", std::nullopt},
        NamedCase{"Danapl", &kSubstitutesEdition, "DANAPL", kAdministrative},
        NamedCase{"Anapl", &kSubstitutesEdition, "anapl", kTeaching},
        NamedCase{"SchoolsOfTheSubstitutes", &kSubstitutesEdition, "dioik", std::nullopt}),
    ::payroll::test::CaseName{});

// Columns (1) to (3) of an employee's line in a print file: "  1 ΛΑΖΑΡΙΔΗΣ ΚΩΝΣΤΑΝΤΙ     899".
std::string MonthlyBaseOf(const fs::path& printFile, const std::string& surname) {
  // Converted first because the surnames in this source are UTF-8 and the print file is code page
  // 737.
  const std::string text = cp737::ToUtf8(ReadAll(printFile));
  std::smatch found;
  // After the surname the lazy part skips the first name without passing a carriage return, and
  // the first digits with blanks on both sides are captured: " ΚΩΝΣΤΑΝΤΙ" is skipped and 899
  // taken. The surname goes into the pattern unescaped, so it must hold no regex metacharacters.
  // No match gives "", which fails the caller's comparison.
  if (!std::regex_search(text, found, std::regex(surname + R"([^\r]*?\s+(\d+)\s)"))) return "";
  return found[1];
}

// The demo's administrative unit 905190: ΛΑΖΑΡΙΔΗΣ's column 3 is 899 by the administrative
// staff's rules, 878 by the teachers'.
class DirectoryCategoryRunTest : public CommandLineTest {
 protected:
  void SetUp() override { BuildDemo(); }
  // Stays under dioik wherever the run starts, since statements are written beside the data.
  fs::path Statement() const { return Root() / "dioik/PRINTS/905190.for"; }
};

TEST_F(DirectoryCategoryRunTest, TheAdministrativeDirectoryGetsTheAdministrativeRules) {
  const CommandResult run = Run("dioik", {"--code", "905190", "--period", "2026-12"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_THAT(run.err, IsEmpty());
  EXPECT_EQ(MonthlyBaseOf(Statement(), "ΛΑΖΑΡΙΔΗΣ"), "899");
  // Kept before the second run, which writes the same file again.
  const std::string bytes = ReadAll(Statement());
  ASSERT_EQ(
      Run("dioik", {"--code", "905190", "--period", "2026-12", "-c", "administrative"}).status, 0);
  EXPECT_EQ(ReadAll(Statement()), bytes) << "the same as --category administrative";
}

TEST_F(DirectoryCategoryRunTest, ItsNameFromAnotherDirectoryToo) {
  // The working directory is the teachers' and the data directory the administrative one, so 899
  // rather than 878 shows that the data directory decides. The capitals also differ from the name
  // on disk.
  const CommandResult run =
      Run("sxoleia", {"--data", "../DIOIK", "--code", "905190", "--period", "2026-12"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(MonthlyBaseOf(Statement(), "ΛΑΖΑΡΙΔΗΣ"), "899");
}

TEST_F(DirectoryCategoryRunTest, AContradictingCategoryIsObeyedWithAWarning) {
  const CommandResult run =
      Run("dioik", {"--code", "905190", "--period", "2026-12", "--category", "teaching"});
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  // 878 is the teachers' figure, so the option won over the directory's name.
  EXPECT_EQ(MonthlyBaseOf(Statement(), "ΛΑΖΑΡΙΔΗΣ"), "878");
  // The pattern must match all of stderr, so a second message would fail here too.
  EXPECT_THAT(run.err, ::testing::MatchesRegex(
                           "payroll-schools: προσοχή: ο κατάλογος dioik είναι του διοικητικού "
                           "προσωπικού.* / warning: dioik is the administrative staff's "
                           "directory; computed with --category teaching as given\n"));
}

TEST_F(DirectoryCategoryRunTest, TheTeachersDirectoryWithTheAdministrativeCategoryWarnsToo) {
  const CommandResult run =
      Run("sxoleia", {"--all", "--period", "2026-12", "--category", "administrative"});
  // Only a part is looked for, so other messages of an all-units run don't matter.
  EXPECT_THAT(run.err, HasSubstr("warning: sxoleia is the teaching staff's directory"));
}

// The substitutes' administrative directory, in capitals as data copied from DOS has it.
TEST_F(DirectoryCategoryRunTest, TheSubstitutesAdministrativeDirectoryInCapitals) {
  fs::rename(Root() / "danapl", Root() / "DANAPL");
  // Returns the statements as they stand after one run, so each result must be taken before the
  // next run overwrites PRINTS. The status check matters because a failed run could leave the
  // previous files to be compared. It is an EXPECT because ASSERT can't be used in a lambda that
  // returns a value.
  const auto runIn = [&](const std::vector<std::string>& arguments) {
    const CommandResult run = Run("DANAPL", arguments, kSubstitutesEdition);
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    return FilesIn(Root() / "DANAPL", {"PRINTS"});
  };
  const auto named = runIn({"--all", "--period", "2026-12"});
  EXPECT_EQ(named, runIn({"--all", "--period", "2026-12", "--category", "administrative"}));
  // Gives the equality above its weight: the two categories do produce different statements for
  // this data.
  EXPECT_NE(named, runIn({"--all", "--period", "2026-12", "--category", "teaching"}));
}

}  // namespace
}  // namespace payroll::test
