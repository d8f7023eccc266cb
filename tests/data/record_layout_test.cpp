/*
 * Checks the rules a record layout table must meet and the lookups made from it. Small layouts are
 * written out by hand, and LayoutFault is run on sound and faulty ones to see which message it
 * gives. The remaining tests take a typed field handle out of a table with FieldOf and compute
 * byte sizes with FieldSize, which counts length bytes and nested slots.
 */
#include "data/record_layout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/table_test.h"

namespace payroll {
namespace {

using namespace payroll::layout;

// The pair is a 2-byte word followed by a 6-byte real, 8 bytes in all. The broken one starts its
// real at 3, leaving byte 2 uncovered, while its size of 9 still matches the end, so the gap is
// its one fault.
constexpr FieldSpec kPairFields[] = {Word("Left", 0), Real("Right", 2)};
constexpr RecordLayout kPair{"pair", 8, kPairFields};
constexpr FieldSpec kBrokenFields[] = {Word("Left", 0), Real("Right", 3)};
constexpr RecordLayout kBroken{"broken", 9, kBrokenFields};

struct FaultCase {
  const char* name;
  std::vector<FieldSpec> fields;
  std::size_t size;
  std::string fault;
};

class LayoutFaultTest : public ::testing::TestWithParam<FaultCase> {};

// The whole message is compared, so rewording a fault in the code means changing the tables here
// as well.
TEST_P(LayoutFaultTest, NamesTheFirstFault) {
  const FaultCase& c = GetParam();
  EXPECT_EQ(LayoutFault({"test", c.size, c.fields}), c.fault);
}

// One message serves gaps, overlaps, a first field not at zero and fields out of order, because
// all of them break the same rule of contiguity.
const char* const kGap = "a field does not start where the one before it ends";
const char* const kEnd = "the fields do not end at the record size";

// The sound case adds up as 1 byte, then 1 + 3 for the string, 2 unused and two slots of 8, which
// makes 23. FaultySlot gives the size as 9, matching the broken layout, so only the nested fault
// remains to be found. A string of 256 is refused because its length byte cannot count beyond 255.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutFaultTest,
    ::testing::Values(
        FaultCase{"Sound",
                  {Byte("A", 0), String("B", 1, 3), Unused(5, 2), Slots("C", 7, kPair, 2)},
                  23,
                  ""},
        FaultCase{"Gap", {Byte("A", 0), Byte("B", 2)}, 3, kGap},
        FaultCase{"Overlap", {Word("A", 0), Byte("B", 1)}, 2, kGap},
        FaultCase{"NotFromZero", {Byte("A", 1)}, 2, kGap},
        FaultCase{"OutOfOrder", {Byte("B", 1), Byte("A", 0)}, 2, kGap},
        FaultCase{"ShortOfTheSize", {Real("A", 0)}, 7, kEnd},
        FaultCase{"BeyondTheSize", {Date("A", 0)}, 5, kEnd},
        FaultCase{"TwoOfOneName", {Byte("A", 0), Char("A", 1)}, 2, "two fields of one name"},
        FaultCase{"ValueWithoutName",
                  {Byte("", 0)},
                  1,
                  "a field without a name, or an unused area with one"},
        FaultCase{"NamedUnused",
                  {{"Spare", FieldKind::kUnused, 0, 1}},
                  1,
                  "a field without a name, or an unused area with one"},
        FaultCase{"EmptyUnused", {Byte("A", 0), Unused(1, 0)}, 1, "an unused area of no bytes"},
        FaultCase{
            "StringOfNoCharacters", {String("A", 0, 0)}, 1, "a string of a capacity outside 1-255"},
        FaultCase{"StringBeyondALengthByte",
                  {String("A", 0, 256)},
                  257,
                  "a string of a capacity outside 1-255"},
        FaultCase{
            "NoSlots", {Slots("A", 0, kPair, 0)}, 0, "slots without a slot layout or a count"},
        FaultCase{"SlotsWithoutALayout",
                  {{"A", FieldKind::kSlots, 0, 0, &kNoSlot, 2}},
                  0,
                  "slots without a slot layout or a count"},
        FaultCase{"FaultySlot", {Slots("A", 0, kBroken, 1)}, 9, "slots of a faulty layout"}),
    ::payroll::test::CaseName{});

constexpr FieldSpec kNamedFields[] = {Byte("A", 0), String("Name", 1, 4)};
constexpr RecordLayout kNamed{"named", 6, kNamedFields};

TEST(FieldOf, TakesOffsetAndCapacityFromTheTable) {
  // The lookup runs at compile time here. In such a constexpr handle a wrong name or type stops
  // the build, since a throw is not a constant expression; at run time, as below, it raises
  // invalid_argument.
  constexpr StringField name = FieldOf<StringField>(kNamed, "Name");
  static_assert(name.offset == 1 && name.capacity == 4);
  EXPECT_THROW(FieldOf<RealField>(kNamed, "Name"), std::invalid_argument);
  EXPECT_THROW(FieldOf<ByteField>(kNamed, "B"), std::invalid_argument);
}

TEST(FieldSize, SlotsTakeTheirCountOfSlotSizes) {
  // Three slots of 8 bytes give 24, and a string of 10 takes 11 because of its length byte.
  EXPECT_EQ(FieldSize(Slots("Loans", 0, kPair, 3)), 24u);
  EXPECT_EQ(FieldSize(String("A", 0, 10)), 11u);
}

}  // namespace
}  // namespace payroll
