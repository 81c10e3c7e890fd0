// SPDX-License-Identifier: GPL-3.0-or-later
// The text of a PDF file as a reader takes it (search, copy, pdftotext) comes from each
// font's ToUnicode map, which names the character of every glyph. Qt's PDF writer names the
// lowest code point the face maps to the glyph, and a CJK face draws each CJK radical
// (U+2E80-U+2FDF) with the glyph of the ideograph it stands for, so a sheet drawn with an
// installed face reads ⼩树苗 for 小树苗 and 第 1 ⻚ for 第 1 页. This mends such a file.
#pragma once

#include <optional>
#include <string>

namespace common {

// The unified ideograph the CJK radical `c` stands for (⼩ U+2F29 gives 小 U+5C0F, ⻚ U+2EDA
// gives 页 U+9875), from Unicode's character data; `c` itself for any other character.
char32_t IdeographOfRadical(char32_t c);

// A ToUnicode map (a CMap) with every radical it names replaced by its ideograph; a range of
// consecutive characters that takes in a radical is written out character by character.
// The map itself when it names no radical.
std::string MendToUnicodeMap(const std::string& cmap);

// The PDF file with its ToUnicode maps mended, as an incremental update appended to it (the
// bytes before stay as they are). Nothing when no map needs mending, and when the file is
// not one this reads: cross-reference tables (not streams) and uncompressed maps, as Qt
// writes them.
std::optional<std::string> MendPdfText(const std::string& pdf);

}  // namespace common
