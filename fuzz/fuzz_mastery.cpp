// SPDX-License-Identifier: GPL-3.0-or-later
// Mastery over answers as a damaged store could hand them over: any question text or skill id,
// any answer time and time taken, in any order. The texts classify consistently, the ids read
// back as themselves, the scores stay within 0 to 100, the practice never asks a fact twice in
// a row, and the window's data comes out whole.
#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/random.h"
#include "mastery/overview.h"
#include "mastery/practice.h"

namespace {

using namespace mastery;

// About two centuries of milliseconds after 1970: answer times a store could keep.
constexpr long long kLatestMillis = 200LL * 366 * 24 * 3600 * 1000;

void Require(bool ok) {
  if (!ok) std::abort();
}

Skill CheckText(const std::string& text) {
  const Skill s = ClassifyExpression(text);
  if (s.fact) Require(IsFact(*s.fact) && CategoryOf(*s.fact) == s.category);
  if (!s.fact) Require(!CategoryRowOf(s.category).facts);
  const std::optional<Skill> kept = SkillOfId(text);
  if (kept) Require(SkillId(*kept) == text);
  return kept.value_or(s);
}

void CheckPractice(const MasteryTable& table, Day today, FuzzedDataProvider& in) {
  PracticeOptions options;
  if (in.ConsumeBool()) options.operation = kOperations[in.ConsumeIntegralInRange(0, kOperationCount - 1)];
  options.range = in.ConsumeIntegralInRange(-5, 30);
  options.fluentShare = in.ConsumeFloatingPointInRange(0.0, 1.0);
  Practice practice(table, today, options);
  common::SeededRandom random(in.ConsumeIntegral<std::uint32_t>());
  std::optional<Fact> last;
  for (int i = 0; i < 40; ++i) {
    const Fact f = practice.Next(random);
    Require(IsFact(f) && f.op == practice.Operation());
    Require(!last || *last != f || practice.Facts().size() == 1);
    practice.Record({SkillOf(f), FactText(f) + "=", "", random.Next() < 0.7, random.Whole(9000),
                     AnswerTime{today} + std::chrono::minutes{i}});
    last = f;
  }
  for (const Fact& f : practice.NewlyFluent()) Require(practice.Table().Of(f).state == State::Fluent);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider in(bytes, size);
  const int threshold = ThresholdOrDefault(in.ConsumeIntegral<int>());
  std::vector<Attempt> attempts;
  while (in.remaining_bytes() > 0 && attempts.size() < 500) {
    Attempt a;
    a.question = in.ConsumeRandomLengthString(24);
    a.skill = CheckText(a.question);
    a.right = in.ConsumeBool();
    a.millis = in.ConsumeIntegral<int>();
    a.at = AnswerTime{std::chrono::milliseconds{in.ConsumeIntegralInRange(0LL, kLatestMillis)}};
    attempts.push_back(std::move(a));
  }
  const MasteryTable table = ComputeMastery(attempts, threshold);
  for (Operator op : kOperations) {
    const int score = Score(table, op);
    Require(score >= 0 && score <= 100);
  }
  for (const DayScores& point : ScoreCurve(attempts, threshold)) {
    for (int score : point.scores) Require(score >= 0 && score <= 100);
  }
  const std::vector<PracticeDay> days = PracticeDays(attempts, threshold);
  int answered = 0;
  for (const PracticeDay& d : days) answered += d.answered;
  Require(answered == static_cast<int>(attempts.size()));
  const Day today = days.empty() ? Day{} : days.back().day;
  const std::chrono::year_month_day date{today};
  const MonthCalendar month = CalendarOf(days, date.year() / date.month());
  Require(month.practisedDays >= (days.empty() ? 0 : 1));
  Require(CurrentStreak(days, today) <= LongestStreak(days));
  for (GridKind kind : {GridKind::AdditionWithin20, GridKind::TimesTable}) GridOf(table, kind);
  CheckPractice(table, today, in);
  return 0;
}
