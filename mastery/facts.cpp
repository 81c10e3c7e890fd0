// SPDX-License-Identifier: GPL-3.0-or-later
#include "mastery/facts.h"

#include <algorithm>
#include <cctype>

namespace mastery {

namespace {

// Operands a question's text may hold; longer numbers make the question Other.
constexpr int kMaxDigits = 6;
// The largest sum or minuend of the two-digit categories.
constexpr int kTwoDigitRange = 100;

// Carrying and borrowing are judged by the drill's own passing test under CarryRule::Every, so a
// fact's carry or borrow category follows that rule, not a check made here.
bool Carries(int a, int b) { return drill::AdditionPasses(drill::CarryRule::Every, a, b); }
bool Borrows(int a, int b) { return drill::SubtractionPasses(drill::CarryRule::Every, a, b); }

// Takes a fact that IsFact accepts: addition is sorted by its sum, so 3+7 is AdditionWithin10 and
// 8+5 (sum 13) goes on to the carry test; subtraction is sorted by its minuend, so 10-3 is
// SubtractionWithin10 and 13-5 goes to the borrow test; multiplication falls out of the switch
// into TimesTable.
Category FactCategory(const Fact& f) {
  switch (f.op) {
    case Operator::Plus:
      if (f.a + f.b <= kSmallRange) return Category::AdditionWithin10;
      return Carries(f.a, f.b) ? Category::AdditionWithin20Carry : Category::AdditionWithin20;
    case Operator::Minus:
      if (f.a <= kSmallRange) return Category::SubtractionWithin10;
      return Borrows(f.a, f.b) ? Category::SubtractionWithin20Borrow : Category::SubtractionWithin20;
    case Operator::Times: break;
  }
  return Category::TimesTable;
}

// A single operation that is no fact.
Category TwoDigitCategory(Operator op, int a, int b) {
  // Both operands must be non-negative; a sum must stay within 100, and a difference must not go
  // below zero with its minuend within 100. So 5-7, 120-5 and any multiplication such as 3×12 fall
  // through to Other.
  const bool operands = a >= 0 && b >= 0;
  if (op == Operator::Plus && operands && a + b <= kTwoDigitRange) {
    return Carries(a, b) ? Category::AdditionTwoDigitCarry : Category::AdditionTwoDigit;
  }
  if (op == Operator::Minus && operands && b <= a && a <= kTwoDigitRange) {
    return Borrows(a, b) ? Category::SubtractionTwoDigitBorrow : Category::SubtractionTwoDigit;
  }
  return Category::Other;
}

// Only the two operators decide, never the operands, so 50+60+70 is still ChainedAddition; any
// multiplication makes the chain Other, and no fact is ever attached.
Skill ClassifyChain(Operator op1, Operator op2) {
  const bool adds = op1 == Operator::Plus && op2 == Operator::Plus;
  const bool subtracts = op1 == Operator::Minus && op2 == Operator::Minus;
  auto addsOrSubtracts = [](Operator op) { return op == Operator::Plus || op == Operator::Minus; };
  const bool mixes = addsOrSubtracts(op1) && addsOrSubtracts(op2);
  if (adds) return {Category::ChainedAddition, std::nullopt};
  if (subtracts) return {Category::ChainedSubtraction, std::nullopt};
  return {mixes ? Category::Mixed : Category::Other, std::nullopt};
}

// A question's text read as numbers joined by operators.
struct Expression {
  // After a successful ReadExpression, numbers always holds exactly one more entry than operators,
  // because the loop reads a number first and stops at a number with no operator after it.
  std::vector<int> numbers;
  std::vector<Operator> operators;
};

void SkipBlanks(std::string_view text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

// Reads at most kMaxDigits digits and fails if another digit follows, so "1234567" is rejected
// rather than split, and std::stoi never sees more than six digits. There is no sign, so "-3"
// fails.
std::optional<int> ReadNumber(std::string_view text, size_t& at) {
  SkipBlanks(text, at);
  const size_t start = at;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < kMaxDigits) ++at;
  if (at == start || (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))) return std::nullopt;
  return std::stoi(std::string(text.substr(start, at - start)));
}

// Signs are tried in drill::kOperators order and the first match wins; at never passes the end, so
// substr only yields a shorter or empty view.
std::optional<Operator> ReadOperator(std::string_view text, size_t& at) {
  SkipBlanks(text, at);
  for (const drill::OperatorRow& row : drill::kOperators) {
    const std::string_view sign = row.sign;
    if (text.substr(at, sign.size()) == sign) {
      at += sign.size();
      return row.op;
    }
  }
  return std::nullopt;
}

// Numbers and operators, then at most "=" and blanks.
std::optional<Expression> ReadExpression(std::string_view text) {
  Expression e;
  size_t at = 0;
  // Numbers and operators alternate, so a trailing operator ("7+") or empty text fails at
  // ReadNumber.
  for (;;) {
    const std::optional<int> n = ReadNumber(text, at);
    if (!n) return std::nullopt;
    e.numbers.push_back(*n);
    const std::optional<Operator> op = ReadOperator(text, at);
    if (!op) break;
    e.operators.push_back(*op);
  }
  // At most one "=" and blanks may end the text, so an answered text such as "7+8=15" is
  // unreadable and gets no skill.
  if (at < text.size() && text[at] == '=') ++at;
  SkipBlanks(text, at);
  if (at != text.size()) return std::nullopt;
  return e;
}

// Scans 0 to 20 for both operands and keeps what IsFact accepts, which limits multiplication to 1
// to 9. The stable sort by category keeps the a-then-b order inside each category, giving the
// order facts.h promises.
std::vector<Fact> EnumerateFacts(std::optional<Operator> only) {
  std::vector<Fact> facts;
  for (Operator op : kOperations) {
    if (only && op != *only) continue;
    for (int a = 0; a <= kFactRange; ++a) {
      for (int b = 0; b <= kFactRange; ++b) {
        if (IsFact({op, a, b})) facts.push_back({op, a, b});
      }
    }
  }
  std::stable_sort(facts.begin(), facts.end(),
                   [](const Fact& x, const Fact& y) { return CategoryOf(x) < CategoryOf(y); });
  return facts;
}

}  // namespace

