#pragma once

#include <stdexcept>
#include <string>

namespace payroll::fixture {

// A description or a file the tool cannot turn into the other form; the text says where.
class FixtureError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace payroll::fixture
