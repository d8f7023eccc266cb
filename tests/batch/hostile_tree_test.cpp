// Command-line runs over a data tree that a careless or hostile user has changed: links, pipes
// and directories planted in the place of inputs and outputs. Whatever a case plants, the inputs
// stay as they were, every output is the old file or the new one, whole, and nothing the run
// made for itself is left in the tree or in the temporary directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "batch/run_report.h"
#include "tests/support/command_line_fixture.h"
#include "tests/support/scoped_tmpdir.h"
#include "tests/support/table_test.h"
#include "tests/support/tmpfs.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::ReadAll;
using payroll::testing::Tmpfs;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The third unit's code is blank: a code that names no file.
const std::string kTree = payroll::testing::SmallTree("1002", "");

// Every entry under a directory, links not followed.
struct Entry {
  // Taken from the entry itself, so a planted link shows as a link and not as what it points to.
  fs::file_type type = fs::file_type::none;
  std::string bytes;  // of a regular file
  // Tells a file left alone from a new one put under the same name, even when the bytes are equal;
  // 0 if lstat fails.
  ino_t inode = 0;
};

// Keys are paths relative to `root`, such as "sxoleia/PRINTS/1001.for", so two snapshots of one
// root can be compared name by name.
std::map<std::string, Entry> Snapshot(const fs::path& root) {
  std::map<std::string, Entry> entries;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
    Entry entry;
    entry.type = it->symlink_status().type();
    struct stat info {};
    // With stat a link would report its target's inode, and a link replaced by a file could go
    // unseen.
    if (lstat(it->path().c_str(), &info) == 0) entry.inode = info.st_ino;
    // Opening a pipe that has no writer would block the test, and reading through a link would
    // give another file's bytes, so other types keep empty bytes.
    if (entry.type == fs::file_type::regular) entry.bytes = ReadAll(it->path());
    entries[it->path().lexically_relative(root).string()] = entry;
  }
  return entries;
}

// Takes names as Snapshot gives them. The directories "sxoleia/PRINTS" and "xml" lack the trailing
// slash, so they do not match and are held to the rule for inputs: still there, with the same
// type.
bool IsOutput(const std::string& name) {
  return name.starts_with("sxoleia/PRINTS/") || name.starts_with("xml/") ||
         name.starts_with("sxoleia/csv/") || name == "sxoleia/w.xlsx";
}

// The first name under `folder` that starts with `prefix`.
std::string NamedLike(const fs::path& folder, const std::string& prefix) {
  // Directory order is unspecified, so the prefix has to be narrow enough to fit one file; "1001 "
  // with its space is narrower than "1001".
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(prefix)) return entry.path().string();
  // A fatal assertion needs a function returning void, so this records the failure and returns a
  // plausible path for the caller to go on with.
  ADD_FAILURE() << "nothing like " << prefix << " in " << folder;
  return (folder / prefix).string();
}

// Clears the name first because mkfifo fails on one that exists. The assertion leaves this helper
// only: the calling test runs on, already marked as failed.
void Fifo(const fs::path& at) {
  fs::remove_all(at);
  ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
}

void Link(const fs::path& at, const fs::path& to) {
  fs::remove(at);
  fs::create_symlink(to, at);
}

// One planted obstacle and what the run must make of it. `plant` works on a tree that already
// holds the outputs of the first run, so it can replace them as well as inputs.
struct HostileCase {
  const char* name;
  std::vector<std::string> arguments;  // after those of every case
  std::function<void(const fs::path& root)> plant;
  int status;
  const char* message;               // in the output or on standard error; "" for none
  // These are deleted before the run, so finding them afterwards proves that this run made them,
  // for instance unit 1002's print file after unit 1001 failed.
  std::vector<std::string> written;  // outputs the run must have made, relative to the root
  // Checked by inode, which is stricter than the old-or-new rule that the other cases are held to.
  bool nothingWritten = false;       // every output keeps its file
};

// Holds the tree, the outputs of one undisturbed run, and the two checks that compare a snapshot
// taken just before the tested run with the tree after it. A test must plant first and take its
// snapshot second, or its own planting would count as damage.
class HostileTreeTest : public CommandLineTest {
 protected:
  void SetUp() override {
    // Set before the first run, so that run and the tested one are both given the directory that
    // is later checked for scratch files.
    tmpdir_.emplace(Tmpdir());
    Build(kTree);
    // Every output once, so that the run under test has old files to keep or replace.
    const CommandResult first =
        Run("sxoleia", {"--unit", "1-2", "--csv", "csv", "--xlsx", "w.xlsx"});
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no case is judged against a
    // missing baseline.
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Taken before anything is planted: these bytes are what "new" means for an output of the
    // tested run.
    baseline_ = Snapshot(Root());
  }
  // Lies inside the root, so snapshots of the tree list it too, under names that start with "tmp".
  fs::path Tmpdir() const { return Root() / "tmp"; }

