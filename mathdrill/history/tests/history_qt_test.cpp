// The 练习记录 window on the Qt binding with a month of generated history: every control the
// logic addresses exists, the table, list and chart are filled, a choice in the list or an
// option reaches the logic; without the chart module the table and totals are still there.
// The user data folder follows the organisation and application.
// With SUITE_SCREENSHOT_DIR set it also saves what the pupil sees.
#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "common/qt/app.h"
#include "common/paths.h"
#include "common/qt/charts/chart_module.h"
#include "common/qt/data_controls.h"
#include "common/qt/data_folder.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "mathdrill/history/history_form.h"
#include "mathdrill/history/report.h"
#include "mathdrill/history/tests/history_fixture.h"
#include "mathdrill/testing/qt_window_test.h"

using namespace common;
using history::kHistoryWindow;

// Each slot builds its own store under its own file name in the shared temporary folder, so no
// slot sees another's history.
class HistoryQtTest : public QObject {
  Q_OBJECT
 private:
  // QTemporaryDir removes the folder and every store file in it when the test object is destroyed.
  QTemporaryDir folder_;

  // qobject_cast gives null both when no control has the name and when it is another widget type,
  // so the QVERIFY after each lookup catches either.
  template <class T>
  static T* Find(qt::QtView& view, const std::string& name) {
    return qobject_cast<T*>(view.Control(Ctl(kHistoryWindow, name)));
  }

 private slots:
  // Runs once before the other slots; the chart module path set here is the one the slot without
  // the module changes and then restores.
  void initTestCase() {
    QVERIFY(folder_.isValid());
    qt::PrepareApplication();
    qt::SetChartModule(JoinPath(SUITE_PROGRAM_DIR, qt::kChartModuleFileName));
  }

