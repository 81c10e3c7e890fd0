// SPDX-License-Identifier: GPL-3.0-or-later
// Calendar arithmetic of the history: days, weeks from Monday, months, and times as text.
#include "history/calendar.h"

#include <gtest/gtest.h>

namespace history {
namespace {

// DayNumber counts days with 1970-01-01 as day 0. The loop walks every day from December 1999 to
// the end of March 2001, across the 2000 leap day and two year ends, and each day must come back
// unchanged through FromDayNumber.
TEST(CalendarTest, DayNumbersRoundTripAcrossLeapYearsAndCenturies) {
  EXPECT_EQ(DayNumber(1970, 1, 1), 0);
  EXPECT_EQ(DayNumber(2000, 3, 1) - DayNumber(2000, 2, 28), 2);  // 2000 is a leap year
  EXPECT_EQ(DayNumber(2100, 3, 1) - DayNumber(2100, 2, 28), 1);  // 2100 is not
  for (long long d = DayNumber(1999, 12, 1); d < DayNumber(2001, 3, 31); ++d) {
    const LocalTime t = FromDayNumber(d);
    ASSERT_EQ(DayNumber(t.year, t.month, t.day), d);
  }
}

TEST(CalendarTest, WeeksBeginOnMonday) {
  struct Case {
    LocalTime day;
    int weekday;
    const char* monday;
  };
  // Weekday runs from Monday 0 to Sunday 6, and WeekRange(day, 0).from is midnight of the Monday
  // of that day's week. 2023-01-01 is a Sunday, so its week starts back in 2022, and 2024-01-02, a
  // Tuesday, falls in the week of New Year's Day.
  const Case cases[] = {
      {{2024, 3, 4}, 0, "2024-03-04 00:00:00"},      {{2024, 3, 6, 23, 59, 59}, 2, "2024-03-04 00:00:00"},
      {{2024, 3, 10, 12}, 6, "2024-03-04 00:00:00"}, {{2024, 1, 2}, 1, "2024-01-01 00:00:00"},
      {{2023, 1, 1}, 6, "2022-12-26 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Weekday(c.day), c.weekday) << FormatTime(c.day);
    EXPECT_EQ(WeekRange(c.day, 0).from, c.monday) << FormatTime(c.day);
  }
  // A week's range ends at midnight of the next Monday. An offset of 1 steps one week back, so
  // from 2024-03-06 it gives 2024-02-26 to 2024-03-04.
  EXPECT_EQ(WeekRange({2024, 3, 6}, 0).to, "2024-03-11 00:00:00");
  EXPECT_EQ(WeekRange({2024, 3, 6}, 1).from, "2024-02-26 00:00:00");
  EXPECT_EQ(WeekRange({2024, 3, 6}, 1).to, "2024-03-04 00:00:00");
}

// Each period starts at midnight of its first day, the week's being Monday. None has an end, and
// All has no start either, both given as empty text.
TEST(CalendarTest, PeriodsStartAtTheirFirstMoment) {
  const LocalTime now{2024, 3, 6, 15, 4, 5};
  EXPECT_EQ(PeriodRange(Period::Today, now).from, "2024-03-06 00:00:00");
  EXPECT_EQ(PeriodRange(Period::ThisWeek, now).from, "2024-03-04 00:00:00");
  EXPECT_EQ(PeriodRange(Period::ThisMonth, now).from, "2024-03-01 00:00:00");
  EXPECT_EQ(PeriodRange(Period::All, now).from, "");
  for (Period p : {Period::Today, Period::ThisWeek, Period::ThisMonth, Period::All}) {
    EXPECT_EQ(PeriodRange(p, now).to, "");
  }
}

// Seconds carry through minutes, days, months and years. 00:01:00 on 1 March less 125 s is
// 23:58:55 on 29 February of leap 2024, and 45 s past 23:59:30 on New Year's Eve lands in the next
// year.
TEST(CalendarTest, SecondsAddAcrossMidnightMonthsAndYears) {
  EXPECT_EQ(FormatTime(AddSeconds({2024, 3, 1, 0, 1, 0}, -125)), "2024-02-29 23:58:55");
  EXPECT_EQ(FormatTime(AddSeconds({2023, 12, 31, 23, 59, 30}, 45)), "2024-01-01 00:00:15");
  EXPECT_EQ(FormatTime(AddSeconds({2024, 3, 6, 15, 0, 0}, 0)), "2024-03-06 15:00:00");
}

TEST(CalendarTest, TimesReadBackAsWritten) {
  const LocalTime t{2024, 3, 6, 7, 8, 9};
  EXPECT_EQ(FormatTime(t), "2024-03-06 07:08:09");
  EXPECT_EQ(FormatDay(t), "2024-03-06");
  EXPECT_EQ(ParseTime(FormatTime(t)), t);
  // A date alone parses as that day's midnight.
  EXPECT_EQ(ParseTime("2024-03-06"), (LocalTime{2024, 3, 6}));
  // A day past the end of its month counts on, as a hand-edited row may have it.
  EXPECT_EQ(DayNumber(2024, 2, 30), DayNumber(2024, 3, 1));
  EXPECT_EQ(ParseTime("9999-12-31 23:59:59"), (LocalTime{9999, 12, 31, 23, 59, 59}));
  // Refused inputs include an empty text, month 13, hour 25, a word, and a time without seconds.
  // Years past 9999 or beyond int's range are also refused, while 9999-12-31 23:59:59 still
  // parses.
  for (const char* bad : {"", "2024-13-01", "2024-03-06 25:00:00", "yesterday", "2024-03-06 10:00",
                          "2147483647-12-31 23:59:59", "-2147483648-01-01", "10000-01-01"}) {
    EXPECT_FALSE(ParseTime(bad)) << bad;
  }
}

}  // namespace
}  // namespace history
