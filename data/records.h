#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/record_bytes.h"

// The records of the data files, byte for byte as on disk. Each field is a named descriptor
// (its offset is the contract) with a getter of the same name; write a field with
// Set(Record::kField, value). Strings are code page 737.
namespace payroll {

// One paying unit of "sxoleia.dat".
class UnitEntry : public RecordBytes<166> {
 public:
  static constexpr StringField kUnitName{0, 25};
  static constexpr StringField kOrganisationId{26, 25};
  static constexpr StringField kTaxOffice{52, 15};
  static constexpr StringField kClearingOfficer{68, 35};
  static constexpr StringField kUnitCode{104, 10};
  static constexpr StringField kAccountNo{115, 50};

  // Only the first characters of the code name the unit's files.
  static constexpr std::size_t kFileCodeLength = 8;

  using RecordBytes::RecordBytes;

  std::string UnitName() const { return Get(kUnitName); }
  std::string OrganisationId() const { return Get(kOrganisationId); }
  std::string TaxOffice() const { return Get(kTaxOffice); }
  std::string ClearingOfficer() const { return Get(kClearingOfficer); }
  std::string UnitCode() const { return Get(kUnitCode); }
  std::string AccountNo() const { return Get(kAccountNo); }
  // The first 8 characters of the unit code as stored, trailing blanks included.
  std::string FileCode() const { return UnitCode().substr(0, kFileCodeLength); }
};

// One loan or repayment slot of a PayRecord.
struct LoanSlot {
  Real48 amount;
  DateDMY endDate;
  std::string code;
  friend bool operator==(const LoanSlot&, const LoanSlot&) = default;
};

// One employee of a month file of the schools edition.
class PayRecord : public RecordBytes<514> {
 public:
  static constexpr WordField kSerialNo{0};
  static constexpr StringField kRegistryNo{2, 6};
  static constexpr StringField kBankAccount{9, 17};
  static constexpr StringField kTaxNumber{27, 21};
  static constexpr StringField kSurname{49, 20};
  static constexpr StringField kFirstName{70, 25};
  static constexpr StringField kBranch{96, 6};
  static constexpr ByteField kOldStep{103};
  static constexpr ByteField kStep{104};
  static constexpr RealField kFamilyAllowanceOld{105};
  static constexpr RealField kReductionDifference{111};
  static constexpr RealField kItem2Amount{117};
  static constexpr RealField kPositionAllowanceOld{123};
  static constexpr RealField kItem6AmountOld{129};
  static constexpr RealField kItem8Amount{135};
  static constexpr RealField kBorderAllowanceOld{141};
  static constexpr CharField kGrade{147};
  static constexpr RealField kMonthlyTax{148};
  static constexpr RealField kMtNewAmount{154};
  static constexpr RealField kTeadyNewAmount{160};
  static constexpr RealField kTsmedePension{166};
  static constexpr ByteField kMtpyFull{172};
  static constexpr ByteField kNewlyInsured{173};
  static constexpr ByteField kTeadyMember{174};
  static constexpr ByteField kTeadyBuyBack{175};
  static constexpr ByteField kMonthWithheld{176};
  static constexpr ByteField kInsuranceCategory{177};
  static constexpr StringField kSpecialCodes{362, 5};
  static constexpr RealField kItem9Amount{368};
  static constexpr StringField kIban{406, 25};
  static constexpr StringField kIdCardNo{432, 10};
  static constexpr StringField kAmka{443, 11};
  static constexpr RealField kAlimony{455};
  static constexpr RealField kSeizure{461};
  static constexpr RealField kItem6Amount{473};
  static constexpr ByteField kChildren{479};
  static constexpr RealField kBorderAllowance{480};
  static constexpr RealField kPositionAllowance{486};
  static constexpr RealField kPersonalDifference{492};

  // The eight loan slots of 23 bytes: amount, end date, loan code.
  static constexpr std::size_t kLoansOffset = 178;
  static constexpr std::size_t kLoanSlotSize = 23;
  static constexpr int kLoanCount = 8;
  static constexpr RealField LoanAmountField(int slot) { return {SlotOffset(slot)}; }
  static constexpr DateField LoanEndDateField(int slot) { return {SlotOffset(slot) + 6}; }
  static constexpr StringField LoanCodeField(int slot) { return {SlotOffset(slot) + 12, 10}; }

  using RecordBytes::RecordBytes;

