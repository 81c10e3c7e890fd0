// The drills of mathdrill as data: one row per drill kind and one row per drill type a pupil
// can choose. Everything that names, offers, poses or records a drill reads these tables: the
// main window's menus, toolbar group A and status panel, the question generator
// (arithmetic.h), the worksheet's question types and the progress history.
//
// A new drill type is a row of kDrillTypes. A new kind is also a value of DrillKind, a row of
// kDrillKinds (its toolbar button and worksheet type, if any) and its rule in arithmetic.cpp.
#pragma once

#include <string_view>

namespace drill {

// In the order of toolbar group A and of the worksheet's type options.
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
  Notebook,            // 错题: the pupil's past wrong questions (the progress history's notebook)
};

// The extra rule of the 100-range drills.
enum class RangeRule {
  None,     // the 20 range
  Plain,    // "101": results below 100
  Carry,    // "100": with carrying or borrowing (for 单项加减 only the range of 100)
  NoCarry,  // "100w": without carrying or borrowing
};

// The picture of a toolbar button: a glyph on a coloured tile, drawn by tools/drill_art.
struct Glyph {
  const char* text;
  unsigned colour;   // 0xRRGGBB
  int pixels;        // height of the glyph
};

struct DrillKindRow {
  DrillKind kind;
  const char* name;          // drillKind as shown in status panel 1 and in the announcement
  // Its button in toolbar group A, which chooses the kind in the 20 range; key null: none.
  const char* buttonKey;
  const char* buttonTip;     // the button's tooltip
  const char* buttonTitle;   // the title the button gives (status panel 1's tooltip)
  Glyph glyph;
  // The worksheet's question type made by the kind's rule; null: not offered on worksheets.
  const char* sheetType;
  int sheetPosition;         // its option's place in the worksheet dialog, from the top
  bool operatorFill;         // posed by the operator-fill generator, not as a question in bds
};

inline constexpr DrillKindRow kDrillKinds[] = {
    {DrillKind::SingleAddition, "单项加法", "dj", "20以内单项加法", "20以内单项加法", {"+", 0x3C8CE6, 19}, "单项加法", 0,
     false},
    {DrillKind::SingleSubtraction, "单项减法", "djj", "20以内单项减法", "20以内单项减法", {"\u2212", 0x965ADC, 19},
     "单项减法", 1, false},
    {DrillKind::ChainedAddition, "连加", "lj", "20以内连加", "20以内连加", {"++", 0x1EAAAA, 13}, "多项连加", 3, false},
    {DrillKind::ChainedSubtraction, "连减", "ljj", "20以内连减", "20以内连减", {"\u2212\u2212", 0xC850AA, 13},
     "多项连减", 4, false},
    {DrillKind::AddOrSubtract, "单项加减", "jj", "20以内单项加减", "20以内单项加减", {"\u00B1", 0x5A78DC, 18},
     "单项加减", 2, false},
    {DrillKind::Mixed, "混合加减法", "fhjj", "20以内混合加减法", "20以内混合加减法", {"+\u2212", 0xE66E3C, 13},
     "混合加减", 5, false},
    {DrillKind::Multiplication, "乘法", "cf", "乘法口诀训练", "乘法口诀", {"\u00D7", 0xDC3C6E, 19}, "简单乘法", 6, false},
    {DrillKind::OperatorFill, "巧填符号", nullptr, nullptr, nullptr, {}, "巧填符号", 8, true},
    {DrillKind::CustomOperatorFill, "自定义方式", nullptr, nullptr, nullptr, {}, nullptr, 0, true},
    {DrillKind::Notebook, "错题", nullptr, nullptr, nullptr, {}, nullptr, 0, false},
};

// The settings an operator-fill type gives (keys sj, dx, hb, sjs); null leaves one as it is.
struct OperatorFillPreset {
  const char* sj;
  const char* dx;
  const char* hb;
  const char* sjs;
};

struct DrillType {
  const char* id;            // stable name of the type in the progress history: never changed
                             // once a history file may hold it
  const char* label;         // the type's Chinese name in the history's windows and exports
  DrillKind kind;
  const char* title;         // drillTitle: tooltips of toolbar button 2 and status panel 1
  int range;                 // 20 or 100: the operand maxima (19, 9, 9 or 99, 99, 99)
  RangeRule rule;
  int levelOffset;           // added to the level to give the minimum speed
  // The menu that holds its item (a drill menu of kDrillMenus, or a submenu of 巧填符号), the
  // item that chooses it and its caption. No item: the custom dialog chooses the type.
  const char* menu;
  const char* item;
  const char* caption;
  OperatorFillPreset preset;
};

// The 记录 menu, which holds the notebook drill's item among the history's commands.
inline constexpr const char* kRecordsMenu = "jl";

// In the order of their menus' items: the 20-range types of a menu, a line, its 100-range types.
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
    // The pupil's past wrong arithmetic questions, most recent and most often missed first
    // (question.h: NotebookQuestion).
    {"notebook", "错题重练", DrillKind::Notebook, "错题重练", 20, RangeRule::None, 2, kRecordsMenu, "jlct", "错题重练",
     {}},
};

// The drill menus of the menu bar, in their order; each lists the types that name it.
struct DrillMenu {
  const char* name;
  const char* caption;
};
inline constexpr DrillMenu kDrillMenus[] = {{"jf", "加法"}, {"jj", "减法"}, {"jjhh", "加减混合"}, {"cf", "乘法"}};

const DrillKindRow& KindRow(DrillKind kind);
inline const char* KindName(DrillKind kind) { return KindRow(kind).name; }
inline bool IsOperatorFillKind(DrillKind kind) { return KindRow(kind).operatorFill; }
// Posed from the pupil's notebook instead of drawn.
inline bool IsNotebookKind(DrillKind kind) { return kind == DrillKind::Notebook; }
// Its questions are drawn by its rule in arithmetic.h: the arithmetic kinds of the menus.
inline bool IsDrawnKind(DrillKind kind) { return !IsOperatorFillKind(kind) && !IsNotebookKind(kind); }

// The type of a menu item, null for an item that chooses none.
const DrillType* TypeOfItem(std::string_view item);
// The type of a history id, null for an id no type has.
const DrillType* TypeOfId(std::string_view id);
// The notebook drill.
const DrillType& NotebookType();
// The type a toolbar button chooses: the first 20-range type of the kind.
const DrillType& ButtonType(DrillKind kind);
// The type at start-up (the first row) and the type the custom dialog hands over.
const DrillType& DefaultType();
const DrillType& CustomType();

// The kinds with a button in toolbar group A, and the place of a kind's button among them
// (0 for the first; -1 when it has none).
constexpr int ButtonKindCount() {
  int n = 0;
  for (const DrillKindRow& k : kDrillKinds) n += k.buttonKey != nullptr;
  return n;
}
constexpr int ButtonIndex(DrillKind kind) {
  int n = 0;
  for (const DrillKindRow& k : kDrillKinds) {
    if (k.kind == kind) return k.buttonKey ? n : -1;
    n += k.buttonKey != nullptr;
  }
  return -1;
}

}  // namespace drill
