// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page of an exercise sheet, computed without any toolkit: where the title, the
// name line, every item, its number and its answer box stand, and where pages break. The
// text widths come from a TextMeasure that the binding answers with the printer's faces;
// the binding only paints what this decides.
//
// All lengths are in points (1/72 inch) from the top-left corner of the paper.
#pragma once

#include <string>
#include <vector>

#include "common/printed_sheet.h"

namespace common {

// The faces of a printed sheet: the title (bold), the text of items and name line, the
// answers in the boxes (bold), the solutions under puzzles, and the page footer.
enum class SheetFace { Title, Text, Answer, Solution, Footer };
inline constexpr int kSheetFaceCount = 5;

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The advance width of `text` set in `face` at 1 pt, in points.
  virtual double Width(const std::string& text, SheetFace face) const = 0;
};

inline constexpr double kPointsPerMm = 72 / 25.4;
// No ink closer to the paper's edge than this: most printers cannot print the outer
// 5 mm, and a teacher's copier loses a few more.
inline constexpr double kMinimumMarginMm = 15;

struct PageFrame {
  double width = 0, height = 0;                     // the paper, turned as it is printed
  double left = 0, top = 0, right = 0, bottom = 0;  // the margins
  double ContentWidth() const { return width - left - right; }
};

// The paper with margins of at least kMinimumMarginMm, or wider ones where asked for.
PageFrame FrameWithMargins(double width, double height, double left = 0, double top = 0, double right = 0,
                           double bottom = 0);

// A text on the page: drawn from `x`, centred upright in the line box top..top+height.
struct PlacedText {
  std::string text;
  SheetFace face = SheetFace::Text;
  double points = 0;
  double x = 0, top = 0, height = 0;
  double width = 0;  // as measured
};

struct PlacedBox {
  double x = 0, top = 0, width = 0, height = 0;
};

// A horizontal rule: the line under the numbers of a vertical form.
struct PlacedRule {
  double x = 0, y = 0, width = 0;
};

struct LaidOutPage {
  std::vector<PlacedText> texts;
  std::vector<PlacedBox> boxes;
  std::vector<PlacedRule> rules;
};

struct SheetLayout {
  double itemPoints = 0;  // the type size of the items
  int columns = 0;        // items per printed row
  std::vector<LaidOutPage> pages;
};

SheetLayout LayOutSheet(const PrintedSheet& sheet, const PageFrame& frame, const TextMeasure& measure);

// The lines of `text` set in `face` at `points`, each at most `width` wide, broken between
// Chinese characters but not inside a run of Latin letters and digits (5-2-1=2 stays whole),
// not before closing and not after opening punctuation. A run wider than a line is cut.
std::vector<std::string> WrapText(const std::string& text, double width, double points, SheetFace face,
                                  const TextMeasure& measure);

// "第 n 页 / 共 m 页".
std::string PageFooter(int page, int pages);

// The pages of a print job in the order they go to the printer, as indices from 0 into its
// `pageCount` pages: pages `fromPage` to `toPage` (from 1; all when fromPage is 0, the rest
// when toPage is 0 or past the end), `copies` times over, each copy whole before the next when
// `collate`, else each page its copies in a row.
std::vector<int> PrintedPageOrder(int pageCount, int fromPage, int toPage, int copies, bool collate);

}  // namespace common
