/*
 * Exercises name lookup on a host where `Data` and `data` are different names. The fixture builds
 * a small tree with mixed-case and Greek names, and the tests ask for its entries in other
 * spellings. Host paths in UTF-8 go to FindExistingCase, while DOS-style names in code page 737 go
 * through ResolveProgramName and DataDirectory. Expected results carry the spelling on the disk.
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

// Names on a host whose names are case-sensitive UTF-8 text.
namespace payroll {
namespace {

using namespace payroll::literals;
using testing::InDirectory;
using testing::TempDir;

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
  // `PRINTS` exists under `Data` but not under `none`, so matching stops at the first missing
  // component and the rest stays as typed.
  EXPECT_EQ(FindExistingCase(Root() + "/data/none/PRINTS"), Root() + "/Data/none/PRINTS");
}

// With three spellings on the disk, `Sxoleia.dat` matches itself exactly. `sxoleia.DAT` equals
// none of them, so the first in name order wins: capitals sort before small letters, which puts
// `SXOLEIA.DAT` ahead.
TEST_F(FindExistingCaseTest, PrefersTheExactNameAndOtherwiseTheFirstInNameOrder) {
  dir_.Write("Data/sxoleia.dat", "y");
  dir_.Write("Data/Sxoleia.dat", "z");
  EXPECT_EQ(FindExistingCase(Root() + "/Data/Sxoleia.dat"), Root() + "/Data/Sxoleia.dat");
  EXPECT_EQ(FindExistingCase(Root() + "/Data/sxoleia.DAT"), Root() + "/Data/SXOLEIA.DAT");
}

TEST_F(FindExistingCaseTest, RelativeNamesAreLookedUpFromTheCurrentDirectory) {
  // PRINTS becomes the current directory, so `..` in the names below means `Data`; the results
  // stay relative.
  const InDirectory inside(dir_ / "Data" / "PRINTS");
  EXPECT_EQ(ResolveProgramName("..\\SXOLEIA.dat"), "../SXOLEIA.DAT");
  EXPECT_EQ(ResolveProgramName("..\\σχολείο.eap"_cp), "../ΣΧΟΛΕΊΟ.EAP");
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
  // Host names in UTF-8 are also matched without regard to case or accents.
  EXPECT_EQ(FindDataDirectory("../ΑΝΑΠΛΗΡΩΤΕΣ"), "../Αναπληρωτές");
  EXPECT_EQ(FindDataDirectory("."), ".");
  // An existing name is not enough: a regular file gives nullopt, just as a missing directory
  // does.
  EXPECT_EQ(FindDataDirectory("../plain.txt"), std::nullopt);
  EXPECT_EQ(FindDataDirectory("..\\anapl"), std::nullopt);
}

}  // namespace
}  // namespace payroll