  std::uint16_t SerialNo() const { return Get(kSerialNo); }
  std::string RegistryNo() const { return Get(kRegistryNo); }
  std::string BankAccount() const { return Get(kBankAccount); }
  std::string TaxNumber() const { return Get(kTaxNumber); }
  std::string Surname() const { return Get(kSurname); }
  std::string FirstName() const { return Get(kFirstName); }
  std::string Branch() const { return Get(kBranch); }
  std::uint8_t OldStep() const { return Get(kOldStep); }
  std::uint8_t Step() const { return Get(kStep); }
  Real48 FamilyAllowanceOld() const { return Get(kFamilyAllowanceOld); }
  Real48 ReductionDifference() const { return Get(kReductionDifference); }
  Real48 Item2Amount() const { return Get(kItem2Amount); }
  Real48 PositionAllowanceOld() const { return Get(kPositionAllowanceOld); }
  Real48 Item6AmountOld() const { return Get(kItem6AmountOld); }
  Real48 Item8Amount() const { return Get(kItem8Amount); }
  Real48 BorderAllowanceOld() const { return Get(kBorderAllowanceOld); }
  char Grade() const { return Get(kGrade); }
  Real48 MonthlyTax() const { return Get(kMonthlyTax); }
  Real48 MtNewAmount() const { return Get(kMtNewAmount); }
  Real48 TeadyNewAmount() const { return Get(kTeadyNewAmount); }
  Real48 TsmedePension() const { return Get(kTsmedePension); }
  std::uint8_t MtpyFull() const { return Get(kMtpyFull); }
  std::uint8_t NewlyInsured() const { return Get(kNewlyInsured); }
  std::uint8_t TeadyMember() const { return Get(kTeadyMember); }
  std::uint8_t TeadyBuyBack() const { return Get(kTeadyBuyBack); }
  std::uint8_t MonthWithheld() const { return Get(kMonthWithheld); }
  std::uint8_t InsuranceCategory() const { return Get(kInsuranceCategory); }
  std::string SpecialCodes() const { return Get(kSpecialCodes); }
  Real48 Item9Amount() const { return Get(kItem9Amount); }
  std::string Iban() const { return Get(kIban); }
  std::string IdCardNo() const { return Get(kIdCardNo); }
  std::string Amka() const { return Get(kAmka); }
  Real48 Alimony() const { return Get(kAlimony); }
  Real48 Seizure() const { return Get(kSeizure); }
  Real48 Item6Amount() const { return Get(kItem6Amount); }
  std::uint8_t Children() const { return Get(kChildren); }
  Real48 BorderAllowance() const { return Get(kBorderAllowance); }
  Real48 PositionAllowance() const { return Get(kPositionAllowance); }
  Real48 PersonalDifference() const { return Get(kPersonalDifference); }

  // Slot 0..7; throws std::out_of_range for another slot number.
  LoanSlot Loan(int slot) const {
    return {Get(LoanAmountField(slot)), Get(LoanEndDateField(slot)), Get(LoanCodeField(slot))};
  }
  void SetLoan(int slot, const LoanSlot& loan) {
    Set(LoanAmountField(slot), loan.amount);
    Set(LoanEndDateField(slot), loan.endDate);
    Set(LoanCodeField(slot), loan.code);
  }

