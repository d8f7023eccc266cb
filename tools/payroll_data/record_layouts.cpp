/*
 * Describes three kinds of record as tables of field name, kind and byte offset. Offsets, sizes
 * and capacities are taken from the constants of the record classes, so no number is repeated
 * here. FIELD turns such a constant into a table row through the F overloads, and LoanSlots adds
 * the repeating part of the pay record. Each table is built on the first call of its function and
 * shared from then on; LayoutNamed picks one by its name.
 */
#include "tools/payroll_data/record_layouts.h"

#include <string>

#include "data/records.h"
#include "tools/payroll_data/fixture_error.h"

namespace payroll::fixture {

namespace {

// The type of the record's constant selects the overload, so the kind in a row cannot disagree
// with it. Only the string overload passes a capacity; the others leave it at 0.
FieldInfo F(std::string_view name, ByteField f) {
  return {name, FieldKind::kByte, f.offset};
}
FieldInfo F(std::string_view name, CharField f) {
  return {name, FieldKind::kChar, f.offset};
}
FieldInfo F(std::string_view name, WordField f) {
  return {name, FieldKind::kWord, f.offset};
}
FieldInfo F(std::string_view name, RealField f) {
  return {name, FieldKind::kReal, f.offset};
}
FieldInfo F(std::string_view name, DateField f) {
  return {name, FieldKind::kDate, f.offset};
}
FieldInfo F(std::string_view name, StringField f) {
  return {name, FieldKind::kString, f.offset, f.capacity};
}

// Uses the name twice, as text and, with a k in front, as the constant: FIELD(R, Iban) becomes
// F("Iban", R::kIban). A constant renamed in the record class has to be renamed here too, which
// also changes the field's name in the layout.
#define FIELD(Record, name) F(#name, Record::k##name)

SlotGroup LoanSlots() {
  using R = PayRecord;
  // The record class gives loan offsets from the start of the record, the slot group wants them
  // from the start of a slot. Subtracting the base from the offsets of loan 0 converts them: with
  // a base of 500 and an amount at 503, the row would hold 3. The same field of loan i is then at
  // base + i * stride + 3.
  const std::size_t base = R::kLoansOffset;
  return {
      "Loans",
      base,
      R::kLoanSlotSize,
      R::kLoanCount,
      {F("Amount", RealField{R::LoanAmountField(0).offset - base}),
       F("EndDate", DateField{R::LoanEndDateField(0).offset - base}),
       F("Code", StringField{R::LoanCodeField(0).offset - base, R::LoanCodeField(0).capacity})}};
}

}  // namespace

const RecordLayout& UnitLayout() {
  using R = UnitEntry;
  // A local static is initialised once, even when several threads make the first call, and the
  // returned reference stays valid until the program ends. The names are views of string literals,
  // which live as long.
  static const RecordLayout layout{
      "unit",
      R::kSize,
      {FIELD(R, UnitName), FIELD(R, OrganisationId), FIELD(R, TaxOffice), FIELD(R, ClearingOfficer),
       FIELD(R, UnitCode), FIELD(R, AccountNo)},
      std::nullopt};
  return layout;
}

// The loans are kept out of the plain field list because they repeat; the slot group describes
// them once for all slots.
const RecordLayout& PayLayout() {
  using R = PayRecord;
  static const RecordLayout layout{"pay",
                                   R::kSize,
                                   {FIELD(R, SerialNo),
                                    FIELD(R, RegistryNo),
                                    FIELD(R, BankAccount),
                                    FIELD(R, TaxNumber),
                                    FIELD(R, Surname),
                                    FIELD(R, FirstName),
                                    FIELD(R, Branch),
                                    FIELD(R, OldStep),
                                    FIELD(R, Step),
                                    FIELD(R, FamilyAllowanceOld),
                                    FIELD(R, ReductionDifference),
                                    FIELD(R, Item2Amount),
                                    FIELD(R, PositionAllowanceOld),
                                    FIELD(R, Item6AmountOld),
                                    FIELD(R, Item8Amount),
                                    FIELD(R, BorderAllowanceOld),
                                    FIELD(R, Grade),
                                    FIELD(R, MonthlyTax),
                                    FIELD(R, MtNewAmount),
                                    FIELD(R, TeadyNewAmount),
                                    FIELD(R, TsmedePension),
                                    FIELD(R, MtpyFull),
                                    FIELD(R, NewlyInsured),
                                    FIELD(R, TeadyMember),
                                    FIELD(R, TeadyBuyBack),
                                    FIELD(R, MonthWithheld),
                                    FIELD(R, InsuranceCategory),
                                    FIELD(R, SpecialCodes),
                                    FIELD(R, Item9Amount),
                                    FIELD(R, Iban),
                                    FIELD(R, IdCardNo),
                                    FIELD(R, Amka),
                                    FIELD(R, Alimony),
                                    FIELD(R, Seizure),
                                    FIELD(R, Item6Amount),
                                    FIELD(R, Children),
                                    FIELD(R, BorderAllowance),
                                    FIELD(R, PositionAllowance),
                                    FIELD(R, PersonalDifference)},
                                   LoanSlots()};
  return layout;
}

// Many names also occur in the pay layout, but here R is SubstitutePayRecord, so offset and type
// come from that class. Do not assume that a row copied between the two tables means the same
// bytes.
const RecordLayout& SubstituteLayout() {
  using R = SubstitutePayRecord;
  static const RecordLayout layout{"substitute",
                                   R::kSize,
                                   {FIELD(R, SerialNo),
                                    FIELD(R, RegistryNo),
                                    FIELD(R, BankAccount),
                                    FIELD(R, ServiceStart),
                                    FIELD(R, ServiceEnd),
                                    FIELD(R, TaxNumber),
                                    FIELD(R, Surname),
                                    FIELD(R, FirstName),
                                    FIELD(R, Branch),
                                    FIELD(R, OldStep),
                                    FIELD(R, IkaReducedRate),
                                    FIELD(R, InsuranceCategory),
                                    FIELD(R, FamilyAllowanceOld),
                                    FIELD(R, ReductionDifference),
                                    FIELD(R, Item2Amount),
                                    FIELD(R, PositionAllowanceOld),
                                    FIELD(R, Item8Amount),
                                    FIELD(R, BorderAllowanceOld),
                                    FIELD(R, Item6AmountOld),
                                    FIELD(R, Grade),
                                    FIELD(R, NewlyInsured),
                                    FIELD(R, IkaInsured),
                                    FIELD(R, MonthWithheld),
                                    FIELD(R, MonthlyTax),
                                    FIELD(R, TsmedePension),
                                    FIELD(R, Item28Amount),
                                    FIELD(R, Item29Amount),
                                    FIELD(R, Item26Amount),
                                    FIELD(R, SpecialCode),
                                    FIELD(R, Step),
                                    FIELD(R, IkaPackage),
                                    FIELD(R, Item9Amount),
                                    FIELD(R, DailyHours),
                                    FIELD(R, Iban),
                                    FIELD(R, Amka),
                                    FIELD(R, Item18AmountA),
                                    FIELD(R, Item18AmountB),
                                    FIELD(R, Item6Amount),
                                    FIELD(R, Children),
                                    FIELD(R, BorderAllowance),
                                    FIELD(R, PositionAllowance),
                                    FIELD(R, PersonalDifference)},
                                   std::nullopt};
  return layout;
}

const RecordLayout& LayoutNamed(std::string_view name) {
  // The comparison is exact, so "Pay" does not find "pay". All three tables are built before it
  // starts, whichever one is wanted.
  for (const RecordLayout* layout : {&UnitLayout(), &PayLayout(), &SubstituteLayout()})
    if (layout->name == name) return *layout;
  // The names in this message are written by hand: a new layout needs an entry in the loop and one
  // here.
  throw FixtureError("unknown record layout \"" + std::string(name) +
                     "\" (use unit, pay or substitute)");
}

}  // namespace payroll::fixture
