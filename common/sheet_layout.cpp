// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/sheet_layout.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>

#include "common/utf8.h"

namespace common {
namespace {

// The proportions of the printed sheet. Sizes in points; the rest in ems of the type they
// belong to.
constexpr double kMinItemPoints = 14;  // a first-grader writes the answer in the box
constexpr double kMaxItemPoints = 18;  // larger type leaves too few questions on a page
constexpr double kProsePoints = 14;    // the running text of life puzzles
constexpr double kFooterPoints = 10;
constexpr double kLeastNamePoints = 10.5;
constexpr double kTitleScale = 1.5;  // the title at most this much larger than the items
constexpr double kTitleLead = 2;     // and at least this many points larger
constexpr double kTitleLine = 1.5;
constexpr double kNameLine = 2.2;     // room to write on the name line
constexpr double kAfterHeader = 1.0;  // between the header and the first row
constexpr double kRowHeight = 2.0;    // a grid row: the box and a child's handwriting
constexpr double kBoxHeight = 1.4;
constexpr double kBoxHand = 1.4;     // handwritten digits are this much wider than printed
constexpr double kBoxPadding = 0.6;  // beside the widest answer in a box
constexpr double kBoxSpace = 0.2;    // between a box and the text next to it
constexpr double kNumberGap = 0.4;   // between a number and its item
constexpr double kColumnGap = 1.0;   // the least space between two columns
constexpr double kProseLine = 1.7;
constexpr double kBlockGap = 0.5;  // in prose lines, between one puzzle and the next
constexpr double kFooterLine = 1.5;
constexpr double kFooterBand = 2.5;  // kept free for the footer at the foot of a page
constexpr double kTolerance = 1e-6;
// The sections of a practice sheet and their vertical forms (竖式).
constexpr double kSubtitleLine = 1.8;
constexpr double kHeadingLine = 2.2;   // a section's heading, with room above it
constexpr double kVerticalLine = 1.5;  // a row of digits
constexpr double kCarryRoom = 0.8;     // above the rule, for the carry digit
constexpr double kVerticalGap = 1.2;   // below the result, before the next row of forms
constexpr double kOperatorGap = 0.5;   // between the operator and the digits
constexpr double kLeastDigits = 3;     // digits' room in a form, in ems: three digits and some

constexpr std::string_view kNoLineStart[] = {"，", "。", "、", "；", "：", "？", "！", "）", "》", "」", "』",
                                             "”",  "’",  "…",  ",",  ".",  ";",  ":",  "?",  "!",  ")",  "%"};
constexpr std::string_view kNoLineEnd[] = {"（", "《", "「", "『", "“", "‘", "("};

bool OneOf(std::string_view ch, const auto& list) {
  return std::find(std::begin(list), std::end(list), ch) != std::end(list);
}

bool IsLatin(const std::string& ch) { return ch.size() == 1 && ch[0] > ' ' && ch[0] < 0x7f; }

bool CanBreakBefore(const std::vector<std::string>& chars, size_t i) {
  const std::string& before = chars[i - 1];
  const std::string& after = chars[i];
  if (before == " " || after == " ") return true;
  if (IsLatin(before) && IsLatin(after)) return false;
  return !OneOf(after, kNoLineStart) && !OneOf(before, kNoLineEnd);
}

// A wrapped line with its width: the sum of its characters' widths, known from wrapping.
struct Line {
  std::string text;
  double width = 0;
};

void WrapParagraph(const std::string& paragraph, double width, double points, SheetFace face,
                   const TextMeasure& measure, std::vector<Line>& lines) {
  const std::vector<std::string> chars = Utf8Chars(paragraph);
  const size_t n = chars.size();
  std::vector<double> widths(n);
  for (size_t i = 0; i < n; ++i) widths[i] = measure.Width(chars[i], face) * points;
  size_t start = 0;
  for (;;) {
    while (start < n && chars[start] == " ") ++start;
    if (start == n) return;
    size_t end = start;
    double used = 0;
    while (end < n && (end == start || used + widths[end] <= width + kTolerance)) used += widths[end++];
    if (end < n) {
      for (size_t b = end; b > start; --b) {
        if (CanBreakBefore(chars, b)) {
          end = b;
          break;
        }
      }
    }
    size_t last = end;
    while (last > start && chars[last - 1] == " ") --last;
    Line line;
    for (size_t i = start; i < last; ++i) {
      line.text += chars[i];
      line.width += widths[i];
    }
    lines.push_back(std::move(line));
    start = end;
  }
}

std::vector<Line> WrapLines(const std::string& text, double width, double points, SheetFace face,
                            const TextMeasure& measure) {
  std::vector<Line> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    WrapParagraph(text.substr(start, end - start), width, points, face, measure, lines);
    start = end + 1;
  }
  return lines;
}

// The pages as they fill, from the top margin down to the bottom margin (less the footer).
class Pages {
 public:
  Pages(const PageFrame& frame, double footerBand) : frame_(frame), bottom_(frame.height - frame.bottom - footerBand) {
    NewPage();
  }
  void NewPage() {
    pages_.emplace_back();
    y_ = frame_.top;
    if (pages_.size() > 1 && onNewPage_) onNewPage_(*this);
  }
  // What every page after the first starts with.
  void OnNewPage(std::function<void(Pages&)> start) { onNewPage_ = std::move(start); }
  // Starts a new page when a block of `height` does not fit below the last one; a block
  // taller than a whole page starts at the top of a page.
  void Reserve(double height) {
    if (y_ + height > bottom_ + kTolerance && y_ > frame_.top + kTolerance) NewPage();
  }
  void Advance(double height) { y_ += height; }
  double Y() const { return y_; }
  LaidOutPage& Page() { return pages_.back(); }
  std::vector<LaidOutPage> Take() { return std::move(pages_); }

