#pragma once

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/explanation.h"
#include "analysis/unit_review.h"
#include "core/cp737.h"

// Explanations of one-record units, read back as JSON.
namespace payroll::test {

using Json = nlohmann::json;

template <class Record>
MonthRecords RecordsOf(const std::vector<Record>& records) {
  std::vector<std::uint8_t> bytes;
  for (const Record& r : records) bytes.insert(bytes.end(), r.Raw().begin(), r.Raw().end());
  return {std::move(bytes), Record::kSize};
}

// The explanation of a unit of one record in November 2013, teaching staff.
struct Explained {
  Json json;
  std::string text;
};

template <class Record>
Explained Explain(const Edition& edition, const Record& record) {
  const UnitReview review =
      ReviewUnit({edition, {11, 2013}, StaffCategory::kTeaching}, RecordsOf<Record>({record}));
  const std::vector<std::uint32_t> all = AllRecords(review);
  const std::string code = "9050301";
  const std::string name = cp737::FromUtf8("ΣΧΟΛΕΙΟ");
  const ExplainedUnit unit{edition, code, name, {11, 2013}, StaffCategory::kTeaching, review, all};
  return {Json::parse(ExplanationJson(unit)), ExplanationText(unit)};
}

// Every item of the edition by number: the amounts given, 0.00 for the others.
inline void ExpectItems(const Json& items, std::size_t count,
                        const std::map<std::size_t, std::string>& amounts) {
  ASSERT_EQ(items.size(), count);
  for (std::size_t k = 0; k < count; ++k) {
    EXPECT_EQ(items[k]["number"], k);
    const auto it = amounts.find(k);
    EXPECT_EQ(items[k]["amount"], it == amounts.end() ? "0.00" : it->second) << "item " << k;
  }
}

}  // namespace payroll::test
