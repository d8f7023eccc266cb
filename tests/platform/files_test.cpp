#include "platform/files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "tests/support/run_error_code.h"
#include "tests/support/temp_dir.h"

namespace payroll {
namespace {

using testing::NamesIn;
using testing::ReadAll;
using testing::RunErrorCodeOf;
using testing::TempDir;

struct ErrnoCase {
  int hostErrno;
  FileOperation operation;
  int dosCode;
};

class DosErrorCodeTest : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(DosErrorCodeTest, MapsHostErrors) {
  EXPECT_EQ(DosErrorCode(GetParam().hostErrno, GetParam().operation), GetParam().dosCode);
}

INSTANTIATE_TEST_SUITE_P(Codes, DosErrorCodeTest,
                         ::testing::Values(ErrnoCase{ENOENT, FileOperation::kOpen, 2},
                                           ErrnoCase{ENOENT, FileOperation::kDirectory, 3},
                                           ErrnoCase{ENOTDIR, FileOperation::kOpen, 3},
                                           ErrnoCase{EMFILE, FileOperation::kOpen, 4},
                                           ErrnoCase{ENFILE, FileOperation::kCreate, 4},
                                           ErrnoCase{EACCES, FileOperation::kCreate, 5},
                                           ErrnoCase{EISDIR, FileOperation::kOpen, 5},
                                           ErrnoCase{EBADF, FileOperation::kRead, 6},
                                           ErrnoCase{ENOSPC, FileOperation::kWrite, 101},
                                           ErrnoCase{EDQUOT, FileOperation::kClose, 101},
                                           ErrnoCase{EROFS, FileOperation::kCreate, 150},
                                           ErrnoCase{EIO, FileOperation::kWrite, 160},
                                           ErrnoCase{EIO, FileOperation::kRead, 161}));

class HostFilesTest : public ::testing::Test {
 protected:
  std::string At(const std::string& rel) const { return (dir_ / rel).string(); }
  TempDir dir_;
};

TEST_F(HostFilesTest, RegularFileExistsIsFalseForADirectoryOfThatName) {
  std::filesystem::create_directories(dir_ / "sxoleia.dat");
  dir_.Write("9051.eap", "");
  EXPECT_FALSE(RegularFileExists(At("sxoleia.dat")));
  EXPECT_TRUE(RegularFileExists(At("9051.eap")));
  EXPECT_FALSE(RegularFileExists(At("missing.eap")));
  EXPECT_FALSE(RegularFileExists(""));
}

TEST_F(HostFilesTest, OpenFailuresCarryTheDosCode) {
  dir_.Write("plain", "x");
  std::filesystem::create_directories(dir_ / "folder");
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("missing.eap")); }), 2);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("nodir/9051.eap")); }), 3);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("plain/9051.eap")); }), 3);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("folder")); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create(At("PRINTS/9051.for")); }), 3);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create(At("plain/9051.for")); }), 3);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create(At("folder")); }), 5);
}

TEST_F(HostFilesTest, ReadAtStopsAtTheEndOfTheFile) {
  dir_.Write("data", "abcdef");
  const ReadOnlyFile file = ReadOnlyFile::Open(At("data"));
  EXPECT_EQ(file.Size(), 6u);
  std::array<std::uint8_t, 4> buffer{};
  EXPECT_EQ(file.ReadAt(4, buffer), 2u);
  EXPECT_EQ(buffer[0], 'e');
  EXPECT_EQ(file.ReadAt(6, buffer), 0u);
  EXPECT_EQ(file.ReadAt(1000, buffer), 0u);
}

TEST(OutputFileDevice, DiskFullIsError101AtTheWrite) {
  OutputFile full = OutputFile::Create("/dev/full");
  EXPECT_TRUE(full.TemporaryPath().empty());  // a device is written in place
  EXPECT_EQ(RunErrorCodeOf([&] { full.Write("line\r\n"); }), 101);
}

TEST_F(HostFilesTest, CommitReplacesTheTargetWithWhatWasWritten) {
  dir_.Write("PRINTS/9051.for", "old statement");
  {
    OutputFile file = OutputFile::Create(At("PRINTS/9051.for"));
    file.Write("new ");
    file.Write("statement");
    EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "old statement");  // not before the commit
    file.Commit();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(RunErrorCodeOf([&] { file.Write("more"); }), 105);
  }
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

TEST_F(HostFilesTest, CommitCreatesAMissingTarget) {
  std::filesystem::create_directories(dir_ / "xml");
  OutputFile file = OutputFile::Create(At("xml/9051 ΣΥΝΟΛΑ 2025.xml"));
  file.Commit();
  EXPECT_EQ(NamesIn(dir_ / "xml"), std::vector<std::string>{"9051 ΣΥΝΟΛΑ 2025.xml"});
  EXPECT_EQ(ReadAll(dir_ / "xml/9051 ΣΥΝΟΛΑ 2025.xml"), "");
}

// Whichever way a file ends without a commit, the earlier file stays and no temporary is left.
class UncommittedTest : public HostFilesTest,
                        public ::testing::WithParamInterface<std::function<void(OutputFile&)>> {};

TEST_P(UncommittedTest, LeavesTheEarlierFileUntouched) {
  dir_.Write("PRINTS/9051.for", "good statement");
  try {
    OutputFile file = OutputFile::Create(At("PRINTS/9051.for"));
    file.Write("half a stat");
    ASSERT_EQ(NamesIn(dir_ / "PRINTS").size(), 2u);  // the temporary lies beside the target
    GetParam()(file);
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "good statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

INSTANTIATE_TEST_SUITE_P(Ends, UncommittedTest,
                         ::testing::Values([](OutputFile& f) { f.Discard(); },
                                           [](OutputFile&) {},  // destroyed at the end of scope
                                           [](OutputFile&) {
                                             throw std::runtime_error("failure during the run");
                                           },
                                           [](OutputFile& f) {
                                             OutputFile moved = std::move(f);
                                             f.Discard();  // the moved-from file holds nothing
                                           }));

TEST_F(HostFilesTest, ALinkedTargetKeepsItsLinkAndGetsTheContent) {
  dir_.Write("real/9051.for", "old");
  std::filesystem::create_directories(dir_ / "PRINTS");
  std::filesystem::create_symlink(dir_ / "real/9051.for", dir_ / "PRINTS/9051.for");
  OutputFile file = OutputFile::Create(At("PRINTS/9051.for"));
  file.Write("new");
  file.Commit();
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "PRINTS/9051.for"));
  EXPECT_EQ(ReadAll(dir_ / "real/9051.for"), "new");
}

TEST_F(HostFilesTest, AReplacedFileKeepsItsPermissions) {
  const auto target = dir_.Write("PRINTS/9051.for", "old");
  namespace fs = std::filesystem;
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  OutputFile file = OutputFile::Create(target.string());
  file.Commit();
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace payroll
