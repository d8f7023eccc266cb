/*
 * Pins the byte offsets of the three record types and the rules for reading and writing them. For
 * each type a table of rows is handed to CheckRows, which writes a value per row into a zeroed
 * buffer through WriteValue, builds the record, and compares every getter's result as text. The
 * offsets are literals, kept apart from the layout tables in the code under test, so a shifted
 * field cannot go unnoticed by moving both sides. Separate tests cover loan slots, signed and
 * unsigned words, clamped strings, bounds and file codes.
 */
#include "data/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/cp737.h"

namespace payroll {
namespace {

using namespace payroll::literals;

// Each row puts a distinct value at a literal offset, written byte by byte, and reads it back
// through the record's named getter. All rows are written before any is read, so two getters
// that overlap or a wrong offset show up as a mismatch.
enum class Kind { kByte, kWord, kReal, kDate, kString };

// The reader turns its getter's result into text, so fields of different types can share one table
// and one comparison.
template <class Record>
struct Row {
  const char* name;
  std::size_t offset;
  Kind kind;
  std::size_t capacity;  // strings only
  std::function<std::string(const Record&)> read;
};

std::string Text(std::uint64_t v) {
  return std::to_string(v);
}
// Two decimals are enough here because the test amounts are whole quarters.
std::string Text(const Real48& v) {
  return v.ToFixed(2);
}
std::string Text(const DateDMY& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year);
}
std::string Text(const std::string& s) {
  return s;
}

// The value of row i written at its offset, and its expected text.
template <std::size_t N>
std::string WriteValue(std::array<std::uint8_t, N>& raw, std::size_t offset, Kind kind,
                       std::size_t capacity, int i) {
  switch (kind) {
    case Kind::kByte:
      // The row index makes the value distinct; it fits in a byte up to row 155.
      raw[offset] = static_cast<std::uint8_t>(100 + i);
      return Text(100 + i);
    case Kind::kWord:
      // Low byte first. Row 0 gives 0x8034, which is 32820, so the top bit is set and a getter
      // that reads the word as signed would not match.
      raw[offset] = 0x34;
      raw[offset + 1] = static_cast<std::uint8_t>(0x80 + i);
      return Text((0x80 + i) * 256 + 0x34);
    case Kind::kReal: {
      // Row 5 gives 1005 / 4 = 251.25. Quarters are exact in binary, so no rounding can blur the
      // comparison.
      const Real48 v = Real48::FromInt(1000 + i) / Real48::FromInt(4);
      const auto b = v.ToBytes();
      for (std::size_t k = 0; k < 6; ++k) raw[offset + k] = b[k];
      return Text(v);
    }
    case Kind::kDate:
      // A date is three 16-bit words, low byte first. The high bytes of day and month are not
      // written and rely on the buffer starting as zeros.
      raw[offset] = static_cast<std::uint8_t>(i);
      raw[offset + 2] = 12;
      raw[offset + 4] = 0xE9;  // 2025 = 0x07E9
      raw[offset + 5] = 0x07;
      return Text(DateDMY{static_cast<std::int16_t>(i), 12, 2025});
    case Kind::kString: {
      // The text fills the whole capacity, so a getter with too small a capacity returns less than
      // expected. The omega is two bytes in UTF-8 but one in code page 737, so after the
      // conversion the length equals the capacity. The capacity must be at least 1, or the
      // subtraction wraps around.
      std::string s = "Ω" + std::string(capacity - 1, static_cast<char>('A' + i % 26));
      s = cp737::FromUtf8(s);
      raw[offset] = static_cast<std::uint8_t>(capacity);
      for (std::size_t k = 0; k < capacity; ++k)
        raw[offset + 1 + k] = static_cast<std::uint8_t>(s[k]);
      return s;
    }
  }
  return {};
}

// A row's position decides its test value, so rows can be added or moved freely: the written bytes
// and the expected text change together.
template <class Record>
void CheckRows(const std::vector<Row<Record>>& rows) {
  typename Record::Bytes raw{};
  std::vector<std::string> expected;
  for (std::size_t i = 0; i < rows.size(); ++i)
    expected.push_back(
        WriteValue(raw, rows[i].offset, rows[i].kind, rows[i].capacity, static_cast<int>(i)));
  // Built only after the last write, so the record sees the values of all rows.
  const Record record(raw);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i].read(record), expected[i]) << rows[i].name;
}

// Takes the failure label and the getter call from the same name, so the two cannot drift apart.
// Grade and SpecialCode have rows of their own because their value is cast to an unsigned byte
// before it becomes text.
#define FIELD(R, name, offset, kind, capacity)                               \
  Row<R> {                                                                   \
#name, offset, kind, capacity, [](const R& r) { return Text(r.name()); } \
  }

