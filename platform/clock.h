#pragma once

// The computer's date, behind an interface so that tests can fix it.
namespace payroll {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  friend constexpr bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Today's date in the local time zone.
  virtual CalendarDate Today() const = 0;
};

// The host's real clock.
class SystemClock final : public Clock {
 public:
  CalendarDate Today() const override;
};

// A clock that always shows the same day.
class FixedClock final : public Clock {
 public:
  explicit FixedClock(CalendarDate today) : today_(today) {}
  CalendarDate Today() const override { return today_; }

 private:
  CalendarDate today_;
};

}  // namespace payroll
