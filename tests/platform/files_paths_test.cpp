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

class HostPathOfTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(HostPathOfTest, TurnsDosNamesIntoHostPaths) {
  EXPECT_EQ(HostPathOf(GetParam().programName), GetParam().hostPath);
}

INSTANTIATE_TEST_SUITE_P(
    Names, HostPathOfTest,
    ::testing::Values(NameCase{"..\\sxoleia", "../sxoleia"},
                      NameCase{"PRINTS\\CODE.for", "PRINTS/CODE.for"},
                      NameCase{"..\\xml\\9051 ΣΥΝΟΛΑ 2025.xml"_cp, "../xml/9051 ΣΥΝΟΛΑ 2025.xml"},
                      NameCase{"C:\\DATA\\dioik", "/DATA/dioik"},  // the drive is dropped
                      NameCase{"c:anapl", "anapl"},
                      NameCase{"9051  .eap", "9051  .eap"},  // blanks are part of the name
                      NameCase{"", ""}));

struct ExpandCase {
  std::string typed;
  std::string current;
  std::string expected;
};

class ExpandPathTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandPathTest, ExpandsAgainstTheCurrentDirectory) {
  EXPECT_EQ(ExpandPath(GetParam().typed, GetParam().current), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExpandPathTest,
    ::testing::Values(ExpandCase{"..\\dioik", "/srv/pay/sxoleia", "/srv/pay/dioik"},
                      ExpandCase{"anapl", "/srv/pay", "/srv/pay/anapl"},
                      ExpandCase{"\\data", "/srv/pay", "/data"},
                      ExpandCase{"C:\\A\\.\\B\\..\\C\\", "/x", "/A/C"},
                      ExpandCase{"C:A", "/x", "/x/A"}, ExpandCase{"..\\..\\..", "/a", "/"},
                      ExpandCase{"", "/srv/pay", "/srv/pay"}, ExpandCase{".", "/", "/"}));

class FindExistingCaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "Data" / "PRINTS");
    dir_.Write("Data/SXOLEIA.DAT", "x");
    dir_.Write("Data/ΣΧΟΛΕΊΟ.EAP", "x");
  }
  std::string Root() const { return dir_.Path().string(); }
  TempDir dir_;
};

TEST_F(FindExistingCaseTest, FindsEachComponentWhateverItsCase) {
  EXPECT_EQ(FindExistingCase(Root() + "/data/sxoleia.dat"), Root() + "/Data/SXOLEIA.DAT");
  EXPECT_EQ(FindExistingCase(Root() + "/DATA/prints"), Root() + "/Data/PRINTS");
  // Greek letters match without regard to case or accents.
  EXPECT_EQ(FindExistingCase(Root() + "/data/σχολειο.eap"), Root() + "/Data/ΣΧΟΛΕΊΟ.EAP");
}

TEST_F(FindExistingCaseTest, KeepsTheRestOfAPathThatDoesNotExist) {
  EXPECT_EQ(FindExistingCase(Root() + "/data/prints/New.for"), Root() + "/Data/PRINTS/New.for");
  EXPECT_EQ(FindExistingCase(Root() + "/data/none/PRINTS"), Root() + "/Data/none/PRINTS");
}

TEST_F(FindExistingCaseTest, PrefersTheExactNameAndOtherwiseTheFirstInNameOrder) {
  dir_.Write("Data/sxoleia.dat", "y");
  dir_.Write("Data/Sxoleia.dat", "z");
  EXPECT_EQ(FindExistingCase(Root() + "/Data/Sxoleia.dat"), Root() + "/Data/Sxoleia.dat");
  EXPECT_EQ(FindExistingCase(Root() + "/Data/sxoleia.DAT"), Root() + "/Data/SXOLEIA.DAT");
}

TEST_F(FindExistingCaseTest, RelativeNamesAreLookedUpFromTheCurrentDirectory) {
  const InDirectory inside(dir_ / "Data" / "PRINTS");
  EXPECT_EQ(ResolveProgramName("..\\SXOLEIA.dat"), "../SXOLEIA.DAT");
  EXPECT_EQ(ResolveProgramName("..\\σχολείο.eap"_cp), "../ΣΧΟΛΕΊΟ.EAP");
}

TEST(Directories, MovingFindsTheDirectoryWhateverItsCaseAndRefusesWhatCannotBeEntered) {
  TempDir dir;
  std::filesystem::create_directories(dir / "SXOLEIA");
  std::filesystem::create_directories(dir / "dioik");
  dir.Write("plain.txt", "x");
  const InDirectory inside(dir / "dioik");
  const DataDirectory here = DataDirectory::Current();

  EXPECT_TRUE(DirectoryExists("..\\sxoleia"));
  EXPECT_FALSE(DirectoryExists("..\\plain.txt"));
  const std::optional<DataDirectory> moved = here.Moved("..\\sxoleia");
  ASSERT_TRUE(moved);
  EXPECT_EQ(std::filesystem::path(moved->Base()), std::filesystem::canonical(dir / "SXOLEIA"));
  EXPECT_EQ(moved->Moved("..\\dioik"), here);
  EXPECT_EQ(here.Moved("..\\anapl"), std::nullopt);
  EXPECT_EQ(here.Moved("..\\plain.txt"), std::nullopt);
  EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir / "dioik"))
      << "moving the data directory leaves the process where it was";
}

TEST(Directories, GreekDirectoryNamesBecomeUtf8) {
  TempDir dir;
  std::filesystem::create_directories(dir / "Αναπληρωτές");
  const std::optional<DataDirectory> moved =
      DataDirectory(dir.Path().string()).Moved("αναπληρωτές"_cp);
  ASSERT_TRUE(moved);
  EXPECT_EQ(std::filesystem::path(moved->Base()).filename(), "Αναπληρωτές");
  EXPECT_TRUE(ProgramTextOf(moved->Base()).ends_with("/Αναπληρωτές"_cp));
}

TEST(Directories, FindDataDirectoryTakesTheHostsNameOrAProgramName) {
  TempDir dir;
  std::filesystem::create_directories(dir / "DIOIK");
  std::filesystem::create_directories(dir / "Αναπληρωτές");
  dir.Write("plain.txt", "x");
  const InDirectory inside(dir / "DIOIK");

  EXPECT_EQ(FindDataDirectory("../DIOIK"), "../DIOIK");
  EXPECT_EQ(FindDataDirectory("..\\dioik"), "../DIOIK");
  EXPECT_EQ(FindDataDirectory("../ΑΝΑΠΛΗΡΩΤΕΣ"), "../Αναπληρωτές");
  EXPECT_EQ(FindDataDirectory("."), ".");
  EXPECT_EQ(FindDataDirectory("../plain.txt"), std::nullopt);
  EXPECT_EQ(FindDataDirectory("..\\anapl"), std::nullopt);
}

}  // namespace
}  // namespace payroll
