// SPDX-License-Identifier: GPL-3.0-or-later
// The printed page on paper: real sheets of every kind printed into PDF files and read back
// with pdftotext -bbox-layout. Margins of at least 15 mm, columns that start at the same
// place in every row, the name line on question sheets only, the footer and the page count,
// rows never split, every life puzzle's answer on its puzzle's page; a question sheet and
// its answer sheet in one job, copies, the text as printed when an installed face draws it;
// the print preview, the proposed PDF name, and PDF files that cannot be written.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>
#include <map>
#include <tuple>

#include "common/qt/app.h"
#include "common/qt/print_page.h"
#include "common/qt/support.h"
#include "mathdrill/worksheet/composer.h"
#include "mathdrill/worksheet/sheet_printing.h"
#include "mathdrill/worksheet/tests/pdf_words.h"
#include "mathdrill/worksheet/tests/test_support.h"

using worksheet::testing::PdfLine;
using worksheet::testing::PdfPage;
using worksheet::testing::PdfWord;

namespace {

// 15 mm is 15 × 72 / 25.4 ≈ 42.52 points. The product 15 × 72 is computed in integers (1080) and
// then divided as a double, so nothing is truncated.
constexpr double kMargin = 15 * 72 / 25.4;  // 15 mm in points
// Every position check allows this much either way. That covers both margin limits and the spread
// of a column's left or right edges.
constexpr double kSlack = 0.5;              // pdftotext rounds word boxes

// Builds print settings for one sheet type. Each test uses these fixed values, including the
// operator fill fields, so its rows differ only in type, count, columns, blank lines and whether
// answers are wanted. A non-empty answersText asks for answers.
worksheet::WorksheetSettings Settings(const std::string& type, int count, int columns, int blankLines, bool answers) {
  worksheet::WorksheetSettings s;
  s.print = true;
  s.typeName = type;
  s.questionCount = count;
  s.columns = columns;
  s.columnWidth = 10;
  s.blankLines = blankLines;
  s.answersText = answers ? "及答案" : "";
  s.range = 99;
  s.operatorFill = {.sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "300", .xms = "9"};
  return s;
}

// Only the printed sheet is requested from the composer: the first two outputs are passed as null.
// Each call starts its own SeededRandom.
common::PrintedSheet ComposedSheet(const std::string& type, int count, int columns, int blankLines, bool answers) {
  worksheet::testing::SeededRandom random;
  common::PrintedSheet sheet;
  worksheet::ComposeWorksheet(Settings(type, count, columns, blankLines, answers), random, {nullptr, nullptr, &sheet});
  return sheet;
}

// Puzzles as the program ships them: one or two sentences, the answer with its working.
const char* const kPuzzles[][2] = {
    {"妈妈买回5个苹果，小明吃了2个，妹妹吃了1个。还剩几个苹果？", "5-2-1=2，还剩2个苹果。"},
    {"同学们排成一队做早操。小丽从前往后数排第4个，从后往前数也排第4个。这一队一共有多少人？",
     "4+4-1=7，一共有7人（小丽被数了两次）。"},
    {"一只鸡有2条腿，一只兔子有4条腿。笼子里有3只鸡和2只兔子，一共有多少条腿？小明数了两遍都没有数清楚，"
     "请你帮他想一想，先算鸡的腿，再算兔子的腿，最后合起来。",
     "2×3+4×2=14，一共有14条腿。先算3只鸡有6条腿，再算2只兔子有8条腿，合起来是14条。"},
};

// Builds a life-puzzle sheet by hand instead of composing one. Item i takes kPuzzles[i % 3], so
// items 1, 2 and 3 get the second, third and first puzzle, and the cycle repeats. With answers
// off, each item's answer text is empty. A count of 0 gives a sheet with no items, which the
// long-puzzle test then fills itself.
common::PrintedSheet PuzzleSheet(int count, int blankLines, bool answers) {
  common::PrintedSheet sheet = worksheet::NewPrintedSheet(Settings("生活趣题", count, 1, blankLines, answers));
  for (int i = 1; i <= count; ++i) {
    const auto& puzzle = kPuzzles[i % 3];
    const worksheet::WorksheetItem item{puzzle[0], puzzle[0], 3};
    sheet.items.push_back(worksheet::PrintedItem(worksheet::SheetType::Source::LifePuzzle, i, item,
                                                 answers ? std::string("解答:") + puzzle[1] : ""));
  }
  return sheet;
}

// Prints a job straight into a PDF file at high resolution, on the chosen paper and orientation.
// It returns the report of PrintJobOn, which carries the outcome and any failure reason.
common::PrintReport PrintToPdf(const common::PrintJob& job, const QString& pdf,
                               QPageSize::PageSizeId size = QPageSize::A4,
                               QPageLayout::Orientation orientation = QPageLayout::Portrait) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(size));
  printer.setPageOrientation(orientation);
  return common::qt::PrintJobOn(printer, job);
}
// A single sheet is printed as a job of one sheet.
common::PrintReport PrintToPdf(const common::PrintedSheet& sheet, const QString& pdf,
                               QPageSize::PageSizeId size = QPageSize::A4,
                               QPageLayout::Orientation orientation = QPageLayout::Portrait) {
  return PrintToPdf(common::PrintJob{sheet}, pdf, size, orientation);
}

