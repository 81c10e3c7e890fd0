// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page computed without a toolkit: margins on every paper, the grid of columns,
// the type size, page breaks that never split a row or a puzzle from its answer, the footer,
// answer boxes, and the wrapping of running text.
#include "common/sheet_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "common/utf8.h"

namespace common {
namespace {

// A face in which every Latin character is half an em wide and every other one a full em.
class HalfWidthMeasure : public TextMeasure {
 public:
  // Widths are in ems, and callers multiply by the type size in points. One-byte UTF-8 characters
  // count half an em and all others a full em, and the Title and Answer faces are 5% wider. For
  // example, "7+8=" is 2 ems, and "198" in the Answer face is 1.5 × 1.05 = 1.575 ems.
  double Width(const std::string& text, SheetFace face) const override {
    double width = 0;
    for (const std::string& ch : Utf8Chars(text)) width += ch.size() == 1 ? 0.5 : 1.0;
    return face == SheetFace::Title || face == SheetFace::Answer ? width * 1.05 : width;
  }
};

constexpr double kMm = kPointsPerMm;
// Each paper is given as width and height in points. FrameWithMargins called without printer
// margins gives at least 15 mm on each side, as the margin tests below check.
const PageFrame kA4 = FrameWithMargins(210 * kMm, 297 * kMm);
const PageFrame kA4Landscape = FrameWithMargins(297 * kMm, 210 * kMm);
const PageFrame kA5 = FrameWithMargins(148 * kMm, 210 * kMm);
const PageFrame kLetter = FrameWithMargins(612, 792);

const HalfWidthMeasure kMeasure;

// The second part is flagged true. It is the answer that the layout sets in a box and prints only
// on an answer sheet, as the box test compares shown answers with parts[1].
SheetItem Arithmetic(int number, const std::string& expression, const std::string& answer) {
  return {std::to_string(number) + ".", {{expression, false}, {answer, true}}, ""};
}

// n items of three lengths, answers up to three digits.
PrintedSheet Grid(int n, int columns, int blankLines, bool answers) {
  PrintedSheet sheet;
  sheet.title =
      answers ? "晨晖系列学习软件-小树苗数学《多项连加》试题及答案" : "晨晖系列学习软件-小树苗数学《多项连加》试题";
  // Only the question sheet gets a name line, which the name-line test relies on.
  if (!answers) sheet.nameLine = "姓名＿＿＿＿　班级＿＿＿＿　日期＿＿＿＿　得分＿＿＿＿";
  sheet.answersShown = answers;
  sheet.columns = columns;
  sheet.blankLines = blankLines;
  const char* expressions[] = {"7+8=", "12+5+1=", "99-35-6="};
  const char* results[] = {"15", "18", "58"};
  // The expression is chosen by i % 3. Item 7 takes expression 1 (12+5+1=) with 198 instead of 18,
  // so exactly one item has a three-digit answer and decides how wide the boxes must be.
  for (int i = 1; i <= n; ++i)
    sheet.items.push_back(Arithmetic(i, expressions[i % 3], i == 7 ? "198" : results[i % 3]));
  return sheet;
}

PrintedSheet OperatorFill(int n) {
  // Grid(0, …) gives the title and answer-sheet settings with no items.
  PrintedSheet sheet = Grid(0, 2, 1, true);
  for (int i = 1; i <= n; ++i) {
    SheetItem item{std::to_string(i) + ".", {}, ""};
    for (const char* digit : {"9", "8", "7", "6", "5", "4", "3", "2"}) {
      item.parts.push_back({digit, false});
      // Each of the eight digits is followed by an answer gap. Odd items fill every gap with +,
      // even items leave every gap empty, so two items give 16 boxes but only 8 shown answers.
      item.parts.push_back({i % 2 ? "+" : "", true});
    }
    item.parts.push_back({"1=300", false});
    sheet.items.push_back(item);
  }
  return sheet;
}

PrintedSheet Puzzles(int n, int blankLines, bool answers) {
  PrintedSheet sheet;
  sheet.title = "晨晖系列学习软件-小树苗数学《生活趣题》试题及答案";
  sheet.flow = SheetFlow::Prose;
  sheet.answersShown = answers;
  sheet.blankLines = blankLines;
  for (int i = 1; i <= n; ++i) {
    std::string text = "第" + std::to_string(i) + "题：";
    // The sentence repeats 5 + i % 7 times, so puzzles vary from 5 to 11 sentences. Item 3, for
    // example, has 8.
    for (int k = 0; k < 5 + i % 7; ++k) text += "同学们排成一队做早操，小丽从前往后数排第4个。";
    sheet.items.push_back({std::to_string(i) + ".",
                           {{text, false}},
                           answers ? "解答:4+4-1=7，一共有" + std::to_string(i) + "人（小丽被数了两次）。" : ""});
  }
  return sheet;
}

// Where every item went: its page and the texts placed for it, found by the number.
struct Found {
  size_t page = 0;
  const PlacedText* number = nullptr;
  const PlacedText* text = nullptr;  // the first text after the number
};

// Pages are scanned in order, and only the first placed text equal to an item number is kept, so a
// number met again later is ignored. The pointers point into layout, which must outlive the map.
// The text pointer is null when the number is the last text on its page.
std::map<std::string, Found> FindItems(const SheetLayout& layout, const PrintedSheet& sheet) {
  std::set<std::string> numbers;
  for (const SheetItem& item : sheet.items) numbers.insert(item.number);
  std::map<std::string, Found> found;
  for (size_t p = 0; p < layout.pages.size(); ++p) {
    const auto& texts = layout.pages[p].texts;
    for (size_t i = 0; i < texts.size(); ++i) {
      if (!numbers.count(texts[i].text) || found.count(texts[i].text)) continue;
      found[texts[i].text] = {p, &texts[i], i + 1 < texts.size() ? &texts[i + 1] : nullptr};
    }
  }
  return found;
}

// Returns highest minus lowest, which is 0 when all values agree. The column checks use it to show
// positions line up within 1e-9.
double Spread(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return *high - *low;
}

const std::pair<const char*, PageFrame> kPapers[] = {
    {"A4", kA4}, {"A4 landscape", kA4Landscape}, {"A5", kA5}, {"Letter", kLetter}};

// A practice sheet: a grid section, a section of vertical forms, a section of puzzles.
PrintedSheet Sectioned(int gridItems, int verticals, bool answers, bool nameEveryPage) {
  PrintedSheet sheet;
  sheet.title = "二年级口算练习";
  sheet.subtitle = "限时十分钟";
  sheet.nameLine = "姓名＿＿＿＿　班级＿＿＿＿";
  sheet.nameLineOnEveryPage = nameEveryPage;
  sheet.answersShown = answers;
  // The grid section reuses Grid's items in four columns. The vertical section gets a top,
  // operator, bottom and result per item, with 9 on top for even items and 100 as the result of
  // item 3.
  SheetSection grid{"一、口算", SheetFlow::Grid, 4, Grid(gridItems, 4, 0, answers).items};
  SheetSection vertical{"二、竖式计算", SheetFlow::Vertical, 4, {}};
  for (int i = 1; i <= verticals; ++i) {
    SheetItem item{std::to_string(i) + ".", {{"35+47=", false}, {"82", true}}, ""};
    item.vertical = {i % 2 ? "35" : "9", "+", "47", i == 3 ? "100" : "82"};
    vertical.items.push_back(item);
  }
  SheetSection puzzles{"三、生活趣题", SheetFlow::Prose, 1, Puzzles(1, 0, answers).items};
  sheet.sections = {grid, vertical, puzzles};
  return sheet;
}

// Returns the first text equal to text at or after index from, or null. Callers subtract
// page.texts.data() from the result to get its index.
const PlacedText* FindText(const LaidOutPage& page, const std::string& text, size_t from = 0) {
  for (size_t i = from; i < page.texts.size(); ++i) {
    if (page.texts[i].text == text) return &page.texts[i];
  }
  return nullptr;
}

// A bordered sheet: on every page two boxes along the margins, one inside the other, and all
// the text and answer boxes well inside both.
TEST(SheetLayoutTest, ABorderFramesEveryPageAndKeepsTheTextInside) {
  // 120 items in three columns with a blank line between rows need more than one page of A4
  // landscape. On each page the last two boxes are the border, and every text must lie more than
  // 10 points inside the inner one.
  PrintedSheet sheet = Grid(120, 3, 1, false);
  sheet.border = true;
  const SheetLayout layout = LayOutSheet(sheet, kA4Landscape, kMeasure);
  ASSERT_GT(layout.pages.size(), 1u);
  const double width = kA4Landscape.ContentWidth(),
               height = kA4Landscape.height - kA4Landscape.top - kA4Landscape.bottom;
  for (const LaidOutPage& page : layout.pages) {
    ASSERT_GE(page.boxes.size(), 2u);
    const PlacedBox& outer = page.boxes[page.boxes.size() - 2];
    const PlacedBox& inner = page.boxes.back();
    EXPECT_DOUBLE_EQ(outer.x, kA4Landscape.left);
    EXPECT_DOUBLE_EQ(outer.top, kA4Landscape.top);
    EXPECT_DOUBLE_EQ(outer.width, width);
    EXPECT_DOUBLE_EQ(outer.height, height);
    EXPECT_GT(inner.x, outer.x);
    EXPECT_LT(inner.x + inner.width, outer.x + outer.width);
    for (const PlacedText& t : page.texts) {
      EXPECT_GT(t.x, inner.x + 10) << t.text;
      EXPECT_LT(t.x + t.width, inner.x + inner.width - 10) << t.text;
      EXPECT_GT(t.top, inner.top + 10) << t.text;
      EXPECT_LT(t.top + t.height, inner.top + inner.height - 10) << t.text;
    }
    // The boxes before the two border boxes are answer boxes and must lie inside the inner border
    // too.
    for (size_t i = 0; i + 2 < page.boxes.size(); ++i) {
      EXPECT_GT(page.boxes[i].x, inner.x);
      EXPECT_LT(page.boxes[i].top + page.boxes[i].height, inner.top + inner.height);
    }
  }
}

TEST(SheetLayoutTest, SectionsFollowTheirHeadingsUnderTheTitleAndSubtitle) {
  const PrintedSheet sheet = Sectioned(8, 6, false, false);
  const SheetLayout layout = LayOutSheet(sheet, kA4, kMeasure);
  ASSERT_EQ(layout.pages.size(), 1u);
  const LaidOutPage& page = layout.pages[0];
  std::vector<std::string> order;
  // Besides the title, subtitle and name line, only the section headings contain 、 on this sheet,
  // so this collects exactly the heading texts in placed order.
  for (const PlacedText& t : page.texts) {
    if (t.text == sheet.title || t.text == sheet.subtitle || t.text == sheet.nameLine ||
        t.text.find("、") != std::string::npos) {
      order.push_back(t.text);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"二年级口算练习", "限时十分钟", "姓名＿＿＿＿　班级＿＿＿＿", "一、口算",
                                             "二、竖式计算", "三、生活趣题"}));
  double last = 0;
  for (const char* heading : {"一、口算", "二、竖式计算", "三、生活趣题"}) {
    const PlacedText* h = FindText(page, heading);
    ASSERT_TRUE(h);
    EXPECT_DOUBLE_EQ(h->x, kA4.left);
    EXPECT_GT(h->top, last);
    last = h->top;
  }
  // Eight grid items in two rows of four, between the first heading and the second.
  const PlacedText* second = FindText(page, "二、竖式计算");
  int gridNumbers = 0;
  // Texts ending in a period above the second heading are the grid's item numbers. The page also
  // has exactly eight boxes, so the vertical forms and the puzzle add none on a question sheet.
  for (const PlacedText& t : page.texts) gridNumbers += t.text.back() == '.' && t.top < second->top;
  EXPECT_EQ(gridNumbers, 8);
  EXPECT_EQ(page.boxes.size(), 8u);
}

TEST(SheetLayoutTest, VerticalFormsStandDigitUnderDigitOverARuleWithRoomForTheCarry) {
  for (const bool answers : {false, true}) {
    const PrintedSheet sheet = Sectioned(0, 6, answers, false);
    const SheetLayout layout = LayOutSheet(sheet, kA4, kMeasure);
    const LaidOutPage& page = layout.pages[0];
    ASSERT_EQ(page.rules.size(), 6u);
    // Item numbers are searched from the second heading on, so the vertical form numbers are found
    // before the puzzle section's 1.
    const size_t start = static_cast<size_t>(FindText(page, "二、竖式计算") - page.texts.data());
    for (int i = 1; i <= 6; ++i) {
      SCOPED_TRACE(i);
      const PlacedText* number = FindText(page, std::to_string(i) + ".", start);
      ASSERT_TRUE(number);
      const size_t at = static_cast<size_t>(number - page.texts.data());
      // The three texts after a form's number are its top number, operator and bottom number, in
      // that order.
      const PlacedText& top = page.texts[at + 1];
      const PlacedText& op = page.texts[at + 2];
      const PlacedText& bottom = page.texts[at + 3];
      EXPECT_EQ(top.text, i % 2 ? "35" : "9");
      EXPECT_EQ(op.text, "+");
      EXPECT_EQ(bottom.text, "47");
      // Right-aligned: units under units.
      EXPECT_NEAR(top.x + top.width, bottom.x + bottom.width, 1e-9);
      EXPECT_DOUBLE_EQ(top.top, number->top);
      EXPECT_GT(bottom.top, top.top + top.height - 1e-9);
      EXPECT_LT(op.x + op.width, bottom.x);
      const PlacedRule& rule = page.rules[static_cast<size_t>(i - 1)];
      EXPECT_DOUBLE_EQ(rule.x, op.x);
      EXPECT_NEAR(rule.x + rule.width, bottom.x + bottom.width, 1e-9);
      // Room for a carry digit between the bottom number and the rule.
      EXPECT_GE(rule.y - (bottom.top + bottom.height), 0.5 * layout.itemPoints);
      // On an answer sheet the fifth text is the result in the Answer face, right-aligned under
      // the rule. Item 3's 100 is wider than the numbers above it.
      const bool shown = at + 4 < page.texts.size() && page.texts[at + 4].face == SheetFace::Answer;
      EXPECT_EQ(shown, answers);
      if (shown) {
        const PlacedText& result = page.texts[at + 4];
        EXPECT_EQ(result.text, i == 3 ? "100" : "82");
        EXPECT_GE(result.top, rule.y);
        EXPECT_NEAR(result.x + result.width, bottom.x + bottom.width, 1e-9);
      }
    }
  }
}

TEST(SheetLayoutTest, TheNameLineStandsAtTheTopOfEveryPageWhenAskedFor) {
  for (const bool everyPage : {false, true}) {
    // 150 grid items and 30 forms take more than two A5 pages. The name line appears on the first
    // page always, and on later pages only when nameLineOnEveryPage is set.
    const PrintedSheet sheet = Sectioned(150, 30, false, everyPage);
    const SheetLayout layout = LayOutSheet(sheet, kA5, kMeasure);
    ASSERT_GT(layout.pages.size(), 2u);
    for (size_t p = 0; p < layout.pages.size(); ++p) {
      const PlacedText* name = FindText(layout.pages[p], sheet.nameLine);
      EXPECT_EQ(name != nullptr, p == 0 || everyPage) << p;
      if (!name) continue;
      for (const PlacedText& t : layout.pages[p].texts) {
        if (&t != name && t.text != sheet.title && t.text != sheet.subtitle) {
          EXPECT_GT(t.top, name->top) << t.text;
        }
      }
    }
  }
}

TEST(SheetLayoutTest, AHeadingIsNeverLeftAtTheFootOfAPageWithoutItsFirstRow) {
  // Growing the grid four items at a time moves the second heading to different heights on A5.
  // Wherever it falls, the text after a heading must be its section's 1. on the same page.
  for (int gridItems = 40; gridItems <= 100; gridItems += 4) {
    const PrintedSheet sheet = Sectioned(gridItems, 8, false, true);
    const SheetLayout layout = LayOutSheet(sheet, kA5, kMeasure);
    for (size_t p = 0; p < layout.pages.size(); ++p) {
      const auto& texts = layout.pages[p].texts;
      for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].text.find("、") == std::string::npos) continue;
        // The next text is the section's first number, on the same page.
        ASSERT_LT(i + 1, texts.size()) << gridItems;
        EXPECT_EQ(texts[i + 1].text, "1.") << gridItems << " " << texts[i].text << " page " << p;
      }
    }
  }
}

