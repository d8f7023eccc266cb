#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "platform/files_temporary.h"
#include "platform/scratch_file.h"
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

// Only regular files are read or replaced: a pipe with no writer would hold the run for good,
// and a device would take a statement's bytes.
TEST_F(HostFilesTest, WhatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(At("9051.eap").c_str(), 0600), 0);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open(At("9051.eap")); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create(At("9051.eap")); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { ReadOnlyFile::Open("/dev/zero"); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create("/dev/full"); }), 5);
  EXPECT_EQ(RunErrorCodeOf([&] { OutputFile::Create("/dev/null"); }), 5);
}

// Both ways of staging the bytes: unnamed where the file system allows it, and named.
using Creator = OutputFile (*)(const std::string&);

struct CreatorCase {
  const char* name;
  Creator create;
};

const auto kCreators = ::testing::Values(CreatorCase{"Create", &OutputFile::Create},
                                         CreatorCase{"CreateNamed", &OutputFile::CreateNamed});

std::string CreatorName(const ::testing::TestParamInfo<CreatorCase>& info) {
  return info.param.name;
}

class OutputFileTest : public HostFilesTest, public ::testing::WithParamInterface<CreatorCase> {
 protected:
  OutputFile Create(const std::string& rel) const { return GetParam().create(At(rel)); }
};

