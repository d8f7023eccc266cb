/*
 * Tests opening, reading, replacing and abandoning files, with failures reported as DOS codes.
 * Output follows one path: a creator stages the bytes away from the target, Write adds to them,
 * and Commit puts them in the target's place. Until Commit the target keeps its earlier content,
 * and an ending without it must leave the directory as it was. Most output tests run once for each
 * creator, so both stagings keep the same rules. Each test works in its own temporary directory,
 * which is listed afterwards to catch stray temporaries.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "platform/files_temporary.h"
#include "platform/scratch_file.h"
#include "tests/platform/host_files_fixture.h"
#include "tests/support/error_matchers.h"

// The file services as every host has them, run on Linux and under Wine alike; what a host does
// its own way is in files_posix_test.cpp and files_windows_test.cpp.
namespace payroll {
namespace {

using testing::CreatorCase;
using testing::CreatorName;
using testing::DosErrorCodeTest;
using testing::HostFilesTest;
using testing::kCreators;
using testing::NamesIn;
using testing::OutputFileTest;
using testing::PathOfUtf8;
using testing::ReadAll;
using testing::TempDir;
using testing::ThrowsRunError;

// Only the body is here; each host supplies its own table of error numbers, since errno and Win32
// codes differ.
TEST_P(DosErrorCodeTest, MapsTheHostsErrors) {
  EXPECT_EQ(DosErrorCode(GetParam().hostError, GetParam().operation), GetParam().dosCode);
}

TEST_F(HostFilesTest, RegularFileExistsIsFalseForADirectoryOfThatName) {
  std::filesystem::create_directories(dir_ / "sxoleia.dat");
  dir_.Write("9051.eap", "");
  EXPECT_FALSE(RegularFileExists(At("sxoleia.dat")));
  EXPECT_TRUE(RegularFileExists(At("9051.eap")));
  EXPECT_FALSE(RegularFileExists(At("missing.eap")));
  // An empty name is answered with false and raises nothing.
  EXPECT_FALSE(RegularFileExists(""));
}

// Failures to open or create, beside a file "plain" and a directory "folder".
struct FailureCase {
  const char* name;
  bool output;  // OutputFile::Create, else ReadOnlyFile::Open
  const char* rel;
  int dosCode;
};

// Joins the temporary directory to a table of failures, since HostFilesTest itself takes no
// parameter.
class FileFailureTest : public HostFilesTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FileFailureTest, CarriesTheDosCode) {
  dir_.Write("plain", "x");
  std::filesystem::create_directories(dir_ / "folder");
  const std::string path = At(GetParam().rel);
  EXPECT_THAT(
      [&] {
        if (GetParam().output)
          OutputFile::Create(path);
        else
          ReadOnlyFile::Open(path);
      },
      ThrowsRunError(GetParam().dosCode));
  // A refused create must leave no temporary behind, so the listing holds just the two entries
  // made above.
  EXPECT_EQ(NamesIn(dir_.Path()), (std::vector<std::string>{"folder", "plain"}));
}

// Code 2 is a missing file, 3 a directory part that is missing or is a file, and 5 a directory
// where a file is wanted. Code 2 has no output row because a missing target is simply created.
INSTANTIATE_TEST_SUITE_P(
    Failures, FileFailureTest,
    ::testing::Values(FailureCase{"MissingFile", false, "missing.eap", 2},
                      FailureCase{"MissingDirectory", false, "nodir/9051.eap", 3},
                      FailureCase{"FileTakenForADirectory", false, "plain/9051.eap", 3},
                      FailureCase{"Directory", false, "folder", 5},
                      FailureCase{"OutputInAMissingDirectory", true, "PRINTS/9051.for", 3},
                      FailureCase{"OutputUnderAFile", true, "plain/9051.for", 3},
                      FailureCase{"OutputOverADirectory", true, "folder", 5}),
    [](const ::testing::TestParamInfo<FailureCase>& failure) { return failure.param.name; });

TEST_F(HostFilesTest, ReadAtStopsAtTheEndOfTheFile) {
  dir_.Write("data", "abcdef");
  const ReadOnlyFile file = ReadOnlyFile::Open(At("data"));
  EXPECT_EQ(file.Size(), 6u);
  std::array<std::uint8_t, 4> buffer{};
  // The file has 6 bytes, so reading 4 from offset 4 yields only `e` and `f`. At or past the end
  // the count is 0, not an error.
  EXPECT_EQ(file.ReadAt(4, buffer), 2u);
  EXPECT_EQ(buffer[0], 'e');
  EXPECT_EQ(file.ReadAt(6, buffer), 0u);
  EXPECT_EQ(file.ReadAt(1000, buffer), 0u);
}

TEST_P(OutputFileTest, CommitReplacesTheTargetWithWhatWasWritten) {
  dir_.Write("PRINTS/9051.for", "old statement");
  {
    OutputFile file = Create("PRINTS/9051.for");
    file.Write("new ");
    file.Write("statement");
    EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "old statement");  // not before the commit
    file.Commit();
    EXPECT_FALSE(file.IsOpen());
    // Commit closes the file, so a later write is refused with 105 and cannot touch the committed
    // target.
    EXPECT_THAT([&] { file.Write("more"); }, ThrowsRunError(105));
  }
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

// The companion file's Greek name reaches the disk as the host spells Unicode names.
TEST_P(OutputFileTest, CommitCreatesAMissingTarget) {
  // The directory has to exist first: creating output in a missing one fails with code 3.
  std::filesystem::create_directories(dir_ / "xml");
  OutputFile file = Create("xml/9051 ΣΥΝΟΛΑ 2025.xml");
  file.Commit();
  EXPECT_EQ(NamesIn(dir_ / "xml"), std::vector<std::string>{"9051 ΣΥΝΟΛΑ 2025.xml"});
  EXPECT_EQ(ReadAll(PathOfUtf8(At("xml/9051 ΣΥΝΟΛΑ 2025.xml"))), "");
}

// Leftovers of killed runs of the target, and names that only look like them.
TEST_P(OutputFileTest, CreateRemovesTheTemporariesThatKilledRunsOfTheTargetLeft) {
  const std::vector<std::string> abandoned = {".9051.for.1.tmp", ".9051.for.3fa9c0de21.tmp"};
  // Each misses the pattern in one way, such as `xyz` and `held` not being hexadecimal or
  // `.9052.for` belonging to another target. `9051.for` is the target itself, so its name stays
  // while its content is replaced.
  const std::vector<std::string> others = {
      ".9051.for.tmp",      ".9051.for.xyz.tmp", ".9052.for.abc.tmp",
      ".9051.for.ab.tmp.x", "9051.for.abc.tmp",  ".9051.for.a.b.tmp",
      ".x9051.for.ab.tmp",  "9051.for",          ".9051.for.held.tmp"};
  for (const auto& name : abandoned) dir_.Write("PRINTS/" + name, "half");
  for (const auto& name : others) dir_.Write("PRINTS/" + name, "other");
  std::filesystem::create_directories(dir_ / "PRINTS/.9051.for.ab.tmp");  // not a file

  OutputFile file = Create("PRINTS/9051.for");
  file.Write("new");
  file.Commit();

  std::vector<std::string> expected = others;
  expected.emplace_back(".9051.for.ab.tmp");
  // NamesIn is compared element by element, so the expected names must be in sorted order too.
  std::ranges::sort(expected);
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), expected);
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "new");
}

INSTANTIATE_TEST_SUITE_P(Stagings, OutputFileTest, kCreators, CreatorName);

TEST(TemporaryNameTest, IsTheTargetsNameBetweenDotsHexDigitsAndTmp) {
  for (const char* name : {".9051.for.0.tmp", ".9051.for.ABCdef19.tmp"})
    EXPECT_TRUE(IsTemporaryNameOf(name, "9051.for")) << name;
  // These break one part each: no digits, a non-hexadecimal letter, text after `tmp`, no leading
  // dot, another target's name, or a dot too many or too few.
  for (const char* name :
       {".9051.for..tmp", ".9051.for.g1.tmp", ".9051.for.1.tmpx", "9051.for.1.tmp",
        ".9051.fo.1.tmp", ".9051.for.1.2.tmp", ".9051.for.1tmp", ".9051.forx1.tmp", ""})
    EXPECT_FALSE(IsTemporaryNameOf(name, "9051.for")) << name;
  // The temporaries of "A" never take those of "A.b" for theirs.
  EXPECT_FALSE(IsTemporaryNameOf(".A.b.1.tmp", "A"));
  // For `A` the middle part would be `b.1`, and its dot rules it out although `b` is a hexadecimal
  // digit. For `A.b` the middle is just `1`.
  EXPECT_TRUE(IsTemporaryNameOf(".A.b.1.tmp", "A.b"));
}

// Whichever way a file ends without a commit, the earlier file stays and no temporary is left.
class UncommittedTest : public HostFilesTest,
                        public ::testing::WithParamInterface<
                            std::tuple<CreatorCase, std::function<void(OutputFile&)>>> {};

TEST_P(UncommittedTest, LeavesTheEarlierFileUntouched) {
  dir_.Write("PRINTS/9051.for", "good statement");
  // One of the endings throws. Catching it outside the scope of `file` means the destructor has
  // run before the directory is checked.
  try {
    OutputFile file = std::get<0>(GetParam()).create(At("PRINTS/9051.for"));
    file.Write("half a stat");
    const bool named = file.HowStaged() == OutputFile::Staging::kNamedFile;
    ASSERT_EQ(NamesIn(dir_ / "PRINTS").size(), named ? 2u : 1u);  // a name only when named
    // The ending under test; when it returns, `file` is still destroyed at the close of the block.
    std::get<1>(GetParam())(file);
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ReadAll(dir_ / "PRINTS/9051.for"), "good statement");
  EXPECT_EQ(NamesIn(dir_ / "PRINTS"), std::vector<std::string>{"9051.for"});
}

// Two creators combined with four endings give eight cases.
INSTANTIATE_TEST_SUITE_P(
    Ends, UncommittedTest,
    ::testing::Combine(kCreators,
                       ::testing::Values([](OutputFile& f) { f.Discard(); },
                                         [](OutputFile&) {},  // destroyed at the end of scope
                                         [](OutputFile&) {
                                           throw std::runtime_error("failure during the run");
                                         },
                                         [](OutputFile& f) {
                                           // `moved` takes over the staged bytes and drops them
                                           // when the lambda returns, while the caller's `file` is
                                           // destroyed later with nothing to clean up.
                                           OutputFile moved = std::move(f);
                                           // NOLINTNEXTLINE(bugprone-use-after-move): on purpose.
                                           f.Discard();  // the moved-from file holds nothing
                                         })));

// A library writes the workbook by name into the scratch file, and nothing of it outlives the
// object.
TEST(ScratchFileTest, TakesWritesByItsPathAndIsGoneWithTheObject) {
  // Declared outside the block so the path can still be tested once the scratch file is gone.
  std::string path;
  {
    const ScratchFile scratch;
    path = scratch.Path();
    // The unnamed stream closes at the end of this statement, so the bytes are flushed before
    // Bytes() reads them.
    std::ofstream(PathOfUtf8(path), std::ios::binary) << "PK zip";
    EXPECT_EQ(scratch.Bytes(), "PK zip");
  }
  EXPECT_FALSE(RegularFileExists(path));
}

}  // namespace
}  // namespace payroll