TEST(SheetLayoutTest, NothingOfASectionedSheetComesCloserThan15mmToAnEdge) {
  for (const auto& [name, frame] : kPapers) {
    const SheetLayout layout = LayOutSheet(Sectioned(60, 20, true, true), frame, kMeasure);
    // The 1e-6 allows for rounding at exactly 15 mm.
    const double least = 15 * kMm - 1e-6;
    for (const LaidOutPage& page : layout.pages) {
      for (const PlacedText& t : page.texts) {
        EXPECT_GE(t.x, least) << name << " " << t.text;
        EXPECT_LE(t.x + t.width, frame.width - least) << name << " " << t.text;
        EXPECT_GE(t.top, least) << name << " " << t.text;
        EXPECT_LE(t.top + t.height, frame.height - least) << name << " " << t.text;
      }
      for (const PlacedRule& r : page.rules) {
        EXPECT_GE(r.x, least) << name;
        EXPECT_LE(r.x + r.width, frame.width - least) << name;
        EXPECT_LE(r.y, frame.height - least) << name;
      }
    }
  }
}

TEST(SheetLayoutTest, NothingComesCloserThan15mmToAnEdge) {
  // The sheets cover a crowded grid, a single column, operator-fill boxes and wrapped prose with
  // blank lines.
  const std::pair<const char*, PrintedSheet> sheets[] = {{"300 items in 9 columns", Grid(300, 9, 1, true)},
                                                         {"10 items in one column", Grid(10, 1, 0, false)},
                                                         {"operator fill", OperatorFill(40)},
                                                         {"life puzzles", Puzzles(30, 2, true)}};
  const double least = 15 * kMm - 1e-6;
  for (const auto& [paperName, frame] : kPapers) {
    for (const auto& [sheetName, sheet] : sheets) {
      SCOPED_TRACE(std::string(paperName) + ", " + sheetName);
      const SheetLayout layout = LayOutSheet(sheet, frame, kMeasure);
      for (const LaidOutPage& page : layout.pages) {
        for (const PlacedText& t : page.texts) {
          EXPECT_GE(t.x, least) << t.text;
          EXPECT_GE(t.top, least) << t.text;
          EXPECT_LE(t.x + t.width, frame.width - least) << t.text;
          EXPECT_LE(t.top + t.height, frame.height - least) << t.text;
        }
        for (const PlacedBox& b : page.boxes) {
          EXPECT_GE(b.x, least);
          EXPECT_GE(b.top, least);
          EXPECT_LE(b.x + b.width, frame.width - least);
          EXPECT_LE(b.top + b.height, frame.height - least);
        }
      }
    }
  }
}

