// SPDX-License-Identifier: GPL-3.0-or-later
// The parameters of one exercise sheet, as the worksheet dialog leaves them in the settings
// store, and the question types.
#pragma once

#include <string>
#include <vector>

#include "common/settings.h"
#include "mathdrill/kinds/drill_kinds.h"
#include "mathdrill/operatorfill/operator_fill.h"
#include "mathdrill/worksheet/worksheet_dialog_names.h"

namespace worksheet {

// A question type of the worksheet: a drill kind offered on worksheets (its row in kDrillKinds
// names the type and gives its range options), or the life puzzles.
struct SheetType {
  enum class Source { Arithmetic, OperatorFill, LifePuzzle };
  std::string name;  // stored as stwjrx, shown in the sheet's title and on the dialog's option
  Source source = Source::Arithmetic;
  drill::DrillKind kind = drill::DrillKind::SingleAddition;  // whose rule makes an arithmetic type
  int position = 0;                                          // its option's place in the dialog, from the top
  drill::SheetRanges ranges;                                 // the captions of its range options; none: `range` alone
  int range = drill::kWithinTwenty;                          // the range stored without range options
};

inline constexpr const char* kLifePuzzleType = "生活趣题";
inline constexpr int kLifePuzzleIndex = 8;     // its option djop(8)
inline constexpr int kLifePuzzlePosition = 7;  // shown above 巧填符号

// The types in the order of the dialog's options djop(0), djop(1), …: the drill kinds offered
// on worksheets in the order of kDrillKinds, the life puzzles at djop(8) among them.
const std::vector<SheetType>& SheetTypes();
// The type of a name, null for a name no type has.
const SheetType* FindSheetType(const std::string& name);

// The worksheet's settings keys.
namespace keys {
inline constexpr const char* kMode = "stwjdy";
inline constexpr const char* kFileName = "stwjname";
inline constexpr const char* kCount = "stwjts";
inline constexpr const char* kType = "stwjrx";
inline constexpr const char* kAnswers = "stwjda";
inline constexpr const char* kBlankLines = "stwjhs";
inline constexpr const char* kColumns = "stwjls";
inline constexpr const char* kColumnWidth = "stwjlk";
inline constexpr const char* kRange = "stwjdxz";
inline constexpr const char* kCarryEvery = "stwjdxtj";
inline constexpr const char* kCarryNone = "stwjdxtjw";
}  // namespace keys

// A number the worksheet dialog checks before it stores it: its text box, the bounds it
// accepts, and the warning (message, caption) with which it refuses a number outside them,
// putting the box's text back. The composition clamps the stored values to the same bounds,
// so a hand-edited store cannot make a sheet overflow or run almost for ever.
struct NumberLimit {
  const char* box;
  int low, high;
  const char* message;
  const char* caption;
  const char* putBack;

  int Clamp(int value) const { return value < low ? low : value > high ? high : value; }
};

namespace limits {
inline constexpr const char* kCheckCaption = "输出试题到文件";
inline constexpr const char* kOperatorCaption = "加减运算符";
inline constexpr NumberLimit kCustomRange{ctl::kCustomRange, 21,  99, "数值超出范围,请输入21～99之间的数",
                                          kCheckCaption,     "50"};
inline constexpr NumberLimit kQuestionCount{ctl::kCount,   10,  300, "试题总数超出范围,请输入10～300之间的数",
                                            kCheckCaption, "30"};
inline constexpr NumberLimit kColumnWidth{ctl::kColumnWidth, 10,  150, "列宽超出范围,请输入10～150之间的数",
                                          kCheckCaption,     "30"};
inline constexpr NumberLimit kColumns{ctl::kColumns, 1, 9, "列数超出范围,请输入1～9之间的数", kCheckCaption, "1"};
inline constexpr NumberLimit kBlankLines{ctl::kBlankLines, 0,  50, "题与题之间的空行数超出范围,请输入0～50之间的数",
                                         kCheckCaption,    "0"};
inline constexpr NumberLimit kRandomMaximum{ctl::kRandomMaximum, 2,  9, "随机产生的最大数超出范围,请输入2～9之间的数",
                                            kOperatorCaption,    "9"};
inline constexpr NumberLimit kResultMaximum{
    ctl::kResultMaximum, 10, 300, "等式结果的最大数超出范围,请输入10～300之间的数", kCheckCaption, "100"};
inline constexpr NumberLimit kTermCount{ctl::kTerms, 3, 9, "项目总数超出范围,请输入3～9之间的数", kCheckCaption, "5"};
// The stored number range is 19 (within twenty), 99 (within a hundred) or a custom range.
inline constexpr int kWithinTwenty = drill::kWithinTwenty;
inline constexpr int kWithinHundred = drill::kWithinHundred;
}  // namespace limits

// A stored number range brought to what the dialog stores: below the custom range it is
// within twenty, above it within a hundred.
int ClampRange(int range);

inline constexpr const char* kPrintMode = "stwjprint";   // value of stwjdy in print mode
inline constexpr const char* kAnswersWanted = "及答案";  // value of stwjda when answers are wanted

struct WorksheetSettings {
  bool print = false;                               // stwjdy is "stwjprint"
  std::string fileName;                             // stwjname: the question file
  int questionCount = 0;                            // stwjts
  std::string typeName;                             // stwjrx
  std::string answersText;                          // stwjda: "及答案" or empty
  int blankLines = 0;                               // stwjhs
  int columns = 1;                                  // stwjls
  int columnWidth = 10;                             // stwjlk
  int range = 19;                                   // stwjdxz
  bool carryEvery = false;                          // stwjdxtj is 1
  bool carryNone = false;                           // stwjdxtjw is 1
  operatorfill::OperatorFillSettings operatorFill;  // hb, sj, sjs, jgs, xms, dx

  bool AnswersWanted() const { return !answersText.empty(); }
  const SheetType* Type() const { return FindSheetType(typeName); }
};

// Reads every worksheet key (numbers with the lenient conversion, clamped to the dialog's
// limits). `dx` falls back to the digit order the main window's operator-fill drill used
// last, else to descending.
WorksheetSettings ReadWorksheetSettings(const common::Settings& settings);

}  // namespace worksheet
