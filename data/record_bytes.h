#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"

namespace payroll {

// What a field of a record holds; the last two are areas of a layout table (record_layout.h).
enum class FieldKind {
  kByte,
  kChar,
  kWord,
  kReal,
  kDate,
  kString,  // string[capacity]
  kSlots,   // `count` slots of the layout `slot`, one after the other
  kUnused,  // `capacity` bytes the system does not interpret; no name
};

// Typed descriptors of a field: where it starts and, for a string[n], its capacity n. The
// record classes take them from their layout tables.
struct ByteField {
  static constexpr FieldKind kKind = FieldKind::kByte;
  std::size_t offset;
};
struct CharField {
  static constexpr FieldKind kKind = FieldKind::kChar;
  std::size_t offset;
};
struct WordField {
  static constexpr FieldKind kKind = FieldKind::kWord;
  std::size_t offset;
};
struct RealField {
  static constexpr FieldKind kKind = FieldKind::kReal;
  std::size_t offset;
};
struct DateField {
  static constexpr FieldKind kKind = FieldKind::kDate;
  std::size_t offset;
};
struct StringField {
  static constexpr FieldKind kKind = FieldKind::kString;
  std::size_t offset;
  std::size_t capacity;  // n of string[n]; the field takes n + 1 bytes
};

// A string field's text where it lies in a record's bytes, its length byte clamped to the
// capacity; std::out_of_range for a field that does not fit the bytes.
inline std::string_view StringFieldView(std::span<const std::uint8_t> bytes, StringField f) {
  if (f.offset >= bytes.size() || f.capacity > bytes.size() - f.offset - 1)
    throw std::out_of_range("record field");
  const std::size_t length = std::min<std::size_t>(bytes[f.offset], f.capacity);
  return {reinterpret_cast<const char*>(bytes.data()) + f.offset + 1, length};
}

// A fixed-size record exactly as it lies on disk, with typed little-endian reads and writes by
// offset. No access leaves the record, whatever the bytes hold: a string's length byte is
// clamped to its capacity. Setters write only the bytes of their field.
template <std::size_t N>
class RecordBytes {
 public:
  static constexpr std::size_t kSize = N;
  using Bytes = std::array<std::uint8_t, N>;

  constexpr RecordBytes() = default;
  constexpr explicit RecordBytes(const Bytes& bytes) : bytes_(bytes) {}

  const Bytes& Raw() const { return bytes_; }
  Bytes& Raw() { return bytes_; }
  // Copies up to N bytes from `source`; the rest of the record becomes zero.
  void Assign(std::span<const std::uint8_t> source) {
    bytes_.fill(0);
    std::copy_n(source.begin(), std::min(source.size(), N), bytes_.begin());
  }

  std::uint8_t ByteAt(std::size_t offset) const { return bytes_[Checked(offset, 1)]; }
  char CharAt(std::size_t offset) const { return static_cast<char>(ByteAt(offset)); }
  std::uint16_t WordAt(std::size_t offset) const {
    const std::size_t at = Checked(offset, 2);
    return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
  }
  std::int16_t Int16At(std::size_t offset) const {
    return static_cast<std::int16_t>(WordAt(offset));
  }
  Real48 RealAt(std::size_t offset) const {
    const std::size_t at = Checked(offset, 6);
    Real48::Bytes b{};
    std::copy_n(bytes_.begin() + at, b.size(), b.begin());
    return Real48::FromBytes(b);
  }
  DateDMY DateAt(std::size_t offset) const {
    Checked(offset, 6);
    return {Int16At(offset), Int16At(offset + 2), Int16At(offset + 4)};
  }
  // The text of a string[capacity] field, code page 737; a length byte above the capacity is
  // taken as the capacity.
  std::string StringAt(std::size_t offset, std::size_t capacity) const {
    return std::string(StringFieldView(bytes_, {offset, capacity}));
  }

  void SetByteAt(std::size_t offset, std::uint8_t value) { bytes_[Checked(offset, 1)] = value; }
  void SetCharAt(std::size_t offset, char value) {
    SetByteAt(offset, static_cast<std::uint8_t>(value));
  }
  void SetWordAt(std::size_t offset, std::uint16_t value) {
    const std::size_t at = Checked(offset, 2);
    bytes_[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes_[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  void SetInt16At(std::size_t offset, std::int16_t value) {
    SetWordAt(offset, static_cast<std::uint16_t>(value));
  }
  void SetRealAt(std::size_t offset, const Real48& value) {
    const Real48::Bytes b = value.ToBytes();
    std::copy(b.begin(), b.end(), bytes_.begin() + Checked(offset, b.size()));
  }
  void SetDateAt(std::size_t offset, const DateDMY& value) {
    Checked(offset, 6);
    SetInt16At(offset, value.day);
    SetInt16At(offset + 2, value.month);
    SetInt16At(offset + 4, value.year);
  }
  // Writes the length byte and the text, cut to the capacity; the unused character bytes of
  // the field become zero.
  void SetStringAt(std::size_t offset, std::size_t capacity, std::string_view text) {
    const std::size_t at = Checked(offset, capacity + 1);
    const std::size_t length = std::min(text.size(), capacity);
    bytes_[at] = static_cast<std::uint8_t>(length);
    for (std::size_t i = 0; i < capacity; ++i)
      bytes_[at + 1 + i] = i < length ? static_cast<std::uint8_t>(text[i]) : 0;
  }

  std::uint8_t Get(ByteField f) const { return ByteAt(f.offset); }
  char Get(CharField f) const { return CharAt(f.offset); }
  std::uint16_t Get(WordField f) const { return WordAt(f.offset); }
  Real48 Get(RealField f) const { return RealAt(f.offset); }
  DateDMY Get(DateField f) const { return DateAt(f.offset); }
  std::string Get(StringField f) const { return StringAt(f.offset, f.capacity); }

  void Set(ByteField f, std::uint8_t v) { SetByteAt(f.offset, v); }
  void Set(CharField f, char v) { SetCharAt(f.offset, v); }
  void Set(WordField f, std::uint16_t v) { SetWordAt(f.offset, v); }
  void Set(RealField f, const Real48& v) { SetRealAt(f.offset, v); }
  void Set(DateField f, const DateDMY& v) { SetDateAt(f.offset, v); }
  void Set(StringField f, std::string_view v) { SetStringAt(f.offset, f.capacity, v); }

  friend bool operator==(const RecordBytes&, const RecordBytes&) = default;

 private:
  // The offset itself when `size` bytes from it lie inside the record, else std::out_of_range:
  // a field descriptor that does not fit its record is a programming error.
  static std::size_t Checked(std::size_t offset, std::size_t size) {
    if (offset > N || size > N - offset) throw std::out_of_range("record field");
    return offset;
  }

  Bytes bytes_{};
};

}  // namespace payroll