TEST(SheetLayoutTest, WiderMarginsOfThePrinterAreKept) {
  // The printer margins are given as left, top, right and bottom. Left 10 and right 5 are raised
  // to 15 mm (about 42.5 pt), while top 60 and bottom 70, already wider, are kept.
  const PageFrame frame = FrameWithMargins(595, 842, 10, 60, 5, 70);
  EXPECT_DOUBLE_EQ(frame.left, 15 * kMm);
  EXPECT_DOUBLE_EQ(frame.top, 60);
  EXPECT_DOUBLE_EQ(frame.right, 15 * kMm);
  EXPECT_DOUBLE_EQ(frame.bottom, 70);
}

TEST(SheetLayoutTest, EveryColumnStartsAtTheSamePlaceInEveryRow) {
  for (const auto& [paperName, frame] : kPapers) {
    SCOPED_TRACE(paperName);
    const PrintedSheet sheet = Grid(100, 4, 0, true);
    const SheetLayout layout = LayOutSheet(sheet, frame, kMeasure);
    const auto found = FindItems(layout, sheet);
    ASSERT_EQ(found.size(), sheet.items.size());
    std::map<int, std::vector<double>> textStarts, numberEnds;
    for (int i = 1; i <= 100; ++i) {
      const Found& f = found.at(std::to_string(i) + ".");
      // Items fill rows left to right, so the column is (i − 1) % columns. With 4 columns, item 6
      // is in column 1.
      const int column = (i - 1) % layout.columns;
      textStarts[column].push_back(f.text->x);
      numberEnds[column].push_back(f.number->x + f.number->width);
    }
    for (int k = 0; k < layout.columns; ++k) {
      EXPECT_LT(Spread(textStarts[k]), 1e-9) << "column " << k;
      // The number ends are compared rather than their starts, so 9. and 10. end at the same x.
      EXPECT_LT(Spread(numberEnds[k]), 1e-9) << "numbers right-aligned in column " << k;
      if (k > 0) {
        EXPECT_GT(textStarts[k][0], textStarts[k - 1][0]);
      }
    }
  }
}

