// SPDX-License-Identifier: GPL-3.0-or-later
// The drills of mathdrill as data: one row per drill kind and one row per drill type a pupil
// can choose. Everything that names, offers, poses, judges or records a drill reads these
// tables: the main window's menus, toolbar group A and status panel, the question generator
// and the judge of the answers (arithmetic.h), the worksheet's question types, their range
// options and limits, the toolbar pictures (tools/drill_art) and the progress history.
//
// A new kind is a value of DrillKind, its row in kDrillKinds and its type rows in
// kDrillTypes, all in this file; a rule of its own, if no Rule fits, is a value of Rule here
// and its case in arithmetic.cpp. tests/drill_kinds_test.cpp pins every row.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "history/kinds.h"

namespace drill {

// In the order of kDrillKinds, which is that of toolbar group A and of the worksheet's type
// options.
enum class DrillKind {
  SingleAddition,      // 单项加法
  SingleSubtraction,   // 单项减法
  ChainedAddition,     // 连加
  ChainedSubtraction,  // 连减
  AddOrSubtract,       // 单项加减
  Mixed,               // 混合加减法
  Multiplication,      // 乘法
  OperatorFill,        // 巧填符号
  CustomOperatorFill,  // 自定义方式
  Notebook,            // 错题重练: the questions of the pupil's 错题本 (the progress history's notebook)
  Practice,            // 巩固练习: the facts the pupil knows least, chosen from the pupil's answers
};

// How a kind poses its questions and how an answer is judged (arithmetic.cpp). The drawn rules
// draw three operands within the kind's limits and accept or draw again; their answers are
// computed from the operands and operators shown.
enum class Rule {
  Addition,               // y + z: the first operand is drawn but not shown
  Subtraction,            // x − y, never below 0
  ChainedAddition,        // x + y + z, at most 20
  ChainedSubtraction,     // x − y − z, never below 0
  AdditionOrSubtraction,  // x + y or x − y, the operator drawn
  Mixed,                  // x ± y ± z within 20, both operators drawn
  Multiplication,         // y × z: the multiplication table
  OperatorFill,           // the operands only: the operator-fill board poses and judges the puzzle
  Notebook,               // a kept question: its kept answer is the right one
  Practice,               // a fact chosen by the pupil's mastery (mastery/practice.h), judged as drawn ones
};

// The extra rule of the 100-range drill types.
enum class RangeRule {
  None,     // the 20 range
  Plain,    // "101": results below 100
  Carry,    // "100": with carrying or borrowing (for a kind without carryByRule only the range)
  NoCarry,  // "100w": without carrying or borrowing
};

// The ranges as the limits take them: the largest first operand within twenty (the others are
// single digits there) and within a hundred. A worksheet's custom range lies between them.
inline constexpr int kWithinTwenty = 19;
inline constexpr int kWithinHundred = 99;

// The operands of a kind for a range: operand i runs from low[i] to high[i]; a high of 0 is
// what the range gives (the range itself, and for the second and third operand 9 within
// twenty).
struct OperandBounds {
  int low[3] = {1, 1, 1};
  int high[3] = {0, 0, 0};
};

// The picture of a toolbar button: a glyph on a coloured tile, drawn by tools/drill_art.
struct Glyph {
  const char* text = nullptr;
  unsigned colour = 0;  // 0xRRGGBB
  int pixels = 0;       // height of the glyph
};

// A kind's button in toolbar group A; no key: none.
struct ToolbarButton {
  const char* key = nullptr;
  const char* tip = nullptr;    // its tooltip
  const char* title = nullptr;  // the title it shows (status panel 1's and button 2's tooltips)
  Glyph glyph;
  const char* type = nullptr;  // the id of the drill type it chooses
};

// The captions of the worksheet dialog's range options and carry boxes for a kind; no
// within20: the kind offers no range options.
struct SheetRanges {
  const char* within20 = nullptr;     // dxop(0): the range kWithinTwenty
  const char* within100 = nullptr;    // dxop(1): the range kWithinHundred
  const char* carry = nullptr;        // jtch: every question carries (or borrows)
  const char* noCarry = nullptr;      // jtchw: no question does
  const char* customLabel = nullptr;  // qtlab, after the custom range (dxop(2) "其他")
};

// A kind's question type on worksheets; no name: not offered there.
struct SheetOption {
  const char* name = nullptr;  // the option's caption, stored as stwjrx, in the sheet's title
  int position = 0;            // the option's place in the dialog, from the top
  SheetRanges ranges;
  int range = kWithinTwenty;  // the range of its sheets when it offers no range options
};

struct DrillKindRow {
  DrillKind kind;
  const char* name;  // drillKind: status panel 1 and the announcement
  Rule rule;
  OperandBounds operands = {};
  // Its 100-range types' rules "100" and "100w" ask for carrying (borrowing) in every
  // question or in none; without, "100" is the range alone.
  bool carryByRule = false;
  ToolbarButton button = {};
  SheetOption sheet = {};
};

inline constexpr DrillKindRow kDrillKinds[] = {
    {.kind = DrillKind::SingleAddition,
     .name = "单项加法",
     .rule = Rule::Addition,
     .carryByRule = true,
     .button = {"dj", "20以内单项加法", "20以内单项加法", {"+", 0x3C8CE6, 19}, "add20"},
     .sheet = {"单项加法", 0, {"20以内加法", "100以内加法", "进位加法", "无进位加法", "以内加法"}}},
    {.kind = DrillKind::SingleSubtraction,
     .name = "单项减法",
     .rule = Rule::Subtraction,
     .carryByRule = true,
     .button = {"djj", "20以内单项减法", "20以内单项减法", {"\u2212", 0x965ADC, 19}, "sub20"},
     .sheet = {"单项减法", 1, {"20以内减法", "100以内减法", "借位减法", "无借位减法", "以内减法"}}},
    {.kind = DrillKind::ChainedAddition,
     .name = "连加",
     .rule = Rule::ChainedAddition,
     .button = {"lj", "20以内连加", "20以内连加", {"++", 0x1EAAAA, 13}, "addchain20"},
     .sheet = {"多项连加", 3}},
    {.kind = DrillKind::ChainedSubtraction,
     .name = "连减",
     .rule = Rule::ChainedSubtraction,
     .button = {"ljj", "20以内连减", "20以内连减", {"\u2212\u2212", 0xC850AA, 13}, "subchain20"},
     .sheet = {"多项连减", 4}},
    {.kind = DrillKind::AddOrSubtract,
     .name = "单项加减",
     .rule = Rule::AdditionOrSubtraction,
     .button = {"jj", "20以内单项加减", "20以内单项加减", {"\u00B1", 0x5A78DC, 18}, "addsub20"},
     .sheet = {"单项加减", 2, {"20以内加减", "100以内加减", "进位加或借位减", "无进位或借位", "以内加减"}}},
    {.kind = DrillKind::Mixed,
     .name = "混合加减法",
     .rule = Rule::Mixed,
     .button = {"fhjj", "20以内混合加减法", "20以内混合加减法", {"+\u2212", 0xE66E3C, 13}, "mixed20"},
     .sheet = {"混合加减", 5}},
    {.kind = DrillKind::Multiplication,
     .name = "乘法",
     .rule = Rule::Multiplication,
     .button = {"cf", "乘法口诀训练", "乘法口诀", {"\u00D7", 0xDC3C6E, 19}, "times"},
     .sheet = {"简单乘法", 6}},
    {.kind = DrillKind::OperatorFill, .name = "巧填符号", .rule = Rule::OperatorFill, .sheet = {"巧填符号", 8}},
    {.kind = DrillKind::CustomOperatorFill, .name = "自定义方式", .rule = Rule::OperatorFill},
    {.kind = DrillKind::Notebook, .name = "错题重练", .rule = Rule::Notebook},
    {.kind = DrillKind::Practice, .name = "巩固练习", .rule = Rule::Practice},
};

// The operators of the questions (arithmetic.h: kOperators gives each its sign and what it
// computes).
enum class Operator { Plus, Minus, Times };

// The settings an operator-fill type gives (keys sj, dx, hb, sjs); null leaves one as it is.
struct OperatorFillPreset {
  const char* sj;
  const char* dx;
  const char* hb;
  const char* sjs;
};

struct DrillType {
  const char* id;     // stable name of the type in the progress history: never changed
                      // once a history file may hold it
  const char* label;  // the type's Chinese name in the history's windows and exports
  DrillKind kind;
  const char* title;  // drillTitle: tooltips of toolbar button 2 and status panel 1
  int range;          // 20 or 100: the limits of kWithinTwenty or kWithinHundred
  RangeRule rule;
  int levelOffset;  // added to the level to give the minimum speed
  // The menu that holds its item (a drill menu of kDrillMenus, or a submenu of 巧填符号), the
  // item that chooses it and its caption. No item: the custom dialog chooses the type.
  const char* menu;
  const char* item;
  const char* caption;
  OperatorFillPreset preset;
  // A 巩固练习 type: the operation it practises; none: the one the pupil knows least.
  std::optional<Operator> operation = std::nullopt;
};

// The 记录 menu, which holds the notebook drill's item among the history's commands.
inline constexpr const char* kRecordsMenu = "jl";

// In the order of their menus' items: the 20-range types of a menu, a line, its 100-range types.
// clang-format off
inline constexpr DrillType kDrillTypes[] = {
    {"add20", "20以内单项加法", DrillKind::SingleAddition, "20以内单项加法", 20, RangeRule::None, 4, "jf", "jfdj",
     "20以内单项加法", {}},
    {"addchain20", "20以内三项连加", DrillKind::ChainedAddition, "20以内三项连加", 20, RangeRule::None, 3, "jf", "jflj",
     "20以内三项连加", {}},
    {"add100nocarry", "100以内无进位加法", DrillKind::SingleAddition, "100以内无进位单项加法", 100,
     RangeRule::NoCarry, 1, "jf", "bjjfdj", "100以内无进位加法", {}},
    {"add100carry", "100以内进位加法", DrillKind::SingleAddition, "100以内进位单项加法", 100, RangeRule::Carry, 0, "jf",
     "bjfdj", "100以内进位加法", {}},
    {"add100", "100以内单项加法", DrillKind::SingleAddition, "100以内单项加法", 100, RangeRule::Plain, 4, "jf", "bjjdjf",
     "100以内单项加法", {}},
    {"sub20", "20以内单项减法", DrillKind::SingleSubtraction, "20以内单项减法", 20, RangeRule::None, 4, "jj", "jjdj",
     "20以内单项减法", {}},
    {"subchain20", "20以内三项连减", DrillKind::ChainedSubtraction, "20以内三项连减", 20, RangeRule::None, 3, "jj",
     "jjlj", "20以内三项连减", {}},
    {"sub100noborrow", "100以内无借位减法", DrillKind::SingleSubtraction, "100以内无借位单项减法", 100,
     RangeRule::NoCarry, 1, "jj", "btjjdj", "100以内无借位减法", {}},
    {"sub100borrow", "100以内借位减法", DrillKind::SingleSubtraction, "100以内借位单项减法", 100, RangeRule::Carry, 0,
     "jj", "bjjdj", "100以内借位减法", {}},
    {"sub100", "100以内单项减法", DrillKind::SingleSubtraction, "100以内单项减法", 100, RangeRule::Plain, 4, "jj",
     "bjjdjjf", "100以内单项减法", {}},
    {"addsub20", "20以内单项加减", DrillKind::AddOrSubtract, "20以内单项加减", 20, RangeRule::None, 3, "jjhh", "jjffdx",
     "20以内单项加减", {}},
    {"mixed20", "20以内混合加减", DrillKind::Mixed, "20以内混合加减", 20, RangeRule::None, 2, "jjhh", "jjhhhj",
     "20以内混合加减", {}},
    {"addsub100", "100以内单项加减", DrillKind::AddOrSubtract, "100以内单项加减", 100, RangeRule::Carry, 0, "jjhh",
     "bjjffdx", "100以内单项加减", {}},
    {"times", "乘法口诀训练", DrillKind::Multiplication, "乘法口诀", 20, RangeRule::None, 5, "cf", "cfkj",
     "乘法口诀训练", {}},
    {"fill-seq-nojoin", "巧填符号（序列数字禁止组合）", DrillKind::OperatorFill, "巧填符号（序列数字禁止组合）", 20,
     RangeRule::None, 2, "tjjj", "tjjjb", "禁止组合", {"0", "1", "0", nullptr}},
    {"fill-seq-join", "巧填符号（序列数字允许组合）", DrillKind::OperatorFill, "巧填符号（序列数字允许组合）", 20,
     RangeRule::None, 1, "tjjj", "tjjjy", "允许组合", {"0", "0", "1", nullptr}},
    {"fill-rand-nojoin", "巧填符号（随机数字禁止组合）", DrillKind::OperatorFill, "巧填符号（随机数字禁止组合）", 20,
     RangeRule::None, 1, "tjjsj", "tjjsb", "禁止组合", {"1", nullptr, "0", "9"}},
    {"fill-rand-join", "巧填符号（随机数字允许组合）", DrillKind::OperatorFill, "巧填符号（随机数字允许组合）", 20,
     RangeRule::None, 0, "tjjsj", "tjjsy", "允许组合", {"1", nullptr, "1", "9"}},
    {"fill-custom", "巧填符号（自定义）", DrillKind::CustomOperatorFill, "巧填符号(自定义方式）", 20, RangeRule::None, 0,
     nullptr, nullptr, nullptr, {}},
    // The questions of the pupil's 错题本, most recent and most often missed first (question.h:
    // NextNotebookQuestion).
    // clang-format off
    {"notebook", "错题重练", DrillKind::Notebook, "错题重练", 20, RangeRule::None, 2, kRecordsMenu, "jlct", "错题重练",
     {}},
    // 巩固练习: the facts of an operation, the weak and unpractised ones first (mastery/practice.h);
    // an item at the end of each operation's menu, and one in 记录 for the operation the pupil
    // knows least.
    {"practice-add", "巩固练习（加法）", DrillKind::Practice, "巩固练习（加法）", 20, RangeRule::None, 4, "jf", "jfgg",
     "巩固练习", {}, Operator::Plus},
    {"practice-sub", "巩固练习（减法）", DrillKind::Practice, "巩固练习（减法）", 20, RangeRule::None, 4, "jj", "jjgg",
     "巩固练习", {}, Operator::Minus},
    {"practice-times", "巩固练习（乘法）", DrillKind::Practice, "巩固练习（乘法）", 20, RangeRule::None, 5, "cf",
     "cfgg", "巩固练习", {}, Operator::Times},
    {"practice-weakest", "巩固练习（最需要练的）", DrillKind::Practice, "巩固练习（最需要练的）", 20, RangeRule::None, 4,
     kRecordsMenu, "jlgg", "巩固练习：最需要练的", {}},
    // clang-format on
};
// clang-format on

// The drill menus of the menu bar, in their order; each lists the types that name it.
struct DrillMenu {
  const char* name;
  const char* caption;
};
inline constexpr DrillMenu kDrillMenus[] = {{"jf", "加法"}, {"jj", "减法"}, {"jjhh", "加减混合"}, {"cf", "乘法"}};

const DrillKindRow& KindRow(DrillKind kind);
inline const char* KindName(DrillKind kind) { return KindRow(kind).name; }
inline bool IsOperatorFillKind(DrillKind kind) { return KindRow(kind).rule == Rule::OperatorFill; }
// Posed from the pupil's 错题本 instead of drawn.
inline bool IsNotebookKind(DrillKind kind) { return KindRow(kind).rule == Rule::Notebook; }
// Its questions are drawn by its rule in arithmetic.h: the arithmetic kinds of the menus.
inline bool IsDrawnKind(DrillKind kind) {
  return !IsOperatorFillKind(kind) && !IsNotebookKind(kind) && KindRow(kind).rule != Rule::Practice;
}
// Its questions are the facts mastery chooses for the pupil (mastery/practice.h).
inline bool IsPracticeKind(DrillKind kind) { return KindRow(kind).rule == Rule::Practice; }

// The type of a menu item, null for an item that chooses none.
const DrillType* TypeOfItem(std::string_view item);
// The type of a history id, null for an id no type has.
const DrillType* TypeOfId(std::string_view id);
// The type a kind's toolbar button chooses (its row names it); null for a kind without a
// button, or a row that names no type of its own kind.
const DrillType* ButtonType(const DrillKindRow& kind);
// The notebook drill.
const DrillType& NotebookType();
// The 巩固练习 type in the 记录 menu: the operation the pupil knows least.
const DrillType& WeakestPracticeType();
// The type at start-up (the first row) and the type the custom dialog hands over.
const DrillType& DefaultType();
const DrillType& CustomType();
// The kinds mathdrill hands the history: every type in the table's order, then the 24-point
// game, whose games its 练习记录 shows too.
std::vector<history::Kind> HistoryKinds();
// The range of a type as the limits take it: kWithinTwenty or kWithinHundred.
inline int RangeOf(const DrillType& type) { return type.range == 100 ? kWithinHundred : kWithinTwenty; }

// The kinds with a button in toolbar group A, and the place of a kind's button among them
// (0 for the first; -1 when it has none).
constexpr int ButtonKindCount() {
  int n = 0;
  for (const DrillKindRow& k : kDrillKinds) n += k.button.key != nullptr;
  return n;
}
constexpr int ButtonIndex(DrillKind kind) {
  int n = 0;
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.kind == kind) return k.button.key ? n : -1;
    n += k.button.key != nullptr;
  }
  return -1;
}

}  // namespace drill
