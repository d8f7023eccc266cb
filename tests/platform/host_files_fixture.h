// A temporary directory for the tests of the host file services, with its paths as the host
// writes them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/files_errors.h"
#include "platform/files_output.h"
#include "tests/support/temp_dir.h"

namespace payroll::testing {

// A host's error (errno, or a Win32 code) met by an operation, and the DOS code it becomes; each
// host instantiates DosErrorCodeTest with its own table.
struct HostErrorCase {
  int hostError;
  FileOperation operation;
  int dosCode;
};

class DosErrorCodeTest : public ::testing::TestWithParam<HostErrorCase> {};

class HostFilesTest : public ::testing::Test {
 protected:
  // The UTF-8 host path of `rel` ("PRINTS/9051.for") under the directory, in the host's own
  // separators.
  std::string At(std::string rel) const {
    constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::ranges::replace(rel, '/', kSeparator);
    return Utf8Of(dir_.Path()) + kSeparator + rel;
  }
  TempDir dir_;
};

// Both ways of staging the bytes: unnamed where the file system allows it, and named (Windows
// names both).
struct CreatorCase {
  const char* name;
  OutputFile (*create)(const std::string&);
};

inline const auto kCreators =
    ::testing::Values(CreatorCase{"Create", &OutputFile::Create},
                      CreatorCase{"CreateNamed", &OutputFile::CreateNamed});

inline std::string CreatorName(const ::testing::TestParamInfo<CreatorCase>& info) {
  return info.param.name;
}

class OutputFileTest : public HostFilesTest, public ::testing::WithParamInterface<CreatorCase> {
 protected:
  OutputFile Create(const std::string& rel) const { return GetParam().create(At(rel)); }
};

}  // namespace payroll::testing
