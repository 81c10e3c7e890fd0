#include "mathdrill/history/kinds.h"

#include "mathdrill/drill/drill_state.h"

namespace history {

namespace {

// The drill kinds of the main window with their 100-range rule ("" for the 20 range).
struct DrillKey {
  const char* drillKind;
  const char* rangeRule;
  const char* id;
};

const DrillKey kDrillKeys[] = {
    {drill::kSingleAddition, "", "add20"},
    {drill::kChainedAddition, "", "addchain20"},
    {drill::kSingleAddition, drill::kRuleNoCarry, "add100nocarry"},
    {drill::kSingleAddition, drill::kRuleCarry, "add100carry"},
    {drill::kSingleAddition, drill::kRulePlain, "add100"},
    {drill::kSingleSubtraction, "", "sub20"},
    {drill::kChainedSubtraction, "", "subchain20"},
    {drill::kSingleSubtraction, drill::kRuleNoCarry, "sub100noborrow"},
    {drill::kSingleSubtraction, drill::kRuleCarry, "sub100borrow"},
    {drill::kSingleSubtraction, drill::kRulePlain, "sub100"},
    {drill::kAddOrSubtract, "", "addsub20"},
    {drill::kMixed, "", "mixed20"},
    {drill::kAddOrSubtract, drill::kRuleCarry, "addsub100"},
    {drill::kMultiplication, "", "times"},
};

}  // namespace

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"add20", "20以内单项加法", true},
      {"addchain20", "20以内三项连加", true},
      {"add100nocarry", "100以内无进位加法", true},
      {"add100carry", "100以内进位加法", true},
      {"add100", "100以内单项加法", true},
      {"sub20", "20以内单项减法", true},
      {"subchain20", "20以内三项连减", true},
      {"sub100noborrow", "100以内无借位减法", true},
      {"sub100borrow", "100以内借位减法", true},
      {"sub100", "100以内单项减法", true},
      {"addsub20", "20以内单项加减", true},
      {"mixed20", "20以内混合加减", true},
      {"addsub100", "100以内单项加减", true},
      {"times", "乘法口诀训练", true},
      {"fill-seq-join", "巧填符号（序列数字允许组合）", false},
      {"fill-seq-nojoin", "巧填符号（序列数字禁止组合）", false},
      {"fill-rand-nojoin", "巧填符号（随机数字禁止组合）", false},
      {"fill-rand-join", "巧填符号（随机数字允许组合）", false},
      {"fill-custom", "巧填符号（自定义）", false},
      {kNotebookKind, "错题重练", true},
      {kGame24Kind, "二十四点", false},
  };
  return kinds;
}

const Kind* FindKind(const std::string& id) {
  for (const Kind& k : Kinds()) {
    if (id == k.id) return &k;
  }
  return nullptr;
}

std::string KindLabel(const std::string& id) {
  const Kind* k = FindKind(id);
  return k ? k->label : id;
}

std::string KindOfDrill(const std::string& drillKind, const std::string& rangeRule, const std::string& sj,
                        const std::string& hb) {
  if (drillKind == drill::kCustomOperatorFill) return "fill-custom";
  if (drillKind == drill::kOperatorFill) {
    const bool random = sj == "1", join = hb == "1";
    if (random) return join ? "fill-rand-join" : "fill-rand-nojoin";
    return join ? "fill-seq-join" : "fill-seq-nojoin";
  }
  for (const DrillKey& k : kDrillKeys) {
    if (drillKind == k.drillKind && rangeRule == k.rangeRule) return k.id;
  }
  return {};
}

}  // namespace history