// These six strings fill the record without a gap, each taking its capacity plus a length byte:
// the last starts at 115 and ends at 115 + 51 = 166.
TEST(RecordLayout, UnitEntryFieldsAtTheirOffsets) {
  using R = UnitEntry;
  static_assert(R::kSize == 166);
  CheckRows<R>({
      FIELD(R, UnitName, 0, Kind::kString, 25),
      FIELD(R, OrganisationId, 26, Kind::kString, 25),
      FIELD(R, TaxOffice, 52, Kind::kString, 15),
      FIELD(R, ClearingOfficer, 68, Kind::kString, 35),
      FIELD(R, UnitCode, 104, Kind::kString, 10),
      FIELD(R, AccountNo, 115, Kind::kString, 50),
  });
}

// The bytes from 178 to 361 are left out here because they hold the eight loan slots, which have
// their own test. The other stretches without a row stay zero.
TEST(RecordLayout, PayRecordFieldsAtTheirOffsets) {
  using R = PayRecord;
  static_assert(R::kSize == 514);
  CheckRows<R>({
      FIELD(R, SerialNo, 0, Kind::kWord, 0),
      FIELD(R, RegistryNo, 2, Kind::kString, 6),
      FIELD(R, BankAccount, 9, Kind::kString, 17),
      FIELD(R, TaxNumber, 27, Kind::kString, 21),
      FIELD(R, Surname, 49, Kind::kString, 20),
      FIELD(R, FirstName, 70, Kind::kString, 25),
      FIELD(R, Branch, 96, Kind::kString, 6),
      FIELD(R, OldStep, 103, Kind::kByte, 0),
      FIELD(R, Step, 104, Kind::kByte, 0),
      FIELD(R, FamilyAllowanceOld, 105, Kind::kReal, 0),
      FIELD(R, ReductionDifference, 111, Kind::kReal, 0),
      FIELD(R, Item2Amount, 117, Kind::kReal, 0),
      FIELD(R, PositionAllowanceOld, 123, Kind::kReal, 0),
      FIELD(R, Item6AmountOld, 129, Kind::kReal, 0),
      FIELD(R, Item8Amount, 135, Kind::kReal, 0),
      FIELD(R, BorderAllowanceOld, 141, Kind::kReal, 0),
      Row<R>{"Grade", 147, Kind::kByte, 0,
             [](const R& r) { return Text(static_cast<std::uint8_t>(r.Grade())); }},
      FIELD(R, MonthlyTax, 148, Kind::kReal, 0),
      FIELD(R, MtNewAmount, 154, Kind::kReal, 0),
      FIELD(R, TeadyNewAmount, 160, Kind::kReal, 0),
      FIELD(R, TsmedePension, 166, Kind::kReal, 0),
      FIELD(R, MtpyFull, 172, Kind::kByte, 0),
      FIELD(R, NewlyInsured, 173, Kind::kByte, 0),
      FIELD(R, TeadyMember, 174, Kind::kByte, 0),
      FIELD(R, TeadyBuyBack, 175, Kind::kByte, 0),
      FIELD(R, MonthWithheld, 176, Kind::kByte, 0),
      FIELD(R, InsuranceCategory, 177, Kind::kByte, 0),
      FIELD(R, SpecialCodes, 362, Kind::kString, 5),
      FIELD(R, Item9Amount, 368, Kind::kReal, 0),
      FIELD(R, Iban, 406, Kind::kString, 25),
      FIELD(R, IdCardNo, 432, Kind::kString, 10),
      FIELD(R, Amka, 443, Kind::kString, 11),
      FIELD(R, Alimony, 455, Kind::kReal, 0),
      FIELD(R, Seizure, 461, Kind::kReal, 0),
      FIELD(R, Item6Amount, 473, Kind::kReal, 0),
      FIELD(R, Children, 479, Kind::kByte, 0),
      FIELD(R, BorderAllowance, 480, Kind::kReal, 0),
      FIELD(R, PositionAllowance, 486, Kind::kReal, 0),
      FIELD(R, PersonalDifference, 492, Kind::kReal, 0),
  });
}

