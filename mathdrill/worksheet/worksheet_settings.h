// The parameters of one exercise sheet, as the worksheet dialog leaves them in the settings
// store, and the nine question types.
#pragma once

#include <string>

#include "common/settings.h"
#include "mathdrill/operatorfill/operator_fill.h"

namespace worksheet {

enum class QuestionType {
  SingleAdd,       // 单项加法
  SingleSubtract,  // 单项减法
  ChainAdd,        // 多项连加
  ChainSubtract,   // 多项连减
  SingleMixed,     // 单项加减
  Mixed,           // 混合加减
  Multiply,        // 简单乘法
  OperatorFill,    // 巧填符号
  LifePuzzle,      // 生活趣题
  Unknown,
};

inline constexpr int kTypeCount = 9;
// The type names in the order of the enumeration (and of the dialog's option array djop).
inline constexpr const char* kTypeNames[kTypeCount] = {"单项加法", "单项减法", "多项连加", "多项连减", "单项加减",
                                                       "混合加减", "简单乘法", "巧填符号", "生活趣题"};

QuestionType TypeFromName(const std::string& name);
std::string TypeName(QuestionType type);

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

inline constexpr const char* kPrintMode = "stwjprint";   // value of stwjdy in print mode
inline constexpr const char* kAnswersWanted = "及答案";   // value of stwjda when answers are wanted

struct WorksheetSettings {
  bool print = false;            // stwjdy is "stwjprint"
  std::string fileName;          // stwjname: the question file
  int questionCount = 0;         // stwjts
  std::string typeName;          // stwjrx
  std::string answersText;       // stwjda: "及答案" or empty
  int blankLines = 0;            // stwjhs
  int columns = 1;               // stwjls
  int columnWidth = 10;          // stwjlk
  int range = 19;                // stwjdxz
  bool carryEvery = false;       // stwjdxtj is 1
  bool carryNone = false;        // stwjdxtjw is 1
  operatorfill::OperatorFillSettings operatorFill;   // hb, sj, sjs, jgs, xms, dx

  bool AnswersWanted() const { return !answersText.empty(); }
  QuestionType Type() const { return TypeFromName(typeName); }
};

// Reads every worksheet key (numbers with the lenient conversion). `dx` falls back to the
// digit order the main window's operator-fill drill used last, else to descending.
WorksheetSettings ReadWorksheetSettings(const common::Settings& settings);

}  // namespace worksheet