  // Every input as it was, every output old or new and whole, nothing left behind.
  void ExpectNothingLostOrLeft(const std::map<std::string, Entry>& before) const {
    const std::map<std::string, Entry> after = Snapshot(Root());
    for (const auto& [name, was] : before) {
      // Outputs are judged in the second loop and the temporary directory at the end, where it
      // must be empty.
      if (IsOutput(name) || name.starts_with("tmp")) continue;
      // Fatal, because at() below would throw for a name that is gone.
      ASSERT_TRUE(after.contains(name)) << name << " is gone";
      EXPECT_EQ(after.at(name).type, was.type) << name;
      EXPECT_EQ(after.at(name).bytes, was.bytes) << name << " was changed";
    }
    for (const auto& [name, now] : after) {
      const std::string base = fs::path(name).filename().string();
      // Both ends of the name must match, so the ".eap" file planted by the blank-code case is not
      // taken for a leftover.
      EXPECT_FALSE(base.starts_with(".") && base.ends_with(".tmp")) << name << " was left";
      // A link or pipe still standing at an output's name has no bytes in the snapshot to judge.
      if (!IsOutput(name) || now.type != fs::file_type::regular) continue;
      if (name.ends_with(".xlsx")) {
        // A workbook is a zip archive, checked by its form and not against the baseline: "PK"
        // opens it, and the end-of-directory record PK 05 06 comes last, so a file cut short lacks
        // it.
        EXPECT_TRUE(now.bytes.starts_with("PK") &&
                    now.bytes.find("PK\x05\x06") != std::string::npos)
            << name << " is not a whole workbook";
      } else if (baseline_.contains(name)) {
        // `before` may lack the name, since the test deletes the files listed in `written`. It may
        // also differ from the baseline, as when a planted hard link gives a CSV name the bytes of
        // a print file.
        const bool old = before.contains(name) && now.bytes == before.at(name).bytes;
        EXPECT_TRUE(old || now.bytes == baseline_.at(name).bytes)
            << name << " is neither old nor new";
      }
    }
    // Stricter than the name test above: here an entry of any name or type is a failure.
    EXPECT_THAT(Snapshot(Tmpdir()), IsEmpty()) << "a scratch file was left";
  }

  // Nothing written: every output is the very file it was.
  void ExpectOutputsKept(const std::map<std::string, Entry>& before) const {
    const std::map<std::string, Entry> after = Snapshot(Root());
    for (const auto& [name, was] : before) {
      if (IsOutput(name)) {
        // An output that has vanished makes at() throw, which fails the test as well.
        EXPECT_EQ(after.at(name).inode, was.inode) << name << " was written";
      }
    }
  }

  std::map<std::string, Entry> baseline_;
  // Optional because its path depends on Root(), so it is built in SetUp and not with the fixture.
  std::optional<payroll::testing::ScopedTmpdir> tmpdir_;
};

// Takes the parameter through WithParamInterface because the fixture already descends from
// testing::Test, which TestWithParam would bring in a second time.
class HostileCaseTest : public HostileTreeTest,
                        public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileCaseTest, LosesNothingAndLeavesNothing) {
  const HostileCase& c = GetParam();
  GetParam().plant(Root());
  // Comes before the snapshot, so that a deleted output counts as absent from the start and not as
  // lost.
  for (const std::string& name : c.written) fs::remove(Root() / name);
  const std::map<std::string, Entry> before = Snapshot(Root());
  std::vector<std::string> arguments = {"--unit", "1-2"};
  arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
  const CommandResult run = Run("sxoleia", arguments);
  EXPECT_EQ(run.status, c.status) << run.out << run.err;
  // The two streams are joined because the case does not say which of them carries the message.
  EXPECT_THAT(run.out + run.err, HasSubstr(c.message));
  // symlink_status does not follow links, so a link to a regular file does not pass for an output
  // the run made.
  for (const std::string& name : c.written)
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Root() / name))) << name << "\n" << run.out;
  if (c.nothingWritten) ExpectOutputsKept(before);
  ExpectNothingLostOrLeft(before);
}

