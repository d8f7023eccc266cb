#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "platform/scratch_file.h"
#include "tests/platform/host_files_fixture.h"
#include "tests/support/error_matchers.h"

// The file services where POSIX differs from Windows: errno codes, devices and pipes, symbolic
// links, permissions, unnamed files, and a lock taken with flock.
namespace payroll {
namespace {

using testing::DosErrorCodeTest;
using testing::HostFilesTest;
using testing::NamesIn;
using testing::ReadAll;
using testing::TempDir;
using testing::ThrowsRunError;

using Errno = testing::HostErrorCase;

INSTANTIATE_TEST_SUITE_P(
    PosixErrors, DosErrorCodeTest,
    ::testing::Values(
        Errno{ENOENT, FileOperation::kOpen, 2}, Errno{ENOENT, FileOperation::kDirectory, 3},
        Errno{ENOTDIR, FileOperation::kOpen, 3}, Errno{EMFILE, FileOperation::kOpen, 4},
        Errno{ENFILE, FileOperation::kCreate, 4}, Errno{EACCES, FileOperation::kCreate, 5},
        Errno{EISDIR, FileOperation::kOpen, 5}, Errno{EBADF, FileOperation::kRead, 6},
        Errno{ENOSPC, FileOperation::kWrite, 101}, Errno{EDQUOT, FileOperation::kClose, 101},
        Errno{EROFS, FileOperation::kCreate, 150}, Errno{EIO, FileOperation::kWrite, 160},
        Errno{EIO, FileOperation::kRead, 161}));

// Only regular files are read or replaced: a pipe with no writer would hold the run for good,
// and a device would take a statement's bytes.
TEST_F(HostFilesTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(At("9051.eap").c_str(), 0600), 0);
  EXPECT_THAT([&] { ReadOnlyFile::Open(At("9051.eap")); }, ThrowsRunError(5));
  EXPECT_THAT([&] { OutputFile::Create(At("9051.eap")); }, ThrowsRunError(5));
  EXPECT_THAT([&] { ReadOnlyFile::Open("/dev/zero"); }, ThrowsRunError(5));
  EXPECT_THAT([&] { OutputFile::Create("/dev/full"); }, ThrowsRunError(5));
  EXPECT_THAT([&] { OutputFile::Create("/dev/null"); }, ThrowsRunError(5));
}

// A run still writing holds its temporary with flock; the next create of the target leaves it.
TEST_F(HostFilesTest, CreateLeavesATemporaryThatALiveWriterHolds) {
  dir_.Write(".9051.for.1.tmp", "half");
  const std::string held = At(".9051.for.beef.tmp");
  dir_.Write(".9051.for.beef.tmp", "live");
  const int heldFd = open(held.c_str(), O_RDONLY);
  ASSERT_EQ(flock(heldFd, LOCK_EX), 0);
  OutputFile file = OutputFile::Create(At("9051.for"));
  file.Commit();
  close(heldFd);
  EXPECT_EQ(NamesIn(dir_.Path()), (std::vector<std::string>{".9051.for.beef.tmp", "9051.for"}));
  EXPECT_EQ(ReadAll(held), "live");
}

// The same suite as in files_test.cpp, under its own name for the cases only POSIX has.
class PosixOutputFileTest : public testing::OutputFileTest {};

TEST_P(PosixOutputFileTest, ALinkAtTheTargetIsReplacedAndWhatItPointedAtIsUntouched) {
  namespace fs = std::filesystem;
  const fs::path pointed = dir_.Write("real/9051.eap", "month");
  fs::permissions(pointed, fs::perms::owner_read);
  fs::create_directories(dir_ / "PRINTS");
  fs::create_symlink(pointed, dir_ / "PRINTS/9051.for");
  OutputFile file = Create("PRINTS/9051.for");
  file.Write("new");
  file.Commit();
  EXPECT_FALSE(fs::is_symlink(dir_ / "PRINTS/9051.for"));
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new");
  EXPECT_NE(fs::status(dir_ / "PRINTS/9051.for").permissions(), fs::perms::owner_read)
      << "the mode of the file a link pointed at is not taken";
  EXPECT_EQ(ReadAll(pointed), "month");
}

TEST_P(PosixOutputFileTest, ALinkedDirectoryIsFollowed) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "share");
  fs::create_directory_symlink(dir_ / "share", dir_ / "PRINTS");
  OutputFile file = Create("PRINTS/9051.for");
  file.Write("new");
  file.Commit();
  EXPECT_EQ(ReadAll(dir_ / "share/9051.for"), "new");
  EXPECT_EQ(NamesIn(dir_ / "share"), std::vector<std::string>{"9051.for"});
}

TEST_P(PosixOutputFileTest, AReplacedFileKeepsItsPermissions) {
  const auto target = dir_.Write("PRINTS/9051.for", "old");
  namespace fs = std::filesystem;
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  OutputFile file = Create("PRINTS/9051.for");
  file.Commit();
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A process killed while it writes leaves the earlier file; whatever it left beside it goes with
// the next create of the target.
TEST_P(PosixOutputFileTest, AKilledWriterLeavesTheEarlierFileAndTheNextCreateCleansUp) {
  dir_.Write("PRINTS/9051.for", "good statement");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputFile file = Create("PRINTS/9051.for");
    file.Write("half a stat");
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "good statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS").size(),
            std::string(GetParam().name) == "CreateNamed" ? 2u : 1u);

  OutputFile next = Create("PRINTS/9051.for");
  next.Discard();
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

INSTANTIATE_TEST_SUITE_P(Stagings, PosixOutputFileTest, testing::kCreators, testing::CreatorName);

TEST_F(HostFilesTest, CreateLeavesNoNameWhereTheFileSystemHasUnnamedFiles) {
  dir_.Write("PRINTS/9051.for", "old");
  OutputFile file = OutputFile::Create(At("PRINTS/9051.for"));
  if (file.HowStaged() != OutputFile::Staging::kUnnamedFile)
    GTEST_SKIP() << "no unnamed files on the file system of " << dir_.Path();
  file.Write("new");
  EXPECT_TRUE(file.TemporaryPath().empty());
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

// A kill at any moment leaves nothing in the temporary directory, since the file has no name
// there.
TEST(ScratchFileTest, HasNoNameInTheTemporaryDirectory) {
  TempDir tmp;
  const char* was = std::getenv("TMPDIR");
  const std::string previous = was != nullptr ? was : "";
  setenv("TMPDIR", tmp.Path().c_str(), 1);
  {
    const ScratchFile scratch;
    EXPECT_TRUE(NamesIn(tmp.Path()).empty());
    std::FILE* out = std::fopen(scratch.Path().c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("PK zip", out);
    std::fclose(out);
    EXPECT_TRUE(NamesIn(tmp.Path()).empty());
  }
  if (was != nullptr)
    setenv("TMPDIR", previous.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace payroll
