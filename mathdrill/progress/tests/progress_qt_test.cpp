// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of a pupil's progress on the Qt binding: each opens with every control its logic
// addresses, the arrow keys and the mouse select a fact of the grid and show its answers, and
// pointing at a fact shows them too. With SUITE_SCREENSHOT_DIR set it saves what a parent sees.
#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest/QtTest>

#include "common/qt/app.h"
#include "common/qt/print_page.h"
#include "common/qt/support.h"
#include "common/qt/qt_view.h"
#include "mastery/tests/answers.h"
#include "mathdrill/progress/mastery_window.h"
#include "mathdrill/progress/notebook_window.h"
#include "mathdrill/progress/progress_print.h"
#include "mathdrill/progress/progress_windows.h"
#include "mathdrill/testing/qt_window_test.h"

using namespace common;
using namespace mastery;
using mastery::testing::Fast;
using mastery::testing::TimeOn;
using mastery::testing::Wrong;

namespace {

// A pupil who has practised addition on a few days, all of it fluent, and subtraction a little.
std::vector<Attempt> Answers() {
  std::vector<Attempt> attempts;
  for (const Fact& f : FactsOf(Operator::Plus)) {
    attempts.push_back(Fast(f, TimeOn(2)));
    attempts.push_back(Fast(f, TimeOn(5)));
  }
  attempts.push_back(Wrong({Operator::Minus, 13, 5}, TimeOn(6)));
  attempts.push_back(Fast({Operator::Minus, 9, 4}, TimeOn(7)));
  return attempts;
}

progress::Sources TestSources() {
  progress::Sources s;
  s.attempts = [] { return Answers(); };
  s.thresholdMillis = [] { return 3000; };
  s.pupilName = [] { return std::string("小明"); };
  s.notebook = [] {
    return std::vector<progress::NotebookItem>{{"13-5=", "8", 2, "2026-09-07 18:00:00", 0},
                                               {"25+37=", "62", 1, "2026-09-05 18:00:00", 1}};
  };
  s.removeFromNotebook = [](const std::string&) { return true; };
  s.today = [] { return Day{mastery::testing::kFirstDay} + std::chrono::days{8}; };
  return s;
}

}  // namespace

class ProgressQtTest : public QObject {
  Q_OBJECT
 private slots:
  void eachWindowOpensWithItsControls() {
    WindowRegistry registry;
    progress::RegisterProgressWindows(registry, TestSources());
    mathdrill::testing::AddStandInMainWindow(registry);
    qt::QtView view(registry, "小树苗数学");
    struct Window {
      const char* name;
      std::vector<const char*> controls;
    };
    for (const Window& w :
         {Window{progress::kMasteryWindow,
                 {"grdFacts", "cboGrid", "grdCalendar", "chtScores", "lblCell", "lblStreak", "lblScore_0"}},
          Window{progress::kNotebookWindow, {"grdNotebook", "cmdRemove", "cmdPrint"}},
          Window{progress::kCertificateWindow, {"cboOperation", "lblPraise", "tmrShow"}}}) {
      view.ShowWindow(w.name);
      QWidget* window = view.Widget(w.name);
      QVERIFY(window);
      for (const char* c : w.controls) QVERIFY2(view.Control(Ctl(w.name, c)), c);
      QVERIFY(QTest::qWaitForWindowExposed(window));
      mathdrill::testing::SaveScreenshot(window, w.name);
    }
    QCOMPARE(view.GetTableRows(Ctl(progress::kNotebookWindow, "grdNotebook")).size(), size_t{2});
    QCOMPARE(view.ListIndex(Ctl(progress::kNotebookWindow, "grdNotebook")), 0);
    progress::ShowCertificate(view, Operator::Plus);
    QTRY_COMPARE(view.Text(Ctl(progress::kCertificateWindow, "lblGreeting")), std::string("小明同学："));
    mathdrill::testing::SaveScreenshot(view.Widget(progress::kCertificateWindow), "frmCertificate_plus");
  }

