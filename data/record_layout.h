#pragma once

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "data/record_bytes.h"

// A record's layout as one table of named fields in file order. The record classes take their
// field descriptors from it by name, and the fixture tool and the fuzz target walk it, so each
// offset is written once.
namespace payroll {

struct FieldSpec;

struct RecordLayout {
  std::string_view name;  // "unit", "pay", "substitute", "loan"
  std::size_t size;
  std::span<const FieldSpec> fields;
};

// The slot layout of a field that is not a group of slots. A pointer to it rather than a null
// one, because GCC's null sanitizer keeps a constant expression from comparing addresses to null.
inline constexpr RecordLayout kNoSlot{{}, 0, {}};

struct FieldSpec {
  std::string_view name;
  FieldKind kind;
  std::size_t offset;
  std::size_t capacity = 0;             // kString: n of string[n]; kUnused: its bytes
  const RecordLayout* slot = &kNoSlot;  // kSlots only
  std::size_t count = 0;                // kSlots only
};

namespace layout {
constexpr FieldSpec Byte(std::string_view name, std::size_t offset) {
  return {name, FieldKind::kByte, offset};
}
constexpr FieldSpec Char(std::string_view name, std::size_t offset) {
  return {name, FieldKind::kChar, offset};
}
constexpr FieldSpec Word(std::string_view name, std::size_t offset) {
  return {name, FieldKind::kWord, offset};
}
constexpr FieldSpec Real(std::string_view name, std::size_t offset) {
  return {name, FieldKind::kReal, offset};
}
constexpr FieldSpec Date(std::string_view name, std::size_t offset) {
  return {name, FieldKind::kDate, offset};
}
constexpr FieldSpec String(std::string_view name, std::size_t offset, std::size_t capacity) {
  return {name, FieldKind::kString, offset, capacity};
}
constexpr FieldSpec Slots(std::string_view name, std::size_t offset, const RecordLayout& slot,
                          std::size_t count) {
  return {name, FieldKind::kSlots, offset, 0, &slot, count};
}
constexpr FieldSpec Unused(std::size_t offset, std::size_t bytes) {
  return {{}, FieldKind::kUnused, offset, bytes};
}
}  // namespace layout

// The bytes a field takes in its record.
constexpr std::size_t FieldSize(const FieldSpec& f) {
  switch (f.kind) {
    case FieldKind::kByte:
    case FieldKind::kChar:
      return 1;
    case FieldKind::kWord:
      return 2;
    case FieldKind::kReal:
    case FieldKind::kDate:
      return 6;
    case FieldKind::kString:
      return f.capacity + 1;
    case FieldKind::kSlots:
      return f.slot->size * f.count;
    case FieldKind::kUnused:
      return f.capacity;
  }
  return 0;
}

// What is wrong with a layout, empty when nothing is: each field starts where the one before it
// ends, from offset 0 to exactly the record size; every field but an unused area has a name,
// no two the same; a string holds 1 to 255 characters; slots are a valid layout at least once.
constexpr std::string_view LayoutFault(const RecordLayout& layout) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < layout.fields.size(); ++i) {
    const FieldSpec& f = layout.fields[i];
    if (f.offset != end) return "a field does not start where the one before it ends";
    if (f.name.empty() != (f.kind == FieldKind::kUnused))
      return "a field without a name, or an unused area with one";
    for (std::size_t j = 0; j < i; ++j)
      if (!f.name.empty() && layout.fields[j].name == f.name) return "two fields of one name";
    if (f.kind == FieldKind::kString && (f.capacity == 0 || f.capacity > 255))
      return "a string of a capacity outside 1-255";
    if (f.kind == FieldKind::kUnused && f.capacity == 0) return "an unused area of no bytes";
    if (f.kind == FieldKind::kSlots) {
      if (f.slot->size == 0 || f.count == 0) return "slots without a slot layout or a count";
      if (!LayoutFault(*f.slot).empty()) return "slots of a faulty layout";
    }
    end += FieldSize(f);
  }
  if (end != layout.size) return "the fields do not end at the record size";
  return {};
}

// The field of that name; std::invalid_argument when there is none (in a constant expression,
// a compile error).
constexpr const FieldSpec& FieldNamed(const RecordLayout& layout, std::string_view name) {
  for (const FieldSpec& f : layout.fields)
    if (f.name == name) return f;
  throw std::invalid_argument("no such field");
}

// The typed descriptor of the field of that name; std::invalid_argument when there is none or
// it is of another kind.
template <class Field>
constexpr Field FieldOf(const RecordLayout& layout, std::string_view name) {
  const FieldSpec& f = FieldNamed(layout, name);
  if (f.kind != Field::kKind) throw std::invalid_argument("field of another kind");
  if constexpr (std::is_same_v<Field, StringField>)
    return {f.offset, f.capacity};
  else
    return {f.offset};
}

}  // namespace payroll
