#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "data/record_bytes.h"

// The fields of each record file by name, for turning records into JSON and back.
namespace payroll::fixture {

enum class FieldKind { kByte, kChar, kWord, kReal, kDate, kString };

struct FieldInfo {
  std::string_view name;
  FieldKind kind;
  std::size_t offset;
  std::size_t capacity = 0;  // strings only
};

// Fields repeated in fixed slots (the loans of a PayRecord); field offsets are within a slot.
struct SlotGroup {
  std::string_view name;
  std::size_t offset;
  std::size_t stride;
  int count;
  std::vector<FieldInfo> fields;
};

struct RecordLayout {
  std::string_view name;  // "unit", "pay", "substitute"
  std::size_t size;
  std::vector<FieldInfo> fields;
  std::optional<SlotGroup> slots;
};

const RecordLayout& UnitLayout();
const RecordLayout& PayLayout();
const RecordLayout& SubstituteLayout();
// The layout of that name; FixtureError for another.
const RecordLayout& LayoutNamed(std::string_view name);

}  // namespace payroll::fixture