// The whole text of the PDF as a reader copies it, and the fonts it is set in.
QString PdfText(const QString& pdf) {
  // Plain-text extraction in UTF-8, written to stdout ("-"). The call waits up to 60 s. Whatever
  // output was produced by then is returned, empty if the tool did not run.
  QProcess process;
  process.start(worksheet::testing::PdfToText(), {"-enc", "UTF-8", pdf, "-"});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}
// pdffonts lists the fonts embedded in the file. Callers skip their test when the tool is missing.
QString PdfFonts(const QString& pdf) {
  QProcess process;
  process.start(QStandardPaths::findExecutable("pdffonts"), {pdf});
  process.waitForFinished(20000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The CJK radicals (U+2E80-U+2FDF) in the text, which a page of ideographs never shows.
QString RadicalsIn(const QString& text) {
  // Each radical is collected once, in the order it first appears, so the failure message lists
  // distinct characters. An empty result means every character was extracted as something outside
  // the two radical blocks.
  QString radicals;
  for (QChar c : text) {
    if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF && !radicals.contains(c)) radicals += c;
  }
  return radicals;
}

// The items of a grid page, each as its number and question ("7." "7+8="), in reading order.
QStringList GridItems(const std::vector<PdfPage>& pages) {
  // A word counts as an item number only when another word follows it on the same line. The number
  // is then paired with that next word, e.g. "7." and "7+8=" give "7. 7+8=". Lines come page by
  // page, top to bottom and left to right, so the list is in reading order.
  QStringList items;
  for (const PdfPage& page : pages) {
    for (const PdfLine& line : page.Lines()) {
      for (size_t i = 0; i + 1 < line.words.size(); ++i) {
        static const QRegularExpression number(R"(^\d+\.$)");
        if (number.match(line.words[i].text).hasMatch()) items << line.words[i].text + " " + line.words[i + 1].text;
      }
    }
  }
  return items;
}

// Matches digits followed by one dot, such as "12.". It does not match "12", "1.5" or "12.3.".
bool IsNumber(const QString& word) {
  static const QRegularExpression number(R"(^\d+\.$)");
  return number.match(word).hasMatch();
}

// Empty when every word keeps 15 mm from every edge, else the first that does not.
QString OutsideMargins(const std::vector<PdfPage>& pages) {
  // Each page is checked against its own size, so landscape and A5 pages get their own limits. On
  // A4 portrait (595.28 pt wide), a word may reach from x = 42.02 to x = 553.26. Only the first
  // word out of bounds is reported, with its page counted from 1.
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const PdfWord& w : pages[p].words) {
      if (w.xMin < kMargin - kSlack || w.yMin < kMargin - kSlack || w.xMax > pages[p].width - kMargin + kSlack ||
          w.yMax > pages[p].height - kMargin + kSlack) {
        return QString("page %1: \"%2\" at %3,%4..%5,%6")
            .arg(p + 1)
            .arg(w.text)
            .arg(w.xMin)
            .arg(w.yMin)
            .arg(w.xMax)
            .arg(w.yMax);
      }
    }
  }
  return {};
}

// Empty when every page but a single one ends with "第 n 页 / 共 m 页".
QString FooterProblem(const std::vector<PdfPage>& pages) {
  // The footer is taken as the last line by baseline, its words joined with single spaces. This is
  // why the expected text spaces out the numbers. An empty page list gives no problem.
  const int count = static_cast<int>(pages.size());
  for (int p = 0; p < count; ++p) {
    const std::vector<PdfLine> lines = pages[static_cast<size_t>(p)].Lines();
    const QString last = lines.empty() ? QString() : lines.back().Text();
    const QString footer = QString("第 %1 页 / 共 %2 页").arg(p + 1).arg(count);
    // Every page of a multi-page document must end with exactly "page p of count". A single page
    // must not end in a footer at all.
    if (count > 1 && last != footer) return QString("page %1 ends with \"%2\"").arg(p + 1).arg(last);
    if (count == 1 && last.startsWith("第 1 页")) return "a footer on a single page";
  }
  return {};
}

