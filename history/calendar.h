// SPDX-License-Identifier: GPL-3.0-or-later
// Local wall-clock times as the history keeps them ("2024-03-05 18:20:07", which sorts as
// it reads), and the periods the windows filter by. Pure calendar arithmetic: only
// LocalNow() asks the system.
#pragma once

#include <optional>
#include <string>

namespace history {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalTime&) const = default;
};

LocalTime LocalNow();
std::string FormatTime(const LocalTime& t);  // "2024-03-05 18:20:07"
std::string FormatDay(const LocalTime& t);   // "2024-03-05"
// Also a bare day; a year outside 0..9999 (never written by the history) is no time.
std::optional<LocalTime> ParseTime(const std::string& text);
// Days since 1970-01-01 of a day, and back.
long long DayNumber(int year, int month, int day);
LocalTime FromDayNumber(long long days);
LocalTime AddSeconds(const LocalTime& t, long long seconds);
// Monday 0 … Sunday 6.
int Weekday(const LocalTime& t);

enum class Period { Today, ThisWeek, ThisMonth, All };

// A stretch of time [from, to) as texts that compare with the kept times; an empty `from`
// or `to` leaves that side open.
struct TimeRange {
  std::string from, to;
};

// Today, the week since Monday, the month since its first day, or everything; `to` is open.
TimeRange PeriodRange(Period period, const LocalTime& now);
// The week (Monday to Sunday) `weeksBack` weeks before the week of `now`.
TimeRange WeekRange(const LocalTime& now, int weeksBack);

}  // namespace history
