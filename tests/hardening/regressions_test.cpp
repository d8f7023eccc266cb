/*
 * Replays stored inputs, one test per file. AllRegressions turns each subfolder's name into a
 * target and each entry inside it into an input, and the sorted list becomes the test parameters.
 * Each test looks up its target's entry and hands it the file's raw bytes, so a new case needs
 * only a file in the right subfolder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entry.h"

// Every input the fuzzers found failing, fed again to the entry function of its target.
namespace payroll::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = PAYROLL_FUZZ_REGRESSIONS;

struct Regression {
  std::string target;
  fs::path file;
};

std::vector<Regression> AllRegressions() {
  std::vector<Regression> all;
  for (const auto& dir : fs::directory_iterator(kRegressions)) {
    if (!dir.is_directory()) continue;
    for (const auto& file : fs::directory_iterator(dir.path()))
      all.push_back({dir.path().filename().string(), file.path()});
  }
  // Directory iteration has no specified order; sorting keeps the test order stable between runs.
  std::sort(all.begin(), all.end(),
            [](const Regression& a, const Regression& b) { return a.file < b.file; });
  return all;
}

// GoogleTest takes only letters, digits and underscores here, and names must stay unique: a-1 and
// a_1 under one target would collide.
std::string TestName(const Regression& r) {
  std::string name = r.target + "_" + r.file.filename().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
  return name;
}

class RegressionTest : public ::testing::TestWithParam<Regression> {};

TEST_P(RegressionTest, EndsAsTheProgramShould) {
  const FuzzEntry& entry = EntryNamed(GetParam().target);
  std::ifstream in(GetParam().file, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  EXPECT_NO_THROW(entry.run(bytes));
}

INSTANTIATE_TEST_SUITE_P(Found, RegressionTest, ::testing::ValuesIn(AllRegressions()),
                         [](const auto& test) { return TestName(test.param); });

// A folder that names no target would be skipped without a word.
TEST(RegressionFolders, EachNamesATarget) {
  // With no is_directory check, a loose file at this level is looked up as a target too.
  for (const auto& dir : fs::directory_iterator(kRegressions))
    EXPECT_NO_THROW(EntryNamed(dir.path().filename().string())) << dir.path();
}

}  // namespace
}  // namespace payroll::fuzz