TEST_P(OutputFileTest, CommitReplacesTheTargetWithWhatWasWritten) {
  dir_.Write("PRINTS/9051.for", "old statement");
  {
    OutputFile file = Create("PRINTS/9051.for");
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

TEST_P(OutputFileTest, CommitCreatesAMissingTarget) {
  std::filesystem::create_directories(dir_ / "xml");
  OutputFile file = Create("xml/9051 ΣΥΝΟΛΑ 2025.xml");
  file.Commit();
  EXPECT_EQ(NamesIn(dir_ / "xml"), std::vector<std::string>{"9051 ΣΥΝΟΛΑ 2025.xml"});
  EXPECT_EQ(ReadAll(dir_ / "xml/9051 ΣΥΝΟΛΑ 2025.xml"), "");
}

TEST_P(OutputFileTest, ALinkAtTheTargetIsReplacedAndWhatItPointedAtIsUntouched) {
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

TEST_P(OutputFileTest, ALinkedDirectoryIsFollowed) {
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "share");
  fs::create_directory_symlink(dir_ / "share", dir_ / "PRINTS");
  OutputFile file = Create("PRINTS/9051.for");
  file.Write("new");
  file.Commit();
  EXPECT_EQ(ReadAll(dir_ / "share/9051.for"), "new");
  EXPECT_EQ(NamesIn(dir_ / "share"), std::vector<std::string>{"9051.for"});
}

TEST_P(OutputFileTest, AReplacedFileKeepsItsPermissions) {
  const auto target = dir_.Write("PRINTS/9051.for", "old");
  namespace fs = std::filesystem;
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  OutputFile file = Create("PRINTS/9051.for");
  file.Commit();
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Leftovers of killed runs of the target, and names that only look like them.
TEST_P(OutputFileTest, CreateRemovesTheTemporariesThatKilledRunsOfTheTargetLeft) {
  const std::vector<std::string> abandoned = {".9051.for.1.tmp", ".9051.for.3fa9c0de21.tmp"};
  const std::vector<std::string> others = {
      ".9051.for.tmp",      ".9051.for.xyz.tmp", ".9052.for.abc.tmp",
      ".9051.for.ab.tmp.x", "9051.for.abc.tmp",  ".9051.for.a.b.tmp",
      ".x9051.for.ab.tmp",  "9051.for",          ".9051.for.held.tmp"};
  for (const auto& name : abandoned) dir_.Write("PRINTS/" + name, "half");
  for (const auto& name : others) dir_.Write("PRINTS/" + name, "other");
  std::filesystem::create_directories(dir_ / "PRINTS/.9051.for.ab.tmp");  // not a file
  // A run still writing holds its temporary.
  const std::string held = At("PRINTS/.9051.for.beef.tmp");
  dir_.Write("PRINTS/.9051.for.beef.tmp", "live");
  const int heldFd = open(held.c_str(), O_RDONLY);
  ASSERT_EQ(flock(heldFd, LOCK_EX), 0);

  OutputFile file = Create("PRINTS/9051.for");
  file.Write("new");
  file.Commit();
  close(heldFd);

  std::vector<std::string> expected = others;
  expected.insert(expected.end(), {".9051.for.ab.tmp", ".9051.for.beef.tmp"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), expected);
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new");
  EXPECT_EQ(ReadAll(held), "live");
}

// A process killed while it writes leaves the earlier file; whatever it left beside it goes with
// the next create of the target.
TEST_P(OutputFileTest, AKilledWriterLeavesTheEarlierFileAndTheNextCreateCleansUp) {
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

INSTANTIATE_TEST_SUITE_P(Stagings, OutputFileTest, kCreators, CreatorName);

TEST_F(HostFilesTest, CreateLeavesNoNameWhereTheFileSystemHasUnnamedFiles) {
  dir_.Write("PRINTS/9051.for", "old");
  OutputFile file = OutputFile::Create(At("PRINTS/9051.for"));
  if (file.HowStaged() != OutputFile::Staging::kUnnamedFile)
    GTEST_SKIP() << "no unnamed files on the file system of " << dir_.Path();
  file.Write("new");
  EXPECT_TRUE(file.TemporaryPath().empty());
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

TEST(TemporaryNameTest, IsTheTargetsNameBetweenDotsHexDigitsAndTmp) {
  for (const char* name : {".9051.for.0.tmp", ".9051.for.ABCdef19.tmp"})
    EXPECT_TRUE(IsTemporaryNameOf(name, "9051.for")) << name;
  for (const char* name :
       {".9051.for..tmp", ".9051.for.g1.tmp", ".9051.for.1.tmpx", "9051.for.1.tmp",
        ".9051.fo.1.tmp", ".9051.for.1.2.tmp", ".9051.for.1tmp", ".9051.forx1.tmp", ""})
    EXPECT_FALSE(IsTemporaryNameOf(name, "9051.for")) << name;
  // The temporaries of "A" never take those of "A.b" for theirs.
  EXPECT_FALSE(IsTemporaryNameOf(".A.b.1.tmp", "A"));
  EXPECT_TRUE(IsTemporaryNameOf(".A.b.1.tmp", "A.b"));
}

// Whichever way a file ends without a commit, the earlier file stays and no temporary is left.
class UncommittedTest : public HostFilesTest,
                        public ::testing::WithParamInterface<
                            std::tuple<CreatorCase, std::function<void(OutputFile&)>>> {};

TEST_P(UncommittedTest, LeavesTheEarlierFileUntouched) {
  dir_.Write("PRINTS/9051.for", "good statement");
  try {
    OutputFile file = std::get<0>(GetParam()).create(At("PRINTS/9051.for"));
    file.Write("half a stat");
    const bool named = file.HowStaged() == OutputFile::Staging::kNamedFile;
    ASSERT_EQ(NamesIn(dir_ / "PRINTS").size(), named ? 2u : 1u);  // a name only when named
    std::get<1>(GetParam())(file);
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "good statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

INSTANTIATE_TEST_SUITE_P(
    Ends, UncommittedTest,
    ::testing::Combine(kCreators,
                       ::testing::Values([](OutputFile& f) { f.Discard(); },
                                         [](OutputFile&) {},  // destroyed at the end of scope
                                         [](OutputFile&) {
                                           throw std::runtime_error("failure during the run");
                                         },
                                         [](OutputFile& f) {
                                           OutputFile moved = std::move(f);
                                           // NOLINTNEXTLINE(bugprone-use-after-move): on purpose.
                                           f.Discard();  // the moved-from file holds nothing
                                         })));

// A library writes the workbook by name into the scratch file; a kill at any moment leaves
// nothing in the temporary directory, since the file has no name there.
TEST(ScratchFileTest, HasNoNameInTheTemporaryDirectoryYetTakesWritesByItsPath) {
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
    EXPECT_EQ(scratch.Bytes(), "PK zip");
    EXPECT_TRUE(NamesIn(tmp.Path()).empty());
  }
  if (was != nullptr)
    setenv("TMPDIR", previous.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace payroll
