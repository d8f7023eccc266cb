#include <algorithm>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "data/employee.h"
#include "data/records.h"
#include "fuzz/fuzz_entry.h"
#include "report/edition.h"

namespace payroll::fuzz {
namespace {

using AnyField = std::variant<ByteField, CharField, WordField, RealField, DateField, StringField>;
using FieldValue = std::variant<std::uint8_t, char, std::uint16_t, Real48, DateDMY, std::string>;

// A field of the layout table, `base` bytes into the record, as the typed descriptor the
// getters use.
AnyField Typed(const FieldSpec& f, std::size_t base) {
  const std::size_t at = base + f.offset;
  switch (f.kind) {
    case FieldKind::kByte:
      return ByteField{at};
    case FieldKind::kChar:
      return CharField{at};
    case FieldKind::kWord:
      return WordField{at};
    case FieldKind::kReal:
      return RealField{at};
    case FieldKind::kDate:
      return DateField{at};
    case FieldKind::kString:
      return StringField{at, f.capacity};
    case FieldKind::kSlots:
    case FieldKind::kUnused:
      break;
  }
  throw std::logic_error("a field that holds no value");
}

// A field that holds a value and the bytes the table gives it.
struct TypedField {
  AnyField field;
  std::size_t size;
};

// Every field of the table that holds a value, the fields of each slot at that slot's offset.
void AddTyped(const RecordLayout& layout, std::size_t base, std::vector<TypedField>& out) {
  for (const FieldSpec& f : layout.fields) {
    if (f.kind == FieldKind::kSlots)
      for (std::size_t s = 0; s < f.count; ++s)
        AddTyped(*f.slot, base + f.offset + f.slot->size * s, out);
    else if (f.kind != FieldKind::kUnused)
      out.push_back({Typed(f, base), FieldSize(f)});
  }
}

std::vector<TypedField> TypedFields(const RecordLayout& layout) {
  std::vector<TypedField> fields;
  AddTyped(layout, 0, fields);
  return fields;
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

// Writing a field back with its own value touches no byte outside the `size` bytes the table
// gives it and reads back the same.
template <std::size_t N>
void CheckRewrite(const RecordBytes<N>& original, const AnyField& field, std::size_t size) {
  RecordBytes<N> r = original;
  std::visit([&r](const auto& f) { r.Set(f, r.Get(f)); }, field);
  Check(ValueOf(r, field) == ValueOf(original, field), "a field changed value when rewritten");
  const std::size_t begin = OffsetOf(field);
  for (std::size_t i = 0; i < N; ++i)
    if (i < begin || i >= begin + size)
      Check(r.Raw()[i] == original.Raw()[i], "a setter wrote elsewhere");
}

// Each field of the record's table, read and rewritten through the typed accessors.
template <class Record>
void CheckFields(const Record& r) {
  static const std::vector<TypedField> fields = TypedFields(Record::kLayout);
  for (const TypedField& typed : fields) {
    if (const auto* s = std::get_if<StringField>(&typed.field)) CheckString(r, *s);
    CheckRewrite(r, typed.field, typed.size);
  }
}

void CheckUnit(const UnitEntry& u) {
  CheckFields(u);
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
  CheckFields(pay);
  CheckEngineFields(pay);
  CheckLoans(pay);
  SubstitutePayRecord substitute;
  substitute.Assign(input);
  CheckFields(substitute);
  CheckEngineFields(substitute);
}

}  // namespace payroll::fuzz