 private:
  const PageFrame& frame_;
  double bottom_;
  double y_ = 0;
  std::vector<LaidOutPage> pages_;
  std::function<void(Pages&)> onNewPage_;
};

// Two lines split where a phrase ends (after a dash, before an opening bracket), as late as
// both lines fit; none when no such split fits.
std::vector<std::string> PhraseSplit(const std::string& text, double width, double points, SheetFace face,
                                     const TextMeasure& measure) {
  const std::vector<std::string> chars = Utf8Chars(text);
  std::vector<std::string> best;
  std::string head;
  for (size_t i = 1; i < chars.size(); ++i) {
    head += chars[i - 1];
    if (chars[i - 1] != "-" && !OneOf(chars[i], kNoLineEnd)) continue;
    const std::string tail = text.substr(head.size());
    if (std::max(measure.Width(head, face), measure.Width(tail, face)) * points <= width + kTolerance) {
      best = {head, tail};
    }
  }
  return best;
}

// Lines of even length: a title that needs two lines is split between phrases or halved,
// rather than leaving one character on the second line.
std::vector<std::string> BalancedLines(const std::string& text, double width, double points, SheetFace face,
                                       const TextMeasure& measure) {
  std::vector<std::string> lines = WrapText(text, width, points, face, measure);
  if (lines.size() < 2) return lines;
  if (lines.size() == 2) {
    if (std::vector<std::string> split = PhraseSplit(text, width, points, face, measure); !split.empty()) return split;
  }
  const size_t count = lines.size();
  for (double target = measure.Width(text, face) * points / static_cast<double>(count); target < width;
       target *= 1.03) {
    std::vector<std::string> even = WrapText(text, target, points, face, measure);
    if (even.size() <= count) return even;
  }
  return lines;
}

double FitPoints(const std::string& text, SheetFace face, double width, const TextMeasure& measure) {
  return width / std::max(measure.Width(text, face), kTolerance);
}

PlacedText Text(const std::string& text, SheetFace face, double points, double x, double top, double height,
                const TextMeasure& measure) {
  return {text, face, points, x, top, height, measure.Width(text, face) * points};
}

void PlaceCentred(Pages& pages, const PageFrame& frame, const std::string& text, SheetFace face, double points,
                  double lineHeight, const TextMeasure& measure) {
  PlacedText placed = Text(text, face, points, 0, pages.Y(), lineHeight, measure);
  placed.x = frame.left + (frame.ContentWidth() - placed.width) / 2;
  pages.Page().texts.push_back(std::move(placed));
  pages.Advance(lineHeight);
}

void PlaceNameLine(const PrintedSheet& sheet, double itemPoints, const PageFrame& frame, const TextMeasure& measure,
                   Pages& pages) {
  if (sheet.nameLine.empty()) return;
  const double width = frame.ContentWidth();
  const double nameFit = FitPoints(sheet.nameLine, SheetFace::Text, width, measure);
  const double namePoints = std::max(std::min(itemPoints, nameFit), kLeastNamePoints);
  for (const std::string& line : BalancedLines(sheet.nameLine, width, namePoints, SheetFace::Text, measure)) {
    PlaceCentred(pages, frame, line, SheetFace::Text, namePoints, kNameLine * namePoints, measure);
  }
}

// The title, larger than the items and centred, the subtitle and the name line under it.
void PlaceHeader(const PrintedSheet& sheet, double itemPoints, const PageFrame& frame, const TextMeasure& measure,
                 Pages& pages) {
  const double width = frame.ContentWidth();
  const double titleFit = FitPoints(sheet.title, SheetFace::Title, width, measure);
  const double titlePoints = std::max(std::min(itemPoints * kTitleScale, titleFit), itemPoints + kTitleLead);
  for (const std::string& line : BalancedLines(sheet.title, width, titlePoints, SheetFace::Title, measure)) {
    PlaceCentred(pages, frame, line, SheetFace::Title, titlePoints, kTitleLine * titlePoints, measure);
  }
  for (const std::string& line : BalancedLines(sheet.subtitle, width, itemPoints, SheetFace::Text, measure)) {
    PlaceCentred(pages, frame, line, SheetFace::Text, itemPoints, kSubtitleLine * itemPoints, measure);
  }
  PlaceNameLine(sheet, itemPoints, frame, measure, pages);
  pages.Advance(kAfterHeader * itemPoints);
}

// The widths of the grid, in ems of the item type.
struct Grid {
  double numberWidth = 0;  // the widest number
  double boxWidth = 0;     // every box: the widest answer and some room
  double itemWidth = 0;    // the widest item with its number
};

double PartsWidth(const SheetItem& item, double boxWidth, const TextMeasure& measure) {
  double width = 0;
  for (size_t i = 0; i < item.parts.size(); ++i) {
    const SheetPart& part = item.parts[i];
    if (i > 0 && (part.box || item.parts[i - 1].box)) width += kBoxSpace;
    width += part.box ? boxWidth : measure.Width(part.text, SheetFace::Text);
  }
  return width;
}

Grid MeasureGrid(const std::vector<SheetItem>& items, const TextMeasure& measure) {
  Grid grid;
  double answerWidth = measure.Width("0", SheetFace::Answer);
  for (const SheetItem& item : items) {
    grid.numberWidth = std::max(grid.numberWidth, measure.Width(item.number, SheetFace::Text));
    for (const SheetPart& part : item.parts) {
      if (part.box) answerWidth = std::max(answerWidth, measure.Width(part.text, SheetFace::Answer));
    }
  }
  grid.boxWidth = answerWidth * kBoxHand + kBoxPadding;
  for (const SheetItem& item : items) {
    grid.itemWidth = std::max(grid.itemWidth, grid.numberWidth + kNumberGap + PartsWidth(item, grid.boxWidth, measure));
  }
  return grid;
}

// The largest type up to kMaxItemPoints that leaves the title on one line and larger.
double BelowTitle(const std::string& title, double width, const TextMeasure& measure) {
  const double belowTitle = FitPoints(title, SheetFace::Title, width, measure) - kTitleLead;
  return std::min(kMaxItemPoints, std::max(kMinItemPoints, belowTitle));
}

// The chosen columns in the largest type up to kMaxItemPoints that leaves the title on one
// line and larger; fewer columns where the chosen ones would need type smaller than
// kMinItemPoints. Gives the columns and the type size.
std::pair<int, double> ChooseGridType(const Grid& grid, int wanted, const std::string& title, double width,
                                      const TextMeasure& measure) {
  auto fit = [&](int columns) {
    return width / std::max(columns * grid.itemWidth + (columns - 1) * kColumnGap, kTolerance);
  };
  int columns = std::max(1, wanted);
  while (columns > 1 && fit(columns) < kMinItemPoints) --columns;
  return {columns, std::min(fit(columns), BelowTitle(title, width, measure))};
}

void PlaceGridItem(const SheetItem& item, const Grid& grid, bool answersShown, double x, double top, double points,
                   const TextMeasure& measure, LaidOutPage& page) {
  const double rowHeight = kRowHeight * points;
  PlacedText number = Text(item.number, SheetFace::Text, points, 0, top, rowHeight, measure);
  number.x = x + grid.numberWidth * points - number.width;
  page.texts.push_back(std::move(number));
  double at = x + (grid.numberWidth + kNumberGap) * points;
  for (size_t i = 0; i < item.parts.size(); ++i) {
    const SheetPart& part = item.parts[i];
    if (i > 0 && (part.box || item.parts[i - 1].box)) at += kBoxSpace * points;
    if (!part.box) {
      page.texts.push_back(Text(part.text, SheetFace::Text, points, at, top, rowHeight, measure));
      at += page.texts.back().width;
      continue;
    }
    const double boxWidth = grid.boxWidth * points;
    const double boxHeight = kBoxHeight * points;
    page.boxes.push_back({at, top + (rowHeight - boxHeight) / 2, boxWidth, boxHeight});
    if (answersShown && !part.text.empty()) {
      PlacedText answer = Text(part.text, SheetFace::Answer, points, 0, top, rowHeight, measure);
      answer.x = at + (boxWidth - answer.width) / 2;
      page.texts.push_back(std::move(answer));
    }
    at += boxWidth;
  }
}

// A run of items on the page: a sheet's own items or one of its sections, with what the
// sheet says of all of them.
struct Block {
  const SheetSection* section = nullptr;  // none: the sheet's own items
  SheetFlow flow = SheetFlow::Grid;
  int columns = 1;
  const std::vector<SheetItem>* items = nullptr;
  Grid grid;              // a grid's widths
  int chosenColumns = 1;  // the columns the grid or the vertical forms take
};

void PlaceGrid(const Block& block, const PrintedSheet& sheet, double points, const PageFrame& frame,
               const TextMeasure& measure, Pages& pages) {
  const double rowHeight = kRowHeight * points;
  // The first column at the left margin, the widest item of the last one ending at the right.
  const double pitch =
      block.chosenColumns > 1 ? (frame.ContentWidth() - block.grid.itemWidth * points) / (block.chosenColumns - 1) : 0;
  const std::vector<SheetItem>& items = *block.items;
  const size_t columns = static_cast<size_t>(block.chosenColumns);
  for (size_t first = 0; first < items.size(); first += columns) {
    pages.Reserve(rowHeight);
    for (size_t k = 0; k < columns && first + k < items.size(); ++k) {
      PlaceGridItem(items[first + k], block.grid, sheet.answersShown, frame.left + static_cast<double>(k) * pitch,
                    pages.Y(), points, measure, pages.Page());
    }
    pages.Advance(rowHeight * (1 + std::max(0, sheet.blankLines)));
  }
}

std::string JoinedText(const SheetItem& item) {
  std::string text;
  for (const SheetPart& part : item.parts) text += part.text;
  return text;
}

// Where running text stands: right of the widest number.
struct ProseColumn {
  double numberWidth = 0, textX = 0, textWidth = 0;
};

ProseColumn ProseColumnOf(const std::vector<SheetItem>& items, const PageFrame& frame, const TextMeasure& measure) {
  ProseColumn column;
  for (const SheetItem& item : items) {
    column.numberWidth = std::max(column.numberWidth, measure.Width(item.number, SheetFace::Text) * kProsePoints);
  }
  column.textX = frame.left + column.numberWidth + kNumberGap * kProsePoints;
  column.textWidth = frame.ContentWidth() - (column.textX - frame.left);
  return column;
}

// An item's lines, then its solution's; how many of them are the item's.
std::pair<std::vector<Line>, size_t> ProseLines(const SheetItem& item, const ProseColumn& column,
                                                const TextMeasure& measure) {
  std::vector<Line> lines = WrapLines(JoinedText(item), column.textWidth, kProsePoints, SheetFace::Text, measure);
  if (lines.empty()) lines.emplace_back();
  const size_t itemLines = lines.size();
  for (Line& s : WrapLines(item.solution, column.textWidth, kProsePoints, SheetFace::Solution, measure)) {
    lines.push_back(std::move(s));
  }
  return {std::move(lines), itemLines};
}

// Each item with its solution as one block that starts a new page rather than break.
void PlaceProse(const std::vector<SheetItem>& items, int blankLines, const PageFrame& frame, const TextMeasure& measure,
                Pages& pages) {
  const double points = kProsePoints;
  const double line = kProseLine * points;
  const ProseColumn column = ProseColumnOf(items, frame, measure);
  for (const SheetItem& item : items) {
    auto [lines, puzzleLines] = ProseLines(item, column, measure);
    pages.Reserve(line * static_cast<double>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i) {
      pages.Reserve(line);  // only a block taller than a page breaks
      if (i == 0) {
        PlacedText number = Text(item.number, SheetFace::Text, points, 0, pages.Y(), line, measure);
        number.x = frame.left + column.numberWidth - number.width;
        pages.Page().texts.push_back(std::move(number));
      }
      const SheetFace face = i < puzzleLines ? SheetFace::Text : SheetFace::Solution;
      pages.Page().texts.push_back(
          {std::move(lines[i].text), face, points, column.textX, pages.Y(), line, lines[i].width});
      pages.Advance(line);
    }
    pages.Advance(line * (std::max(0, blankLines) + kBlockGap));
  }
}

// The widths of a vertical form, in ems: its number, its operator, its digits.
struct VerticalCell {
  double numberWidth = 0, operatorWidth = 0, digitsWidth = 0;
  double Width() const { return numberWidth + kNumberGap + operatorWidth + kOperatorGap + digitsWidth; }
  double Height() const { return 3 * kVerticalLine + kCarryRoom + kVerticalGap; }
};

VerticalCell MeasureVertical(const std::vector<SheetItem>& items, const TextMeasure& measure) {
  VerticalCell cell;
  cell.digitsWidth = kLeastDigits * measure.Width("0", SheetFace::Answer) * kBoxHand;
  for (const SheetItem& item : items) {
    const SheetVertical& v = item.vertical;
    cell.numberWidth = std::max(cell.numberWidth, measure.Width(item.number, SheetFace::Text));
    cell.operatorWidth = std::max(cell.operatorWidth, measure.Width(v.op, SheetFace::Text));
    for (const std::string& digits : {v.top, v.bottom}) {
      cell.digitsWidth = std::max(cell.digitsWidth, measure.Width(digits, SheetFace::Text));
    }
    cell.digitsWidth = std::max(cell.digitsWidth, measure.Width(v.result, SheetFace::Answer));
  }
  return cell;
}

int VerticalColumns(const VerticalCell& cell, int wanted, double points, double width) {
  int columns = std::max(1, wanted);
  while (columns > 1 && columns * cell.Width() * points + (columns - 1) * kColumnGap * points > width) --columns;
  return columns;
}

// A text right-aligned at `right`.
PlacedText RightAligned(const std::string& text, SheetFace face, double points, double right, double top, double height,
                        const TextMeasure& measure) {
  PlacedText placed = Text(text, face, points, 0, top, height, measure);
  placed.x = right - placed.width;
  return placed;
}

// The number, the top number; the operator and the bottom number; room for the carry digit;
// the rule; the result on an answer sheet.
void PlaceVerticalItem(const SheetItem& item, const VerticalCell& cell, bool answersShown, double x, double top,
                       double points, const TextMeasure& measure, LaidOutPage& page) {
  const double line = kVerticalLine * points;
  const double right = x + cell.Width() * points;
  const double operatorX = x + (cell.numberWidth + kNumberGap) * points;
  page.texts.push_back(
      RightAligned(item.number, SheetFace::Text, points, x + cell.numberWidth * points, top, line, measure));
  page.texts.push_back(RightAligned(item.vertical.top, SheetFace::Text, points, right, top, line, measure));
  page.texts.push_back(Text(item.vertical.op, SheetFace::Text, points, operatorX, top + line, line, measure));
  page.texts.push_back(RightAligned(item.vertical.bottom, SheetFace::Text, points, right, top + line, line, measure));
  const double rule = top + 2 * line + kCarryRoom * points;
  page.rules.push_back({operatorX, rule, right - operatorX});
  if (answersShown && !item.vertical.result.empty()) {
    page.texts.push_back(RightAligned(item.vertical.result, SheetFace::Answer, points, right, rule, line, measure));
  }
}

void PlaceVerticals(const Block& block, const VerticalCell& cell, const PrintedSheet& sheet, double points,
                    const PageFrame& frame, const TextMeasure& measure, Pages& pages) {
  const double height = cell.Height() * points;
  const double pitch =
      block.chosenColumns > 1 ? (frame.ContentWidth() - cell.Width() * points) / (block.chosenColumns - 1) : 0;
  const std::vector<SheetItem>& items = *block.items;
  const size_t columns = static_cast<size_t>(block.chosenColumns);
  for (size_t first = 0; first < items.size(); first += columns) {
    pages.Reserve(height);
    for (size_t k = 0; k < columns && first + k < items.size(); ++k) {
      PlaceVerticalItem(items[first + k], cell, sheet.answersShown, frame.left + static_cast<double>(k) * pitch,
                        pages.Y(), points, measure, pages.Page());
    }
    pages.Advance(height + kRowHeight * points * std::max(0, sheet.blankLines));
  }
}

// The sheet's own items (when it has some or no sections), then its sections.
std::vector<Block> Blocks(const PrintedSheet& sheet) {
  std::vector<Block> blocks;
  if (!sheet.items.empty() || sheet.sections.empty())
    blocks.push_back({nullptr, sheet.flow, sheet.columns, &sheet.items});
  for (const SheetSection& s : sheet.sections) blocks.push_back({&s, s.flow, s.columns, &s.items});
  return blocks;
}

// A section's heading, kept on the page of the section's first row (`firstRow` high).
void PlaceHeading(const SheetSection& section, double firstRow, double points, const PageFrame& frame,
                  const TextMeasure& measure, Pages& pages) {
  if (section.heading.empty()) return;
  const double line = kHeadingLine * points;
  pages.Reserve(line + firstRow);
  pages.Page().texts.push_back(Text(section.heading, SheetFace::Title, points, frame.left, pages.Y(), line, measure));
  pages.Advance(line);
}

SheetLayout LayOutPages(const PrintedSheet& sheet, const PageFrame& frame, const TextMeasure& measure,
                        double footerBand) {
  SheetLayout layout;
  Pages pages(frame, footerBand);
  std::vector<Block> blocks = Blocks(sheet);
  const double width = frame.ContentWidth();
  // One type size for the whole sheet: the smallest its grids take, and the running text's
  // size on a sheet of running text alone.
  double points = 0;
  for (Block& b : blocks) {
    if (b.flow == SheetFlow::Prose) continue;
    double wanted = BelowTitle(sheet.title, width, measure);
    if (b.flow == SheetFlow::Grid) {
      b.grid = MeasureGrid(*b.items, measure);
      std::tie(b.chosenColumns, wanted) = ChooseGridType(b.grid, b.columns, sheet.title, width, measure);
    }
    points = points == 0 ? wanted : std::min(points, wanted);
  }
  if (points == 0) points = kProsePoints;
  std::vector<VerticalCell> cells(blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].flow != SheetFlow::Vertical) continue;
    cells[i] = MeasureVertical(*blocks[i].items, measure);
    blocks[i].chosenColumns = VerticalColumns(cells[i], blocks[i].columns, points, width);
  }
  layout.itemPoints = points;
  layout.columns = blocks.front().flow == SheetFlow::Prose ? 1 : blocks.front().chosenColumns;
  PlaceHeader(sheet, points, frame, measure, pages);
  if (sheet.nameLineOnEveryPage) {
    pages.OnNewPage([&](Pages& page) {
      PlaceNameLine(sheet, points, frame, measure, page);
      page.Advance(kAfterHeader * points);
    });
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    const Block& b = blocks[i];
    double firstRow = b.flow == SheetFlow::Vertical ? cells[i].Height() * points : kRowHeight * points;
    if (b.flow == SheetFlow::Prose && !b.items->empty()) {
      const auto lines = ProseLines(b.items->front(), ProseColumnOf(*b.items, frame, measure), measure).first;
      firstRow = kProseLine * kProsePoints * static_cast<double>(lines.size());
    }
    if (b.section) PlaceHeading(*b.section, firstRow, points, frame, measure, pages);
    switch (b.flow) {
      case SheetFlow::Grid: PlaceGrid(b, sheet, points, frame, measure, pages); break;
      case SheetFlow::Prose: PlaceProse(*b.items, sheet.blankLines, frame, measure, pages); break;
      case SheetFlow::Vertical: PlaceVerticals(b, cells[i], sheet, points, frame, measure, pages); break;
    }
  }
  layout.pages = pages.Take();
  return layout;
}

