/*
 * Lets units be written in parallel while the sinks take their rows in the order the units
 * started. Blocks of the front unit go straight through once it is open; those of later units
 * gather in their own entries. One mutex covers both the queue and the sink calls, so threads
 * cannot interleave their blocks.
 */
#include "batch/row_feed.h"

#include <algorithm>
#include <iterator>

namespace payroll {

void RowFeed::Started(int k, const UnitEntry& unit) {
  const std::lock_guard lock(mutex_);
  units_.push_back({k, unit, {}});
}

void RowFeed::Add(int k, std::vector<StatementRow> rows) {
  const std::lock_guard lock(mutex_);
  const auto unit = std::ranges::find(units_, k, &Unit::number);
  if (unit == units_.end()) return;
  const bool front = unit == units_.begin();
  if (front && frontOpen_) {
    for (const auto& sink : sinks_) sink->AddRows(rows);
    return;
  }
  unit->waiting.insert(unit->waiting.end(), std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
  if (front) OpenFront();
}

void RowFeed::Ended(int k, bool written) {
  const std::lock_guard lock(mutex_);
  if (units_.empty() || units_.front().number != k) return;
  // A written unit that added no rows is opened here, so the sinks still learn of it.
  if (written && !frontOpen_) OpenFront();
  if (!written && frontOpen_)
    for (const auto& sink : sinks_) sink->DropUnit();
  units_.pop_front();
  frontOpen_ = false;
  // A new front without waiting rows is opened by its first Add, or by its end.
  if (!units_.empty() && !units_.front().waiting.empty()) OpenFront();
}

void RowFeed::OpenFront() {
  Unit& unit = units_.front();
  for (const auto& sink : sinks_)
    sink->StartUnit({unit.entry.UnitCode(), unit.waiting, unit.entry.UnitName(), period_});
  unit.waiting = {};
  frontOpen_ = true;
}

}  // namespace payroll
