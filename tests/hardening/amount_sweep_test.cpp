#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "core/cp737.h"
#include "core/real48.h"
#include "tests/hardening/matrix_fixture.h"
#include "tools/payroll_data/record_json.h"

// Every amount field of both month-record layouts at every exponent 0-255 and either sign:
// a run ends normally with every figure printed in full, or with run-time error 205 once an
// operation overflows; never with anything else, and never with a figure that is not a number.
namespace payroll::hardening {
namespace {

constexpr int kExponents = 256;

struct AmountField {
  EditionId edition;
  std::string name;    // as the fixture tool names it
  std::size_t offset;  // in the record
};

std::vector<AmountField> AmountFields() {
  std::vector<AmountField> fields;
  for (const EditionId id : OnePerLayout()) {
    for (const FieldSpec& f : fixture::LayoutNamed(LayoutName(id)).fields) {
      if (f.kind == FieldKind::kReal) fields.push_back({id, std::string(f.name), f.offset});
      if (f.kind != FieldKind::kSlots) continue;
      for (std::size_t slot = 0; slot < f.count; ++slot)
        for (const FieldSpec& inSlot : f.slot->fields)
          if (inSlot.kind == FieldKind::kReal)
            fields.push_back({id,
                              std::string(f.name) + std::to_string(slot) + std::string(inSlot.name),
                              f.offset + slot * f.slot->size + inSlot.offset});
    }
  }
  return fields;
}

void PrintTo(const AmountField& f, std::ostream* out) {
  *out << f.name;
}

// A real of that exponent and sign with a mixed significand.
Real48::Bytes AmountBytes(int exponent, bool negative) {
  return {static_cast<std::uint8_t>(exponent),
          0x21,
          0x43,
          0x65,
          0x07,
          static_cast<std::uint8_t>(negative ? 0x89 : 0x09)};
}

class AmountSweepTest : public MatrixTest, public ::testing::WithParamInterface<AmountField> {
 protected:
  // The month file of records for exponents first..last - 1: each the paid employee with the
  // field at that exponent, its serial number the exponent + 1.
  void WriteRecords(bool negative, int first, int last) {
    const RecordLayout& layout = fixture::LayoutNamed(LayoutName(GetParam().edition));
    std::string file;
    for (int e = first; e < last; ++e) {
      std::vector<std::uint8_t> record = fixture::RecordFromJson(
          fixture::Json::parse(EmployeeJson(GetParam().edition, e + 1, "ΥΠΑΛΛΗΛΟΣ")), layout,
          "employee");
      const Real48::Bytes amount = AmountBytes(e, negative);
      std::copy(amount.begin(), amount.end(), record.begin() + GetParam().offset);
      file.append(record.begin(), record.end());
    }
    std::ofstream(Root() / Directory() / "1001.eap", std::ios::binary) << file;
  }
  std::string Directory() const { return TeachingDirectory(GetParam().edition); }

  MatrixEnd RunUnit() {
    MatrixEnd end = Run(GetParam().edition->edition, Directory(), kEsc + "1\r" + kEsc);
    EXPECT_TRUE(end.status == 0 || end.status == 205) << end.status << " " << end.message;
    ExpectEnd(end, end.status, end.status == 0 ? kThanks : kOverflow);
    return end;
  }
  bool RunsToTheEnd(bool negative, int first, int last) {
    WriteRecords(negative, first, last);
    return RunUnit().status == 0;
  }

  // Every figure of every employee line is a whole number; a widened field may leave no blank
  // before the next figure's minus sign.
  void ExpectNumbersOnly() {
    using namespace literals;
    std::istringstream print(Read(Directory() + "/PRINTS/1001.for"));
    const std::regex number("-?[0-9]+(-[0-9]+)*");
    int lines = 0;
    for (std::string line; std::getline(print, line);) {
      if (line.find(" ΥΠΑΛΛΗΛΟΣ"_cp) != 3 || !line.ends_with('\r')) continue;
      line.pop_back();
      ++lines;
      std::istringstream figures(line.substr(24));
      for (std::string figure; figures >> figure;)
        EXPECT_TRUE(std::regex_match(figure, number)) << figure;
    }
    EXPECT_GT(lines, 0);
  }
};

// The exponents below the first that overflows all run through in one statement, printed in
// full; each exponent from there on ends the run with 205 or runs through alone.
TEST_P(AmountSweepTest, EndsNormallyOrWithOverflow) {
  BuildUnits(Directory(), LayoutName(GetParam().edition), "[" + UnitJson("1001", "ΣΧΟΛΕΙΟ") + "]");
  for (const bool negative : {false, true}) {
    int passing = 0;  // records 0..passing - 1 run through together
    int failing = kExponents;
    if (RunsToTheEnd(negative, 0, kExponents)) passing = kExponents;
    while (failing - passing > 1) {
      const int middle = (passing + failing) / 2;
      (RunsToTheEnd(negative, 0, middle) ? passing : failing) = middle;
    }
    ASSERT_TRUE(RunsToTheEnd(negative, 0, passing));
    ExpectNumbersOnly();
    for (int e = passing; e < kExponents; ++e) RunsToTheEnd(negative, e, e + 1);
    EXPECT_GE(passing, 240) << "overflow already at exponent " << passing;
    RecordProperty((negative ? "negative" : "positive"), passing);
    std::cout << GetParam().name << (negative ? " -" : " +") << " first overflow at exponent "
              << passing << "\n";
  }
}

INSTANTIATE_TEST_SUITE_P(Fields, AmountSweepTest, ::testing::ValuesIn(AmountFields()),
                         [](const auto& test) {
                           return EditionName(test.param.edition) + test.param.name;
                         });

}  // namespace
}  // namespace payroll::hardening