// The items of a grid sheet as printed: the numbers of each row, and where the text of
// the k-th item of a row starts and where its number ends.
struct PrintedGrid {
  // Parallel vectors: rows[r] holds the item numbers on one printed line, and rowPage[r] is the
  // index of the page that line is on.
  std::vector<std::vector<int>> rows;
  std::vector<size_t> rowPage;
  // Keyed by the position k within a row, across all rows and pages. textStarts[k] collects the
  // left edge of the word after the k-th number. numberEnds[k] collects the right edge of that
  // number.
  std::map<size_t, std::vector<double>> textStarts, numberEnds;
  // The tallest box of any item number, used as a measure of type size.
  double numberHeight = 0;
};

PrintedGrid ReadGrid(const std::vector<PdfPage>& pages) {
  // Lines without an item number, such as the title, name line and footer, add no row. The
  // numbering of rows therefore counts grid rows only.
  PrintedGrid grid;
  for (size_t p = 0; p < pages.size(); ++p) {
    for (const PdfLine& line : pages[p].Lines()) {
      std::vector<int> numbers;
      for (size_t i = 0; i + 1 < line.words.size(); ++i) {
        if (!IsNumber(line.words[i].text)) continue;
        const size_t k = numbers.size();
        // chopped(1) drops the trailing dot, so "12." is read as 12.
        numbers.push_back(line.words[i].text.chopped(1).toInt());
        grid.textStarts[k].push_back(line.words[i + 1].xMin);
        grid.numberEnds[k].push_back(line.words[i].xMax);
        grid.numberHeight = std::max(grid.numberHeight, line.words[i].yMax - line.words[i].yMin);
      }
      if (numbers.empty()) continue;
      grid.rows.push_back(numbers);
      grid.rowPage.push_back(p);
    }
  }
  return grid;
}

// Empty when items 1..count stand in whole rows of equal length (the last may be shorter)
// and every column starts at one place.
QString GridProblem(const PrintedGrid& grid, int count) {
  // The column count is taken from the first row. Every row except the last must hold that many
  // items. With 300 items in 9 columns, the check accepts 33 rows of 9 followed by a row of 3.
  if (grid.rows.empty()) return "no items found";
  const size_t columns = grid.rows[0].size();
  int expected = 1;
  for (size_t r = 0; r < grid.rows.size(); ++r) {
    const auto& row = grid.rows[r];
    if (row.size() != columns && r + 1 != grid.rows.size()) {
      return QString("row %1 (page %2) holds %3 items, not %4")
          .arg(r + 1)
          .arg(grid.rowPage[r] + 1)
          .arg(row.size())
          .arg(columns);
    }
    for (int n : row) {
      // Numbers must run 1, 2, 3 and so on with no gap or repeat, across rows and pages.
      if (n != expected) return QString("item %1 where %2 belongs").arg(n).arg(expected);
      ++expected;
    }
  }
  // After the loop, expected is one past the last number seen. It must therefore equal count + 1.
  if (expected != count + 1) return QString("%1 items printed, not %2").arg(expected - 1).arg(count);
  for (const auto* positions : {&grid.textStarts, &grid.numberEnds}) {
    for (const auto& [k, xs] : *positions) {
      // A column passes when its leftmost and rightmost positions differ by at most kSlack. The
      // check is made separately for where the item texts start and for where the numbers end.
      const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
      if (*high - *low > kSlack) return QString("column %1 wanders from %2 to %3").arg(k + 1).arg(*low).arg(*high);
    }
  }
  return {};
}

// Any word on the page beginning with the name label counts, wherever it stands.
bool HasNameLine(const PdfPage& page) {
  return std::any_of(page.words.begin(), page.words.end(), [](const PdfWord& w) { return w.text.startsWith("姓名"); });
}

// The problem expression is evaluated once and kept for the message. The do/while(0) lets the
// macro stand as one statement. QVERIFY2 returns from the test function on failure.
#define CHECK_EMPTY(problem)                \
  do {                                      \
    const QString p_ = (problem);           \
    QVERIFY2(p_.isEmpty(), qPrintable(p_)); \
  } while (0)

}  // namespace

