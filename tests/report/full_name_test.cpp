#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text.h"
#include "data/records.h"
#include "report/edition.h"

namespace payroll {
namespace {

// Name fields of random bytes: any length byte, up to and above the capacity, with blanks,
// zero bytes and code page 737 letters, and trailing blanks more often than not.
template <class Record>
Record RandomNames(std::mt19937& random) {
  Record record;
  for (const StringField field : {Record::kSurname, Record::kFirstName}) {
    auto& bytes = record.Raw();
    bytes[field.offset] = static_cast<std::uint8_t>(random() % (field.capacity + 4));
    for (std::size_t i = 1; i <= field.capacity; ++i) {
      const auto pick = random() % 4;
      bytes[field.offset + i] = pick == 0   ? static_cast<std::uint8_t>(random())
                                : pick == 1 ? static_cast<std::uint8_t>(0x80 + random() % 30)
                                            : std::uint8_t{' '};
    }
  }
  return record;
}

template <class Record>
void ExpectTheTrimmedNamesWithABlankBetween() {
  const RecordFields fields = FieldsOf<Record>();
  std::mt19937 random(Record::kSize);
  for (int i = 0; i < 20000; ++i) {
    const Record record = RandomNames<Record>(random);
    const std::string expected = TrimRight(record.Surname()) + " " + TrimRight(record.FirstName());
    FullNameBuffer buffer;
    ASSERT_EQ(fields.fullNameIn(record.Raw(), buffer), expected);
    ASSERT_EQ(fields.fullName(record.Raw()), expected);
  }
}

// The name is written straight from the record's bytes; it must be the name built of strings.
TEST(FullNameTest, SurnameAndFirstNameTrimmedWithABlankBetween) {
  ExpectTheTrimmedNamesWithABlankBetween<PayRecord>();
  ExpectTheTrimmedNamesWithABlankBetween<SubstitutePayRecord>();
}

}  // namespace
}  // namespace payroll