TEST(SheetLayoutTest, TypeIsAsLargeAsTheColumnsAllowAndNeverBelow14pt) {
  // The widest item of Grid() is 8.9 ems with its number and its box (1.4 times the widest
  // answer, 198, and 0.6 em), and at least an em lies between two columns; the widths between the
  // margins are 510 pt (A4), 757 pt (A4 landscape) and 335 pt (A5).
  struct Case {
    const char* name;
    PageFrame frame;
    int chosen;
    int columns;  // items per printed row
    double points;
  };
  // Worked from the sizes above, A4 with 3 columns needs 3 × 8.9 + 2 × 1 = 28.7 ems, and 510 /
  // 28.7 ≈ 17.77 pt. Four columns need 37.6 ems, and 37.6 × 14 = 526 pt exceeds 510, so three are
  // used. On A4 landscape, 5 columns need 48.5 ems, and 757 / 48.5 ≈ 15.6 pt.
  const Case cases[] = {
      {"A4, 2 columns", kA4, 2, 2, 18},  // room for 27.1 pt, but 18 pt is large enough
      {"A4, 3 columns", kA4, 3, 3, 17.77},
      // Four or more columns do not fit at 14 pt: as many as do fit, in the largest type.
      {"A4, 4 columns", kA4, 4, 3, 17.77},
      {"A4, 9 columns", kA4, 9, 3, 17.77},
      {"A4 landscape, 9 columns", kA4Landscape, 9, 5, 15.60},
      // Two columns would take 18 pt, but then the title would not fit on one line larger.
      {"A5, 3 columns", kA5, 3, 2, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintedSheet sheet = Grid(60, c.chosen, 0, false);
    const SheetLayout layout = LayOutSheet(sheet, c.frame, kMeasure);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_NEAR(layout.itemPoints, c.points, 0.05);
    // The widest row fills no more than the width between the margins.
    double right = 0;
    for (const PlacedText& t : layout.pages[0].texts) right = std::max(right, t.x + t.width);
    for (const PlacedBox& b : layout.pages[0].boxes) right = std::max(right, b.x + b.width);
    // The 1e-6 allows for rounding at the right margin.
    EXPECT_LE(right, c.frame.width - c.frame.right + 1e-6);
    // The title is centred and larger than the items.
    const PlacedText& title = layout.pages[0].texts[0];
    EXPECT_EQ(title.face, SheetFace::Title);
    EXPECT_GE(title.points, layout.itemPoints + 2);
    // The title is centred: its distance from the left margin equals its distance from the right
    // margin.
    EXPECT_NEAR(title.x - c.frame.left, c.frame.width - c.frame.right - (title.x + title.width), 1e-6);
  }
}

TEST(SheetLayoutTest, TheTitleStaysOnOneLineWhereThePaperAllowsElseBreaksBetweenPhrases) {
  for (bool answers : {false, true}) {
    for (const auto& [paperName, frame] : kPapers) {
      SCOPED_TRACE(std::string(paperName) + (answers ? ", answer sheet" : ""));
      const PrintedSheet sheet = Grid(30, 2, 0, answers);
      const SheetLayout layout = LayOutSheet(sheet, frame, kMeasure);
      std::vector<const PlacedText*> lines;
      for (const PlacedText& t : layout.pages[0].texts) {
        if (t.face == SheetFace::Title) lines.push_back(&t);
      }
      ASSERT_FALSE(lines.empty());
      // One line fits 14 pt items and a title 2 pt larger on every paper but A5.
      EXPECT_EQ(lines.size() == 1, frame.width > 200 * kMm);
      EXPECT_GE(lines[0]->points, layout.itemPoints + 2);
      std::string joined;
      for (const PlacedText* line : lines) {
        joined += line->text;
        EXPECT_GT(line->width, lines[0]->width * 0.4) << "no character left alone: " << line->text;
      }
      EXPECT_EQ(joined, sheet.title);
      // Two lines part where the phrases do.
      if (lines.size() == 2) {
        EXPECT_TRUE(lines[1]->text.starts_with("《")) << lines[1]->text;
      }
    }
  }
}

TEST(SheetLayoutTest, TheNameLineStandsUnderTheTitleOnlyWhereTheSheetHasOne) {
  for (bool answers : {false, true}) {
    SCOPED_TRACE(answers);
    const PrintedSheet sheet = Grid(10, 2, 0, answers);
    const SheetLayout layout = LayOutSheet(sheet, kA4, kMeasure);
    const auto& texts = layout.pages[0].texts;
    const bool shown = std::any_of(texts.begin(), texts.end(),
                                   [](const PlacedText& t) { return t.text.find("姓名") != std::string::npos; });
    EXPECT_EQ(shown, !answers);
    if (!answers) {
      // The name line is the second text placed, below the title and above item 1's number.
      EXPECT_EQ(texts[1].text, sheet.nameLine);
      EXPECT_GT(texts[1].top, texts[0].top);
      EXPECT_LT(texts[1].top + texts[1].height, FindItems(layout, sheet).at("1.").number->top + 1e-6);
    }
  }
}

TEST(SheetLayoutTest, RowsAreSpacedByTheBlankLinesAndNeverSplit) {
  double pitchWithoutBlanks = 0;
  for (int blankLines : {0, 1, 3}) {
    SCOPED_TRACE(blankLines);
    const PrintedSheet sheet = Grid(300, 3, blankLines, false);
    const SheetLayout layout = LayOutSheet(sheet, kA4, kMeasure);
    const auto found = FindItems(layout, sheet);
    ASSERT_EQ(found.size(), 300u) << "every item printed once";
    const int columns = layout.columns;
    for (int i = 1; i <= 300; ++i) {
      const Found& f = found.at(std::to_string(i) + ".");
      // The first item of item i's row is i − (i − 1) % columns. With 3 columns, item 5's row
      // begins at item 4.
      const Found& first = found.at(std::to_string(i - (i - 1) % columns) + ".");
      EXPECT_EQ(f.page, first.page) << "item " << i << " left its row";
      EXPECT_EQ(f.number->top, first.number->top) << "item " << i;
      EXPECT_EQ(f.text->top, f.number->top);
    }
    const double pitch = found.at(std::to_string(columns + 1) + ".").number->top - found.at("1.").number->top;
    if (blankLines == 0) pitchWithoutBlanks = pitch;
    // Each blank line adds one more row pitch: with 1 blank line the distance between rows
    // doubles, and with 3 it is four times the distance with none.
    EXPECT_NEAR(pitch, pitchWithoutBlanks * (1 + blankLines), 1e-6);
  }
}

TEST(SheetLayoutTest, AFooterCountsThePagesWhenThereIsMoreThanOne) {
  // 10 items fit on one page, which gets no footer. 300 items with blank lines take several, and
  // each page then shows its number out of the total, with every other text and every box above
  // the footer.
  for (const auto& [count, pagesExpected] : std::initializer_list<std::pair<int, bool>>{{10, false}, {300, true}}) {
    SCOPED_TRACE(count);
    const SheetLayout layout = LayOutSheet(Grid(count, 3, 1, false), kA4, kMeasure);
    const int pages = static_cast<int>(layout.pages.size());
    EXPECT_EQ(pages > 1, pagesExpected);
    for (int p = 0; p < pages; ++p) {
      const auto& texts = layout.pages[static_cast<size_t>(p)].texts;
      const auto footer =
          std::find_if(texts.begin(), texts.end(), [](const PlacedText& t) { return t.face == SheetFace::Footer; });
      if (pages == 1) {
        EXPECT_EQ(footer, texts.end());
        continue;
      }
      ASSERT_NE(footer, texts.end()) << "page " << p + 1;
      EXPECT_EQ(footer->text, "第 " + std::to_string(p + 1) + " 页 / 共 " + std::to_string(pages) + " 页");
      for (const PlacedText& t : texts) {
        if (&t != &*footer) {
          EXPECT_LE(t.top + t.height, footer->top + 1e-6) << t.text << " runs into the footer";
        }
      }
      for (const PlacedBox& b : layout.pages[static_cast<size_t>(p)].boxes) EXPECT_LE(b.top + b.height, footer->top);
    }
  }
  EXPECT_EQ(PageFooter(2, 7), "第 2 页 / 共 7 页");
}

TEST(SheetLayoutTest, BoxesTakeTheWidestAnswerAndShowAnswersOnlyOnTheAnswerSheet) {
  for (bool answers : {false, true}) {
    SCOPED_TRACE(answers);
    const PrintedSheet sheet = Grid(12, 3, 0, answers);
    const SheetLayout layout = LayOutSheet(sheet, kA4, kMeasure);
    const LaidOutPage& page = layout.pages[0];
    ASSERT_EQ(page.boxes.size(), 12u);
    // Answer width in ems times item points gives points. 198 is 1.575 ems, so every box must be
    // wider than 1.575 × itemPoints.
    const double widest = kMeasure.Width("198", SheetFace::Answer) * layout.itemPoints;
    for (const PlacedBox& b : page.boxes) {
      // Boxes are all one width whatever their answer, so a box's width does not give away the
      // answer's length.
      EXPECT_DOUBLE_EQ(b.width, page.boxes[0].width) << "every box alike, giving nothing away";
      EXPECT_GT(b.width, widest);
      EXPECT_GE(b.height, layout.itemPoints);
    }
    std::vector<const PlacedText*> shown;
    for (const PlacedText& t : page.texts) {
      if (t.face == SheetFace::Answer) shown.push_back(&t);
    }
    ASSERT_EQ(shown.size(), answers ? 12u : 0u);
    for (size_t i = 0; i < shown.size(); ++i) {
      const PlacedBox& b = page.boxes[i];
      EXPECT_EQ(shown[i]->text, sheet.items[i].parts[1].text);
      EXPECT_GE(shown[i]->x, b.x);
      EXPECT_LE(shown[i]->x + shown[i]->width, b.x + b.width);
    }
  }
}

TEST(SheetLayoutTest, AnOperatorFillItemHasABoxInEveryGap) {
  const PrintedSheet sheet = OperatorFill(2);
  const SheetLayout layout = LayOutSheet(sheet, kA4, kMeasure);
  ASSERT_EQ(layout.pages[0].boxes.size(), 16u);
  const auto& boxes = layout.pages[0].boxes;
  // The first eight boxes belong to item 1, and each must start right of the previous box's end,
  // leaving room for a digit between them.
  for (size_t i = 1; i < 8; ++i) EXPECT_GT(boxes[i].x, boxes[i - 1].x + boxes[i - 1].width) << "digit between boxes";
  size_t pluses = 0;
  for (const PlacedText& t : layout.pages[0].texts) pluses += t.face == SheetFace::Answer && t.text == "+";
  EXPECT_EQ(pluses, 8u) << "the joined gaps stay empty";
}

TEST(SheetLayoutTest, PuzzlesAreWrappedAndKeepTheirAnswerOnTheirPage) {
  for (const auto& [paperName, frame] : kPapers) {
    SCOPED_TRACE(paperName);
    // Forty puzzles with two blank lines need several pages on every paper, so breaks between
    // pages are tested.
    const PrintedSheet sheet = Puzzles(40, 2, true);
    const SheetLayout layout = LayOutSheet(sheet, frame, kMeasure);
    ASSERT_GT(layout.pages.size(), 1u);
    const auto found = FindItems(layout, sheet);
    ASSERT_EQ(found.size(), 40u);
    for (int i = 1; i <= 40; ++i) {
      const Found& f = found.at(std::to_string(i) + ".");
      const auto& texts = layout.pages[f.page].texts;
      // The lines of the puzzle, then its answer, one under the other on the same page.
      size_t at = static_cast<size_t>(f.text - texts.data());
      std::string joined;
      double y = f.text->top;
      // Walks the puzzle's lines until the solution, which starts with 解答:. Each line must stand
      // directly under the last, at the same x.
      while (at < texts.size() && texts[at].text.rfind("解答:", 0) != 0) {
        ASSERT_NEAR(texts[at].top, y, 1e-6) << "puzzle " << i;
        EXPECT_EQ(texts[at].x, f.text->x) << "wrapped lines start under the first";
        joined += texts[at].text;
        y += texts[at].height;
        ++at;
      }
      EXPECT_EQ(joined, sheet.items[static_cast<size_t>(i - 1)].parts[0].text);
      ASSERT_LT(at, texts.size()) << "the answer of puzzle " << i << " is on another page";
      EXPECT_NEAR(texts[at].top, y, 1e-6) << "the answer follows its puzzle at once";
      EXPECT_EQ(texts[at].text.rfind("解答:4+4-1=7", 0), 0u);
      EXPECT_EQ(texts[at].face, SheetFace::Solution);
    }
  }
}

TEST(WrapTextTest, BreaksBetweenCharactersButKeepsFormulasAndPunctuationInPlace) {
  const std::string text = "妈妈买回5个苹果，小明吃了2个。答：5-2-1=2，还剩2个苹果（不多）。Apples and pears";
  for (double width : {3.0, 4.5, 6.0, 9.0, 20.0}) {
    SCOPED_TRACE(width);
    // The width is given as ems times a 10-point type size. Lines may not begin with ，。）, may not
    // end with a blank or （, and may not be wider than the limit.
    const std::vector<std::string> lines = WrapText(text, width * 10, 10, SheetFace::Text, kMeasure);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_FALSE(line.empty());
      EXPECT_LE(kMeasure.Width(line, SheetFace::Text) * 10, width * 10 + 1e-6) << line;
      for (const char* head : {"，", "。", "）"}) EXPECT_NE(line.rfind(head, 0), 0u) << line;
      EXPECT_NE(line.back(), ' ');
      const std::vector<std::string> chars = Utf8Chars(line);
      EXPECT_NE(chars.back(), "（") << line;
      joined += line;
    }
    std::string whole = text;
    std::erase(whole, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, whole) << "nothing lost but the blanks where lines break";
    // 5-2-1=2 is seven half-width characters, 3.5 ems, so from 4.5 ems on it must stay unbroken.
    if (width >= 4.5) {
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("5-2-1=2") != std::string::npos;
      })) << "the formula stays on one line";
    }
  }
  // A run of Latin characters longer than the line is cut where the line ends.
  const std::vector<std::string> cut = WrapText("1234567890", 2, 1, SheetFace::Text, kMeasure);
  EXPECT_EQ(cut, (std::vector<std::string>{"1234", "5678", "90"}));
  EXPECT_TRUE(WrapText("", 100, 10, SheetFace::Text, kMeasure).empty());
  // An empty text gives no lines, and a newline forces a break.
  EXPECT_EQ(WrapText("甲\n乙", 100, 10, SheetFace::Text, kMeasure), (std::vector<std::string>{"甲", "乙"}));
}

