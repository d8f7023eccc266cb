#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/text.h"
#include "data/record_bytes.h"

// Operations on the current month record, for either record layout (PayRecord or
// SubstitutePayRecord).
namespace payroll {

// Room for the full name of either record: a surname of 20 characters, a blank and a first
// name of 25.
using FullNameBuffer = std::array<char, 46>;

namespace detail {
// A string field of a record's bytes without its trailing blanks, as TrimRight leaves a text of
// at most 80 characters.
inline std::string_view TrimmedField(std::span<const std::uint8_t> bytes, StringField field) {
  return WithoutTrailingBlanks(StringFieldView(bytes, field));
}
}  // namespace detail

// Surname and first name of a record's bytes, each without trailing blanks, with one blank
// between them, written in `buffer`.
template <class Record>
std::string_view EmployeeFullName(std::span<const std::uint8_t, Record::kSize> bytes,
                                  FullNameBuffer& buffer) {
  constexpr std::size_t kSurname = Record::kSurname.capacity;
  constexpr std::size_t kFirstName = Record::kFirstName.capacity;
  static_assert(kSurname <= 80 && kFirstName <= 80, "TrimRight would cut the field first");
  static_assert(kSurname + 1 + kFirstName <= std::tuple_size_v<FullNameBuffer>);
  const std::string_view surname = detail::TrimmedField(bytes, Record::kSurname);
  const std::string_view firstName = detail::TrimmedField(bytes, Record::kFirstName);
  char* const end = std::copy(surname.begin(), surname.end(), buffer.data());
  *end = ' ';
  std::copy(firstName.begin(), firstName.end(), end + 1);
  return {buffer.data(), surname.size() + 1 + firstName.size()};
}

// The same as a string.
template <class Record>
std::string EmployeeFullName(const Record& record) {
  FullNameBuffer buffer;
  return std::string(EmployeeFullName<Record>(record.Raw(), buffer));
}

// A SerialNo of 0 means that the employee is not on the current payroll.
template <class Record>
bool IsOffPayroll(const Record& record) {
  return record.SerialNo() == 0;
}

}  // namespace payroll
