/*
 * Runs the Python reader in a child process and parses what it writes to standard output as JSON.
 */
#include "tests/support/read_back.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace payroll::testing {

fixture::Json ReadBack(const std::string& kind, const std::filesystem::path& file) {
  const std::string command = std::string(PAYROLL_PYTHON3) + " " + PAYROLL_READ_BACK + " " + kind +
                              " '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << command;
    return {};
  }
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  // With exceptions turned off, malformed output gives a discarded value instead of a throw.
  return fixture::Json::parse(text, nullptr, false);
}

}  // namespace payroll::testing
