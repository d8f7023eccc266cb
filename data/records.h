/*
 * Gives typed access to the fixed-size records of the unit list and of the two kinds of month
 * file. Each table feeds a RecordLayout; the class over it looks its descriptors up there while
 * compiling, and the getters hand those descriptors to Get of the RecordBytes base. EmployeeRecord
 * is written once against a layout parameter, so the same getter names work on either month file
 * although the offsets differ. LoanSlot stands apart: it holds decoded values, and PayRecord works
 * out where each slot lies. To move a field, change its table entry; the descriptor follows.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/record_layout.h"

// The records of the data files, byte for byte as on disk. One table per record names every
// byte of it in file order; its offsets are the contract, checked when compiling. Each named
// field has a descriptor taken from the table by name (Record::kSurname) and a getter of the
// same name; write a field with Set(Record::kField, value). Strings are code page 737.
namespace payroll {

// "sxoleia.dat", 166 bytes a record.
inline constexpr FieldSpec kUnitEntryFields[] = {
    layout::String("UnitName", 0, 25),   layout::String("OrganisationId", 26, 25),
    layout::String("TaxOffice", 52, 15), layout::String("ClearingOfficer", 68, 35),
    layout::String("UnitCode", 104, 10), layout::String("AccountNo", 115, 50),
};
// Each string takes one byte more than its capacity: UnitName, capacity 25, fills bytes 0 to 25
// and OrganisationId starts at 26. AccountNo ends the record at 115 + 1 + 50 = 166. A changed
// capacity shifts the offsets of the entries after it.
inline constexpr RecordLayout kUnitEntryLayout{"unit", 166, kUnitEntryFields};

// One paying unit of "sxoleia.dat".
class UnitEntry : public RecordBytes<166> {
 public:
  // The 166 given to the RecordBytes base is a second copy of the layout's size; change the two
  // together.
  static constexpr const RecordLayout& kLayout = kUnitEntryLayout;

  // The template argument fixes the descriptor's type, and that type decides what Get returns, so
  // it has to match the kind of entry in the table: StringField for layout::String. Being
  // constexpr, the lookup by name costs nothing at run time.
  static constexpr StringField kUnitName = FieldOf<StringField>(kLayout, "UnitName");
  static constexpr StringField kOrganisationId = FieldOf<StringField>(kLayout, "OrganisationId");
  static constexpr StringField kTaxOffice = FieldOf<StringField>(kLayout, "TaxOffice");
  static constexpr StringField kClearingOfficer = FieldOf<StringField>(kLayout, "ClearingOfficer");
  // Holds two characters more than kFileCodeLength. Codes that differ only in the ninth or tenth
  // character share one file code: ABCDEFGH01 and ABCDEFGH02 both give ABCDEFGH, and so the same
  // month file name.
  static constexpr StringField kUnitCode = FieldOf<StringField>(kLayout, "UnitCode");
  static constexpr StringField kAccountNo = FieldOf<StringField>(kLayout, "AccountNo");

  // Only the first characters of the code name the unit's files.
  static constexpr std::size_t kFileCodeLength = 8;

  using RecordBytes::RecordBytes;

  // The string is returned by value: it may outlive the record, and changing it leaves the record
  // as it was. Only Set writes to the bytes.
  std::string UnitName() const { return Get(kUnitName); }
  std::string OrganisationId() const { return Get(kOrganisationId); }
  std::string TaxOffice() const { return Get(kTaxOffice); }
  std::string ClearingOfficer() const { return Get(kClearingOfficer); }
  // FileCode cuts this text with substr from position 0, which accepts a code shorter than 8
  // characters, even an empty one, and returns it whole.
  std::string UnitCode() const { return Get(kUnitCode); }
  std::string AccountNo() const { return Get(kAccountNo); }
  // The first 8 characters of the unit code as stored, trailing blanks included.
  std::string FileCode() const { return UnitCode().substr(0, kFileCodeLength); }
};
// An empty text means that no fault was found; any other result stops the build, before a wrong
// offset can shift the fields read from a file.
static_assert(LayoutFault(UnitEntry::kLayout).empty(), "UnitEntry: LayoutFault tells the fault");

// Offsets from the start of the slot.
inline constexpr FieldSpec kLoanSlotFields[] = {
    layout::Real("Amount", 0),
    layout::Date("EndDate", 6),
    layout::String("Code", 12, 10),
};
// 6 bytes of amount, 6 of date and 11 for a code of up to 10 characters make 23. This is also the
// distance between slots that PayRecord::SlotOffset multiplies by.
inline constexpr RecordLayout kLoanSlotLayout{"loan", 23, kLoanSlotFields};

// One loan or repayment slot of a PayRecord.
struct LoanSlot {
  // These descriptors count from the start of the slot and must not be used on a PayRecord as they
  // stand: kEndDate has offset 6, which in the whole record falls inside RegistryNo (bytes 2 to
  // 8). PayRecord adds the slot's own offset first.
  static constexpr const RecordLayout& kLayout = kLoanSlotLayout;
  static constexpr RealField kAmount = FieldOf<RealField>(kLayout, "Amount");
  static constexpr DateField kEndDate = FieldOf<DateField>(kLayout, "EndDate");
  static constexpr StringField kCode = FieldOf<StringField>(kLayout, "Code");

  // The members stand in the order in which the braces in PayRecord::Loan fill them, so reorder
  // both or neither. They are decoded values; the size of this struct in memory has nothing to do
  // with the 23 bytes on disk.
  Real48 amount;
  DateDMY endDate;
  // Owns its text, so a LoanSlot may outlive the record it was read from. The field that SetLoan
  // writes it to has room for 10 characters.
  std::string code;
  // Compares amount, end date and code in turn. Codes that differ only in trailing blanks count as
  // different.
  friend bool operator==(const LoanSlot&, const LoanSlot&) = default;
};
static_assert(LayoutFault(LoanSlot::kLayout).empty(), "LoanSlot: LayoutFault tells the fault");

// The fields that both month-file records have, of the same name and meaning, each where the
// record's own table puts it.
template <const RecordLayout& Layout>
class EmployeeRecord : public RecordBytes<Layout.size> {
 public:
  // The base's size and the descriptors' offsets both come from the Layout parameter, so they
  // cannot drift apart. Each layout makes a type of its own: a PayRecord cannot be passed where a
  // SubstitutePayRecord is expected, and code for both has to be a template.
  static constexpr const RecordLayout& kLayout = Layout;

  // A name looked up in this block has to stand in both month-file tables with the same kind of
  // entry. A field that only one table has, such as TeadyMember or ServiceStart, belongs in the
  // derived class.
  static constexpr WordField kSerialNo = FieldOf<WordField>(Layout, "SerialNo");
  // Capacities come from the table too and may differ: 6 characters in the schools record, 9 in
  // the substitutes record. Text that fits the one need not fit the other.
  static constexpr StringField kRegistryNo = FieldOf<StringField>(Layout, "RegistryNo");
  // Here the schools record is the wider one, with 17 characters against 15.
  static constexpr StringField kBankAccount = FieldOf<StringField>(Layout, "BankAccount");
  static constexpr StringField kTaxNumber = FieldOf<StringField>(Layout, "TaxNumber");
  static constexpr StringField kSurname = FieldOf<StringField>(Layout, "Surname");
  static constexpr StringField kFirstName = FieldOf<StringField>(Layout, "FirstName");
  static constexpr StringField kBranch = FieldOf<StringField>(Layout, "Branch");
  static constexpr ByteField kOldStep = FieldOf<ByteField>(Layout, "OldStep");
  // Directly after OldStep in the schools record (103 and 104), but far from it in the substitutes
  // record (118 and 199). Do not work out one field's offset from another's.
  static constexpr ByteField kStep = FieldOf<ByteField>(Layout, "Step");
  static constexpr RealField kFamilyAllowanceOld = FieldOf<RealField>(Layout, "FamilyAllowanceOld");
  static constexpr RealField kReductionDifference =
      FieldOf<RealField>(Layout, "ReductionDifference");
  static constexpr RealField kItem2Amount = FieldOf<RealField>(Layout, "Item2Amount");
  // A field apart from PositionAllowance: bytes 123 and 486 in the schools record. Setting one
  // leaves the other as it was; the same holds for the Item6 and BorderAllowance pairs.
  static constexpr RealField kPositionAllowanceOld =
      FieldOf<RealField>(Layout, "PositionAllowanceOld");
  static constexpr RealField kItem6AmountOld = FieldOf<RealField>(Layout, "Item6AmountOld");
  // The order of the amounts differs between the tables: Item6AmountOld comes before this field in
  // the schools record (129, then 135) and after it in the substitutes record (157 against 145).
  // Copy amounts between the two records field by field; a block copy would mix them up.
  static constexpr RealField kItem8Amount = FieldOf<RealField>(Layout, "Item8Amount");
  static constexpr RealField kBorderAllowanceOld = FieldOf<RealField>(Layout, "BorderAllowanceOld");
  static constexpr CharField kGrade = FieldOf<CharField>(Layout, "Grade");
  static constexpr RealField kMonthlyTax = FieldOf<RealField>(Layout, "MonthlyTax");
  static constexpr RealField kTsmedePension = FieldOf<RealField>(Layout, "TsmedePension");
  static constexpr ByteField kNewlyInsured = FieldOf<ByteField>(Layout, "NewlyInsured");
  static constexpr ByteField kMonthWithheld = FieldOf<ByteField>(Layout, "MonthWithheld");
  static constexpr ByteField kInsuranceCategory = FieldOf<ByteField>(Layout, "InsuranceCategory");
  static constexpr RealField kItem9Amount = FieldOf<RealField>(Layout, "Item9Amount");
  static constexpr StringField kIban = FieldOf<StringField>(Layout, "Iban");
  static constexpr StringField kAmka = FieldOf<StringField>(Layout, "Amka");
  static constexpr RealField kItem6Amount = FieldOf<RealField>(Layout, "Item6Amount");
  static constexpr ByteField kChildren = FieldOf<ByteField>(Layout, "Children");
  static constexpr RealField kBorderAllowance = FieldOf<RealField>(Layout, "BorderAllowance");
  static constexpr RealField kPositionAllowance = FieldOf<RealField>(Layout, "PositionAllowance");
  static constexpr RealField kPersonalDifference = FieldOf<RealField>(Layout, "PersonalDifference");

  using RecordBytes<Layout.size>::RecordBytes;

  // Get belongs to a base that depends on Layout, so the compiler looks for it there only when
  // told to by this->. The derived records name a fixed layout and can call Get plainly.
  std::uint16_t SerialNo() const { return this->Get(kSerialNo); }
  std::string RegistryNo() const { return this->Get(kRegistryNo); }
  std::string BankAccount() const { return this->Get(kBankAccount); }
  std::string TaxNumber() const { return this->Get(kTaxNumber); }
  // The text is still in code page 737; it has to go through cp737::ToUtf8 before it is used as
  // UTF-8.
  std::string Surname() const { return this->Get(kSurname); }
  std::string FirstName() const { return this->Get(kFirstName); }
  // Makes a new string on each call. BranchText reads the same field without that, but its view
  // must not be kept longer than the record.
  std::string Branch() const { return this->Get(kBranch); }
  std::uint8_t OldStep() const { return this->Get(kOldStep); }
  std::uint8_t Step() const { return this->Get(kStep); }
  // Amounts are handed out as Real48, the six-byte number of the file; any conversion to another
  // number type is left to the caller.
  Real48 FamilyAllowanceOld() const { return this->Get(kFamilyAllowanceOld); }
  Real48 ReductionDifference() const { return this->Get(kReductionDifference); }
  Real48 Item2Amount() const { return this->Get(kItem2Amount); }
  Real48 PositionAllowanceOld() const { return this->Get(kPositionAllowanceOld); }
  Real48 Item6AmountOld() const { return this->Get(kItem6AmountOld); }
  Real48 Item8Amount() const { return this->Get(kItem8Amount); }
  Real48 BorderAllowanceOld() const { return this->Get(kBorderAllowanceOld); }
  // One byte of code page 737. Greek letters lie at 0x80 and above there, so they are negative
  // where char is signed; cast to unsigned char before using the value as a number or an index.
  char Grade() const { return this->Get(kGrade); }
  Real48 MonthlyTax() const { return this->Get(kMonthlyTax); }
  Real48 TsmedePension() const { return this->Get(kTsmedePension); }
  // A number, not a bool: the caller decides what a value other than 0 and 1 counts as.
  std::uint8_t NewlyInsured() const { return this->Get(kNewlyInsured); }
  std::uint8_t MonthWithheld() const { return this->Get(kMonthWithheld); }
  std::uint8_t InsuranceCategory() const { return this->Get(kInsuranceCategory); }
  Real48 Item9Amount() const { return this->Get(kItem9Amount); }
  std::string Iban() const { return this->Get(kIban); }
  std::string Amka() const { return this->Get(kAmka); }
  Real48 Item6Amount() const { return this->Get(kItem6Amount); }
  std::uint8_t Children() const { return this->Get(kChildren); }
  Real48 BorderAllowance() const { return this->Get(kBorderAllowance); }
  Real48 PositionAllowance() const { return this->Get(kPositionAllowance); }
  Real48 PersonalDifference() const { return this->Get(kPersonalDifference); }
  // The category code without a copy, valid as long as the record.
  std::string_view BranchText() const { return StringFieldView(this->Raw(), kBranch); }
};

// A month file of the schools edition, 514 bytes a record.
inline constexpr FieldSpec kPayRecordFields[] = {
    layout::Word("SerialNo", 0),
    layout::String("RegistryNo", 2, 6),
    layout::String("BankAccount", 9, 17),
    layout::String("TaxNumber", 27, 21),
    layout::String("Surname", 49, 20),
    layout::String("FirstName", 70, 25),
    layout::String("Branch", 96, 6),
    layout::Byte("OldStep", 103),
    layout::Byte("Step", 104),
    layout::Real("FamilyAllowanceOld", 105),
    layout::Real("ReductionDifference", 111),
    layout::Real("Item2Amount", 117),
    layout::Real("PositionAllowanceOld", 123),
    layout::Real("Item6AmountOld", 129),
    layout::Real("Item8Amount", 135),
    layout::Real("BorderAllowanceOld", 141),
    layout::Char("Grade", 147),
    layout::Real("MonthlyTax", 148),
    layout::Real("MtNewAmount", 154),
    layout::Real("TeadyNewAmount", 160),
    layout::Real("TsmedePension", 166),
    layout::Byte("MtpyFull", 172),
    layout::Byte("NewlyInsured", 173),
    layout::Byte("TeadyMember", 174),
    layout::Byte("TeadyBuyBack", 175),
    layout::Byte("MonthWithheld", 176),
    layout::Byte("InsuranceCategory", 177),
    layout::Slots("Loans", 178, LoanSlot::kLayout, 8),  // loan and repayment slots
    layout::String("SpecialCodes", 362, 5),
    layout::Real("Item9Amount", 368),
    layout::Unused(374, 32),
    layout::String("Iban", 406, 25),
    layout::String("IdCardNo", 432, 10),
    layout::String("Amka", 443, 11),
    layout::Real("Alimony", 455),
    layout::Real("Seizure", 461),
    layout::Unused(467, 6),
    layout::Real("Item6Amount", 473),
    layout::Byte("Children", 479),
    layout::Real("BorderAllowance", 480),
    layout::Real("PositionAllowance", 486),
    layout::Real("PersonalDifference", 492),
    layout::Unused(498, 16),
};
// The entries run on without a gap, with Unused naming the bytes that no field claims. The 8 loan
// slots of 23 bytes from 178 end at 362, where SpecialCodes starts, and the last 16 unused bytes
// from 498 end at 514.
inline constexpr RecordLayout kPayRecordLayout{"pay", 514, kPayRecordFields};

// One employee of a month file of the schools edition.
class PayRecord : public EmployeeRecord<kPayRecordLayout> {
 public:
  // kLayout is inherited from EmployeeRecord and here means kPayRecordLayout. The names in this
  // block have no entry in the substitutes table.
  static constexpr RealField kMtNewAmount = FieldOf<RealField>(kLayout, "MtNewAmount");
  static constexpr RealField kTeadyNewAmount = FieldOf<RealField>(kLayout, "TeadyNewAmount");
  static constexpr ByteField kMtpyFull = FieldOf<ByteField>(kLayout, "MtpyFull");
  static constexpr ByteField kTeadyMember = FieldOf<ByteField>(kLayout, "TeadyMember");
  static constexpr ByteField kTeadyBuyBack = FieldOf<ByteField>(kLayout, "TeadyBuyBack");
  // Up to 5 characters, whereas a substitutes record has the single character SpecialCode.
  static constexpr StringField kSpecialCodes = FieldOf<StringField>(kLayout, "SpecialCodes");
  static constexpr StringField kIdCardNo = FieldOf<StringField>(kLayout, "IdCardNo");
  static constexpr RealField kAlimony = FieldOf<RealField>(kLayout, "Alimony");
  static constexpr RealField kSeizure = FieldOf<RealField>(kLayout, "Seizure");

  // The eight loan slots: amount, end date, loan code.
  static constexpr FieldSpec kLoans = FieldNamed(kLayout, "Loans");
  // Taken from the table, so a changed slot count reaches the range check in SlotOffset by itself.
  // It is an int so that a negative slot number compares as negative instead of being converted to
  // a huge unsigned value.
  static constexpr int kLoanCount = static_cast<int>(kLoans.count);
  // Turns an offset within the slot into one within the record: slot 2 gives 178 + 2 * 23 + 0 =
  // 224. Like the two functions after it, it throws through SlotOffset for a slot outside 0 to 7.
  static constexpr RealField LoanAmountField(int slot) {
    return {SlotOffset(slot) + LoanSlot::kAmount.offset};
  }
  // For slot 2 the date lies at 224 + 6 = 230.
  static constexpr DateField LoanEndDateField(int slot) {
    return {SlotOffset(slot) + LoanSlot::kEndDate.offset};
  }
  // A string descriptor needs its capacity beside the offset, while a number or date has a fixed
  // size. For slot 2 this gives offset 224 + 12 = 236 and capacity 10.
  static constexpr StringField LoanCodeField(int slot) {
    return {SlotOffset(slot) + LoanSlot::kCode.offset, LoanSlot::kCode.capacity};
  }

  using EmployeeRecord::EmployeeRecord;

  Real48 MtNewAmount() const { return Get(kMtNewAmount); }
  Real48 TeadyNewAmount() const { return Get(kTeadyNewAmount); }
  std::uint8_t MtpyFull() const { return Get(kMtpyFull); }
  std::uint8_t TeadyMember() const { return Get(kTeadyMember); }
  std::uint8_t TeadyBuyBack() const { return Get(kTeadyBuyBack); }
  std::string SpecialCodes() const { return Get(kSpecialCodes); }
  // The special codes without a copy, valid as long as the record.
  std::string_view SpecialCodesText() const { return StringFieldView(Raw(), kSpecialCodes); }
  std::string IdCardNo() const { return Get(kIdCardNo); }
  Real48 Alimony() const { return Get(kAlimony); }
  Real48 Seizure() const { return Get(kSeizure); }

  // Slot 0..7; throws std::out_of_range for another slot number.
  LoanSlot Loan(int slot) const {
    // Reads the three parts in the order of LoanSlot's members; the result is a copy, so changes
    // to it reach the record only through SetLoan.
    return {Get(LoanAmountField(slot)), Get(LoanEndDateField(slot)), Get(LoanCodeField(slot))};
  }
  // Replaces all three parts of one slot and leaves the other slots alone. To change a single
  // part, read the slot with Loan first or call Set with that part's descriptor.
  void SetLoan(int slot, const LoanSlot& loan) {
    // The slot number is checked while this first descriptor is made, so a bad number throws
    // before any byte is written.
    Set(LoanAmountField(slot), loan.amount);
    Set(LoanEndDateField(slot), loan.endDate);
    Set(LoanCodeField(slot), loan.code);
  }

 private:
  static constexpr std::size_t SlotOffset(int slot) {
    // Has to come before the cast below, which would turn -1 into a huge offset. In a constant
    // expression the throw becomes a compile error.
    if (slot < 0 || slot >= kLoanCount) throw std::out_of_range("loan slot");
    // Slot 0 starts at 178 and slot 7 at 178 + 23 * 7 = 339, ending just before 362.
    return kLoans.offset + LoanSlot::kLayout.size * static_cast<std::size_t>(slot);
  }
};
static_assert(LayoutFault(PayRecord::kLayout).empty(), "PayRecord: LayoutFault tells the fault");

// A month file of the substitutes editions, 400 bytes a record.
inline constexpr FieldSpec kSubstitutePayRecordFields[] = {
    layout::Word("SerialNo", 0),
    layout::String("RegistryNo", 2, 9),
    layout::String("BankAccount", 12, 15),
    layout::Unused(28, 2),
    layout::Date("ServiceStart", 30),
    layout::Date("ServiceEnd", 36),
    layout::String("TaxNumber", 42, 21),
    layout::String("Surname", 64, 20),
    layout::String("FirstName", 85, 25),
    layout::String("Branch", 111, 6),
    layout::Byte("OldStep", 118),
    layout::Byte("IkaReducedRate", 119),
    layout::Byte("InsuranceCategory", 120),
    layout::Real("FamilyAllowanceOld", 121),
    layout::Real("ReductionDifference", 127),
    layout::Real("Item2Amount", 133),
    layout::Real("PositionAllowanceOld", 139),
    layout::Real("Item8Amount", 145),
    layout::Real("BorderAllowanceOld", 151),
    layout::Real("Item6AmountOld", 157),
    layout::Char("Grade", 163),
    layout::Unused(164, 1),
    layout::Byte("NewlyInsured", 165),
    layout::Byte("IkaInsured", 166),
    layout::Byte("MonthWithheld", 167),
    layout::Real("MonthlyTax", 168),
    layout::Real("TsmedePension", 174),
    layout::Real("Item28Amount", 180),
    layout::Real("Item29Amount", 186),
    layout::Real("Item26Amount", 192),
    layout::Char("SpecialCode", 198),
    layout::Byte("Step", 199),
    layout::Unused(200, 1),
    // Stored as a signed 16-bit number, read as its unsigned pattern: packages such as 50106
    // are above 32767.
    layout::Word("IkaPackage", 201),
    layout::Real("Item9Amount", 203),
    layout::Unused(209, 32),
    layout::Real("DailyHours", 241),
    layout::String("Iban", 247, 25),
    layout::Unused(273, 11),
    layout::String("Amka", 284, 11),
    layout::Real("Item18AmountA", 296),
    layout::Real("Item18AmountB", 302),
    layout::Unused(308, 6),
    layout::Real("Item6Amount", 314),
    layout::Byte("Children", 320),
    layout::Real("BorderAllowance", 321),
    layout::Real("PositionAllowance", 327),
    layout::Real("PersonalDifference", 333),
    layout::Unused(339, 61),
};
// The 61 unused bytes from 339 end at 400. Records follow each other in the file at this distance,
// so a wrong size would garble the records after the first.
inline constexpr RecordLayout kSubstitutePayRecordLayout{"substitute", 400,
                                                         kSubstitutePayRecordFields};

// One employee of a month file of the substitutes editions.
class SubstitutePayRecord : public EmployeeRecord<kSubstitutePayRecordLayout> {
 public:
  static constexpr DateField kServiceStart = FieldOf<DateField>(kLayout, "ServiceStart");
  static constexpr DateField kServiceEnd = FieldOf<DateField>(kLayout, "ServiceEnd");
  static constexpr ByteField kIkaReducedRate = FieldOf<ByteField>(kLayout, "IkaReducedRate");
  static constexpr ByteField kIkaInsured = FieldOf<ByteField>(kLayout, "IkaInsured");
  static constexpr RealField kItem28Amount = FieldOf<RealField>(kLayout, "Item28Amount");
  static constexpr RealField kItem29Amount = FieldOf<RealField>(kLayout, "Item29Amount");
  static constexpr RealField kItem26Amount = FieldOf<RealField>(kLayout, "Item26Amount");
  static constexpr CharField kSpecialCode = FieldOf<CharField>(kLayout, "SpecialCode");
  // Set takes the unsigned pattern as well: 50106 goes to disk as the bits of the signed number
  // 50106 - 65536 = -15430.
  static constexpr WordField kIkaPackage = FieldOf<WordField>(kLayout, "IkaPackage");
  static constexpr RealField kDailyHours = FieldOf<RealField>(kLayout, "DailyHours");
  // Two separate amounts, at 296 and 302; this class does not add them up.
  static constexpr RealField kItem18AmountA = FieldOf<RealField>(kLayout, "Item18AmountA");
  static constexpr RealField kItem18AmountB = FieldOf<RealField>(kLayout, "Item18AmountB");

  using EmployeeRecord::EmployeeRecord;

  // Both service dates come back as stored. This class does not compare them, so code that counts
  // the days between them has to check their order itself.
  DateDMY ServiceStart() const { return Get(kServiceStart); }
  DateDMY ServiceEnd() const { return Get(kServiceEnd); }
  std::uint8_t IkaReducedRate() const { return Get(kIkaReducedRate); }
  std::uint8_t IkaInsured() const { return Get(kIkaInsured); }
  Real48 Item28Amount() const { return Get(kItem28Amount); }
  Real48 Item29Amount() const { return Get(kItem29Amount); }
  Real48 Item26Amount() const { return Get(kItem26Amount); }
  char SpecialCode() const { return Get(kSpecialCode); }
  std::uint16_t IkaPackage() const { return Get(kIkaPackage); }
  Real48 DailyHours() const { return Get(kDailyHours); }
  Real48 Item18AmountA() const { return Get(kItem18AmountA); }
  Real48 Item18AmountB() const { return Get(kItem18AmountB); }
};
static_assert(LayoutFault(SubstitutePayRecord::kLayout).empty(),
              "SubstitutePayRecord: LayoutFault tells the fault");

}  // namespace payroll
