#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/records.h"
#include "report/edition.h"
#include "report/report.h"
#include "tests/support/temp_dir.h"

// A data tree for whole runs: <tmp>/data with its PRINTS folder (the current directory while
// the tree lives) and <tmp>/xml beside it.
namespace payroll::test {

// The folders of a data tree, made before the tree becomes the current directory.
struct DataFolders {
  DataFolders() {
    std::filesystem::create_directories(dir / "data" / "PRINTS");
    std::filesystem::create_directories(dir / "xml");
  }
  payroll::testing::TempDir dir;
};

class DataTree : private DataFolders {
 public:
  std::filesystem::path Data() const { return dir / "data"; }
  std::filesystem::path Prints() const { return Data() / "PRINTS"; }
  std::filesystem::path Xml() const { return dir / "xml"; }

  // Writes a file under the data directory.
  void WriteDataFile(const std::filesystem::path& name, std::string_view bytes) const {
    dir.Write(std::filesystem::path("data") / name, bytes);
  }

  // Writes the month file "<code>.eap" from whole records.
  template <class Record>
  void WriteMonthFile(std::string_view code, const std::vector<Record>& records) const {
    std::string bytes;
    for (const Record& r : records) bytes.append(r.Raw().begin(), r.Raw().end());
    WriteDataFile(std::string(code) + ".eap", bytes);
  }

 private:
  payroll::testing::InDirectory in_{dir / "data"};
};

inline UnitEntry Unit(std::string_view code, std::string_view name) {
  UnitEntry unit;
  unit.Set(UnitEntry::kUnitCode, code);
  unit.Set(UnitEntry::kUnitName, name);
  return unit;
}

}  // namespace payroll::test