// Falls back to 0, the place of addition, when no entry matches.
int OperationIndex(Operator op) {
  for (int i = 0; i < kOperationCount; ++i) {
    if (kOperations[i] == op) return i;
  }
  return 0;
}

// 0+0 and 20-20 are facts, but 0×5 is not, because the table starts at 1.
bool IsFact(const Fact& f) {
  switch (f.op) {
    case Operator::Plus: return f.a >= 0 && f.b >= 0 && f.a + f.b <= kFactRange;
    case Operator::Minus: return f.b >= 0 && f.b <= f.a && f.a <= kFactRange;
    case Operator::Times: return f.a >= 1 && f.b >= 1 && f.a <= kTableSize && f.b <= kTableSize;
  }
  return false;
}

int FactValue(const Fact& f) { return drill::OperatorRowOf(f.op).apply(f.a, f.b); }

// Does not check IsFact itself; GridOf pairs it with IsFact.
bool WithinRange(const Fact& f, int range) {
  switch (f.op) {
    case Operator::Plus: return f.a + f.b <= range;
    case Operator::Minus: return f.a <= range;
    case Operator::Times: break;
  }
  return true;
}

// Addition takes the first 21×21 block, subtraction the second, and the table the last 81 slots.
// For example 8+5 → 8·21+5 = 173, 13-5 → 441+273+5 = 719, and 3×4 → 882+18+3 = 903. Only facts map
// into their own block, which is why Add checks IsFact first.
int FactSlot(const Fact& f) {
  switch (f.op) {
    case Operator::Plus: return f.a * kGridSide + f.b;
    case Operator::Minus: return kGridSide * kGridSide + f.a * kGridSide + f.b;
    case Operator::Times: break;
  }
  return 2 * kGridSide * kGridSide + (f.a - 1) * kTableSize + (f.b - 1);
}

// The function-local static is built once, on the first call, and the returned reference stays
// valid for the rest of the program.
const std::vector<Fact>& AllFacts() {
  static const std::vector<Fact> facts = EnumerateFacts(std::nullopt);
  return facts;
}

// The first call builds all three lists, whichever operator it asks for.
const std::vector<Fact>& FactsOf(Operator op) {
  static const std::vector<Fact> plus = EnumerateFacts(Operator::Plus);
  static const std::vector<Fact> minus = EnumerateFacts(Operator::Minus);
  static const std::vector<Fact> times = EnumerateFacts(Operator::Times);
  switch (op) {
    case Operator::Plus: return plus;
    case Operator::Minus: return minus;
    case Operator::Times: break;
  }
  return times;
}

