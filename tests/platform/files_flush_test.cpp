// Commit's flush to the disk, seen through fsync and rename wrapped at link time
// (-Wl,--wrap=fsync,--wrap=rename): a delayed write error stops the commit before the rename.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "core/errors.h"
#include "platform/files_output.h"
#include "tests/support/table_test.h"
#include "tests/support/temp_dir.h"

namespace {

// The calls the wrapped functions saw, in order, and whether fsync fails with EIO.
std::vector<std::string> calls;
bool fsyncFails = false;

}  // namespace

extern "C" {
int __real_fsync(int fd);                             // NOLINT(bugprone-reserved-identifier)
int __real_rename(const char* from, const char* to);  // NOLINT(bugprone-reserved-identifier)

int __wrap_fsync(int fd) {  // NOLINT(bugprone-reserved-identifier): the linker's name
  calls.emplace_back("fsync");
  if (!fsyncFails) return __real_fsync(fd);
  errno = EIO;
  return -1;
}

int __wrap_rename(const char* from, const char* to) {  // NOLINT(bugprone-reserved-identifier)
  calls.emplace_back("rename");
  return __real_rename(from, to);
}
}

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing::NamesIn;
using ::testing::Property;
using testing::ReadAll;
using testing::TempDir;
using ::testing::Throws;

struct CreatorCase {
  const char* name;
  OutputFile (*create)(const std::string&);
};

class OutputFileFlushTest : public ::testing::TestWithParam<CreatorCase> {
 protected:
  void SetUp() override {
    calls.clear();
    fsyncFails = false;
    dir_.Write("9051.for", "old statement\r\n");
  }
  void TearDown() override { fsyncFails = false; }

  // A replacement of 9051.for written and committed.
  void CommitNew() const {
    OutputFile file = GetParam().create((dir_ / "9051.for").string());
    file.Write("new statement\r\n");
    file.Commit();
  }

  TempDir dir_;
};

TEST_P(OutputFileFlushTest, BytesReachTheDiskBeforeTheyReplaceTheTarget) {
  CommitNew();
  EXPECT_THAT(calls, ElementsAre("fsync", "rename"));
  EXPECT_EQ(ReadAll(dir_ / "9051.for"), "new statement\r\n");
}

TEST_P(OutputFileFlushTest, DelayedWriteErrorIsDeviceFault160AndKeepsTheEarlierTarget) {
  fsyncFails = true;
  EXPECT_THAT([&] { CommitNew(); }, Throws<RunError>(Property(&RunError::Code, 160)));
  EXPECT_THAT(calls, ElementsAre("fsync"));
  EXPECT_EQ(ReadAll(dir_ / "9051.for"), "old statement\r\n");
  EXPECT_THAT(NamesIn(dir_.Path()), ElementsAre("9051.for")) << "the temporary is removed";
}

INSTANTIATE_TEST_SUITE_P(Stagings, OutputFileFlushTest,
                         ::testing::Values(CreatorCase{"Unnamed", &OutputFile::Create},
                                           CreatorCase{"Named", &OutputFile::CreateNamed}),
                         ::payroll::test::CaseName{});

}  // namespace
}  // namespace payroll