  // A fixed clock and 150 generated exercises over 30 days make the row counts exact and the kind
  // and period filters measurable against them.
  void aMonthOfHistoryFillsTheWindow() {
    const history::LocalTime now{2024, 3, 29, 19, 30, 0};
    history::HistoryStore store(qt::S(folder_.filePath("month.sqlite")), history::testing::At(now));
    history::testing::Generate(store, now, 30, 150);
    WindowRegistry registry;
    history::RegisterHistoryWindows(registry, store);
    qt::QtView view(registry, "晨晖系列学习软件");
    view.ShowWindow(kHistoryWindow);
    QWidget* window = view.Widget(kHistoryWindow);
    QVERIFY(window);

    // The names the window logic addresses; QVERIFY2 reports the missing name.
    for (const char* name : {"lblKind", "cboKind", "lblPeriod", "cmdClose", "grdExercises", "lblEmpty", "lblThisWeek",
                             "lblLastWeek", "chtDaily", "tmrRefresh", "tmrNotice"}) {
      QVERIFY2(view.Control(Ctl(kHistoryWindow, name)), name);
    }
    // The period options are one indexed group, reached as optPeriod with an index from 0 to
    // kPeriodOptions - 1.
    for (int i = 0; i < history::kPeriodOptions; ++i) QVERIFY(view.Control(Ctl(kHistoryWindow, "optPeriod", i)));

    auto* table = Find<QTableView>(view, "grdExercises");
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 150);
    QCOMPARE(table->model()->columnCount(), history::kTableColumns);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QString("日期"));
    // substr(11) skips the 11 characters of "YYYY-MM-DD " in the logic's own first cell, so the
    // check reduces to the newest row (the table is newest first) carrying the date of the fixed
    // now.
    QCOMPARE(table->model()->data(table->model()->index(0, 0)).toString(), QString("2024-03-29 ") +
                                                                              qt::Q(view.GetTableRows(Ctl(kHistoryWindow, "grdExercises"))[0][0].substr(11)));
    auto* kinds = Find<QComboBox>(view, "cboKind");
    QVERIFY(kinds);
    QCOMPARE(kinds->itemText(0), QString("全部类别"));
    QVERIFY(kinds->count() > 5);
    // Both the logic's chart and the drawn QChart hold three series, so nothing is lost between
    // them.
    QCOMPARE(view.GetChart(Ctl(kHistoryWindow, "chtDaily")).series.size(), size_t{3});
    auto* chartView = window->findChild<QChartView*>();
    QVERIFY(chartView);
    QVERIFY(chartView->isVisibleTo(window));
    QCOMPARE(chartView->chart()->series().size(), 3);
    mathdrill::testing::SaveScreenshot(window, "history_month_all");

    // The pupil chooses a kind in the list, then this week.
    const int addition = kinds->findText("20以内单项加法");
    QVERIFY(addition > 0);
    kinds->setCurrentIndex(addition);
    // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice, so
    // the test emits it to stand for the pupil.
    emit kinds->activated(addition);
    const int ofKind = table->model()->rowCount();
    // Other kinds are in the month, so one kind must give fewer than all 150 rows, and at least
    // one.
    QVERIFY(ofKind > 0 && ofKind < 150);
    for (int r = 0; r < ofKind; ++r) {
      QCOMPARE(table->model()->data(table->model()->index(r, 1)).toString(), QString("20以内单项加法"));
    }
    // Index 1 is this week; its rows must be fewer than the month's for the same kind, and the
    // chart title keeps the chosen kind.
    Find<QRadioButton>(view, "optPeriod_1")->click();
    const int thisWeek = table->model()->rowCount();
    QVERIFY(thisWeek > 0 && thisWeek < ofKind);
    QCOMPARE(chartView->chart()->title(), QString("20以内单项加法：每天的速度和正确率"));
    mathdrill::testing::SaveScreenshot(window, "history_month_week");
  }

  // A program folder without the chart module (a damaged install, a missing library of Qt
  // Charts): the window opens all the same, with a line where the chart would be.
  void withoutTheChartModuleTheTableAndTotalsStay() {
    // A path that cannot exist, so loading the chart module fails as in a broken install.
    qt::SetChartModule("/no/such/folder/history_chart.so");
    const history::LocalTime now{2024, 3, 29, 19, 30, 0};
    history::HistoryStore store(qt::S(folder_.filePath("nochart.sqlite")), history::testing::At(now));
    history::testing::Generate(store, now, 30, 150);
    WindowRegistry registry;
    history::RegisterHistoryWindows(registry, store);
    qt::QtView view(registry, "晨晖系列学习软件");
    view.ShowWindow(kHistoryWindow);
    QWidget* window = view.Widget(kHistoryWindow);
    QVERIFY(window && window->isVisible());
    QCOMPARE(Find<QTableView>(view, "grdExercises")->model()->rowCount(), 150);
    QVERIFY(Find<QLabel>(view, "lblThisWeek")->text().startsWith("本周合计：练习"));
    // No QChartView is made; the chtDaily control becomes a QLabel showing kNoChartModuleText.
    QVERIFY(!window->findChild<QChartView*>());
    auto* line = Find<QLabel>(view, "chtDaily");
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->text(), QString(qt::kNoChartModuleText));
    // The logic's chart is kept all the same.
    QCOMPARE(view.GetChart(Ctl(kHistoryWindow, "chtDaily")).series.size(), size_t{3});
    mathdrill::testing::SaveScreenshot(window, "history_without_chart_module");
    // Restores the real module, since later slots look for a QChartView.
    qt::SetChartModule(JoinPath(SUITE_PROGRAM_DIR, qt::kChartModuleFileName));
  }

  void anEmptyHistoryShowsItsTexts() {
    // No history is generated: the empty label must show, and the chart view exists but stays
    // hidden.
    history::HistoryStore store(qt::S(folder_.filePath("empty.sqlite")), history::testing::At({2024, 3, 29}));
    WindowRegistry registry;
    history::RegisterHistoryWindows(registry, store);
    qt::QtView view(registry, "晨晖系列学习软件");
    view.ShowWindow(kHistoryWindow);
    auto* empty = Find<QLabel>(view, "lblEmpty");
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(Find<QTableView>(view, "grdExercises")->model()->rowCount(), 0);
    auto* chartView = view.Widget(kHistoryWindow)->findChild<QChartView*>();
    QVERIFY(chartView && !chartView->isVisible());
    mathdrill::testing::SaveScreenshot(view.Widget(kHistoryWindow), "history_empty");
  }

  // XDG_DATA_HOME points into the temporary folder, so the data folder is made there and not in
  // the real home. The application name set to "24" must neither change the folder nor be changed
  // by UserDataFolder.
  void theUserDataFolderIsTheApplicationDataLocationAndIsCreated() {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder_.filePath("data").toUtf8());
    QCoreApplication::setApplicationName("24");
    const QString folder = qt::Q(qt::UserDataFolder());
    QCOMPARE(folder, QDir::toNativeSeparators(folder_.filePath("data/晨晖工作室/小树苗数学")));
    QVERIFY(QDir(folder).exists());
    QCOMPARE(QCoreApplication::applicationName(), QString("24"));
    // Puts the environment back as it was, unset when it was empty.
    if (saved.isEmpty()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", saved);
  }
};

int main(int argc, char** argv) {
  // The widgets need a QApplication before qExec runs the slots.
  QApplication app(argc, argv);
  HistoryQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "history_qt_test.moc"
