// SPDX-License-Identifier: GPL-3.0-or-later
// Practice sheets printed into PDF files and read back with pdftotext -bbox-layout, as a
// teacher checks them: every item of every key, of every form, answered right (the vertical
// forms and the comparisons too), read from the printed words alone; no item twice on a sheet;
// every page of a pupil's sheet with the chosen header fields and the pupil's name; the paper of
// the design; and the key of each version answering that version's questions. And the job the
// 练习卷 window makes for a class list of three, each key after its pupil's sheet, read so.
#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>
#include <fstream>
#include <set>

#include "common/qt/app.h"
#include "common/gbk.h"
#include "common/qt/print_page.h"
#include "common/testing/fake_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/sheets/designer.h"
#include "mathdrill/sheets/sheet_printing.h"
#include "mathdrill/sheets/tests/key_check.h"
#include "mathdrill/worksheet/tests/pdf_words.h"

using worksheet::testing::PdfLine;
using worksheet::testing::PdfPage;
using worksheet::testing::PdfWord;

namespace {

using drill::CarryRule;
using drill::DrillKind;
using sheets::Form;

constexpr double kPointsPerMm = 72 / 25.4;

sheets::Design EveryForm(sheets::PaperSize paper, bool landscape, int count) {
  sheets::Design d;
  d.title = "二年级数学练习";
  d.subtitle = "认真审题，仔细计算";
  d.header = {sheets::HeaderField::Name,           sheets::HeaderField::Class, sheets::HeaderField::Number,
              sheets::HeaderField::Date,           sheets::HeaderField::Time,  sheets::HeaderField::Score,
              sheets::HeaderField::ParentSignature};
  d.nameOnEveryPage = true;
  d.paper = paper;
  d.landscape = landscape;
  d.columns = 4;
  d.sections = {{Form::Arithmetic, DrillKind::AddOrSubtract, sheets::kBoundHundred, CarryRule::Every, count},
                {Form::MissingAddend, DrillKind::SingleAddition, sheets::kBoundTwenty, CarryRule::Any, count},
                {Form::MissingMinuend, DrillKind::SingleAddition, sheets::kBoundTen, CarryRule::Any, count},
                {Form::MissingFactor, DrillKind::SingleAddition, sheets::kBoundTen, CarryRule::Any, count},
                {Form::Comparison, DrillKind::SingleAddition, 50, CarryRule::Any, count},
                {Form::VerticalAddition, DrillKind::SingleAddition, sheets::kBoundHundred, CarryRule::Every, count},
                {Form::VerticalSubtraction, DrillKind::SingleAddition, sheets::kBoundHundred, CarryRule::None, count},
                {Form::Division, DrillKind::SingleAddition, sheets::kBoundTen, CarryRule::Any, count},
                {Form::DivisionWithRemainder, DrillKind::SingleAddition, sheets::kBoundTen, CarryRule::Any, count},
                {Form::OperatorFill, DrillKind::SingleAddition, sheets::kBoundTen, CarryRule::Any, count}};
  return d;
}

sheets::Sources FillSources() {
  sheets::Sources sources;
  sources.operatorFill = {.sj = "1", .dx = "1", .hb = "1", .sjs = "9", .jgs = "100", .xms = "5"};
  return sources;
}

bool IsNumberLabel(const QString& word) {
  static const QRegularExpression label(R"(^\d+\.$)");
  return label.match(word).hasMatch();
}

bool IsHeading(const PdfLine& line) {
  static const QRegularExpression heading(R"(^[一二三四五六七八九十]+、)");
  return !line.words.empty() && heading.match(line.words[0].text).hasMatch();
}

// One item as read back: its section and its words (without the number).
struct ReadItem {
  int section = 0;
  QStringList words;
  bool vertical = false;
  QString Joined() const { return words.join(""); }
};

// The items of one sheet's pages, section by section: a grid item is the words after its number
// up to the next number on its line; a vertical form the number right of its label, the operator
// and number under it, and on a key the result under those.
std::vector<ReadItem> ReadItems(const std::vector<PdfPage>& pages, const std::set<int>& verticalSections) {
  std::vector<ReadItem> items;
  int section = -1;
  for (const PdfPage& page : pages) {
    const std::vector<PdfLine> lines = page.Lines();
    for (size_t l = 0; l < lines.size(); ++l) {
      const PdfLine& line = lines[l];
      if (IsHeading(line)) {
        ++section;
        continue;
      }
      if (line.words.empty() || !IsNumberLabel(line.words[0].text) || section < 0) continue;
      if (!verticalSections.count(section)) {
        for (const PdfWord& w : line.words) {
          if (IsNumberLabel(w.text)) {
            items.push_back({section, {}, false});
          } else {
            items.back().words << w.text;
          }
        }
        continue;
      }
      // The label line holds "n." and the top number of each form in the row; the next line the
      // operators and bottom numbers; the line after (on a key) the results.
      std::vector<ReadItem> row;
      for (const PdfWord& w : line.words) {
        if (IsNumberLabel(w.text)) {
          row.push_back({section, {}, true});
        } else if (!row.empty()) {
          row.back().words << w.text;
        }
      }
      auto spread = [&](size_t at, size_t per) {
        if (at >= lines.size() || IsHeading(lines[at]) || IsNumberLabel(lines[at].words[0].text)) return false;
        if (lines[at].words.size() != row.size() * per) return false;
        for (size_t k = 0; k < lines[at].words.size(); ++k) row[k / per].words << lines[at].words[k].text;
        return true;
      };
      if (spread(l + 1, 2)) {
        ++l;
        if (spread(l + 1, 1)) ++l;
      }
      for (ReadItem& item : row) items.push_back(item);
    }
  }
  return items;
}

// What a key's item states, ready for the check: "35+47=82" from a vertical form's words.
QString Statement(const ReadItem& item) {
  if (item.vertical && item.words.size() == 4)
    return item.words[0] + item.words[1] + item.words[2] + "=" + item.words[3];
  return item.Joined();
}

// A question sheet's item as a key to find repeats: the vertical forms as written in a line.
QString Question(const ReadItem& item) {
  if (item.vertical && item.words.size() >= 3) return item.words[0] + item.words[1] + item.words[2] + "=";
  return item.Joined();
}

bool IsSubsequence(const QStringList& part, const QStringList& whole) {
  qsizetype at = 0;
  for (const QString& w : whole) {
    if (at < part.size() && part[at] == w) ++at;
  }
  return at == part.size();
}

bool HasWordStartingWith(const PdfPage& page, const QString& start) {
  return std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& w) { return w.text.startsWith(start); });
}

