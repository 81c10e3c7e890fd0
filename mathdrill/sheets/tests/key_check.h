// SPDX-License-Identifier: GPL-3.0-or-later
// An answer key checked as a teacher checks it, apart from the code that made it: the key's
// answers written into the question's blanks must make a true statement. Reads questions of
// the forms "7+(  )=15", "(  )-6=8", "3×(  )=21", "8+5○12", "58÷8=(  )……(  )", with numbers
// joined by +, -, ×, evaluated left to right.
#pragma once

#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace sheets::testing {

inline constexpr const char* kBlankText = "(  )";
inline constexpr const char* kCircleText = "○";
inline constexpr const char* kEllipsisText = "……";

// "3+4-2" left to right; nothing when it is not such an expression.
inline std::optional<long> Evaluate(const std::string& text) {
  static const std::string kTimes = "×";
  size_t i = 0;
  auto number = [&]() -> std::optional<long> {
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    long n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0');
    return n;
  };
  std::optional<long> value = number();
  while (value && i < text.size()) {
    char op = text[i];
    if (text.compare(i, kTimes.size(), kTimes) == 0) {
      op = '*';
      i += kTimes.size();
    } else if (op == '+' || op == '-') {
      ++i;
    } else {
      return std::nullopt;
    }
    const std::optional<long> next = number();
    if (!next) return std::nullopt;
    value = op == '+' ? *value + *next : op == '-' ? *value - *next : *value * *next;
  }
  return value;
}

inline std::vector<std::string> SplitOn(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

// The question with each blank (and the comparison's circle) filled by the next answer.
inline std::string Filled(const std::string& question, const std::vector<std::string>& answers) {
  std::string filled;
  size_t next = 0, start = 0;
  for (;;) {
    const size_t blank = question.find(kBlankText, start), circle = question.find(kCircleText, start);
    const size_t at = std::min(blank, circle);
    if (at == std::string::npos) break;
    filled += question.substr(start, at - start) + (next < answers.size() ? answers[next++] : "?");
    start = at + (at == blank ? std::string(kBlankText).size() : std::string(kCircleText).size());
  }
  return filled + question.substr(start);
}

// Whether the statement "a=b", "a>b", "a<b" or "a÷b=q……r" holds.
inline bool Holds(const std::string& statement) {
  static const std::string kDivide = "÷";
  if (const size_t divide = statement.find(kDivide); divide != std::string::npos) {
    const std::vector<std::string> sides = SplitOn(statement.substr(divide + kDivide.size()), "=");
    if (sides.size() != 2) return false;
    const std::vector<std::string> result = SplitOn(sides[1], kEllipsisText);
    const std::optional<long> dividend = Evaluate(statement.substr(0, divide)), divisor = Evaluate(sides[0]);
    const std::optional<long> quotient = Evaluate(result[0]);
    const std::optional<long> rest = result.size() > 1 ? Evaluate(result[1]) : std::optional<long>(0);
    return dividend && divisor && quotient && rest && *divisor > 0 && *rest >= 0 && *rest < *divisor &&
           *divisor * *quotient + *rest == *dividend;
  }
  for (const char relation : {'=', '>', '<'}) {
    const size_t at = statement.find(relation);
    if (at == std::string::npos) continue;
    const std::optional<long> left = Evaluate(statement.substr(0, at)), right = Evaluate(statement.substr(at + 1));
    if (!left || !right) return false;
    return relation == '=' ? *left == *right : relation == '>' ? *left > *right : *left < *right;
  }
  return false;
}

// Whether `answers`, put into the blanks of `question`, make it true.
inline bool KeyAnswers(const std::string& question, const std::vector<std::string>& answers) {
  return Holds(Filled(question, answers));
}

}  // namespace sheets::testing
