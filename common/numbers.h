// SPDX-License-Identifier: GPL-3.0-or-later
// Lenient number reading: the value of the leading decimal number of a text.
//
// Rules: leading blanks (ASCII space, tab, ideographic space U+3000) are skipped; then an
// optional "+" or "-"; then digits with at most one "." (".5" reads 0.5, "2.5" reads 2.5,
// "3." reads 3). Reading stops at the first other character, so "150abc" reads 150, "1 2"
// reads 1 and "1e3" reads 1. A text without a leading number ("", "abc", "-", ".") reads 0.
// Full-width digits are not digits here: where a pupil types a number, HalfWidthNumberText
// turns what a Chinese input method types into the characters read here.
#pragma once

#include <string>
#include <string_view>

namespace common {

double LenientNumber(std::string_view text);

// The leading number truncated toward zero and clamped to the int range.
int LenientInt(std::string_view text);

// The text with the full-width forms of the characters of a number, as an input method in
// full-width mode types them ("０"…"９", "＋", "－", "．"), replaced by their ASCII
// characters; everything else stays. "３０" gives "30", "１５０ａｂｃ" gives "150ａｂｃ".
std::string HalfWidthNumberText(std::string_view text);

// A number written as decimal digits without a leading blank: whole numbers without a
// decimal point, fractions with "." and at most 10 decimals, without trailing zeros (66.6,
// 100, 0, 75, -3.25, 0.6666666667). Whatever the C locale, the point is ".".
std::string FormatNumber(double value);

}  // namespace common
