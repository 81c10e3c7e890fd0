// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/calendar.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace history {

namespace {

// The last year a kept time can name: the history writes four digits.
constexpr int kLastYear = 9999;

// Gives midnight of that day, because FromDayNumber leaves the hour, minute and second at their
// zero defaults.
LocalTime StartOfDay(long long dayNumber) { return FromDayNumber(dayNumber); }

long long DayOf(const LocalTime& t) { return DayNumber(t.year, t.month, t.day); }

}  // namespace

LocalTime LocalNow() {
  // localtime_s and localtime_r fill the caller's tm. tm_year counts from 1900 and tm_mon from 0,
  // hence the +1900 and +1 below.
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  localtime_s(&tm, &now);
#else
  localtime_r(&now, &tm);
#endif
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string FormatTime(const LocalTime& t) {
  char buf[40];
  // Years 0..9999 fill the 19 characters, and snprintf truncates anything longer to the buffer.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

std::string FormatDay(const LocalTime& t) { return FormatTime(t).substr(0, 10); }

std::optional<LocalTime> ParseTime(const std::string& text) {
  LocalTime t;
  char tail = 0;
  // n counts the fields filled. A bare day gives 3 and keeps midnight. Any character after the
  // seconds fills tail and makes 7, which is refused, as are partial times such as 4 fields.
  const int n =
      std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second, &tail);
  if (n != 3 && n != 6) return std::nullopt;
  // The day is checked only against 31, so 2024-02-30 passes here and DayNumber rolls it into
  // March.
  if (t.year < 0 || t.year > kLastYear || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 ||
      t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

// A day past the end of its month counts on into the next (2024-02-30 is 2024-03-01), as
// the calendar's sys_days conversion does.
long long DayNumber(int year, int month, int day) {
  using namespace std::chrono;
  const year_month_day first{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                             std::chrono::day{1}};
  // Starting from day 1 and adding day − 1 days lets an overlong day count on into the next month
  // instead of forming an invalid year_month_day.
  return (sys_days{first} + days{day - 1}).time_since_epoch().count();
}

LocalTime FromDayNumber(long long dayNumber) {
  using namespace std::chrono;
  const year_month_day d{sys_days{days{dayNumber}}};
  LocalTime t;
  t.year = static_cast<int>(d.year());
  t.month = static_cast<int>(static_cast<unsigned>(d.month()));
  t.day = static_cast<int>(static_cast<unsigned>(d.day()));
  return t;
}

LocalTime AddSeconds(const LocalTime& t, long long seconds) {
  long long total = DayOf(t) * 86400 + t.hour * 3600 + t.minute * 60 + t.second + seconds;
  // Floors toward minus infinity. A total of -1 gives day -1 with a rest of 86399, which is
  // 23:59:59 on the day before the epoch.
  long long days = total >= 0 ? total / 86400 : (total - 86399) / 86400;
  long long rest = total - days * 86400;
  LocalTime out = FromDayNumber(days);
  out.hour = static_cast<int>(rest / 3600);
  out.minute = static_cast<int>(rest % 3600 / 60);
  out.second = static_cast<int>(rest % 60);
  return out;
}

int Weekday(const LocalTime& t) {
  using namespace std::chrono;
  // ISO numbering runs from Monday 1 to Sunday 7, so subtracting 1 gives Monday 0.
  return static_cast<int>(weekday{sys_days{days{DayOf(t)}}}.iso_encoding()) - 1;
}

TimeRange PeriodRange(Period period, const LocalTime& now) {
  switch (period) {
    case Period::Today: return {FormatTime(StartOfDay(DayOf(now))), {}};
    case Period::ThisWeek: return {WeekRange(now, 0).from, {}};
    case Period::ThisMonth: return {FormatTime(StartOfDay(DayNumber(now.year, now.month, 1))), {}};
    case Period::All: break;
  }
  return {};
}

TimeRange WeekRange(const LocalTime& now, int weeksBack) {
  // On a Friday, Weekday is 4, so monday lands four days back. weeksBack 1 moves it 7 more. The
  // range ends at the next Monday's midnight, which is excluded.
  const long long monday = DayOf(now) - Weekday(now) - 7LL * weeksBack;
  return {FormatTime(StartOfDay(monday)), FormatTime(StartOfDay(monday + 7))};
}

}  // namespace history
