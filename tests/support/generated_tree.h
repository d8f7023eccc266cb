// Data trees of generated units for the benchmarks, in a temporary directory: "sxoleia" with
// the unit list, the month files and PRINTS, and "xml" beside it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/cp737.h"
#include "data/records.h"
#include "tests/support/generated_employees.h"

namespace payroll {

// How the records of a month file are numbered.
enum class OrderNumbers {
  kDistinct,  // 1 to the record count, shuffled
  kWrapping,  // the record's position modulo 65536, shuffled: beyond 65536 records most repeat,
              // and every 65536th is 0
};

struct TreeShape {
  int units;
  int recordsPerUnit;
  OrderNumbers numbers = OrderNumbers::kDistinct;
};

class GeneratedTree {
 public:
  explicit GeneratedTree(const TreeShape& shape) : shape_(shape) {
    namespace fs = std::filesystem;
    std::string pattern = fs::temp_directory_path() / "payroll-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directories(Data() / "PRINTS");
    fs::create_directories(root_ / "xml");
    std::mt19937 random(static_cast<unsigned>(shape.units * shape.recordsPerUnit));
    std::ofstream units(Data() / "sxoleia.dat", std::ios::binary);
    for (int k = 1; k <= shape.units; ++k) {
      const UnitEntry unit = Unit(k);
      Append(units, unit);
      WriteMonthFile(MonthFile(k), random);
    }
    units.close();
    // On the disk before anything is timed: month files just written are still being flushed
    // for half a minute, which slows every reader of them, and a clerk's never are.
    sync();
  }
  ~GeneratedTree() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  GeneratedTree(const GeneratedTree&) = delete;
  GeneratedTree& operator=(const GeneratedTree&) = delete;

  std::filesystem::path Data() const { return root_ / "sxoleia"; }
  std::filesystem::path Root() const { return root_; }
  const TreeShape& Shape() const { return shape_; }
  std::int64_t Records() const {
    return static_cast<std::int64_t>(shape_.units) * shape_.recordsPerUnit;
  }

  // Unit k (from 1) of the unit list.
  static UnitEntry Unit(int k) {
    using namespace literals;
    UnitEntry unit;
    unit.Set(UnitEntry::kUnitName, "ΣΧΟΛΕΙΟ "_cp + std::to_string(k));
    unit.Set(UnitEntry::kUnitCode, std::to_string(9050000 + k));
    return unit;
  }
  std::filesystem::path MonthFile(int k) const { return Data() / (Unit(k).FileCode() + ".eap"); }
  std::filesystem::path PrintFile(int k) const {
    return Data() / "PRINTS" / (Unit(k).FileCode() + ".for");
  }

 private:
  template <class Record>
  static void Append(std::ofstream& out, const Record& record) {
    out.write(reinterpret_cast<const char*>(record.Raw().data()),
              static_cast<std::streamsize>(record.Raw().size()));
  }

  std::vector<std::uint16_t> OrderNumbersOf(std::mt19937& random) const {
    std::vector<std::uint16_t> serials(static_cast<std::size_t>(shape_.recordsPerUnit));
    for (std::size_t k = 0; k < serials.size(); ++k)
      serials[k] =
          static_cast<std::uint16_t>(shape_.numbers == OrderNumbers::kDistinct ? k + 1 : k);
    std::ranges::shuffle(serials, random);
    return serials;
  }

  void WriteMonthFile(const std::filesystem::path& file, std::mt19937& random) const {
    std::ofstream out(file, std::ios::binary);
    for (const std::uint16_t serial : OrderNumbersOf(random))
      Append(out, GeneratedEmployee(serial, random));
  }

  TreeShape shape_;
  std::filesystem::path root_;
};

}  // namespace payroll