const fs::path kData = "sxoleia";

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileCaseTest,
    ::testing::Values(
        HostileCase{
            "LinkAtThePrintFileToTheMonthFile",
            {},
            [](const fs::path& root) { Link(root / kData / "PRINTS/1001.for", "../1001.eap"); },
            0,
            "",
            {}},
        HostileCase{"LinkAtTheCompanionToTheUnitList",
                    {},
                    [](const fs::path& root) {
                      // Resolved from xml/, this is the unit list itself. A run that wrote through
                      // the link would change that input, and the byte comparison would show it.
                      Link(NamedLike(root / "xml", "1001 "), "../sxoleia/sxoleia.dat");
                    },
                    0,
                    "",
                    {}},
        HostileCase{"LinkAtACsvFileToTheMonthFile",
                    {"--csv", "csv"},
                    [](const fs::path& root) {
                      Link(NamedLike(root / kData / "csv", "1001"), "../1001.eap");
                    },
                    0,
                    "",
                    {}},
        HostileCase{"LinkToAReadOnlyFileOutsideTheTree",
                    {},
                    [](const fs::path& root) {
                      // Outside the data directories but under the root, so the snapshots cover it
                      // and its bytes must stay the same.
                      const fs::path outside = root / "outside";
                      fs::create_directories(outside);
                      { std::ofstream(outside / "keep") << "keep"; }
                      fs::permissions(outside / "keep", fs::perms::owner_read);
                      Link(root / kData / "PRINTS/1001.for", outside / "keep");
                    },
                    0,
                    "",
                    {}},
        HostileCase{"FifoAsAMonthFile",
                    {},
                    [](const fs::path& root) { Fifo(root / kData / "1001.eap"); },
                    1,
                    "Δε με θέλει το αρχείο",
                    {"sxoleia/PRINTS/1002.for"}},
        HostileCase{"DirectoryAsAMonthFile",
                    {},
                    [](const fs::path& root) {
                      // A directory cannot be created over an existing file. Unit 1001 then has no
                      // readable month file, while 1002 must still be printed.
                      fs::remove(root / kData / "1001.eap");
                      fs::create_directory(root / kData / "1001.eap");
                    },
                    1,
                    "Δε με θέλει το αρχείο",
                    {"sxoleia/PRINTS/1002.for"}},
        HostileCase{"FifoAsTheUnitList",
                    {},
                    [](const fs::path& root) { Fifo(root / kData / "sxoleia.dat"); },
                    1,
                    "Δε με θέλει το αρχείο",
                    {},
                    true},
        HostileCase{"FifoAsAPrintFile",
                    {},
                    [](const fs::path& root) { Fifo(root / kData / "PRINTS/1001.for"); },
                    1,
                    "Δε με θέλει το αρχείο",
                    {"sxoleia/PRINTS/1002.for"}},
        HostileCase{"FifoAsACompanion",
                    {},
                    [](const fs::path& root) { Fifo(NamedLike(root / "xml", "1001 ")); },
                    1,
                    "Δε με θέλει το αρχείο",
                    {"sxoleia/PRINTS/1002.for"}},
        HostileCase{"FifoAsTheWorkbook",
                    {"--xlsx", "w.xlsx"},
                    [](const fs::path& root) { Fifo(root / kData / "w.xlsx"); },
                    1,
                    "Δε με θέλει το αρχείο",
                    {},
                    true},
        HostileCase{"FifoAsACsvFile",
                    {"--csv", "csv", "--xlsx", "w.xlsx"},
                    [](const fs::path& root) { Fifo(root / kData / "csv/1002.csv"); },
                    1,
                    "Δε με θέλει το αρχείο",
                    {},
                    true},
        HostileCase{"WorkbookOntoTheUnitList",
                    {"--xlsx", "sxoleia.dat"},
                    [](const fs::path&) {},
                    2,
                    "sxoleia.dat",
                    {},
                    true},
        HostileCase{"WorkbookOntoAMonthFile",
                    {"--xlsx", "1002.eap"},
                    [](const fs::path&) {},
                    2,
                    "1002.eap",
                    {},
                    true},
        HostileCase{"WorkbookOntoAPrintFileOfTheRun",
                    {"--xlsx", "PRINTS/1002.for"},
                    [](const fs::path&) {},
                    2,
                    "PRINTS/1002.for",
                    {},
                    true},
        HostileCase{"WorkbookOntoACsvFileOfTheRun",
                    {"--csv", "csv", "--xlsx", "csv/1002.csv"},
                    [](const fs::path&) {},
                    2,
                    "csv/1002.csv",
                    {},
                    true},
        HostileCase{"CsvFileThatIsTheMonthFile",
                    {"--csv", "csv"},
                    [](const fs::path& root) {
                      // The first run left a CSV file here, and create_hard_link fails on an
                      // existing name. Afterwards two different paths share one inode, which
                      // comparing the paths as text would not reveal.
                      fs::remove(root / kData / "csv/1002.csv");
                      fs::create_hard_link(root / kData / "1002.eap",
                                           root / kData / "csv/1002.csv");
                    },
                    2,
                    "csv/1002.csv είναι το ίδιο με το 1002.eap",
                    {},
                    true},
        HostileCase{"CsvFileThatIsAPrintFileOfTheRun",
                    {"--csv", "csv"},
                    [](const fs::path& root) {
                      // The clash crosses units: the CSV file of 1001 is the print file of 1002.
                      fs::remove(root / kData / "csv/1001.csv");
                      fs::create_hard_link(root / kData / "PRINTS/1002.for",
                                           root / kData / "csv/1001.csv");
                    },
                    2,
                    "csv/1001.csv",
                    {},
                    true},
        HostileCase{"BlankUnitCode",
                    {"--unit", "3"},
                    [](const fs::path& root) {
                      // A blank code would lead to the name ".eap". With a real month file there,
                      // the refusal has to come from the code and not from a file that is absent.
                      fs::copy_file(root / kData / "1001.eap", root / kData / ".eap");
                    },
                    1,
                    "Ακατάλληλος κωδικός μονάδας",
                    {}}),
    ::payroll::test::CaseName{});