// Each slot takes 23 bytes: the amount at 0, the date at 6 and the code's length byte at 12. The
// last slot starts at 178 + 7 * 23 = 339 and ends at 362, where SpecialCodes begins.
TEST(RecordLayout, PayRecordLoanSlotsAtTheirOffsets) {
  PayRecord::Bytes raw{};
  for (int s = 0; s < 8; ++s) {
    const std::size_t at = 178 + 23 * static_cast<std::size_t>(s);
    const auto amount = Real48::FromInt(s + 1).ToBytes();
    for (std::size_t k = 0; k < 6; ++k) raw[at + k] = amount[k];
    raw[at + 6] = static_cast<std::uint8_t>(s + 10);  // day
    raw[at + 8] = 6;                                  // month
    raw[at + 10] = 30;                                // year, two digits
    raw[at + 12] = 2;
    raw[at + 13] = 'L';
    raw[at + 14] = static_cast<std::uint8_t>('0' + s);
  }
  const PayRecord record(raw);
  for (int s = 0; s < 8; ++s) {
    const LoanSlot loan = record.Loan(s);
    EXPECT_EQ(loan.amount, Real48::FromInt(s + 1)) << s;
    EXPECT_EQ(loan.endDate, (DateDMY{static_cast<std::int16_t>(s + 10), 6, 30})) << s;
    EXPECT_EQ(loan.code, "L" + std::to_string(s)) << s;
  }
  // The first index past the end and a negative one must both be refused, because either would
  // read bytes of other fields as a loan.
  EXPECT_THROW(record.Loan(8), std::out_of_range);
  EXPECT_THROW(record.Loan(-1), std::out_of_range);
}

// Many names match those of PayRecord, but offsets and capacities differ: RegistryNo holds 9
// characters here, not 6, and Step lies at 199, not 104. IkaPackage starts at an odd offset.
TEST(RecordLayout, SubstitutePayRecordFieldsAtTheirOffsets) {
  using R = SubstitutePayRecord;
  static_assert(R::kSize == 400);
  CheckRows<R>({
      FIELD(R, SerialNo, 0, Kind::kWord, 0),
      FIELD(R, RegistryNo, 2, Kind::kString, 9),
      FIELD(R, BankAccount, 12, Kind::kString, 15),
      FIELD(R, ServiceStart, 30, Kind::kDate, 0),
      FIELD(R, ServiceEnd, 36, Kind::kDate, 0),
      FIELD(R, TaxNumber, 42, Kind::kString, 21),
      FIELD(R, Surname, 64, Kind::kString, 20),
      FIELD(R, FirstName, 85, Kind::kString, 25),
      FIELD(R, Branch, 111, Kind::kString, 6),
      FIELD(R, OldStep, 118, Kind::kByte, 0),
      FIELD(R, IkaReducedRate, 119, Kind::kByte, 0),
      FIELD(R, InsuranceCategory, 120, Kind::kByte, 0),
      FIELD(R, FamilyAllowanceOld, 121, Kind::kReal, 0),
      FIELD(R, ReductionDifference, 127, Kind::kReal, 0),
      FIELD(R, Item2Amount, 133, Kind::kReal, 0),
      FIELD(R, PositionAllowanceOld, 139, Kind::kReal, 0),
      FIELD(R, Item8Amount, 145, Kind::kReal, 0),
      FIELD(R, BorderAllowanceOld, 151, Kind::kReal, 0),
      FIELD(R, Item6AmountOld, 157, Kind::kReal, 0),
      Row<R>{"Grade", 163, Kind::kByte, 0,
             [](const R& r) { return Text(static_cast<std::uint8_t>(r.Grade())); }},
      FIELD(R, NewlyInsured, 165, Kind::kByte, 0),
      FIELD(R, IkaInsured, 166, Kind::kByte, 0),
      FIELD(R, MonthWithheld, 167, Kind::kByte, 0),
      FIELD(R, MonthlyTax, 168, Kind::kReal, 0),
      FIELD(R, TsmedePension, 174, Kind::kReal, 0),
      FIELD(R, Item28Amount, 180, Kind::kReal, 0),
      FIELD(R, Item29Amount, 186, Kind::kReal, 0),
      FIELD(R, Item26Amount, 192, Kind::kReal, 0),
      Row<R>{"SpecialCode", 198, Kind::kByte, 0,
             [](const R& r) { return Text(static_cast<std::uint8_t>(r.SpecialCode())); }},
      FIELD(R, Step, 199, Kind::kByte, 0),
      FIELD(R, IkaPackage, 201, Kind::kWord, 0),
      FIELD(R, Item9Amount, 203, Kind::kReal, 0),
      FIELD(R, DailyHours, 241, Kind::kReal, 0),
      FIELD(R, Iban, 247, Kind::kString, 25),
      FIELD(R, Amka, 284, Kind::kString, 11),
      FIELD(R, Item18AmountA, 296, Kind::kReal, 0),
      FIELD(R, Item18AmountB, 302, Kind::kReal, 0),
      FIELD(R, Item6Amount, 314, Kind::kReal, 0),
      FIELD(R, Children, 320, Kind::kByte, 0),
      FIELD(R, BorderAllowance, 321, Kind::kReal, 0),
      FIELD(R, PositionAllowance, 327, Kind::kReal, 0),
      FIELD(R, PersonalDifference, 333, Kind::kReal, 0),
  });
}