void AddFooters(SheetLayout& layout, const PageFrame& frame, const TextMeasure& measure) {
  const int count = static_cast<int>(layout.pages.size());
  const double height = kFooterLine * kFooterPoints;
  for (int n = 0; n < count; ++n) {
    PlacedText footer = Text(PageFooter(n + 1, count), SheetFace::Footer, kFooterPoints, 0,
                             frame.height - frame.bottom - height, height, measure);
    footer.x = frame.left + (frame.ContentWidth() - footer.width) / 2;
    layout.pages[static_cast<size_t>(n)].texts.push_back(std::move(footer));
  }
}

}  // namespace

PageFrame FrameWithMargins(double width, double height, double left, double top, double right, double bottom) {
  const double least = kMinimumMarginMm * kPointsPerMm;
  return {width, height, std::max(left, least), std::max(top, least), std::max(right, least), std::max(bottom, least)};
}

std::vector<std::string> WrapText(const std::string& text, double width, double points, SheetFace face,
                                  const TextMeasure& measure) {
  std::vector<std::string> lines;
  for (Line& line : WrapLines(text, width, points, face, measure)) lines.push_back(std::move(line.text));
  return lines;
}

std::string PageFooter(int page, int pages) {
  return "第 " + std::to_string(page) + " 页 / 共 " + std::to_string(pages) + " 页";
}