TEST(SheetLayoutTest, PagesGoToThePrinterInTheRangeAndCopiesChosen) {
  using Order = std::vector<int>;
  const struct {
    const char* name;
    int pages, from, to, copies;
    bool collate;
    Order expected;
  } cases[] = {
      {"all pages once", 3, 0, 0, 1, true, {0, 1, 2}},
      {"three copies of one page", 1, 0, 0, 3, true, {0, 0, 0}},
      {"copies collated", 3, 0, 0, 2, true, {0, 1, 2, 0, 1, 2}},
      {"copies not collated", 3, 0, 0, 2, false, {0, 0, 1, 1, 2, 2}},
      {"a range", 5, 2, 3, 1, true, {1, 2}},
      {"a range, copies collated", 5, 2, 3, 2, true, {1, 2, 1, 2}},
      {"a range past the end", 3, 2, 9, 1, true, {1, 2}},
      {"a range wholly past the end", 3, 5, 9, 2, true, {}},
      {"a range without an end", 4, 3, 0, 1, true, {2, 3}},
      {"no copies counts as one", 2, 0, 0, 0, false, {0, 1}},
      {"no pages", 0, 0, 0, 3, true, {}},
  };
  for (const auto& c : cases) {
    // from and to count pages from 1, and 0 means no limit. The result lists pages from 0. For
    // example, 5 pages from 2 to 3 gives {1, 2}. Collated copies repeat the whole range,
    // uncollated ones repeat each page, and zero copies counts as one.
    EXPECT_EQ(PrintedPageOrder(c.pages, c.from, c.to, c.copies, c.collate), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace common
