#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/employee.h"

// Everything that differs between the schools edition and the substitutes editions, as one value
// chosen by the program's entry point. The engine and the statement read only this.
namespace payroll {

// The bytes of one month record as read from the month file.
using RecordView = std::span<const std::uint8_t>;

// The most pay items an edition has: the schools edition's 45.
inline constexpr std::size_t kMaxPayItems = 45;

// Printed name (at most 17 characters) and payroll code (at most 5) of a pay item, in code
// page 737. Items without a name or code hold blanks, as the printed forms expect.
struct PayItemInfo {
  std::string_view name;
  std::string_view code;
};

// One employee's computed month, as the statement and the explanations read it.
struct PayMonth {
  std::array<Real48, kMaxPayItems> amounts{};
  std::size_t itemCount = 0;
  Real48 gross;      // an employee is listed only when it is above zero
  Real48 incomeTax;  // the income tax withheld this month, after the net rounding
  Real48 net;
  // The income tax before the net rounding: as entered, prorated.
  Real48 incomeTaxBeforeRounding;

  // The pay items in the edition's numbering.
  std::span<const Real48> Items() const { return {amounts.data(), itemCount}; }
};

// What a pay computation works out from the pay period and the staff category alone: built once
// for a run, before its records, and handed to the computation of each of them.
class PeriodRules {
 public:
  PeriodRules(PayPeriod period, StaffCategory category) : period_(period), category_(category) {}
  virtual ~PeriodRules() = default;

  PayPeriod Period() const { return period_; }
  StaffCategory Category() const { return category_; }

 private:
  PayPeriod period_;
  StaffCategory category_;
};

// An edition's monthly pay computation: a function of the record and the period's rules that
// holds no state, so one instance serves every thread.
class PayComputation {
 public:
  virtual ~PayComputation() = default;
  // The rules of the pay period for the staff category; the two alone unless the computation
  // works out more from them.
  virtual std::unique_ptr<const PeriodRules> RulesFor(PayPeriod period,
                                                      StaffCategory category) const {
    return std::make_unique<const PeriodRules>(period, category);
  }
  // The month of one record of the edition's size under rules this computation built.
  // StopProgram 7 or 10 for records the computation cannot take, RunError for an amount that
  // overflows.
  virtual PayMonth Compute(RecordView record, const PeriodRules& rules) const = 0;
};

// The record fields that the engine and the statement read.
struct RecordFields {
  std::uint16_t (*serialNo)(RecordView record);
  // The surname and the first name, each without trailing blanks, one blank between them.
  std::string (*fullName)(RecordView record);
  // The same written in `buffer`, of a whole record: no string is made.
  std::string_view (*fullNameIn)(RecordView record, FullNameBuffer& buffer);
  std::uint8_t (*children)(RecordView record);
  // The employee's tax number, without blanks around it.
  std::string (*taxNumber)(RecordView record);
};

// The statement's last column: its width, the second halves of the two column-heading lines,
// the note that explains it and its name in words (for the spreadsheets), all in code page 737.
struct ChildrenColumn {
  int width;
  std::string_view headingTop;
  std::string_view headingBottom;
  std::string_view note;
  std::string_view title;
};

// What names the companion file of a run.
struct CompanionNameInput {
  std::string_view unitCode;  // the whole code as stored; a rule naming by the file code cuts it
  int payYear;
  StaffCategory category;
};

struct Edition {
  std::size_t recordSize;
  // Data directories of the two staff categories, in DOS form.
  std::string_view teachingDirectory;
  std::string_view administrativeDirectory;
  // The edition's pay computation, made once and shared by every run and thread.
  const PayComputation& payComputation;
  // The pay items' printed names and codes, in the edition's numbering.
  std::span<const PayItemInfo> items;
  // The items whose sum, in this order, is the month's taxable base.
  std::span<const std::size_t> monthlyBaseItems;
  RecordFields fields;
  ChildrenColumn childrenColumn;
  // The companion file's base name in DOS form, without ".xml".
  std::string (*companionBaseName)(const CompanionNameInput& input);
};

namespace detail {
template <class Record>
Record LoadRecord(RecordView bytes) {
  Record record;
  record.Assign(bytes);
  return record;
}
}  // namespace detail

// Builds RecordFields from a record class with the fields kSerialNo (a word), kChildren (a
// byte), Surname, FirstName and TaxNumber. The two numbers are read in place: the sequential
// pass reads the serial number of every record.
template <class Record>
constexpr RecordFields FieldsOf() {
  return {
      [](RecordView r) {
        const std::size_t at = Record::kSerialNo.offset;
        return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
      },
      [](RecordView r) { return EmployeeFullName(detail::LoadRecord<Record>(r)); },
      [](RecordView r, FullNameBuffer& buffer) {
        return EmployeeFullName<Record>(r.first<Record::kSize>(), buffer);
      },
      [](RecordView r) { return r[Record::kChildren.offset]; },
      [](RecordView r) { return TrimLeft(TrimRight(detail::LoadRecord<Record>(r).TaxNumber())); },
  };
}

}  // namespace payroll