bool HasWord(const PdfPage& page, const QString& text) {
  return std::any_of(page.words.begin(), page.words.end(), [&](const PdfWord& w) { return w.text == text; });
}

}  // namespace

class SheetsPdfQtTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    if (worksheet::testing::PdfToText().isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  }

  void everyKeyAnswersItsSheet_data() {
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("image");
    QTest::newRow("16开 185×260") << int(sheets::PaperSize::Kai16Small) << false << 8 << "practice_16k";
    QTest::newRow("大16开 210×285 landscape") << int(sheets::PaperSize::Kai16Large) << true << 6 << "";
    QTest::newRow("B5") << int(sheets::PaperSize::B5) << false << 5 << "";
    QTest::newRow("A4, long sections") << int(sheets::PaperSize::A4) << false << 20 << "practice_a4";
  }

  void everyKeyAnswersItsSheet() {
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(int, count);
    QFETCH(QString, image);
    const sheets::Design design = EveryForm(sheets::PaperSize(paper), landscape, count);
    const std::vector<std::string> pupils = {"王小明", "李华"};
    const sheets::DrawnVersions drawn = sheets::DrawVersions(design, pupils, 2024, FillSources());
    QVERIFY2(drawn.problem.empty(), drawn.problem.c_str());
    const common::PrintJob job = sheets::PracticeJob(design, drawn.versions);

    QTemporaryDir dir;
    const QString pdf = dir.filePath("practice.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const common::PrintReport report = common::qt::PrintJobOn(printer, job);
    QVERIFY2(report.outcome == common::PrintOutcome::Printed, report.reason.c_str());
    if (!image.isEmpty()) {
      worksheet::testing::SavePageImage(pdf, image);
      worksheet::testing::SavePageImage(pdf, image + "_2", 2);
      worksheet::testing::SavePageImage(pdf, image + "_key", worksheet::testing::ReadPdf(pdf).size());
    }
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    QVERIFY(!pages.empty());

    // The paper of the design, turned as it asks.
    const sheets::PaperRow& row = sheets::PaperRowOf(design.paper);
    const double width = (landscape ? row.heightMm : row.widthMm) * kPointsPerMm;
    const double height = (landscape ? row.widthMm : row.heightMm) * kPointsPerMm;
    for (const PdfPage& page : pages) {
      QVERIFY2(std::abs(page.width - width) < 1 && std::abs(page.height - height) < 1,
               qPrintable(QString("%1×%2").arg(page.width).arg(page.height)));
    }

    // The pages of each sheet: a sheet starts where its title stands; the keys' titles end in 答案.
    std::vector<std::vector<PdfPage>> sheetPages;
    for (const PdfPage& page : pages) {
      const QString first = page.Lines().empty() ? QString() : page.Lines()[0].Text().remove(' ');
      if (first.startsWith(QString::fromStdString(design.title))) sheetPages.emplace_back();
      QVERIFY(!sheetPages.empty());
      sheetPages.back().push_back(page);
    }
    QCOMPARE(sheetPages.size(), job.size());

    const std::set<int> verticals = {5, 6};
    const size_t versions = drawn.versions.size();
    for (size_t v = 0; v < versions; ++v) {
      const std::vector<PdfPage>& asked = sheetPages[v];
      const std::vector<PdfPage>& key = sheetPages[versions + v];
      QVERIFY(asked[0].Lines()[0].Text().remove(' ') == QString::fromStdString(design.title));
      QVERIFY(key[0].Lines()[0].Text().remove(' ').endsWith("（答案）"));
      // Every page of the pupil's sheet: every header field, the pupil's name after 姓名.
      for (const PdfPage& page : asked) {
        for (const sheets::HeaderFieldRow& field : sheets::kHeaderFields) {
          QVERIFY2(HasWordStartingWith(page, field.label), field.label);
        }
        QVERIFY(HasWord(page, QString::fromStdString(pupils[v])));
      }
      QVERIFY(HasWord(key[0], QString::fromStdString(pupils[v])));

      const std::vector<ReadItem> questions = ReadItems(asked, verticals);
      const std::vector<ReadItem> answers = ReadItems(key, verticals);
      QCOMPARE(questions.size(), design.sections.size() * static_cast<size_t>(count));
      QCOMPARE(answers.size(), questions.size());
      std::set<QString> seen;
      for (size_t i = 0; i < questions.size(); ++i) {
        const ReadItem& q = questions[i];
        const ReadItem& a = answers[i];
        QCOMPARE(q.section, a.section);
        QVERIFY2(q.section == static_cast<int>(i) / count, qPrintable(q.Joined()));
        // No item twice on the sheet.
        QVERIFY2(seen.insert(Question(q)).second, qPrintable(Question(q)));
        // The key's item is the sheet's, with its answers.
        QVERIFY2(IsSubsequence(q.words, a.words), qPrintable(q.Joined() + " / " + a.Joined()));
        QVERIFY2(a.words.size() > q.words.size(), qPrintable(a.Joined()));
        // And it is right.
        const std::string statement = Statement(a).toStdString();
        QVERIFY2(sheets::testing::Holds(statement), statement.c_str());
      }
    }
  }

  // A class list of three through the 练习卷 window: its job printed into a PDF, every page of
  // each pupil's sheet with the pupil's name, each key right after its sheet answering it.
  void theWindowsJobForAClassOfThreeReadsBackPupilByPupil() {
    common::testing::TempFolder folder("designer_pdf");
    const std::vector<std::string> pupils = {"王小明", "李华", "欧阳春晓"};
    std::string list;
    QVERIFY(common::Utf8ToGbk("王小明\r\n李华\r\n欧阳春晓\r\n", list));
    std::ofstream(folder.File("名单.txt"), std::ios::binary) << list;

    common::testing::MemorySettings store;
    common::SeededRandom random(77);
    mathdrill::Services services{store, random};
    common::WindowRegistry registry;
    registry.Add(sheets::kDesignerWindow,
                 {sheets::DesignerDesign, [&](common::View& v) -> std::unique_ptr<common::FormLogic> {
                    return std::make_unique<sheets::DesignerWindow>(v, services, folder.File("练习卷.txt"));
                  }});
    common::testing::FakeView view(&registry);
    view.ShowWindow(sheets::kDesignerWindow);
    namespace ctl = sheets::designerctl;
    const auto c = [](const char* name, int index = -1) { return common::Ctl(sheets::kDesignerWindow, name, index); };
    const auto choice = [](sheets::Form form, DrillKind kind) {
      const auto& choices = sheets::FormChoices();
      for (size_t i = 0; i < choices.size(); ++i) {
        if (choices[i].form == form && choices[i].kind == kind) return static_cast<int>(i);
      }
      return -1;
    };
    const struct {
      sheets::Form form;
      DrillKind kind;
      const char* count;
    } sections[] = {{Form::Arithmetic, DrillKind::AddOrSubtract, "20"},
                    {Form::MissingAddend, DrillKind::SingleAddition, "10"},
                    {Form::VerticalAddition, DrillKind::SingleAddition, "4"}};
    for (const auto& s : sections) {
      QVERIFY(view.PickListItem(c(ctl::kForm), choice(s.form, s.kind)));
      if (view.Enabled(c(ctl::kBound))) view.PickListItem(c(ctl::kBound), 0);  // 10以内
      view.Type(c(ctl::kCount), s.count);
      QVERIFY(view.Click(c(ctl::kAdd)));
    }
    view.Type(c(ctl::kTitle), "周一口算");
    view.Click(c(ctl::kEveryPage));
    view.PickListItem(c(ctl::kKey), static_cast<int>(sheets::KeyChoice::AfterEachSheet));
    view.ExpectSaveDialog(folder.File("名单.txt"));
    view.PickListItem(c(ctl::kPupils), static_cast<int>(sheets::PupilChoice::ClassList));
    view.ExpectPrintDialog(true);
    QVERIFY(view.Click(c(ctl::kPrint)));
    QCOMPARE(view.Text(c(ctl::kProblem)), std::string("印好了 3 份练习卷。"));
    QCOMPARE(view.PreviewedJobs().size(), size_t(1));
    const common::PrintJob& job = view.PreviewedJobs().front();

    const QString pdf = QString::fromStdString(folder.File("class.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    const common::PrintReport report = common::qt::PrintJobOn(printer, job);
    QVERIFY2(report.outcome == common::PrintOutcome::Printed, report.reason.c_str());
    const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    std::vector<std::vector<PdfPage>> sheetPages;
    for (const PdfPage& page : pages) {
      const QString first = page.Lines().empty() ? QString() : page.Lines()[0].Text().remove(' ');
      if (first.startsWith("周一口算")) sheetPages.emplace_back();
      QVERIFY(!sheetPages.empty());
      sheetPages.back().push_back(page);
    }
    QCOMPARE(sheetPages.size(), size_t(6));

    const std::set<int> verticals = {2};
    std::set<QString> versions;
    for (size_t v = 0; v < pupils.size(); ++v) {
      const std::vector<PdfPage>& asked = sheetPages[2 * v];
      const std::vector<PdfPage>& key = sheetPages[2 * v + 1];
      QVERIFY(key[0].Lines()[0].Text().remove(' ').endsWith("（答案）"));
      for (const PdfPage& page : asked) QVERIFY2(HasWord(page, QString::fromStdString(pupils[v])), pupils[v].c_str());
      QVERIFY(HasWord(key[0], QString::fromStdString(pupils[v])));
      const std::vector<ReadItem> questions = ReadItems(asked, verticals);
      const std::vector<ReadItem> answers = ReadItems(key, verticals);
      QCOMPARE(questions.size(), size_t(34));
      QCOMPARE(answers.size(), questions.size());
      QString all;
      for (size_t i = 0; i < questions.size(); ++i) {
        QVERIFY2(IsSubsequence(questions[i].words, answers[i].words),
                 qPrintable(questions[i].Joined() + " / " + answers[i].Joined()));
        const std::string statement = Statement(answers[i]).toStdString();
        QVERIFY2(sheets::testing::Holds(statement), statement.c_str());
        all += Question(questions[i]) + ";";
      }
      versions.insert(all);
    }
    QCOMPARE(versions.size(), pupils.size());  // each pupil's questions their own
  }

  // The preview opens on the design's paper; a turn there is what is printed.
  void thePreviewShowsTheDesignsPaperAndKeepsATurn() {
    const sheets::Design design = EveryForm(sheets::PaperSize::Kai16Small, false, 2);
    const sheets::DrawnVersions drawn = sheets::DrawVersions(design, {}, 1, FillSources());
    QVERIFY(drawn.problem.empty());
    const common::PrintJob job = sheets::PracticeJob(design, drawn.versions);
    for (const bool turn : {false, true}) {
      QTemporaryDir dir;
      const QString pdf = dir.filePath("preview.pdf");
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      QTimer::singleShot(300, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        if (!preview || !preview->findChild<QPrintPreviewWidget*>()) return;
        namespace names = common::qt::preview;
        if (turn) preview->findChild<QAction*>(names::kLandscape)->trigger();
        preview->findChild<QAction*>(names::kPrint)->trigger();
      });
      const common::PrintReport report = common::qt::PreviewAndPrint(printer, job, nullptr);
      QVERIFY2(report.outcome == common::PrintOutcome::Printed, report.reason.c_str());
      const std::vector<PdfPage> pages = worksheet::testing::ReadPdf(pdf);
      QVERIFY(!pages.empty());
      const double shortSide = 185 * kPointsPerMm, longSide = 260 * kPointsPerMm;
      QVERIFY(std::abs(pages[0].width - (turn ? longSide : shortSide)) < 1);
      QVERIFY(std::abs(pages[0].height - (turn ? shortSide : longSide)) < 1);
    }
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  SheetsPdfQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "sheets_pdf_qt_test.moc"
