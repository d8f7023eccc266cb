/*
 * Covers the path from a DOS name typed in the program to a directory the host can enter.
 * HostPathOf converts the text alone, ExpandPath resolves a typed name against a given current
 * directory, and DataDirectory applies such names to real directories. The first two run from
 * tables, with separate rows for Windows and for other hosts because separators and drives are
 * treated differently. The last test needs a real tree and a known current directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/cp737.h"
#include "core/errors.h"
#include "platform/data_directory.h"
#include "platform/directories.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

namespace payroll {
namespace {

using namespace payroll::literals;
using testing::InDirectory;
using testing::TempDir;

struct NameCase {
  std::string programName;  // code page 737
  std::string hostPath;     // UTF-8
};

// Empty because the cases need no shared set-up; it only ties the table to the test body.
class HostPathOfTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HostPathOfTest, TurnsDosNamesIntoHostPaths) {
  EXPECT_EQ(HostPathOf(GetParam().programName), GetParam().hostPath);
}

#ifdef _WIN32
// Windows names are DOS names: the separator stays, and so does the drive.
INSTANTIATE_TEST_SUITE_P(
    Names, HostPathOfTest,
    ::testing::Values(NameCase{"..\\sxoleia", "..\\sxoleia"},
                      NameCase{"PRINTS/CODE.for", "PRINTS\\CODE.for"},
                      NameCase{"..\\xml\\9051 ΣΥΝΟΛΑ 2025.xml"_cp, "..\\xml\\9051 ΣΥΝΟΛΑ 2025.xml"},
                      NameCase{"C:\\DATA\\dioik", "C:\\DATA\\dioik"},
                      NameCase{"c:anapl", "c:anapl"},
                      NameCase{"9051  .eap", "9051  .eap"},  // blanks are part of the name
                      NameCase{"", ""}));
#else
// Backslashes become slashes and the text is converted from code page 737 to UTF-8. A drive prefix
// goes whether or not a separator follows it: `c:anapl` stays relative as `anapl`.
INSTANTIATE_TEST_SUITE_P(
    Names, HostPathOfTest,
    ::testing::Values(NameCase{"..\\sxoleia", "../sxoleia"},
                      NameCase{"PRINTS\\CODE.for", "PRINTS/CODE.for"},
                      NameCase{"..\\xml\\9051 ΣΥΝΟΛΑ 2025.xml"_cp, "../xml/9051 ΣΥΝΟΛΑ 2025.xml"},
                      NameCase{"C:\\DATA\\dioik", "/DATA/dioik"},  // the drive is dropped
                      NameCase{"c:anapl", "anapl"},
                      NameCase{"9051  .eap", "9051  .eap"},  // blanks are part of the name
                      NameCase{"", ""}));
#endif

struct ExpandCase {
  std::string typed;
  // An absolute path in the host's form, given as text, so the result does not depend on where the
  // test process runs.
  std::string current;
  std::string expected;
};

class ExpandPathTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandPathTest, ExpandsAgainstTheCurrentDirectory) {
  EXPECT_EQ(ExpandPath(GetParam().typed, GetParam().current), GetParam().expected);
}

#ifdef _WIN32
// A drive equal to the current one keeps the name relative: `c:..\DIOIK` from `C:\pay\x` gives
// `C:\pay\DIOIK`. Climbing stops at the root, and for a network path the root is server and share
// together, so `..` from `\\server\pay\sxoleia` ends at `\\server\pay\`.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExpandPathTest,
    ::testing::Values(ExpandCase{"..\\dioik", "C:\\pay\\sxoleia", "C:\\pay\\dioik"},
                      ExpandCase{"anapl", "C:\\pay", "C:\\pay\\anapl"},
                      ExpandCase{"\\data", "D:\\pay", "D:\\data"},
                      ExpandCase{"c:..\\DIOIK", "C:\\pay\\x", "C:\\pay\\DIOIK"},
                      // Another drive is taken from its root.
                      ExpandCase{"D:A\\.\\B\\..\\C\\", "C:\\x", "D:\\A\\C"},
                      ExpandCase{"..\\..\\..", "C:\\a", "C:\\"},
                      ExpandCase{"..\\dioik", "\\\\server\\pay\\sxoleia", "\\\\server\\pay\\dioik"},
                      ExpandCase{"..", "\\\\server\\pay\\sxoleia", "\\\\server\\pay\\"},
                      ExpandCase{"", "C:\\pay", "C:\\pay"}));
#else
// In `C:\A\.\B\..\C\` the drive is dropped, `.` vanishes, `..` cancels `B` and the last separator
// goes, leaving `/A/C`. More `..` parts than directories end at `/`, and an empty name yields the
// current directory itself.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExpandPathTest,
    ::testing::Values(ExpandCase{"..\\dioik", "/srv/pay/sxoleia", "/srv/pay/dioik"},
                      ExpandCase{"anapl", "/srv/pay", "/srv/pay/anapl"},
                      ExpandCase{"\\data", "/srv/pay", "/data"},
                      ExpandCase{"C:\\A\\.\\B\\..\\C\\", "/x", "/A/C"},
                      ExpandCase{"C:A", "/x", "/x/A"}, ExpandCase{"..\\..\\..", "/a", "/"},
                      ExpandCase{"", "/srv/pay", "/srv/pay"}, ExpandCase{".", "/", "/"}));
#endif

TEST(Directories, MovingFindsTheDirectoryWhateverItsCaseAndRefusesWhatCannotBeEntered) {
  TempDir dir;
  std::filesystem::create_directories(dir / "SXOLEIA");
  std::filesystem::create_directories(dir / "dioik");
  dir.Write("plain.txt", "x");
  // Must come before DataDirectory::Current(), so that `here` is `dioik` and the `..` names below
  // reach its siblings.
  const InDirectory inside(dir / "dioik");
  const DataDirectory here = DataDirectory::Current();

  EXPECT_TRUE(DirectoryExists("..\\sxoleia"));
  EXPECT_FALSE(DirectoryExists("..\\plain.txt"));
  const std::optional<DataDirectory> moved = here.Moved("..\\sxoleia");
  ASSERT_TRUE(moved);
  EXPECT_EQ(std::filesystem::path(moved->Base()), std::filesystem::canonical(dir / "SXOLEIA"));
  // Going to the sibling and back gives a value equal to the start, even though the second step
  // begins from `moved`.
  EXPECT_EQ(moved->Moved("..\\dioik"), here);
  EXPECT_EQ(here.Moved("..\\anapl"), std::nullopt);
  EXPECT_EQ(here.Moved("..\\plain.txt"), std::nullopt);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir / "dioik"))
      << "moving the data directory leaves the process where it was";
}

}  // namespace
}  // namespace payroll