TEST_F(HostileTreeTest, CheckAsJsonWithAFifoAsAMonthFileIsAWholeDocument) {
  Fifo(Root() / kData / "1001.eap");
  const std::map<std::string, Entry> before = Snapshot(Root());
  const CommandResult run = Run("sxoleia", {"--unit", "1-2", "--check", "--json"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_THAT(run.err, HasSubstr("Δε με θέλει το αρχείο"));
  // accept() rejects text that is cut short or followed by anything else, so the failed unit must
  // not break the document or add its message to standard output.
  EXPECT_TRUE(nlohmann::json::accept(run.out)) << run.out;
  ExpectNothingLostOrLeft(before);
}

TEST_F(HostileTreeTest, AFullTemporaryDirectoryIsAFullDisk) {
  // Lives to the end of the test, so the closing check looks at the mounted directory and not at
  // the one beneath it.
  const Tmpfs full(Tmpdir(), 4);
  if (!full.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << full.Error();
  const std::map<std::string, Entry> before = Snapshot(Root());
  const CommandResult run = Run("sxoleia", {"--unit", "1-2", "--xlsx", "w.xlsx"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.err, HasSubstr("Ο δίσκος είναι γεμάτος"));
  ExpectNothingLostOrLeft(before);
}

TEST_F(HostileTreeTest, AReadOnlyCsvDirectoryIsFoundBeforeTheStatements) {
  const Tmpfs disk(Root() / kData / "csv", 64);
  if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
  // The mount comes first and hides the CSV files of the first run, so the snapshot below sees the
  // directory as the run will.
  ASSERT_TRUE(disk.RemountReadOnly());
  const std::map<std::string, Entry> before = Snapshot(Root());
  const CommandResult run = Run("sxoleia", {"--unit", "1-2", "--csv", "csv"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_THAT(run.err, HasSubstr("Ο δίσκος προστατεύεται"));
  // The print files, companions and workbook must keep their inodes: the run has to stop before it
  // replaces the first of them.
  ExpectOutputsKept(before);
  ExpectNothingLostOrLeft(before);
}

// A list longer than a 16-bit number: the line of unit 65,537 says so, not 1.
TEST(UnitLineTest, NumbersDoNotWrapInALongList) {
  UnitEntry unit;
  unit.Set(UnitEntry::kUnitCode, "1001");
  EXPECT_THAT(UnitLine(65537, unit), ::testing::StartsWith("65537 1001"));
  // The number is padded to three places, and a longer one such as 65537 widens the line instead
  // of being cut.
  EXPECT_THAT(UnitLine(7, unit), ::testing::StartsWith("  7 1001"));
}

}  // namespace
}  // namespace payroll::test
