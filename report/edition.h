#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/date_types.h"
#include "core/real48.h"
#include "data/employee.h"
#include "pay/unified_scale.h"

// Everything that differs between the schools edition and the substitutes editions, as one value
// chosen by the program's entry point. The engine and the statement read only this.
namespace payroll {

// The bytes of one month record as read from the month file.
using RecordView = std::span<const std::uint8_t>;

// An edition's monthly pay computation, as the tax statement drives it.
class PayComputation {
 public:
  virtual ~PayComputation() = default;

  // Prepares the computation of one employee for the pay period and staff category.
  virtual void Init(PayPeriod period, StaffCategory category) = 0;
  // Computes the month of one record of the edition's size.
  virtual void Compute(RecordView record) = 0;
  // The pay items of the last computed month, in the edition's numbering.
  virtual std::span<const Real48> Items() const = 0;
  // The pay month's name and year of the last Init; empty before the first one.
  virtual std::string_view PeriodTitle() const = 0;

  // The item of gross pay (an employee is listed only when it is above zero), the item of the
  // income tax now withheld, and the items whose sum, in this order, is the month's taxable base.
  virtual std::size_t GrossItem() const = 0;
  virtual std::size_t TaxItem() const = 0;
  virtual std::span<const std::size_t> MonthlyBaseItems() const = 0;
};

// The record fields that the engine and the statement read.
struct RecordFields {
  std::uint16_t (*serialNo)(RecordView record);
  // The surname and the first name, each without trailing blanks, one blank between them.
  std::string (*fullName)(RecordView record);
  std::uint8_t (*children)(RecordView record);
};

// The statement's last column: its width, the second halves of the two column-heading lines
// and the note that explains it, all in code page 737.
struct ChildrenColumn {
  int width;
  std::string_view headingTop;
  std::string_view headingBottom;
  std::string_view note;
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
  // A new instance of the edition's pay computation.
  std::unique_ptr<PayComputation> (*newPayComputation)();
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
// byte), Surname and FirstName. The two numbers are read in place: the sequential pass reads
// the serial number of every record.
template <class Record>
constexpr RecordFields FieldsOf() {
  return {
      [](RecordView r) {
        const std::size_t at = Record::kSerialNo.offset;
        return static_cast<std::uint16_t>(r[at] | (r[at + 1] << 8));
      },
      [](RecordView r) { return EmployeeFullName(detail::LoadRecord<Record>(r)); },
      [](RecordView r) { return r[Record::kChildren.offset]; },
  };
}

// An edition's calculator behind the seam. It owns the unified scale, built once when the
// computation is made, and computes one Record of the edition's layout at a time.
template <class Calc, class Record>
class CalculatorComputation final : public PayComputation {
 public:
  CalculatorComputation(std::size_t grossItem, std::size_t taxItem,
                        std::span<const std::size_t> monthlyBaseItems)
      : scale_(BuildUnifiedScale()),
        calc_(scale_),
        grossItem_(grossItem),
        taxItem_(taxItem),
        monthlyBaseItems_(monthlyBaseItems) {}
  CalculatorComputation(const CalculatorComputation&) = delete;
  CalculatorComputation& operator=(const CalculatorComputation&) = delete;

  void Init(PayPeriod period, StaffCategory category) override { calc_.Init(period, category); }
  void Compute(RecordView record) override {
    record_.Assign(record);
    calc_.Compute(record_);
  }
  std::span<const Real48> Items() const override { return calc_.Items(); }
  std::string_view PeriodTitle() const override { return calc_.PeriodTitle(); }
  std::size_t GrossItem() const override { return grossItem_; }
  std::size_t TaxItem() const override { return taxItem_; }
  std::span<const std::size_t> MonthlyBaseItems() const override { return monthlyBaseItems_; }

 private:
  UnifiedScale scale_;  // before calc_, which keeps a reference to it
  Calc calc_;
  Record record_;
  std::size_t grossItem_;
  std::size_t taxItem_;
  std::span<const std::size_t> monthlyBaseItems_;
};

// The schools edition: 514-byte records, the schools pay computation.
const Edition& SchoolsEdition();

}  // namespace payroll
