/*
 * Checks how a stream of serial numbers becomes a sorted listing of record indexes. ListingOf
 * feeds the numbers to Next in order, and a record's index is its position in that input. The
 * tests read the result back through Order, the verdict on a record through Next and Of, and the
 * totals through Records and PassedOver.
 */
#include "report/listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <vector>

namespace payroll {
namespace {

using Order = std::vector<std::uint32_t>;

Listing ListingOf(const std::vector<std::uint16_t>& serialNos) {
  Listing listing;
  for (const std::uint16_t serialNo : serialNos) listing.Next(serialNo);
  return listing;
}

TEST(ListingTest, FirstRecordOfEachNumberInAscendingOrder) {
  // Serial 1 sits at record 5, the first 3 at record 1, 5 at record 0 and 9 at record 2; the
  // second 3 and the zero drop out.
  EXPECT_EQ(ListingOf({5, 3, 9, 3, 0, 1}).Order(), (Order{5, 1, 0, 2}));
}

// As each record is read, and again once the whole file is listed.
TEST(ListingTest, EveryRecordSaysWhyItIsPassedOver) {
  const std::vector<std::uint16_t> serialNos = {5, 3, 0, 3, 5, 3};
  struct Expected {
    std::uint16_t serialNo;
    Omission omission;
    std::uint32_t keptRecord;
  };
  const Expected expected[] = {
      {5, Omission::kNone, 0},
      {3, Omission::kNone, 0},
      {0, Omission::kZeroOrderNumber, 0},
      {3, Omission::kRepeatedOrderNumber, 1},
      {5, Omission::kRepeatedOrderNumber, 0},
      {3, Omission::kRepeatedOrderNumber, 1},
  };
  Listing listing;
  std::vector<RecordListing> asRead;
  asRead.reserve(serialNos.size());
  for (const std::uint16_t serialNo : serialNos) asRead.push_back(listing.Next(serialNo));
  // The verdict must be the same during reading and afterwards, so both go through one set of
  // checks. keptRecord stays 0 unless the number is a repeat.
  for (std::uint32_t i = 0; i < std::size(expected); ++i) {
    for (const RecordListing& record : {asRead[i], listing.Of(i, serialNos[i])}) {
      EXPECT_EQ(record.serialNo, expected[i].serialNo) << i;
      EXPECT_EQ(record.omission, expected[i].omission) << i;
      EXPECT_EQ(record.keptRecord, expected[i].keptRecord) << i;
    }
  }
}

TEST(ListingTest, CountsTheRecordsPassedOverByReason) {
  const Listing lister = ListingOf({5, 3, 0, 3, 5, 3, 0, 0});
  EXPECT_EQ(lister.Records(), 8u);
  EXPECT_EQ(lister.PassedOver(Omission::kZeroOrderNumber), 3u);
  EXPECT_EQ(lister.PassedOver(Omission::kRepeatedOrderNumber), 3u);
  EXPECT_EQ(lister.PassedOver(Omission::kNone), 2u);
}

TEST(ListingTest, OrderNumbersAreComparedAsUnsignedWords) {
  // Read as signed words, 32768 and above would turn negative and sort before 2, giving 3, 0, 2,
  // 1.
  EXPECT_EQ(ListingOf({40000, 2, 65535, 32768}).Order(), (Order{1, 3, 0, 2}));
}

TEST(ListingTest, ShuffledNumbersComeOutSorted) {
  std::vector<std::uint16_t> serials(5000);
  std::iota(serials.begin(), serials.end(), std::uint16_t{1});
  std::mt19937 random(20131101);
  std::ranges::shuffle(serials, random);
  const Order order = ListingOf(serials).Order();
  ASSERT_EQ(order.size(), serials.size());
  // order holds indexes, not serials, so each is looked up in the shuffled input, where position i
  // must yield i + 1.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(serials[order[i]], i + 1);
}

TEST(ListingTest, NoRecordsNoListing) {
  const Listing listing;
  EXPECT_TRUE(listing.Order().empty());
  EXPECT_EQ(listing.Records(), 0u);
}

}  // namespace
}  // namespace payroll
