// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/history/calendar.h"

#include <cstdio>
#include <ctime>

namespace history {

namespace {

LocalTime StartOfDay(long long dayNumber) { return FromDayNumber(dayNumber); }

long long DayOf(const LocalTime& t) { return DayNumber(t.year, t.month, t.day); }

}  // namespace

// Uses each platform's reentrant localtime. tm_year counts from 1900 and tm_mon from 0, hence the
// two corrections.
LocalTime LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// Zero-padded fixed-width fields, so for four-digit years these strings sort in time order and can
// be compared as text.
std::string FormatTime(const LocalTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

// The first ten characters are the date part, YYYY-MM-DD.
std::string FormatDay(const LocalTime& t) { return FormatTime(t).substr(0, 10); }

// Accepts a date alone (3 fields) or a date with a time (6 fields). Any character after the
// seconds makes n equal 7, which is rejected. Only the ranges shown are checked: the day against
// 1..31, and the year not at all.
std::optional<LocalTime> ParseTime(const std::string& text) {
  LocalTime t;
  char tail = 0;
  const int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                            &t.second, &tail);
  if (n != 3 && n != 6) return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
      t.minute > 59 || t.second < 0 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

// The civil-calendar conversions of the proleptic Gregorian calendar (H. Hinnant's method).
long long DayNumber(int year, int month, int day) {
  // Counts years from March, so a leap day falls at the end of the counted year. Days are grouped
  // into 400-year eras of 146097 days, and 719468 shifts the count so that the epoch day is 0. doy
  // is 0 for March 1 and (153*10+2)/5 = 306 for January 1.
  const long long y = static_cast<long long>(year) - (month <= 2 ? 1 : 0);
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DayNumber. It floors the era for negative counts and fills only year, month and day.
LocalTime FromDayNumber(long long days) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long doe = days - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  LocalTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  return t;
}

LocalTime AddSeconds(const LocalTime& t, long long seconds) {
  // Works in total seconds. The division below floors for negative totals, so rest stays within
  // 0..86399. A total of -1 gives days = -1 and rest = 86399, which is 23:59:59 of the day before.
  long long total = DayOf(t) * 86400 + t.hour * 3600 + t.minute * 60 + t.second + seconds;
  long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  long long rest = total - days * 86400;
  LocalTime out = FromDayNumber(days);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

// 0 is Monday and 6 is Sunday. The d < 0 branch corrects C++'s negative remainder for days before
// the epoch.
int Weekday(const LocalTime& t) {
  // 1970-01-01 was a Thursday (3 counting from Monday).
  const long long d = (DayOf(t) + 3) % 7;
  return static_cast<int>(d < 0 ? d + 7 : d);
}

// Sets only the lower bound, from the start of the day. Period::All returns an empty range.
TimeRange PeriodRange(Period period, const LocalTime& now) {
  switch (period) {
    case Period::Today: return {FormatTime(StartOfDay(DayOf(now))), {}};
    case Period::ThisWeek: return {WeekRange(now, 0).from, {}};
    case Period::ThisMonth: return {FormatTime(StartOfDay(DayNumber(now.year, now.month, 1))), {}};
    case Period::All: break;
  }
  return {};
}

// From Monday 00:00 to the next Monday 00:00. weeksBack = 1 gives the previous week.
TimeRange WeekRange(const LocalTime& now, int weeksBack) {
  const long long monday = DayOf(now) - Weekday(now) - 7LL * weeksBack;
  return {FormatTime(StartOfDay(monday)), FormatTime(StartOfDay(monday + 7))};
}

}  // namespace history
