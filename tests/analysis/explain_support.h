#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/explanation.h"
#include "analysis/unit_review.h"
#include "core/cp737.h"
#include "tests/support/temp_dir.h"

// Units reviewed from a month file written for the test; explanations read back as JSON.
namespace payroll::test {

using Json = nlohmann::json;

// A month file of the records given, reviewed for November 2013, teaching staff, with helpers.
class ReviewedUnit {
 public:
  template <class Record>
  ReviewedUnit(const Edition& edition, const std::vector<Record>& records, unsigned helpers = 2)
      : edition_(edition),
        rules_(edition.payComputation.RulesFor({11, 2013}, StaffCategory::kTeaching)),
        pool_(helpers) {
    std::string bytes;
    for (const Record& r : records) bytes.append(r.Raw().begin(), r.Raw().end());
    file_.emplace(RecordFile::Open(dir_.Write("month.eap", bytes).string(), Record::kSize));
    review_.emplace(ReviewRequest{edition, *rules_, pool_}, *file_);
  }

  const UnitReview& Review() const { return *review_; }
  // Every record in file order, with its month when asked.
  std::vector<RecordReview> Records(bool withMonths = false) {
    std::vector<RecordReview> records;
    review_->Walk(*file_, withMonths, [&](const RecordReview& r) { records.push_back(r); });
    return records;
  }
  // The explanation of every record, as the text or the JSON.
  std::string Explanation(bool json) {
    const std::string code = "9050301";
    const std::string name = cp737::FromUtf8("ΣΧΟΛΕΙΟ");
    const ExplainedUnit unit{edition_, code, name, {11, 2013}, StaffCategory::kTeaching, *review_};
    std::ostringstream out;
    ExplanationWriter writer(unit, json, out);
    review_->Walk(*file_, true, [&](const RecordReview& r) { writer.Add(r); });
    writer.Finish();
    return out.str();
  }

 private:
  const Edition& edition_;
  std::unique_ptr<const PeriodRules> rules_;
  testing::TempDir dir_;
  ComputePool pool_;
  std::optional<RecordFile> file_;
  std::optional<UnitReview> review_;
};

// The explanation of a unit of one record in November 2013, teaching staff.
struct Explained {
  Json json;
  std::string text;
};

template <class Record>
Explained Explain(const Edition& edition, const Record& record) {
  ReviewedUnit unit(edition, std::vector<Record>{record});
  return {Json::parse(unit.Explanation(true)), unit.Explanation(false)};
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
