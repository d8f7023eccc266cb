#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "platform/paths.h"
#include "platform/scratch_file.h"
#include "tests/support/run_error_code.h"
#include "tests/support/temp_dir.h"

// The file services on Windows, where the host error is a Win32 code and names are UTF-16.
namespace payroll {
namespace {

using testing::NamesIn;
using testing::ReadAll;
using testing::RunErrorCodeOf;
using testing::TempDir;

struct Win32Case {
  DWORD error;
  FileOperation operation;
  int dosCode;
};

class Win32ErrorCodeTest : public ::testing::TestWithParam<Win32Case> {};

TEST_P(Win32ErrorCodeTest, MapsOntoTheDosCodes) {
  EXPECT_EQ(DosErrorCode(static_cast<int>(GetParam().error), GetParam().operation),
            GetParam().dosCode);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, Win32ErrorCodeTest,
    ::testing::Values(Win32Case{ERROR_FILE_NOT_FOUND, FileOperation::kOpen, 2},
                      Win32Case{ERROR_FILE_NOT_FOUND, FileOperation::kDirectory, 3},
                      Win32Case{ERROR_PATH_NOT_FOUND, FileOperation::kOpen, 3},
                      Win32Case{ERROR_INVALID_NAME, FileOperation::kCreate, 3},
                      Win32Case{ERROR_TOO_MANY_OPEN_FILES, FileOperation::kOpen, 4},
                      Win32Case{ERROR_ACCESS_DENIED, FileOperation::kCreate, 5},
                      Win32Case{ERROR_SHARING_VIOLATION, FileOperation::kOpen, 5},
                      Win32Case{ERROR_INVALID_HANDLE, FileOperation::kRead, 6},
                      Win32Case{ERROR_DISK_FULL, FileOperation::kWrite, 101},
                      Win32Case{ERROR_HANDLE_DISK_FULL, FileOperation::kWrite, 101},
                      Win32Case{ERROR_WRITE_PROTECT, FileOperation::kCreate, 150},
                      Win32Case{ERROR_WRITE_FAULT, FileOperation::kWrite, 160},
                      Win32Case{ERROR_READ_FAULT, FileOperation::kRead, 161},
                      Win32Case{ERROR_NOT_SUPPORTED, FileOperation::kRead, 162}));

class WindowsFilesTest : public ::testing::Test {
 protected:
  std::string At(const std::string& rel) const { return dir_.Path().string() + "\\" + rel; }
  TempDir dir_;
};

TEST_F(WindowsFilesTest, FailuresCarryTheDosCode) {
  dir_.Write("plain", "x");
  std::filesystem::create_directories(dir_ / "folder");
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("missing.eap")); }), 2);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("nodir\\9051.eap")); }), 3);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("folder")); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open("NUL"); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create(At("PRINTS/9051.for")); }), 3);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create(At("folder")); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create("NUL"); }), 5);
  EXPECT_FALSE(RegularFileExists(At("folder")));
  EXPECT_FALSE(RegularFileExists("NUL"));
  EXPECT_TRUE(RegularFileExists(At("PLAIN")));
}

TEST_F(WindowsFilesTest, ReadsWhatIsThereAndStopsAtTheEnd) {
  dir_.Write("data", "abcdef");
  const ReadOnlyFile file = ReadOnlyFile::Open(At("data"));
  EXPECT_EQ(file.Size(), 6u);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(file.ReadAt(4, buffer), 2u);
  EXPECT_EQ(buffer[0], 'e');
  EXPECT_EQ(file.ReadAt(1000, buffer), 0u);
}

TEST_F(WindowsFilesTest, CommitReplacesTheTargetOnlyThen) {
  dir_.Write("PRINTS/9051.for", "old statement");
  OutputFile file = OutputFile::Create(At("PRINTS\\9051.for"));
  EXPECT_EQ(file.HowStaged(), OutputFile::Staging::kNamedFile);
  file.Write("new statement");
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "old statement");
  file.Commit();
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});

  OutputFile dropped = OutputFile::Create(At("PRINTS\\9051.for"));
  dropped.Write("half");
  dropped.Discard();
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

TEST_F(WindowsFilesTest, GreekNamesAreStoredAsUnicode) {
  OutputFile file = OutputFile::Create(At("9051 ΣΥΝΟΛΑ 2025.xml"));
  file.Write("x");
  file.Commit();
  EXPECT_TRUE(std::filesystem::is_regular_file(
      dir_ / L"9051 \u03a3\u03a5\u039d\u039f\u039b\u0391 2025.xml"));
  EXPECT_TRUE(RegularFileExists(At("9051 συνολα 2025.xml")));  // in any case
}

// A temporary that a live writer holds stays; one that a killed run left goes.
TEST_F(WindowsFilesTest, CreateRemovesOnlyAbandonedTemporaries) {
  dir_.Write(".9051.for.1.tmp", "half");
  dir_.Write(".9051.for.beef.tmp", "live");
  const std::wstring held = (dir_ / ".9051.for.beef.tmp").wstring();
  const HANDLE holder = CreateFileW(held.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  OutputFile file = OutputFile::Create(At("9051.for"));
  file.Commit();
  CloseHandle(holder);
  EXPECT_EQ(NamesIn(dir_.Path()), (std::vector<std::string>{".9051.for.beef.tmp", "9051.for"}));
}

TEST_F(WindowsFilesTest, NamesAreFoundInTheCaseOnTheDisk) {
  dir_.Write("Data/SXOLEIA.DAT", "x");
  const std::string base = dir_.Path().string();
  EXPECT_EQ(FindExistingCase(base + "\\data/sxoleia.dat"), base + "\\Data/SXOLEIA.DAT");
  EXPECT_EQ(FindExistingCase(base + "\\data\\new\\x.for"), base + "\\Data\\new\\x.for");
  EXPECT_EQ(IdentityOf(base + "\\DATA\\sxoleia.dat"), IdentityOf(base + "/Data/SXOLEIA.DAT"));
  EXPECT_EQ(IdentityOf(base + "\\DATA\\new.for"), IdentityOf(base + "/data/NEW.FOR"));
  EXPECT_NE(IdentityOf(base + "\\Data\\new.for"), IdentityOf(base + "\\Data\\SXOLEIA.DAT"));
}

TEST(WindowsScratchFileTest, IsGoneWithTheObject) {
  std::string path;
  {
    const ScratchFile scratch;
    path = scratch.Path();
    std::ofstream(std::filesystem::path(std::u8string(path.begin(), path.end()))) << "workbook";
    EXPECT_EQ(scratch.Bytes(), "workbook");
  }
  EXPECT_FALSE(RegularFileExists(path));
}

}  // namespace
}  // namespace payroll
