// Table-driven tests: a case names itself, and the instantiation names each test after it.
#pragma once

#include <string>

namespace payroll::test {

// Names each instantiated test after its case's `name`, e.g.
//   INSTANTIATE_TEST_SUITE_P(Keys, AskYesNoTest, ::testing::ValuesIn(kCases), CaseName{});
struct CaseName {
  template <typename Info>
  std::string operator()(const Info& test) const {
    return std::string(test.param.name);
  }
};

}  // namespace payroll::test
