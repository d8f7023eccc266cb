#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "data/employee.h"
#include "data/records.h"
#include "fuzz/fuzz_entry.h"
#include "report/edition.h"

namespace payroll::fuzz {
namespace {

using AnyField =
    std::variant<ByteField, CharField, WordField, Int16Field, RealField, DateField, StringField>;
using FieldValue =
    std::variant<std::uint8_t, char, std::uint16_t, std::int16_t, Real48, DateDMY, std::string>;

// A field of a record and the record's named getter for it (none for the loan slots, which
// are read together).
template <class Record>
struct FieldRow {
  AnyField field;
  std::function<FieldValue(const Record&)> getter;
};

template <class Record, class Field, class Value>
FieldRow<Record> Row(Field field, Value (Record::*getter)() const) {
  return {field, [getter](const Record& r) { return FieldValue((r.*getter)()); }};
}

std::size_t SizeOf(const AnyField& field) {
  return std::visit(
      [](const auto& f) -> std::size_t {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, StringField>) return f.capacity + 1;
        if constexpr (std::is_same_v<F, RealField> || std::is_same_v<F, DateField>) return 6;
        if constexpr (std::is_same_v<F, WordField> || std::is_same_v<F, Int16Field>) return 2;
        return 1;
      },
      field);
}

std::size_t OffsetOf(const AnyField& field) {
  return std::visit([](const auto& f) { return f.offset; }, field);
}

template <std::size_t N>
FieldValue ValueOf(const RecordBytes<N>& r, const AnyField& field) {
  return std::visit([&r](const auto& f) { return FieldValue(r.Get(f)); }, field);
}

// A string reads as its first min(length byte, capacity) character bytes.
template <std::size_t N>
void CheckString(const RecordBytes<N>& r, StringField f) {
  const std::string s = r.Get(f);
  const std::size_t length = std::min<std::size_t>(r.Raw()[f.offset], f.capacity);
  Check(s.size() == length, "a string read past its capacity or its length byte");
  Check(std::equal(s.begin(), s.end(), r.Raw().begin() + static_cast<long>(f.offset) + 1,
                   [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; }),
        "a string read other bytes than its own");
}

// Writing a field back with its own value touches no byte outside it and reads back the same.
template <std::size_t N>
void CheckRewrite(const RecordBytes<N>& original, const AnyField& field) {
  RecordBytes<N> r = original;
  std::visit([&r](const auto& f) { r.Set(f, r.Get(f)); }, field);
  Check(ValueOf(r, field) == ValueOf(original, field), "a field changed value when rewritten");
  const std::size_t begin = OffsetOf(field);
  const std::size_t end = begin + SizeOf(field);
  for (std::size_t i = 0; i < N; ++i)
    if (i < begin || i >= end) Check(r.Raw()[i] == original.Raw()[i], "a setter wrote elsewhere");
}

template <class Record>
void CheckFields(const Record& r, const std::vector<FieldRow<Record>>& rows) {
  for (const FieldRow<Record>& row : rows) {
    Check(OffsetOf(row.field) + SizeOf(row.field) <= Record::kSize, "a field outside its record");
    if (row.getter) Check(row.getter(r) == ValueOf(r, row.field), "a getter reads another field");
    if (const auto* s = std::get_if<StringField>(&row.field)) CheckString(r, *s);
    CheckRewrite(r, row.field);
  }
}

std::vector<FieldRow<UnitEntry>> UnitRows() {
  using U = UnitEntry;
  return {Row(U::kUnitName, &U::UnitName),   Row(U::kOrganisationId, &U::OrganisationId),
          Row(U::kTaxOffice, &U::TaxOffice), Row(U::kClearingOfficer, &U::ClearingOfficer),
          Row(U::kUnitCode, &U::UnitCode),   Row(U::kAccountNo, &U::AccountNo)};
}

std::vector<FieldRow<PayRecord>> PayRows() {
  using P = PayRecord;
  std::vector<FieldRow<P>> rows = {
      Row(P::kSerialNo, &P::SerialNo),
      Row(P::kRegistryNo, &P::RegistryNo),
      Row(P::kBankAccount, &P::BankAccount),
      Row(P::kTaxNumber, &P::TaxNumber),
      Row(P::kSurname, &P::Surname),
      Row(P::kFirstName, &P::FirstName),
      Row(P::kBranch, &P::Branch),
      Row(P::kOldStep, &P::OldStep),
      Row(P::kStep, &P::Step),
      Row(P::kFamilyAllowanceOld, &P::FamilyAllowanceOld),
      Row(P::kReductionDifference, &P::ReductionDifference),
      Row(P::kItem2Amount, &P::Item2Amount),
      Row(P::kPositionAllowanceOld, &P::PositionAllowanceOld),
      Row(P::kItem6AmountOld, &P::Item6AmountOld),
      Row(P::kItem8Amount, &P::Item8Amount),
      Row(P::kBorderAllowanceOld, &P::BorderAllowanceOld),
      Row(P::kGrade, &P::Grade),
      Row(P::kMonthlyTax, &P::MonthlyTax),
      Row(P::kMtNewAmount, &P::MtNewAmount),
      Row(P::kTeadyNewAmount, &P::TeadyNewAmount),
      Row(P::kTsmedePension, &P::TsmedePension),
      Row(P::kMtpyFull, &P::MtpyFull),
      Row(P::kNewlyInsured, &P::NewlyInsured),
      Row(P::kTeadyMember, &P::TeadyMember),
      Row(P::kTeadyBuyBack, &P::TeadyBuyBack),
      Row(P::kMonthWithheld, &P::MonthWithheld),
      Row(P::kInsuranceCategory, &P::InsuranceCategory),
      Row(P::kSpecialCodes, &P::SpecialCodes),
      Row(P::kItem9Amount, &P::Item9Amount),
      Row(P::kIban, &P::Iban),
      Row(P::kIdCardNo, &P::IdCardNo),
      Row(P::kAmka, &P::Amka),
      Row(P::kAlimony, &P::Alimony),
      Row(P::kSeizure, &P::Seizure),
      Row(P::kItem6Amount, &P::Item6Amount),
      Row(P::kChildren, &P::Children),
      Row(P::kBorderAllowance, &P::BorderAllowance),
      Row(P::kPositionAllowance, &P::PositionAllowance),
      Row(P::kPersonalDifference, &P::PersonalDifference),
  };
  for (int slot = 0; slot < P::kLoanCount; ++slot)
    for (const AnyField field :
         {AnyField(P::LoanAmountField(slot)), AnyField(P::LoanEndDateField(slot)),
          AnyField(P::LoanCodeField(slot))})
      rows.push_back({field, {}});
  return rows;
}

std::vector<FieldRow<SubstitutePayRecord>> SubstituteRows() {
  using S = SubstitutePayRecord;
  return {
      Row(S::kSerialNo, &S::SerialNo),
      Row(S::kRegistryNo, &S::RegistryNo),
      Row(S::kBankAccount, &S::BankAccount),
      Row(S::kServiceStart, &S::ServiceStart),
      Row(S::kServiceEnd, &S::ServiceEnd),
      Row(S::kTaxNumber, &S::TaxNumber),
      Row(S::kSurname, &S::Surname),
      Row(S::kFirstName, &S::FirstName),
      Row(S::kBranch, &S::Branch),
      Row(S::kOldStep, &S::OldStep),
      Row(S::kIkaReducedRate, &S::IkaReducedRate),
      Row(S::kInsuranceCategory, &S::InsuranceCategory),
      Row(S::kFamilyAllowanceOld, &S::FamilyAllowanceOld),
      Row(S::kReductionDifference, &S::ReductionDifference),
      Row(S::kItem2Amount, &S::Item2Amount),
      Row(S::kPositionAllowanceOld, &S::PositionAllowanceOld),
      Row(S::kItem8Amount, &S::Item8Amount),
      Row(S::kBorderAllowanceOld, &S::BorderAllowanceOld),
      Row(S::kItem6AmountOld, &S::Item6AmountOld),
      Row(S::kGrade, &S::Grade),
      Row(S::kNewlyInsured, &S::NewlyInsured),
      Row(S::kIkaInsured, &S::IkaInsured),
      Row(S::kMonthWithheld, &S::MonthWithheld),
      Row(S::kMonthlyTax, &S::MonthlyTax),
      Row(S::kTsmedePension, &S::TsmedePension),
      Row(S::kItem28Amount, &S::Item28Amount),
      Row(S::kItem29Amount, &S::Item29Amount),
      Row(S::kItem26Amount, &S::Item26Amount),
      Row(S::kSpecialCode, &S::SpecialCode),
      Row(S::kStep, &S::Step),
      Row(S::kIkaPackage, &S::IkaPackage),
      Row(S::kItem9Amount, &S::Item9Amount),
      Row(S::kDailyHours, &S::DailyHours),
      Row(S::kIban, &S::Iban),
      Row(S::kAmka, &S::Amka),
      Row(S::kItem18AmountA, &S::Item18AmountA),
      Row(S::kItem18AmountB, &S::Item18AmountB),
      Row(S::kItem6Amount, &S::Item6Amount),
      Row(S::kChildren, &S::Children),
      Row(S::kBorderAllowance, &S::BorderAllowance),
      Row(S::kPositionAllowance, &S::PositionAllowance),
      Row(S::kPersonalDifference, &S::PersonalDifference),
  };
}

void CheckUnit(const UnitEntry& u) {
  static const std::vector<FieldRow<UnitEntry>> rows = UnitRows();
  CheckFields(u, rows);
  const std::string fileCode = u.FileCode();
  Check(fileCode.size() <= UnitEntry::kFileCodeLength && u.UnitCode().starts_with(fileCode),
        "the file code is not the start of the unit code");
}

// What the engine reads in place agrees with the record's own getters.
template <class Record>
void CheckEngineFields(const Record& r) {
  const RecordFields fields = FieldsOf<Record>();
  const RecordView view(r.Raw());
  Check(fields.serialNo(view) == r.SerialNo(), "the engine reads another serial number");
  Check(fields.children(view) == r.Children(), "the engine reads another number of children");
  Check(fields.taxNumber(view) == TrimLeft(TrimRight(r.TaxNumber())),
        "the engine reads another tax number");
  const std::string name = fields.fullName(view);
  Check(name == EmployeeFullName(r), "the engine builds another name");
  Check(name.size() <= Record::kSurname.capacity + 1 + Record::kFirstName.capacity,
        "a name longer than its two fields");
  Check(IsOffPayroll(r) == (r.SerialNo() == 0), "off payroll is not serial number 0");
}

void CheckLoans(const PayRecord& r) {
  for (int slot = 0; slot < PayRecord::kLoanCount; ++slot) {
    const LoanSlot loan = r.Loan(slot);
    Check(loan.amount == r.Get(PayRecord::LoanAmountField(slot)) &&
              loan.endDate == r.Get(PayRecord::LoanEndDateField(slot)) &&
              loan.code == r.Get(PayRecord::LoanCodeField(slot)),
          "a loan slot reads other fields");
    PayRecord copy = r;
    copy.SetLoan(slot, loan);
    Check(copy.Loan(slot) == loan, "a loan slot does not survive its own value");
  }
  for (const int outside : {-1, PayRecord::kLoanCount}) {
    bool refused = false;
    try {
      (void)r.Loan(outside);
    } catch (const std::out_of_range&) {
      refused = true;
    }
    Check(refused, "a loan slot outside 0-7 was read");
  }
}

}  // namespace

void FuzzRecords(Input input) {
  UnitEntry unit;
  unit.Assign(input);
  CheckUnit(unit);
  PayRecord pay;
  pay.Assign(input);
  static const std::vector<FieldRow<PayRecord>> payRows = PayRows();
  CheckFields(pay, payRows);
  CheckEngineFields(pay);
  CheckLoans(pay);
  SubstitutePayRecord substitute;
  substitute.Assign(input);
  static const std::vector<FieldRow<SubstitutePayRecord>> substituteRows = SubstituteRows();
  CheckFields(substitute, substituteRows);
  CheckEngineFields(substitute);
}

}  // namespace payroll::fuzz
