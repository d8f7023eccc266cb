/*
 * Pins down the date arithmetic of pay periods: reading dates from text, expanding short years,
 * counting days in a year of twelve 30-day months, comparing with a pay month and writing dates
 * back as text. Most of it runs as tables, where a small struct holds the input and the expected
 * result and one parameterised test checks each row. A few results are also required at compile
 * time. The expected values include the results at the edges, such as 16-bit wrap-around and
 * half-read dates, so a change in the arithmetic shows up here even for unusual input.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace payroll {

// Found by argument-dependent lookup, for readable failure messages.
void PrintTo(const DateDMY& d, std::ostream* out) {
  *out << d.day << '/' << d.month << '/' << d.year;
}

namespace {

// The reference date of pay period February 2010.
constexpr DateDMY kFebruary2010 = PayPeriod{2, 2010}.RefDate();

// The DateDMY forms are cheap enough for the pay rules' constant dates.
static_assert(DateBeforeRef(DateDMY{1, 2, 2010}, kFebruary2010));
// The year 10 must be read as 2010; taken literally it would lie long before the reference date.
static_assert(DateOnOrAfterRef(DateDMY{1, 3, 10}, kFebruary2010));
// 15 to 30 January with both ends counted: 30 - 15 + 1 = 16.
static_assert(OverlapDays({1, 1, 2010}, {30, 1, 2010}, {15, 1, 2010}, {31, 3, 2010}) == 16);

// `date` is expected even when `valid` is false: it holds whatever had been read before the text
// was refused.
struct ParseCase {
  std::string text;
  DateDMY date;
  bool valid;
};

class ParseDateTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTest, ReadsDayMonthYear) {
  const auto& c = GetParam();
  const ParsedDate parsed = ParseDate(c.text);
  EXPECT_EQ(parsed.date, c.date);
  EXPECT_EQ(parsed.valid, c.valid);
}

// "31/12/99" shows two adjustments at once: day 31 becomes 30 and year 99 becomes 1999. An
// out-of-range part, as in "1/13/2010", is kept as read and only clears `valid`. The year 1900 is
// refused and 1901 accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseDateTest,
    ::testing::Values(
        ParseCase{"1/1/10", {1, 1, 2010}, true}, ParseCase{"31/12/99", {30, 12, 1999}, true},
        ParseCase{"1/13/2010", {1, 13, 2010}, false}, ParseCase{"1/1/1900", {1, 1, 1900}, false},
        ParseCase{"12.5.2004", {12, 5, 2004}, true}, ParseCase{"12-5-2004", {12, 5, 2004}, true},
        ParseCase{"01/01/2010", {1, 1, 2010}, true}, ParseCase{"1/1/60", {1, 1, 2060}, true},
        ParseCase{"1/1/61", {1, 1, 1961}, true},
        // The 360-day calendar knows no 31st and every month has a 30th.
        ParseCase{"30/2/2010", {30, 2, 2010}, true}, ParseCase{"32/1/2010", {32, 1, 2010}, false},
        ParseCase{"0/1/2010", {0, 1, 2010}, false}, ParseCase{"1/0/2010", {1, 0, 2010}, false},
        ParseCase{"1/1/1901", {1, 1, 1901}, true},
        // Beyond 10 characters the text is ignored.
        ParseCase{"1/1/2010xyz", {1, 1, 2010}, true}, ParseCase{"01/01/20109", {1, 1, 2010}, true},
        // A part that is missing or not a number ends the reading; the year
        // left 0 still reads as 2000.
        ParseCase{"1/1", {1, 1, 2000}, false}, ParseCase{"1//2010", {1, 0, 2000}, false},
        ParseCase{"", {0, 0, 2000}, false}, ParseCase{" 1/1/2010", {0, 0, 2000}, false},
        ParseCase{"1/-5/2010", {1, 0, 2000}, false}, ParseCase{"ab/cd/efgh", {0, 0, 2000}, false},
        // A number too large for the 16-bit field is not a number.
        ParseCase{"1/1/99999", {1, 1, 2000}, false}, ParseCase{"1/1/32767", {1, 1, 32767}, true},
        ParseCase{"1/1/32768", {1, 1, 2000}, false}));

// Bytes from 128 up become negative where char is signed, a common trap when classifying
// characters. A run of one digit must fail too: its first 10 characters hold no separator and make
// a number too large for 16 bits.
TEST(ParseDate, ToleratesAnyBytesOfAnyLength) {
  for (int b = 0; b < 256; ++b) {
    const std::string text(255, static_cast<char>(b));
    EXPECT_FALSE(ParseDate(text).valid) << "byte " << b;
  }
}

// 0 to 60 become 2000 to 2060 and 61 to 99 become 1961 to 1999. Years outside 0 to 99, negative
// ones included, pass through, as do the day and month.
TEST(ExpandYear, OnlyTwoDigitYearsChange) {
  EXPECT_EQ(ExpandYear({1, 2, 0}).year, 2000);
  EXPECT_EQ(ExpandYear({1, 2, 60}).year, 2060);
  EXPECT_EQ(ExpandYear({1, 2, 61}).year, 1961);
  EXPECT_EQ(ExpandYear({1, 2, 99}).year, 1999);
  EXPECT_EQ(ExpandYear({1, 2, 100}).year, 100);
  EXPECT_EQ(ExpandYear({1, 2, -1}).year, -1);
  EXPECT_EQ(ExpandYear({7, 8, 2010}), (DateDMY{7, 8, 2010}));
}

// `a` is the end of the span and `b` its start, so a later `a` gives a positive count.
struct Days360Case {
  DateDMY a;
  DateDMY b;
  int days;
};

class Days360Test : public ::testing::TestWithParam<Days360Case> {};

TEST_P(Days360Test, CountsBothEnds) {
  const auto& c = GetParam();
  EXPECT_EQ(Days360(c.a, c.b), c.days)
      << ::testing::PrintToString(c.a) << " from " << ::testing::PrintToString(c.b);
}

// The count is 360 per year, 30 per month and 1 per day of difference, plus 1 for counting both
// ends. From 30/1 to 1/2 that is 30 - 29 + 1 = 2; with the dates swapped it is -1 + 1 = 0. Day 31
// is not reduced here, so 31/1 and 1/2 fall on the same day and give 1.
INSTANTIATE_TEST_SUITE_P(
    Dates, Days360Test,
    ::testing::Values(
        Days360Case{{5, 3, 2010}, {5, 3, 2010}, 1}, Days360Case{{30, 1, 2010}, {1, 2, 2010}, 0},
        Days360Case{{1, 2, 2010}, {30, 1, 2010}, 2}, Days360Case{{31, 1, 2010}, {1, 2, 2010}, 1},
        Days360Case{{1, 1, 2011}, {1, 1, 2010}, 361}, Days360Case{{1, 1, 2010}, {1, 1, 2011}, -359},
        Days360Case{{1, 1, 10}, {1, 1, 2010}, 1}, Days360Case{{1, 1, 99}, {1, 1, 1999}, 1},
        // 16-bit arithmetic: 200 years are 72001 days, which wraps to 6465.
        Days360Case{{1, 1, 2100}, {1, 1, 1900}, 6465},
        Days360Case{{1, 1, 1900}, {1, 1, 2100}, -6463}));

// `before` is a strict comparison with February 2010's reference date: 29/2/2010 is before it and
// 30/2/2010 is not.
struct RefCase {
  std::string text;
  bool before;
};

class EffectiveDateTest : public ::testing::TestWithParam<RefCase> {};

// Runs the text and the DateDMY overloads on the same date, so the two forms cannot drift apart,
// and expects exactly one of the two questions to be true.
TEST_P(EffectiveDateTest, BeforeAndOnOrAfterAreComplements) {
  const auto& c = GetParam();
  EXPECT_EQ(DateBeforeRef(c.text, kFebruary2010), c.before) << c.text;
  EXPECT_EQ(DateOnOrAfterRef(c.text, kFebruary2010), !c.before) << c.text;
  const DateDMY d = ParseDate(c.text).date;
  EXPECT_EQ(DateBeforeRef(d, kFebruary2010), c.before);
  EXPECT_EQ(DateOnOrAfterRef(d, kFebruary2010), !c.before);
}

// A rule dated in the pay month or earlier is in force; one dated later is not.
INSTANTIATE_TEST_SUITE_P(February2010, EffectiveDateTest,
                         ::testing::Values(RefCase{"1/2/2010", true}, RefCase{"1/3/2010", false},
                                           RefCase{"1/1/10", true}, RefCase{"29/2/2010", true},
                                           RefCase{"30/2/2010", false}, RefCase{"31/2/2010", false},
                                           RefCase{"1/1/2011", false}, RefCase{"1/3/2009", true}));

// Each field keeps its last digits and loses its sign: 123 gives "23" and 12345 gives "2345". For
// -32768 the positive value does not fit in 16 bits, so "68" and "2768" need wider arithmetic.
TEST(DateToText, TwoTwoAndFourDigits) {
  EXPECT_EQ(DateToText({5, 2, 2010}), "05/02/2010");
  EXPECT_EQ(DateToText({30, 12, 1999}), "30/12/1999");
  EXPECT_EQ(DateToText({123, 145, 12345}), "23/45/2345");
  EXPECT_EQ(DateToText({1, 1, 10}), "01/01/0010");
  EXPECT_EQ(DateToText({-5, 0, -2010}), "05/00/2010");
  EXPECT_EQ(DateToText({-32768, -32768, -32768}), "68/68/2768");
}

// The last day is the 30th whatever the month, in February as in December.
TEST(PayMonthText, FirstAndThirtiethOfThePayMonth) {
  EXPECT_EQ(PayMonthFirstText({2, 2010}), "01/02/2010");
  EXPECT_EQ(PayMonthLastText({2, 2010}), "30/02/2010");
  EXPECT_EQ(PayMonthLastText({12, 2024}), "30/12/2024");
}

struct OverlapCase {
  DateDMY start1, end1, start2, end2;
  int days;
};

class OverlapDaysTest : public ::testing::TestWithParam<OverlapCase> {};

// Asked both ways round, since which range comes first must not matter.
TEST_P(OverlapDaysTest, CountsTheSharedDays) {
  const auto& c = GetParam();
  EXPECT_EQ(OverlapDays(c.start1, c.end1, c.start2, c.end2), c.days);
  EXPECT_EQ(OverlapDays(c.start2, c.end2, c.start1, c.end1), c.days) << "the order of the ranges";
}

// Both ends count, so ranges that meet on 30/1 share 1 day, while 30/1 followed by 1/2 share none.
// The full year gives 361 because the closing 31/12 counts one past the 30th. In the last row the
// span from 1/1/2040 back to 1/2/1950 is -32400 + 30 + 1 = -32369, which still fits in 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OverlapDaysTest,
    ::testing::Values(
        OverlapCase{{1, 1, 2010}, {30, 1, 2010}, {15, 1, 2010}, {31, 3, 2010}, 16},
        OverlapCase{{1, 1, 2010}, {30, 1, 2010}, {1, 3, 2010}, {31, 3, 2010}, 0},
        OverlapCase{{1, 1, 2010}, {30, 1, 2010}, {30, 1, 2010}, {31, 3, 2010}, 1},
        OverlapCase{{1, 1, 2010}, {30, 1, 2010}, {1, 2, 2010}, {31, 3, 2010}, 0},
        OverlapCase{{1, 9, 2009}, {30, 6, 2010}, {1, 2, 2010}, {30, 2, 2010}, 30},
        OverlapCase{{1, 9, 9}, {30, 6, 10}, {1, 2, 2010}, {30, 2, 2010}, 30},
        OverlapCase{{1, 1, 2010}, {31, 12, 2010}, {1, 1, 2010}, {31, 12, 2010}, 361},
        // Far-apart ranges: the 16-bit difference stays negative and counts as no overlap.
        OverlapCase{{1, 1, 1950}, {1, 2, 1950}, {1, 1, 2040}, {1, 2, 2040}, 0}));

}  // namespace
}  // namespace payroll
