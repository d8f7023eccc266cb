/*
 * Checks how the shell shortens a directory path for display and which Greek label it shows for
 * the teaching and administrative staff categories.
 */
#include "shell/parameters.h"

#include <gtest/gtest.h>

#include "core/cp737.h"

namespace payroll {
namespace {

using namespace payroll::literals;

struct FitCase {
  const char* path;
  const char* shown;
};

class FittedPathTest : public testing::TestWithParam<FitCase> {};

// At a width of 12 the 12-character "/a/b/sxoleia" passes whole, while the 13-character
// "/ab/b/sxoleia" becomes three dots and its last nine characters.
TEST_P(FittedPathTest, KeepsTheEndOfALongPath) {
  EXPECT_EQ(FittedPath(GetParam().path, 12), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Paths, FittedPathTest,
                         testing::Values(FitCase{"/data", "/data"}, FitCase{"", ""},
                                         FitCase{"/a/b/sxoleia", "/a/b/sxoleia"},
                                         FitCase{"/ab/b/sxoleia", "...b/sxoleia"},
                                         FitCase{"/home/user/payroll/dioik", "...oll/dioik"}));

TEST(CategoryNameTest, TeachersCapitalisedAdministrativeAsStored) {
  EXPECT_EQ(CategoryName(StaffCategory::kTeaching), "Εκπαιδευτικοί"_cp);
  EXPECT_EQ(CategoryName(StaffCategory::kAdministrative), "Διοικητικοί"_cp);
}

}  // namespace
}  // namespace payroll