  void arrowsAndTheMouseSelectAFact() {
    WindowRegistry registry;
    progress::RegisterProgressWindows(registry, TestSources());
    qt::QtView view(registry, "小树苗数学");
    view.ShowWindow(progress::kMasteryWindow);
    QWidget* window = view.Widget(progress::kMasteryWindow);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const Ctl facts(progress::kMasteryWindow, "grdFacts");
    auto* grid = qobject_cast<QWidget*>(view.Control(facts));
    QVERIFY(grid);
    // Subtraction within 10 is shown: 0 − 0 is its first cell, 1 − 0 the one below.
    QCOMPARE(view.ListIndex(facts), -1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(view.ListIndex(facts), 0);
    QVERIFY(view.Text(Ctl(progress::kMasteryWindow, "lblCell")).starts_with("0-0=0"));
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(view.ListIndex(facts), 11);
    QVERIFY(view.Text(Ctl(progress::kMasteryWindow, "lblCell")).starts_with("1-0=1"));
    // Left of the first column there is nothing to go to.
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(view.ListIndex(facts), 0);
    // The mouse on the cell of 9 − 4 (row 9, column 4 of 11).
    const QPoint cell = CellCentre(*grid, view.GetCellGrid(facts), 9 * 11 + 4);
    QTest::mouseClick(grid, Qt::LeftButton, {}, cell);
    QCOMPARE(view.ListIndex(facts), 9 * 11 + 4);
    QVERIFY(view.Text(Ctl(progress::kMasteryWindow, "lblCell")).starts_with("9-4=5"));
    QHelpEvent help(QEvent::ToolTip, cell, grid->mapToGlobal(cell));
    QApplication::sendEvent(grid, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().startsWith("9-4=5"));
    mathdrill::testing::SaveScreenshot(window, "frmMastery_selected");
  }

  // What goes to the printer: the certificate on one landscape page, the pupil's page and the
  // notebook with its key. With SUITE_SCREENSHOT_DIR set the files are kept there to look at.
  void printedPagesComeOutWhole() {
    const QByteArray dir = qgetenv("SUITE_SCREENSHOT_DIR");
    QTemporaryDir temporary;
    const QString folder = dir.isEmpty() ? temporary.path() : QString::fromUtf8(dir);
    const progress::Sources sources = TestSources();
    const Day today = sources.today();
    struct Print {
      const char* file;
      PrintJob job;
      int leastPages, mostPages;
    };
    const std::vector<Attempt> answers = Answers();
    const Print prints[] = {
        {"certificate.pdf",
         {progress::CertificateSheet(progress::CertificateWordsOf("小明", Operator::Plus, today))},
         1,
         1},
        {"mastery.pdf", {progress::MasterySheet("小明", ComputeMastery(answers), today)}, 1, 8},
        {"notebook.pdf", progress::NotebookJob(sources.notebook(), "小明"), 2, 2},
    };
    for (const Print& p : prints) {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QDir(folder).filePath(p.file));
      qt::ApplySheetPaper(printer, p.job);
      const size_t pages = qt::JobPages(p.job, printer).size();
      QVERIFY2(pages >= static_cast<size_t>(p.leastPages) && pages <= static_cast<size_t>(p.mostPages), p.file);
      const PrintReport report = qt::PrintJobOn(printer, p.job);
      QVERIFY2(report.outcome == PrintOutcome::Printed, report.reason.c_str());
    }
  }

 private:
  // Where the grid draws a cell: as wide as the room right of the row headings allows.
  static QPoint CellCentre(const QWidget& grid, const CellGrid& cells, int index) {
    const QFontMetrics m = grid.fontMetrics();
    int widest = m.horizontalAdvance(QString::fromStdString(cells.corner));
    for (const std::string& h : cells.rowHeadings)
      widest = std::max(widest, m.horizontalAdvance(QString::fromStdString(h)));
    const double left = widest + 10, top = m.height() + 6;
    const double w = (grid.width() - left - 1) / cells.columns, h = (grid.height() - top - 1) / cells.Rows();
    return QPoint(static_cast<int>(left + w * (index % cells.columns + 0.5)),
                  static_cast<int>(top + h * (index / cells.columns + 0.5)));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::InstallFontSubstitutions();
  ProgressQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "progress_qt_test.moc"
