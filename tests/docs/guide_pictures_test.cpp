// The pictures of the guide (docs/pictures) are screens of scripted sessions: each NAME.png is
// drawn from the cells kept in NAME.cells, and a session that no longer shows those cells fails
// here. With PAYROLL_GUIDE_PICTURES_OUT set to a folder, the sessions write NAME.cells and
// NAME.png there instead (scripts/guide-pictures).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "tests/support/program_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/payroll_print/font_file.h"
#include "tools/screen_picture/screen_picture.h"

namespace payroll::test {
namespace {

namespace fs = std::filesystem;
using payroll::testing::ReadAll;

struct PictureCase {
  const char* name;
  const char* dir;    // where the program starts
  const char* keys;   // code page 737 keys; "\x1b" is Esc
  std::size_t atKey;  // the screen as it stood when this key was read
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The session's data tree lies in a folder of a name made for the run; the pictures show it as
// "/srv/payroll-office", so that they stay the same from run to run and machine to machine.
constexpr std::string_view kShownRoot = "/srv/payroll-office";

void ShowRootAsFixed(ScreenBuffer& screen, const std::string& root) {
  for (int row = 0; row < kScreenRows; ++row) {
    Cell* cells = &screen.At(0, row);
    std::string bytes;
    for (int col = 0; col < kScreenColumns; ++col) bytes += cells[col].ch;
    const std::size_t at = bytes.find(root);
    if (at == std::string::npos) continue;
    const std::size_t end = std::min(bytes.find(' ', at), bytes.size());
    const std::string shown =
        std::string(kShownRoot) + bytes.substr(at + root.size(), end - at - root.size());
    const std::size_t room = std::min(bytes.find_first_not_of(' ', end), bytes.size());
    ASSERT_LE(at + shown.size(), room) << "no room to show " << shown;
    for (std::size_t i = at; i < std::max(end, at + shown.size()); ++i)
      cells[i].ch = i - at < shown.size() ? shown[i - at] : ' ';
  }
}

// A long folder name would show cut ("...ld/payroll-VhBAm9/sxoleia"): the trees of these
// sessions lie in /tmp whatever TMPDIR says.
class TreesInTmp : public ::testing::Environment {
 public:
  void SetUp() override { setenv("TMPDIR", "/tmp", 1); }
};
[[maybe_unused]] const ::testing::Environment* const kTreesInTmp =
    ::testing::AddGlobalTestEnvironment(new TreesInTmp);

class GuidePictureTest : public ProgramTest, public ::testing::WithParamInterface<PictureCase> {
 protected:
  ScreenBuffer Session() {
    Keys().Type(Utf8Keys(GetParam().keys));
    Run(GetParam().dir);
    ScreenBuffer screen = backend_.ScreensAtKeys().at(GetParam().atKey);
    ShowRootAsFixed(screen, Root().string());
    return screen;
  }
};

TEST_P(GuidePictureTest, ShowsTheScreenOfItsSession) {
  const ScreenBuffer screen = Session();
  const std::string name = GetParam().name;
  if (const char* out = std::getenv("PAYROLL_GUIDE_PICTURES_OUT")) {
    WriteAll(fs::path(out) / (name + ".cells"), ScreenCells(screen));
    WriteAll(fs::path(out) / (name + ".png"), ScreenPng(screen, FindMonospacedFont()));
    return;
  }
  const fs::path kept = fs::path(PAYROLL_GUIDE_PICTURES) / name;
  EXPECT_EQ(ScreenCells(screen), ReadAll(kept.string() + ".cells"))
      << "the screen changed: make the pictures again with scripts/guide-pictures";
  EXPECT_TRUE(ReadAll(kept.string() + ".png").starts_with("\x89PNG\r\n"));
}

// Esc leaves the parameters screen, Enter on its first line switches the category, Enter at the
// unit prompt opens the list of units, and unit 3 of the tree has no month file.
const PictureCase kPictures[] = {
    {"parameters", "sxoleia", "\x1b\x1b", 0},
    {"administrative", "sxoleia", "\r\x1b\x1b", 1},
    {"unit-prompt", "sxoleia", "\x1b\x1b", 1},
    {"pick-list", "sxoleia", "\x1b\r\x1b\x1b", 2},
    {"no-month-file", "sxoleia", "\x1b\x33\r\x1b\x1b", 3},
};

INSTANTIATE_TEST_SUITE_P(Guide, GuidePictureTest, ::testing::ValuesIn(kPictures),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           std::erase(name, '-');
                           return name;
                         });

// Every picture the guide shows is one of the sessions above.
TEST(GuideTest, ShowsOnlyPicturesOfTheSessions) {
  const std::string guide = ReadAll(fs::path(PAYROLL_GUIDE_PICTURES).parent_path() / "guide-el.md");
  static const std::regex picture(R"(\(pictures/([a-z-]+)\.png\))");
  std::set<std::string> shown;
  for (std::sregex_iterator it(guide.begin(), guide.end(), picture), end; it != end; ++it)
    shown.insert((*it)[1]);
  std::set<std::string> sessions;
  for (const PictureCase& c : kPictures) sessions.insert(c.name);
  EXPECT_EQ(shown, sessions);
}

}  // namespace
}  // namespace payroll::test