class PrintedPageQtTest : public QObject {
  Q_OBJECT
 private slots:
  // A skip in initTestCase skips every test of the class, since all of them read PDFs back.
  void initTestCase() {
    if (worksheet::testing::PdfToText().isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  }

  // Paper size and orientation are stored as ints and cast back in the test. An empty image name
  // means no screenshot is saved for that row.
  void gridSheets_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("blankLines");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("image");
    QTest::newRow("300 additions, 9 columns, A4") << "单项加法" << 300 << 9 << 1 << false << int(QPageSize::A4)
                                                  << int(QPageLayout::Portrait) << "sheet_addition_questions";
    QTest::newRow("the same as answer sheet") << "单项加法" << 300 << 9 << 1 << true << int(QPageSize::A4)
                                              << int(QPageLayout::Portrait) << "sheet_addition_answers";
    QTest::newRow("chains, 4 columns, A4 landscape") << "多项连减" << 60 << 4 << 2 << true << int(QPageSize::A4)
                                                     << int(QPageLayout::Landscape) << "sheet_chains_landscape";
    QTest::newRow("multiplication, 3 columns, Letter")
        << "简单乘法" << 30 << 3 << 0 << false << int(QPageSize::Letter) << int(QPageLayout::Portrait) << "";
    QTest::newRow("operator fill, 2 columns, A5") << "巧填符号" << 20 << 2 << 1 << false << int(QPageSize::A5)
                                                  << int(QPageLayout::Portrait) << "sheet_operator_fill_a5";
    QTest::newRow("operator fill answers, A4") << "巧填符号" << 40 << 2 << 1 << true << int(QPageSize::A4)
                                               << int(QPageLayout::Portrait) << "sheet_operator_fill_answers";
  }

  void gridSheets() {
    QFETCH(QString, type);
    QFETCH(int, count);
    QFETCH(int, columns);
    QFETCH(int, blankLines);
    QFETCH(bool, answers);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(QString, image);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    const common::PrintedSheet sheet = ComposedSheet(type.toStdString(), count, columns, blankLines, answers);
    const common::PrintReport report =
        PrintToPdf(sheet, pdf, QPageSize::PageSizeId(paper), QPageLayout::Orientation(orientation));
    // The report's reason is shown when printing did not succeed.
    QVERIFY2(report.outcome == common::PrintOutcome::Printed, report.reason.c_str());
    if (!image.isEmpty()) worksheet::testing::SavePageImage(pdf, image);
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    QVERIFY(!pages.empty());

    CHECK_EMPTY(OutsideMargins(pages));
    CHECK_EMPTY(FooterProblem(pages));
    const PrintedGrid grid = ReadGrid(pages);
    CHECK_EMPTY(GridProblem(grid, count));
    // The check is on the first row, since GridProblem has already required every other full row
    // to match it.
    QVERIFY2(grid.rows[0].size() <= static_cast<size_t>(columns), "never more columns than chosen");
    // Type of at least 14 pt: the words of the numbers stand at least that tall.
    QVERIFY2(grid.numberHeight >= 14, qPrintable(QString::number(grid.numberHeight)));
    // The title on top (in two lines where the paper is narrow), the name line under it on
    // the question sheet only.
    const QString title = QString::fromStdString(sheet.title);
    // On narrow paper the title may wrap. The first two lines, with spaces removed, are then
    // joined and compared with the whole title.
    const std::vector<PdfLine> top = pages[0].Lines();
    const QString first = top[0].Text().remove(' ');
    QVERIFY2(first == title || first + top[1].Text().remove(' ') == title, qPrintable(first));
    // Only the first page may carry the name line, and only on a question sheet.
    QCOMPARE(HasNameLine(pages[0]), !answers);
    for (size_t p = 1; p < pages.size(); ++p) QVERIFY(!HasNameLine(pages[p]));
    // On an addition answer sheet, the words of its second line are read as number, question and
    // answer. The third word must be a positive integer.
    if (answers && type == "单项加法") {
      // The answers stand in the place of the boxes, right of their items.
      const PdfLine first = pages[0].Lines()[1];
      QVERIFY2(first.words.size() >= 3 && first.words[2].text.toInt() > 0, qPrintable(first.Text()));
    }
  }