std::vector<int> PrintedPageOrder(int pageCount, int fromPage, int toPage, int copies, bool collate) {
  const int first = fromPage > 0 ? std::min(fromPage, pageCount + 1) : 1;
  const int last = fromPage > 0 && toPage > 0 ? std::clamp(toPage, first - 1, pageCount) : pageCount;
  copies = std::max(1, copies);
  std::vector<int> order;
  for (int outer = 0; outer < (collate ? copies : 1); ++outer) {
    for (int page = first; page <= last; ++page) {
      for (int inner = 0; inner < (collate ? 1 : copies); ++inner) order.push_back(page - 1);
    }
  }
  return order;
}

namespace {

// The frame of a bordered sheet: two boxes along the margins, and the text within a frame
// that much narrower.
constexpr double kBorderGap = 4;     // points between the two boxes
constexpr double kBorderInset = 28;  // points from the margin to the text

SheetLayout LayOutBordered(PrintedSheet sheet, const PageFrame& frame, const TextMeasure& measure) {
  sheet.border = false;
  PageFrame inner = frame;
  inner.left += kBorderInset;
  inner.right += kBorderInset;
  inner.top += kBorderInset;
  inner.bottom += kBorderInset;
  SheetLayout layout = LayOutSheet(sheet, inner, measure);
  const double width = frame.ContentWidth(), height = frame.height - frame.top - frame.bottom;
  for (LaidOutPage& page : layout.pages) {
    page.boxes.push_back({frame.left, frame.top, width, height});
    page.boxes.push_back(
        {frame.left + kBorderGap, frame.top + kBorderGap, width - 2 * kBorderGap, height - 2 * kBorderGap});
  }
  return layout;
}

}  // namespace

SheetLayout LayOutSheet(const PrintedSheet& sheet, const PageFrame& frame, const TextMeasure& measure) {
  if (sheet.border) return LayOutBordered(sheet, frame, measure);
  SheetLayout layout = LayOutPages(sheet, frame, measure, 0);
  if (layout.pages.size() > 1) {
    layout = LayOutPages(sheet, frame, measure, kFooterBand * kFooterPoints);
    AddFooters(layout, frame, measure);
  }
  return layout;
}

}  // namespace common