// Indexes kCategories by the enum's value, so the rows must stay listed in the enum's order, as
// they are.
const CategoryRow& CategoryRowOf(Category c) { return kCategories[CategoryIndex(c)]; }

Category CategoryOf(const Fact& f) { return FactCategory(f); }

Skill SkillOf(const Fact& f) { return {CategoryOf(f), f}; }

// A fact keeps its operands in the skill; anything else carries only its category, so 3×12 is
// Other with no fact.
Skill ClassifyOperation(Operator op, int a, int b) {
  const Fact f{op, a, b};
  if (IsFact(f)) return SkillOf(f);
  return {TwoDigitCategory(op, a, b), std::nullopt};
}

// The shown operands are those the judge computes from (drill::ComputeResult): y op2 z when
// the first operator is empty, x op1 y when the second is, all three when both are there. A
// question without operators (a kept one of the 错题本) is read from its text.
Skill Classify(const drill::Question& q) {
  const std::optional<Operator> op1 = drill::OperatorOfSign(q.op1);
  const std::optional<Operator> op2 = drill::OperatorOfSign(q.op2);
  if (q.op1.empty() && q.op2.empty()) return ClassifyExpression(q.Expression());
  // A sign the drill doesn't know gives Skill{}, which is Other with no fact.
  if (q.op1.empty()) return op2 ? ClassifyOperation(*op2, q.operandB, q.operandC) : Skill{};
  if (q.op2.empty()) return op1 ? ClassifyOperation(*op1, q.operandA, q.operandB) : Skill{};
  if (!op1 || !op2) return Skill{};
  return ClassifyChain(*op1, *op2);
}

Skill ClassifyExpression(std::string_view text) {
  const std::optional<Expression> e = ReadExpression(text);
  if (!e) return Skill{};
  // ReadExpression guarantees numbers[1] exists here. Text with no operator ("7=") or with three
  // or more falls to Other.
  if (e->operators.size() == 1) return ClassifyOperation(e->operators[0], e->numbers[0], e->numbers[1]);
  if (e->operators.size() == 2) return ClassifyChain(e->operators[0], e->operators[1]);
  return Skill{};
}

std::string FactText(const Fact& f) {
  return std::to_string(f.a) + drill::OperatorRowOf(f.op).sign + std::to_string(f.b);
}

std::string SkillId(const Skill& s) { return s.fact ? FactText(*s.fact) : CategoryRowOf(s.category).id; }

// Category ids are checked first. A fact id must read back as exactly its FactText, so "8+5=",
// "08+5" or "8 + 5" are refused, and each fact has a single id.
std::optional<Skill> SkillOfId(std::string_view id) {
  for (const CategoryRow& row : kCategories) {
    if (id == row.id) return Skill{row.category, std::nullopt};
  }
  const Skill s = ClassifyExpression(id);
  if (s.fact && FactText(*s.fact) == id) return s;
  return std::nullopt;
}

// Mirrors Classify's branches: subtraction fills A and B with op1, while addition and
// multiplication fill B and C with op2. Classify then reads the same operands back.
drill::Question QuestionOf(const Fact& f) {
  drill::Question q;
  const char* sign = drill::OperatorRowOf(f.op).sign;
  if (f.op == Operator::Minus) {
    q.operandA = f.a;
    q.operandB = f.b;
    q.textA = std::to_string(f.a);
    q.textB = std::to_string(f.b);
    q.op1 = sign;
  } else {
    q.operandB = f.a;
    q.operandC = f.b;
    q.textB = std::to_string(f.a);
    q.textC = std::to_string(f.b);
    q.op2 = sign;
  }
  q.answer = FactValue(f);
  return q;
}

// For example 10+7, 7-7, 15-10 and 1×8 are easy, while 9+9 is not.
bool IsEasyFact(const Fact& f) {
  switch (f.op) {
    case Operator::Plus: return f.a <= 1 || f.b <= 1 || f.a == kSmallRange || f.b == kSmallRange;
    case Operator::Minus: return f.b <= 1 || f.b == f.a || f.b == kSmallRange;
    case Operator::Times: break;
  }
  return f.a == 1 || f.b == 1;
}

}  // namespace mastery