  // The range 2–3 is set on the printer, as a print dialog would set it. Only those two pages
  // should reach the PDF.
  void onlyThePagesChosenInThePrintDialogArePrinted() {
    const common::PrintedSheet sheet = ComposedSheet("单项加法", 300, 4, 1, false);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("range.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    // The sheet is passed as a one-sheet job in braces.
    QVERIFY(common::qt::PrintJobOn(printer, {sheet}).outcome == common::PrintOutcome::Printed);
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    QCOMPARE(pages.size(), size_t{2});
    // The page total is taken from laying the whole sheet out for the same printer. The footers of
    // the printed range must still count all pages, e.g. "page 2 of 5" and "page 3 of 5".
    const int count = static_cast<int>(common::qt::LayOutForPrinter(sheet, printer).pages.size());
    for (int p = 0; p < 2; ++p) {
      QCOMPARE(pages[static_cast<size_t>(p)].Lines().back().Text(),
               QString("第 %1 页 / 共 %2 页").arg(p + 2).arg(count));
    }
  }

  void theQuestionSheetAndItsAnswerSheetComeInOneJob() {
    // With answers requested, PrintJobOf is expected to yield the question sheet followed by its
    // answer sheet in one job.
    const worksheet::WorksheetSettings settings = Settings("单项加减", 150, 4, 1, true);
    worksheet::testing::SeededRandom random;
    common::PrintedSheet sheet;
    worksheet::ComposeWorksheet(settings, random, {nullptr, nullptr, &sheet});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("job.pdf");
    QVERIFY(PrintToPdf(worksheet::PrintJobOf(settings, sheet), pdf).outcome == common::PrintOutcome::Printed);
    worksheet::testing::SavePageImage(pdf, "sheet_job_questions", 1);
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    // The answer sheet starts on the first page whose first line is its title.
    const auto answerStart = std::find_if(pages.begin(), pages.end(), [](const PdfPage& page) {
      // Only the answer sheet's title ends with this suffix, so the first such page splits the
      // PDF. The split must leave at least one question page before it.
      return page.Lines()[0].Text().remove(' ').endsWith("试题及答案");
    });
    QVERIFY(answerStart != pages.begin() && answerStart != pages.end());
    worksheet::testing::SavePageImage(pdf, "sheet_job_answers", static_cast<int>(answerStart - pages.begin()) + 1);
    const std::vector<PdfPage> questions(pages.begin(), answerStart), answers(answerStart, pages.end());
    // Each sheet has its title, its own page numbers and every item once; the name line on
    // the question sheet only.
    for (const auto& [part, title, nameLine] : {std::tuple{&questions, QString("《单项加减》试题"), true},
                                                std::tuple{&answers, QString("《单项加减》试题及答案"), false}}) {
      // Each part is checked on its own, so page numbers must restart on the answer sheet.
      QVERIFY2((*part)[0].Lines()[0].Text().remove(' ').endsWith(title), qPrintable((*part)[0].Lines()[0].Text()));
      QCOMPARE(HasNameLine((*part)[0]), nameLine);
      CHECK_EMPTY(FooterProblem(*part));
      CHECK_EMPTY(GridProblem(ReadGrid(*part), 150));
      CHECK_EMPTY(OutsideMargins(*part));
    }
    // The same questions at the same numbers, the answers only on the answer sheet.
    const QStringList asked = GridItems(questions);
    QCOMPARE(asked.size(), 150);
    // The answer sheet must repeat the same numbered questions in the same order. Answers follow
    // as extra words, which GridItems ignores.
    QCOMPARE(GridItems(answers), asked);
    const std::vector<PdfLine> firstAsked = questions[0].Lines(), firstAnswered = answers[0].Lines();
    // The line whose first word is "1." must exist on the first page of each part, since find_if's
    // result is dereferenced unchecked.
    const auto firstRow = [](const std::vector<PdfLine>& lines) {
      return *std::find_if(lines.begin(), lines.end(), [](const PdfLine& l) { return l.words[0].text == "1."; });
    };
    QCOMPARE(firstRow(firstAsked).words.size(), size_t{8});      // 4 numbers and questions
    QCOMPARE(firstRow(firstAnswered).words.size(), size_t{12});  // and 4 answers
  }

  void copiesArePrintedIntoThePdf_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::newRow("3 copies of one page") << 10 << 3 << true;
    QTest::newRow("2 copies of several pages, collated") << 150 << 2 << true;
    QTest::newRow("2 copies of several pages, not collated") << 150 << 2 << false;
  }

