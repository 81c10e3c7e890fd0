// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/worksheet/worksheet_settings.h"

#include <algorithm>

#include "common/numbers.h"

namespace worksheet {

// Builds the type list once, on the first call (a function-local static). It takes every
// kDrillKinds row that has a sheet name, in table order, and marks it as operator-fill or
// arithmetic by its kind. The life puzzles are then inserted so that they become option
// djop(kLifePuzzleIndex).
const std::vector<SheetType>& SheetTypes() {
  static const std::vector<SheetType> types = [] {
    std::vector<SheetType> t;
    for (const drill::DrillKindRow& k : drill::kDrillKinds) {
      if (!k.sheet.name) continue;
      const auto source =
          drill::IsOperatorFillKind(k.kind) ? SheetType::Source::OperatorFill : SheetType::Source::Arithmetic;
      t.push_back({k.sheet.name, source, k.kind, k.sheet.position, k.sheet.ranges, k.sheet.range});
    }
    const SheetType lifePuzzles{
        kLifePuzzleType,      SheetType::Source::LifePuzzle, drill::DrillKind::SingleAddition, kLifePuzzlePosition, {},
        limits::kWithinTwenty};
    // The min keeps the insertion point within begin..end: with eight or more rows the life
    // puzzles land at index 8, and with only six rows they land at index 6, the end.
    t.insert(t.begin() + std::min<int>(kLifePuzzleIndex, static_cast<int>(t.size())), lifePuzzles);
    return t;
  }();
  return types;
}

// The pointer points into the static list, so it stays valid for the rest of the program. The scan
// is linear and the first type with an equal name wins.
const SheetType* FindSheetType(const std::string& name) {
  for (const SheetType& t : SheetTypes()) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

// Worked examples: 19 is below the custom low of 21, so it becomes kWithinTwenty; 50 stays 50; 150
// is clamped to the custom high, 99.
int ClampRange(int range) {
  if (range < limits::kCustomRange.low) return limits::kWithinTwenty;
  return limits::kCustomRange.Clamp(range);
}

WorksheetSettings ReadWorksheetSettings(const common::Settings& settings) {
  using common::LenientInt;
  // Reads a key with the lenient conversion and clamps it, so a stored count of 500 becomes 300
  // and a count of 3 becomes 10.
  auto number = [&settings](const char* key, const NumberLimit& limit) {
    return limit.Clamp(LenientInt(settings.Read(key)));
  };
  // Does the same for operator-fill values that are kept as text and returns decimal text, so an
  // sjs of "12" becomes "9".
  auto numberText = [](const std::string& text, const NumberLimit& limit) {
    return std::to_string(limit.Clamp(LenientInt(text)));
  };
  WorksheetSettings s;
  s.print = settings.Read(keys::kMode) == kPrintMode;
  s.fileName = settings.Read(keys::kFileName);
  s.questionCount = number(keys::kCount, limits::kQuestionCount);
  s.typeName = settings.Read(keys::kType);
  s.answersText = settings.Read(keys::kAnswers);
  s.blankLines = number(keys::kBlankLines, limits::kBlankLines);
  s.columns = number(keys::kColumns, limits::kColumns);
  s.columnWidth = number(keys::kColumnWidth, limits::kColumnWidth);
  s.range = ClampRange(LenientInt(settings.Read(keys::kRange)));
  // Each carry flag is set only when the stored text converts to exactly 1; any other value leaves
  // it false.
  s.carryEvery = LenientInt(settings.Read(keys::kCarryEvery)) == 1;
  s.carryNone = LenientInt(settings.Read(keys::kCarryNone)) == 1;
  s.operatorFill = operatorfill::ReadOperatorFillSettings(settings, {});
  s.operatorFill.sjs = numberText(s.operatorFill.sjs, limits::kRandomMaximum);
  s.operatorFill.jgs = numberText(s.operatorFill.jgs, limits::kResultMaximum);
  s.operatorFill.xms = numberText(s.operatorFill.xms, limits::kTermCount);
  // dx is written only by the custom operator-fill dialog; before that a sequence follows
  // the order of the main window's last operator-fill drill, else it counts downwards.
  auto valid = [](const std::string& dx) { return dx == "0" || dx == "1"; };
  if (!valid(s.operatorFill.dx)) {
    const std::string last = settings.Read(operatorfill::kLastDrillOrderKey);
    // The last drill's order is used only if it is itself "0" or "1"; anything else gives "1".
    s.operatorFill.dx = valid(last) ? last : "1";
  }
  return s;
}

}  // namespace worksheet
