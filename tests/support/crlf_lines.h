// Print files end their lines with CR LF.
#pragma once

#include <string>
#include <vector>

namespace payroll::testing {

// The lines of a text split at each CR LF; the text after the last one is the final line.
inline std::vector<std::string> CrlfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  lines.push_back(text.substr(start));
  return lines;
}

}  // namespace payroll::testing
