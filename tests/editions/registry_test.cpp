#include "editions/registry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "editions/schools_edition.h"
#include "editions/substitutes_edition.h"

namespace payroll {
namespace {

// Each program reads month files of its edition's record size, with the layout the fixture tool
// writes them in, and no two programs share a name.
TEST(RegistryTest, EachProgramItsEditionAndLayout) {
  std::set<std::string_view> programs;
  for (const RegisteredEdition& entry : kRegisteredEditions) {
    EXPECT_TRUE(programs.insert(entry.program).second) << entry.program;
    EXPECT_TRUE(entry.program.starts_with("payroll-")) << entry.program;
    EXPECT_EQ(entry.layout.size, entry.edition.recordSize) << entry.program;
  }
}

// The programs as the package has always delivered them, in the order the fuzz inputs select.
TEST(RegistryTest, TheThreePrograms) {
  ASSERT_EQ(kRegisteredEditions.size(), 3u);
  EXPECT_EQ(&kRegisteredEditions[0].edition, &kSchoolsEdition);
  EXPECT_EQ(&kRegisteredEditions[1].edition, &kSubstitutesEdition);
  EXPECT_EQ(&kRegisteredEditions[2].edition, &kSubstitutesFbEdition);
  static_assert(RegisteredEditionOf("payroll-substitutes-fb").program == "payroll-substitutes-fb");
  EXPECT_EQ(RegisteredEditionOf("payroll-schools").layout.name, "pay");
  EXPECT_EQ(RegisteredEditionOf("payroll-substitutes").layout.name, "substitute");
}

}  // namespace
}  // namespace payroll
