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

TEST(ListingTest, FirstRecordOfEachNumberInAscendingOrder) {
  const Listing listing = ListByOrderNumber(std::vector<std::uint16_t>{5, 3, 9, 3, 0, 1});
  EXPECT_EQ(listing.order, (Order{5, 1, 0, 2}));
}

TEST(ListingTest, EveryRecordSaysWhyItIsPassedOver) {
  const Listing listing = ListByOrderNumber(std::vector<std::uint16_t>{5, 3, 0, 3, 5, 3});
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
  ASSERT_EQ(listing.records.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(listing.records[i].serialNo, expected[i].serialNo) << i;
    EXPECT_EQ(listing.records[i].omission, expected[i].omission) << i;
    EXPECT_EQ(listing.records[i].keptRecord, expected[i].keptRecord) << i;
  }
}

TEST(ListingTest, CountsTheRecordsPassedOverByReason) {
  OrderNumberLister lister;
  for (const std::uint16_t serialNo : std::initializer_list<std::uint16_t>{5, 3, 0, 3, 5, 3, 0, 0})
    lister.Next(serialNo);
  EXPECT_EQ(lister.Records(), 8u);
  EXPECT_EQ(lister.PassedOver(Omission::kZeroOrderNumber), 3u);
  EXPECT_EQ(lister.PassedOver(Omission::kRepeatedOrderNumber), 3u);
  EXPECT_EQ(lister.PassedOver(Omission::kNone), 2u);
}

TEST(ListingTest, OrderNumbersAreComparedAsUnsignedWords) {
  const Listing listing = ListByOrderNumber(std::vector<std::uint16_t>{40000, 2, 65535, 32768});
  EXPECT_EQ(listing.order, (Order{1, 3, 0, 2}));
}

TEST(ListingTest, ShuffledNumbersComeOutSorted) {
  std::vector<std::uint16_t> serials(5000);
  std::iota(serials.begin(), serials.end(), std::uint16_t{1});
  std::mt19937 random(20131101);
  std::ranges::shuffle(serials, random);
  const Listing listing = ListByOrderNumber(serials);
  ASSERT_EQ(listing.order.size(), serials.size());
  for (std::size_t i = 0; i < listing.order.size(); ++i)
    EXPECT_EQ(serials[listing.order[i]], i + 1);
}

TEST(ListingTest, NoRecordsNoListing) {
  const Listing listing = ListByOrderNumber({});
  EXPECT_TRUE(listing.order.empty());
  EXPECT_TRUE(listing.records.empty());
}

}  // namespace
}  // namespace payroll