// 50107 is 195 * 256 + 187, so the low byte 187 is stored first. Int16At reads the same two bytes
// as -15429, which shows that the sign lies in the reading and not in what is stored.
TEST(RecordLayout, IkaPackageAboveSignedRangeReadsUnsigned) {
  SubstitutePayRecord r;
  r.Set(SubstitutePayRecord::kIkaPackage, 50107);
  EXPECT_EQ(r.Raw()[201], 50107 & 0xFF);
  EXPECT_EQ(r.Raw()[202], 50107 >> 8);
  EXPECT_EQ(r.IkaPackage(), 50107);
  EXPECT_EQ(r.Int16At(201), 50107 - 65536);
}

TEST(RecordLayout, SignedAmountsAndDatesRoundTrip) {
  PayRecord r;
  r.Set(PayRecord::kPersonalDifference, -140.80_r);
  EXPECT_EQ(r.PersonalDifference(), -140.80_r);
  SubstitutePayRecord s;
  // Date parts are signed 16-bit values, so a day of -1 fills both of its bytes with 0xFF.
  s.Set(SubstitutePayRecord::kServiceStart, DateDMY{-1, 9, 2025});
  EXPECT_EQ(s.ServiceStart(), (DateDMY{-1, 9, 2025}));
  EXPECT_EQ(s.Raw()[30], 0xFF);
  EXPECT_EQ(s.Raw()[31], 0xFF);
}

// A length byte is not trusted beyond the field's capacity. For AccountNo a length of 200 would
// read up to offset 316 of a 166-byte record; cut to 50, the text ends exactly at the record's
// end.
TEST(RecordBytes, LengthByteAboveCapacityIsClamped) {
  PayRecord::Bytes raw{};
  raw[362] = 0xFF;  // SpecialCodes, string[5]
  for (std::size_t k = 363; k < 368; ++k) raw[k] = 'x';
  raw[368] = 'y';  // first byte of the next field, never part of the text
  EXPECT_EQ(PayRecord(raw).SpecialCodes(), "xxxxx");
  UnitEntry::Bytes unit{};
  unit[115] = 200;  // AccountNo, string[50] at the very end
  EXPECT_EQ(UnitEntry(unit).AccountNo(), std::string(50, '\0'));
}

TEST(RecordBytes, SetStringCutsToCapacityAndClearsTheTail) {
  PayRecord r;
  r.Raw()[98] = 'z';  // stale byte beyond the new text
  r.Set(PayRecord::kBranch, "ΠΕ70/1-extra"_cp);
  EXPECT_EQ(r.Branch(), "ΠΕ70/1"_cp);
  // Branch has its length at 96 and its text from 97 to 102. The first text filled all six places,
  // so 99 held the 7; the shorter one must clear it, or old characters would stay in the file
  // behind the new length.
  r.Set(PayRecord::kBranch, "ΔΕ"_cp);
  EXPECT_EQ(r.Raw()[96], 2);
  EXPECT_EQ(r.Raw()[99], 0);
  EXPECT_EQ(r.Raw()[103], 0);  // OldStep untouched
}

// The limit counts the whole field, not just its start. In 166 bytes a word at 165 lacks its
// second byte, a string of 10 at 160 would need 171, and a real at 161 would need 167.
TEST(RecordBytes, FieldsThatWouldLeaveTheRecordThrow) {
  const UnitEntry unit;
  EXPECT_THROW(unit.WordAt(165), std::out_of_range);
  EXPECT_THROW(unit.StringAt(160, 10), std::out_of_range);
  UnitEntry writable;
  EXPECT_THROW(writable.SetRealAt(161, Real48::FromInt(1)), std::out_of_range);
}

// The code is cut at eight characters but not trimmed, so the trailing spaces become part of the
// month file's name.
TEST(UnitEntry, FileCodeIsTheFirstEightCharactersAsStored) {
  UnitEntry u;
  u.Set(UnitEntry::kUnitCode, "1234567890");
  EXPECT_EQ(u.FileCode(), "12345678");
  u.Set(UnitEntry::kUnitCode, "9051  ");
  EXPECT_EQ(u.FileCode(), "9051  ");
}

// A default-constructed record must start as all zeros. Other tests here count on that when they
// set one field and expect its neighbours to be 0.
TEST(PayRecord, AllZeroRecordIsNotOnThePayroll) {
  const PayRecord r;
  EXPECT_EQ(r.SerialNo(), 0);
  EXPECT_EQ(r.Surname(), "");
  EXPECT_TRUE(r.MonthlyTax().IsZero());
}

}  // namespace
}  // namespace payroll