  // For PDF output the copies are painted by the program itself, so CopiesToPaint must equal the
  // copy count.
  void copiesArePrintedIntoThePdf() {
    QFETCH(int, count);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("copies.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    QCOMPARE(common::qt::CopiesToPaint(printer), copies);
    const common::PrintedSheet sheet = ComposedSheet("单项加法", count, 5, 1, false);
    QVERIFY(common::qt::PrintJobOn(printer, {sheet}).outcome == common::PrintOutcome::Printed);
    // The pages of each copy in order, or each page its copies in a row: told by their
    // footers (none on a single page).
    const int n = static_cast<int>(common::qt::LayOutForPrinter(sheet, printer).pages.size());
    // Ten items in five columns fit on one page, and 150 items need several, so the rows exercise
    // both cases.
    QCOMPARE(n > 1, count > 10);
    QStringList expected;
    for (int k = 0; k < n * copies; ++k) {
      // With n = 3 pages and 2 copies, collated order is pages 1,2,3,1,2,3 (k % n + 1). Uncollated
      // order is 1,1,2,2,3,3 (k / copies + 1).
      const int page = collate ? k % n + 1 : k / copies + 1;
      expected << (n > 1 ? QString("第 %1 页 / 共 %2 页").arg(page).arg(n) : QString());
    }
    QStringList printed;
    for (const PdfPage& page : worksheet::testing::ReadPdf(pdf)) {
      const QString last = page.Lines().back().Text();
      // A page whose last line is not a footer is recorded as empty, matching the empty
      // expectation for single-page copies.
      printed << (last.startsWith("第") ? last : QString());
    }
    QCOMPARE(printed, expected);
    // A printer of its own makes the copies, when it can.
    printer.setOutputFileName(QString());
    QCOMPARE(common::qt::CopiesToPaint(printer), printer.supportsMultipleCopies() ? 1 : copies);
  }

  void theTextReadsAsPrintedWhateverFaceDrawsIt() {
    if (QStandardPaths::findExecutable("pdffonts").isEmpty()) QSKIP("pdffonts is not installed");
    // The sheets of this test are drawn with the installed faces: its program folder has no
    // font subsets. Their glyphs of 小, 日, 页 and others are the CJK radicals' too.
    common::PrintedSheet sheet = PuzzleSheet(30, 1, true);
    // Item 31 is made of ideographs that share glyphs with radicals. Its answer text is added
    // directly, bypassing PuzzleSheet.
    sheet.items.push_back({"31.", {{"小树苗的日期一页一言", false}}, "解答:小尢"});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("text.pdf");
    QVERIFY(PrintToPdf(worksheet::PrintJobOf(Settings("生活趣题", 31, 1, 1, true), sheet), pdf).outcome ==
            common::PrintOutcome::Printed);
    const QString fonts = PdfFonts(pdf);
    // The font list must name a CJK face and no XSM face.
    QVERIFY2(fonts.contains("CJK") && !fonts.contains("XSM"), qPrintable(fonts));
    const QString text = PdfText(pdf);
    QVERIFY2(RadicalsIn(text).isEmpty(), qPrintable("radicals in the text: " + RadicalsIn(text)));
    // Whitespace is removed before comparing, because extraction inserts spaces and line breaks
    // between words and lines.
    const QString flat = QString(text).remove(QRegularExpression(R"(\s)"));
    for (const QString& expected :
         {QString("晨晖系列学习软件-小树苗数学《生活趣题》试题"), QString("日期＿＿＿＿"), QString("第1页/共"),
          QString("31.小树苗的日期一页一言"), QString("解答:小尢"), QString::fromUtf8(kPuzzles[1][0])}) {
      QVERIFY2(flat.contains(expected), qPrintable(expected + " not in\n" + text));
    }
  }

  void theTypeIsACjkFace() {
    if (QStandardPaths::findExecutable("pdffonts").isEmpty()) QSKIP("pdffonts is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("fonts.pdf");
    PrintToPdf(ComposedSheet("单项加法", 10, 2, 0, false), pdf);
    const QString fonts = PdfFonts(pdf);
    // Spaces are removed from the resolved family before searching the pdffonts listing. The
    // comparison ignores case.
    const QString family = common::qt::ResolvedFamily("黑体").remove(' ');
    QVERIFY2(fonts.contains(family, Qt::CaseInsensitive), qPrintable(family + " not in\n" + fonts));
  }

  void lifePuzzlesKeepTheirAnswers_data() {
    QTest::addColumn<int>("blankLines");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<int>("paper");
    QTest::newRow("answers, 2 blank lines, A4") << 2 << true << int(QPageSize::A4);
    QTest::newRow("answers, no blank lines, A5") << 0 << true << int(QPageSize::A5);
    QTest::newRow("questions, 3 blank lines, A4") << 3 << false << int(QPageSize::A4);
  }

  // Forty puzzles are more than one page holds in each data row, so page breaks between puzzles
  // are exercised.
  void lifePuzzlesKeepTheirAnswers() {
    QFETCH(int, blankLines);
    QFETCH(bool, answers);
    QFETCH(int, paper);
    constexpr int kCount = 40;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("puzzles.pdf");
    const common::PrintedSheet sheet = PuzzleSheet(kCount, blankLines, answers);
    QVERIFY(PrintToPdf(sheet, pdf, QPageSize::PageSizeId(paper)).outcome == common::PrintOutcome::Printed);
    // The data tag becomes part of the file name, with spaces replaced by underscores, e.g.
    // "sheet_puzzles_answers,_2_blank_lines,_A4".
    worksheet::testing::SavePageImage(pdf, QString("sheet_puzzles_%1").arg(QTest::currentDataTag()).replace(' ', '_'));
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    QVERIFY(pages.size() > 1);
    CHECK_EMPTY(OutsideMargins(pages));
    CHECK_EMPTY(FooterProblem(pages));
    QCOMPARE(HasNameLine(pages[0]), !answers);

    // In reading order: each puzzle's number, then its answer, before the next number.
    struct Mark {
      size_t page;
      double y;
    };
    std::vector<Mark> numbers, solutions;
    for (size_t p = 0; p < pages.size(); ++p) {
      for (const PdfLine& line : pages[p].Lines()) {
        // Only a line's first word is examined. Numbers must appear in order, 1 through 40, across
        // all pages.
        if (IsNumber(line.words[0].text)) {
          QCOMPARE(line.words[0].text.chopped(1).toInt(), static_cast<int>(numbers.size()) + 1);
          numbers.push_back({p, line.yMax});
        }
        // An answer may be extracted as one word that starts with the label, so a prefix test is
        // used.
        if (line.words[0].text.startsWith("解答:")) solutions.push_back({p, line.yMax});
      }
    }
    QCOMPARE(static_cast<int>(numbers.size()), kCount);
    QCOMPARE(solutions.size(), answers ? numbers.size() : size_t{0});
    // The i-th answer is paired with the i-th number. It must be on the same page, below the
    // number, and above the next number when that is on the same page. This means no puzzle is
    // split from its answer by a page break.
    for (size_t i = 0; i < solutions.size(); ++i) {
      QVERIFY2(solutions[i].page == numbers[i].page,
               qPrintable(QString("the answer of puzzle %1 is on another page").arg(i + 1)));
      QVERIFY(solutions[i].y > numbers[i].y);
      if (i + 1 < numbers.size() && numbers[i + 1].page == numbers[i].page) QVERIFY(solutions[i].y < numbers[i + 1].y);
    }
  }

  void aLongPuzzleIsPrintedWholeWithinTheMargins() {
    // 199 characters, the longest a puzzle record holds, with a mark every tenth.
    std::string puzzle;
    // Every tenth character (i % 10 == 9) is a different ideograph. There are 19 such marks, so a
    // dropped or reordered stretch of the wrapped text would show.
    for (int i = 0; i < 199; ++i) puzzle += i % 10 == 9 ? "尾" : "题";
    common::PrintedSheet sheet = PuzzleSheet(0, 0, true);
    sheet.items.push_back({"1.", {{puzzle, false}}, "解答:完"});
    QTemporaryDir dir;
    const QString pdf = dir.filePath("long.pdf");
    QVERIFY(PrintToPdf(sheet, pdf).outcome == common::PrintOutcome::Printed);
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    CHECK_EMPTY(OutsideMargins(pages));
    QString text;
    for (const PdfLine& line : pages[0].Lines()) text += line.Text().remove(' ');
    // The puzzle must be followed directly by its answer once spaces are removed, so wrapping
    // loses no character.
    QVERIFY2(text.contains(QString::fromStdString(puzzle) + "解答:完"), qPrintable(text));
    QVERIFY2(pages[0].Lines().size() >= 5, "the puzzle takes several lines");
  }

  void thePreviewPrintsOrCancels() {
    enum class Choice { Print, TurnAndPrint, Close };
    // Each choice gets a fresh directory and printer, so the check that no file exists is not
    // affected by earlier iterations.
    for (Choice choice : {Choice::Print, Choice::TurnAndPrint, Choice::Close}) {
      QTemporaryDir dir;
      const QString pdf = dir.filePath("preview.pdf");
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      printer.setCopyCount(2);
      int previewPages = 0;
      QString caption;
      // The timer fires while the preview runs its modal loop. If no preview with a print-preview
      // widget is open yet, it does nothing.
      QTimer::singleShot(300, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        auto* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
        if (!pages) return;
        caption = preview->windowTitle();
        namespace names = common::qt::preview;
        for (const char* name :
             {names::kFitWidth, names::kFitPage, names::kZoomIn, names::kZoomOut, names::kPreviousPage,
              names::kNextPage, names::kPortrait, names::kLandscape, names::kPrint, names::kClose}) {
          // A missing action replaces the caption, so the caption check below fails and names the
          // action.
          if (!preview->findChild<QAction*>(name)) caption = QString("no action ") + name;
        }
        // Turning to landscape happens before the page count is read, so previewPages counts the
        // turned layout.
        if (choice == Choice::TurnAndPrint) preview->findChild<QAction*>(names::kLandscape)->trigger();
        previewPages = pages->pageCount();
        preview->findChild<QAction*>(choice == Choice::Close ? names::kClose : names::kPrint)->trigger();
      });
      const common::PrintedSheet sheet = ComposedSheet("单项加减", 120, 3, 1, false);
      const common::PrintReport report = common::qt::PreviewAndPrint(printer, {sheet}, nullptr);
      QVERIFY2(!QApplication::activeModalWidget(), "nothing left open");
      QVERIFY2(caption.contains("《单项加减》试题"), qPrintable(caption));
      if (choice == Choice::Close) {
        QVERIFY(report.outcome == common::PrintOutcome::Cancelled);
        QVERIFY2(!QFile::exists(pdf), "nothing printed");
        continue;
      }
      QVERIFY2(report.outcome == common::PrintOutcome::Printed, report.reason.c_str());
      const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
      // The preview shows one copy; the PDF holds the two asked for.
      QCOMPARE(2 * previewPages, static_cast<int>(pages.size()));
      const std::vector<PdfPage> copy(pages.begin(), pages.begin() + previewPages);
      // Only the first copy is checked as a grid, because the second repeats numbers 1 to 120.
      CHECK_EMPTY(GridProblem(ReadGrid(copy), 120));
      QCOMPARE(pages[0].width > pages[0].height, choice == Choice::TurnAndPrint);
    }
  }

  void thePrintDialogProposesTheTitleAsTheFileName() {
    // With no printer installed, the dialog offers printing to a PDF file, whose proposed name is
    // checked here.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("a printer is installed: the dialog opens on it");
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    const struct {
      std::string title;
      QString lastPdf;  // the file printed to last time, if any
    } cases[] = {{"晨晖系列学习软件-小树苗数学《单项加法》试题", ""},
                 {"晨晖系列学习软件-小树苗数学《简单乘法》试题及答案", dir.filePath("上次.pdf")}};
    for (const auto& c : cases) {
      // The same printer is reused. The second case first points it at a file printed to earlier,
      // and the proposal must then keep that file's folder.
      if (!c.lastPdf.isEmpty()) printer.setOutputFileName(c.lastPdf);
      // Confirmed as it opens: the file it prints to is the one it proposed.
      QTimer::singleShot(200, [] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) dialog->accept();
      });
      QVERIFY(common::qt::RunPrintDialog(printer, c.title, nullptr));
      const QString name = QString::fromStdString(c.title) + ".pdf";
      QVERIFY2(printer.outputFileName().endsWith("/" + name), qPrintable(printer.outputFileName()));
      if (!c.lastPdf.isEmpty()) QCOMPARE(printer.outputFileName(), dir.filePath(name));
      QCOMPARE(printer.docName(), QString::fromStdString(c.title));
    }
  }

  void aPdfThatCannotBeWrittenNamesTheFileAndTheReason() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("只读");
    // Owner read and execute only: the folder can be entered, but no file can be created in it.
    QFile::setPermissions(dir.filePath("只读"), QFile::ReadOwner | QFile::ExeOwner);
    struct Case {
      QString path;
      std::string reason;
    };
    std::vector<Case> cases = {{dir.filePath("没有/sheet.pdf"), "文件或文件夹不存在"},
                               {dir.path(), "同名的文件夹已经存在"}};
    // The read-only case is left out when running as root, since root ignores the folder's
    // permissions.
    if (::geteuid() != 0) cases.push_back({dir.filePath("只读/sheet.pdf"), "没有权限"});
    for (const Case& c : cases) {
      const common::PrintReport report = PrintToPdf(ComposedSheet("单项加法", 10, 2, 0, false), c.path);
      QVERIFY(report.outcome == common::PrintOutcome::Failed);
      // The report names the file path in native separators as the printer, alongside the reason.
      QCOMPARE(QString::fromStdString(report.printer), QDir::toNativeSeparators(c.path));
      QCOMPARE(report.reason, c.reason);
      // The directory case's path already exists as the folder itself, so only the other paths are
      // required to remain absent.
      if (c.path != dir.path()) QVERIFY(!QFile::exists(c.path));
    }
    // Write permission is given back so the temporary directory can remove the folder.
    QFile::setPermissions(dir.filePath("只读"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
};

int main(int argc, char** argv) {
  // The tests open dialogs and previews, so a QApplication is needed. PrepareApplication runs
  // before any test.
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  PrintedPageQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "printed_page_qt_test.moc"