 private:
  static constexpr std::size_t SlotOffset(int slot) {
    if (slot < 0 || slot >= kLoanCount) throw std::out_of_range("loan slot");
    return kLoansOffset + kLoanSlotSize * static_cast<std::size_t>(slot);
  }
};

// One employee of a month file of the substitutes editions.
class SubstitutePayRecord : public RecordBytes<400> {
 public:
  static constexpr WordField kSerialNo{0};
  static constexpr StringField kRegistryNo{2, 9};
  static constexpr StringField kBankAccount{12, 15};
  static constexpr DateField kServiceStart{30};
  static constexpr DateField kServiceEnd{36};
  static constexpr StringField kTaxNumber{42, 21};
  static constexpr StringField kSurname{64, 20};
  static constexpr StringField kFirstName{85, 25};
  static constexpr StringField kBranch{111, 6};
  static constexpr ByteField kOldStep{118};
  static constexpr ByteField kIkaReducedRate{119};
  static constexpr ByteField kInsuranceCategory{120};
  static constexpr RealField kFamilyAllowanceOld{121};
  static constexpr RealField kReductionDifference{127};
  static constexpr RealField kItem2Amount{133};
  static constexpr RealField kPositionAllowanceOld{139};
  static constexpr RealField kItem8Amount{145};
  static constexpr RealField kBorderAllowanceOld{151};
  static constexpr RealField kItem6AmountOld{157};
  static constexpr CharField kGrade{163};
  static constexpr ByteField kNewlyInsured{165};
  static constexpr ByteField kIkaInsured{166};
  static constexpr ByteField kMonthWithheld{167};
  static constexpr RealField kMonthlyTax{168};
  static constexpr RealField kTsmedePension{174};
  static constexpr RealField kItem28Amount{180};
  static constexpr RealField kItem29Amount{186};
  static constexpr RealField kItem26Amount{192};
  static constexpr CharField kSpecialCode{198};
  static constexpr ByteField kStep{199};
  // Stored as a signed 16-bit number, read as its unsigned pattern: packages such as 50106 are
  // above 32767.
  static constexpr WordField kIkaPackage{201};
  static constexpr RealField kItem9Amount{203};
  static constexpr RealField kDailyHours{241};
  static constexpr StringField kIban{247, 25};
  static constexpr StringField kAmka{284, 11};
  static constexpr RealField kItem18AmountA{296};
  static constexpr RealField kItem18AmountB{302};
  static constexpr RealField kItem6Amount{314};
  static constexpr ByteField kChildren{320};
  static constexpr RealField kBorderAllowance{321};
  static constexpr RealField kPositionAllowance{327};
  static constexpr RealField kPersonalDifference{333};

  using RecordBytes::RecordBytes;

  std::uint16_t SerialNo() const { return Get(kSerialNo); }
  std::string RegistryNo() const { return Get(kRegistryNo); }
  std::string BankAccount() const { return Get(kBankAccount); }
  DateDMY ServiceStart() const { return Get(kServiceStart); }
  DateDMY ServiceEnd() const { return Get(kServiceEnd); }
  std::string TaxNumber() const { return Get(kTaxNumber); }
  std::string Surname() const { return Get(kSurname); }
  std::string FirstName() const { return Get(kFirstName); }
  std::string Branch() const { return Get(kBranch); }
  std::uint8_t OldStep() const { return Get(kOldStep); }
  std::uint8_t IkaReducedRate() const { return Get(kIkaReducedRate); }
  std::uint8_t InsuranceCategory() const { return Get(kInsuranceCategory); }
  Real48 FamilyAllowanceOld() const { return Get(kFamilyAllowanceOld); }
  Real48 ReductionDifference() const { return Get(kReductionDifference); }
  Real48 Item2Amount() const { return Get(kItem2Amount); }
  Real48 PositionAllowanceOld() const { return Get(kPositionAllowanceOld); }
  Real48 Item8Amount() const { return Get(kItem8Amount); }
  Real48 BorderAllowanceOld() const { return Get(kBorderAllowanceOld); }
  Real48 Item6AmountOld() const { return Get(kItem6AmountOld); }
  char Grade() const { return Get(kGrade); }
  std::uint8_t NewlyInsured() const { return Get(kNewlyInsured); }
  std::uint8_t IkaInsured() const { return Get(kIkaInsured); }
  std::uint8_t MonthWithheld() const { return Get(kMonthWithheld); }
  Real48 MonthlyTax() const { return Get(kMonthlyTax); }
  Real48 TsmedePension() const { return Get(kTsmedePension); }
  Real48 Item28Amount() const { return Get(kItem28Amount); }
  Real48 Item29Amount() const { return Get(kItem29Amount); }
  Real48 Item26Amount() const { return Get(kItem26Amount); }
  char SpecialCode() const { return Get(kSpecialCode); }
  std::uint8_t Step() const { return Get(kStep); }
  std::uint16_t IkaPackage() const { return Get(kIkaPackage); }
  Real48 Item9Amount() const { return Get(kItem9Amount); }
  Real48 DailyHours() const { return Get(kDailyHours); }
  std::string Iban() const { return Get(kIban); }
  std::string Amka() const { return Get(kAmka); }
  Real48 Item18AmountA() const { return Get(kItem18AmountA); }
  Real48 Item18AmountB() const { return Get(kItem18AmountB); }
  Real48 Item6Amount() const { return Get(kItem6Amount); }
  std::uint8_t Children() const { return Get(kChildren); }
  Real48 BorderAllowance() const { return Get(kBorderAllowance); }
  Real48 PositionAllowance() const { return Get(kPositionAllowance); }
  Real48 PersonalDifference() const { return Get(kPersonalDifference); }
};

}  // namespace payroll
