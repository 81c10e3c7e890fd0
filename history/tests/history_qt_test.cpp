// SPDX-License-Identifier: GPL-3.0-or-later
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
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest/QtTest>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/charts/chart_module.h"
#include "common/qt/data_controls.h"
#include "common/qt/data_folder.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "history/history_form.h"
#include "history/report.h"
#include "history/tests/history_fixture.h"
#include "mathdrill/testing/qt_window_test.h"

using namespace common;
using history::kHistoryWindow;

namespace {

// `exercises` generated over the 30 days up to 2024-03-29 19:30 in `file`, and the window
// open on them.
struct OpenWindow {
  static constexpr history::LocalTime kNow{2024, 3, 29, 19, 30, 0};
  OpenWindow(const QString& file, int exercises) : store(qt::S(file), history::testing::At(kNow)) {
    history::testing::Generate(store, kNow, 30, exercises);
    history::RegisterHistoryWindows(registry, store);
    view.ShowWindow(kHistoryWindow);
  }
  history::HistoryStore store;
  WindowRegistry registry;
  qt::QtView view{registry, "晨晖系列学习软件"};
};

}  // namespace

class HistoryQtTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir folder_;

  template <class T>
  static T* Find(qt::QtView& view, const std::string& name) {
    return qobject_cast<T*>(view.Control(Ctl(kHistoryWindow, name)));
  }

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    qt::PrepareApplication();
    qt::SetChartModule(JoinPath(SUITE_PROGRAM_DIR, qt::kChartModuleFileName));
  }

  void aMonthOfHistoryFillsTheWindow() {
    OpenWindow open(folder_.filePath("month.sqlite"), 150);
    qt::QtView& view = open.view;
    QWidget* window = view.Widget(kHistoryWindow);
    QVERIFY(window);

    for (const char* name : {"lblKind", "cboKind", "lblPeriod", "cmdClose", "grdExercises", "lblEmpty", "lblThisWeek",
                             "lblLastWeek", "chtDaily", "tmrRefresh", "tmrNotice"}) {
      QVERIFY2(view.Control(Ctl(kHistoryWindow, name)), name);
    }
    for (int i = 0; i < history::kPeriodOptions; ++i) QVERIFY(view.Control(Ctl(kHistoryWindow, "optPeriod", i)));

    auto* table = Find<QTableView>(view, "grdExercises");
    QVERIFY(table);
    QCOMPARE(table->model()->rowCount(), 150);
    QCOMPARE(table->model()->columnCount(), history::kTableColumns);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QString("日期"));
    QCOMPARE(table->model()->data(table->model()->index(0, 0)).toString(),
             QString("2024-03-29 ") + qt::Q(view.GetTableRows(Ctl(kHistoryWindow, "grdExercises"))[0][0].substr(11)));
    auto* kinds = Find<QComboBox>(view, "cboKind");
    QVERIFY(kinds);
    QCOMPARE(kinds->itemText(0), QString("全部类别"));
    QVERIFY(kinds->count() > 5);
    QCOMPARE(view.GetChart(Ctl(kHistoryWindow, "chtDaily")).panes.size(), size_t{2});
    auto* chartView = window->findChild<QChartView*>("pane_0");
    QVERIFY(chartView);
    QVERIFY(chartView->isVisibleTo(window));
    QTest::qWait(200);
    mathdrill::testing::SaveScreenshot(window, "history_month_all");

    // The pupil chooses a kind in the list, then this week.
    const int addition = kinds->findText("20以内单项加法");
    QVERIFY(addition > 0);
    kinds->setCurrentIndex(addition);
    emit kinds->activated(addition);
    const int ofKind = table->model()->rowCount();
    QVERIFY(ofKind > 0 && ofKind < 150);
    for (int r = 0; r < ofKind; ++r) {
      QCOMPARE(table->model()->data(table->model()->index(r, 1)).toString(), QString("20以内单项加法"));
    }
    Find<QRadioButton>(view, "optPeriod_1")->click();
    const int thisWeek = table->model()->rowCount();
    QVERIFY(thisWeek > 0 && thisWeek < ofKind);

    mathdrill::testing::SaveScreenshot(window, "history_month_week");
  }

  // The chart as a parent reads it: the speed and the accuracy each in a pane of its own over
  // one date axis, the plots lined up, every dot whole inside its plot, no line across a day
  // without practice, and a day's figures under the pointer.
  void theChartIsReadable() {
    OpenWindow open(folder_.filePath("chart.sqlite"), 150);
    qt::QtView& view = open.view;
    QWidget* window = view.Widget(kHistoryWindow);
    Find<QRadioButton>(view, "optPeriod_1")->click();  // this week: days with and without practice
    const Chart chart = view.GetChart(Ctl(kHistoryWindow, history::ctl::kChart));
    QCOMPARE(chart.panes.size(), size_t{2});
    auto* speed = window->findChild<QChartView*>("pane_0");
    auto* accuracy = window->findChild<QChartView*>("pane_1");
    QVERIFY(speed && accuracy);
    // Laid out, then lined up.
    QTRY_VERIFY(speed->height() > 60 && accuracy->height() > 60);
    QTRY_VERIFY(std::abs(speed->chart()->plotArea().height() - accuracy->chart()->plotArea().height()) < 1.5);
    QTRY_VERIFY(std::abs(speed->chart()->plotArea().left() - accuracy->chart()->plotArea().left()) < 1);
    QVERIFY(std::abs(speed->chart()->plotArea().right() - accuracy->chart()->plotArea().right()) < 1);
    QVERIFY(speed->mapTo(window, speed->rect().bottomLeft()).y() < accuracy->mapTo(window, QPoint()).y());
    // One line per run: runs are never joined.
    size_t runs = 0;
    for (const ChartSeries& s : chart.panes[0].series) runs += s.runs.size();
    QCOMPARE(static_cast<size_t>(speed->chart()->series().size()), runs);
    // Room below 0 % and above 100 % for a whole dot.
    for (QChartView* pane : {speed, accuracy}) {
      auto* y = qobject_cast<QValueAxis*>(pane->chart()->axes(Qt::Vertical).constFirst());
      const ChartAxis& axis = chart.panes[pane == speed ? 0 : 1].y;
      QVERIFY(y->min() < axis.minimum && y->max() > axis.maximum);
      const double dotRoom = (axis.minimum - y->min()) * pane->chart()->plotArea().height() / (y->max() - y->min());
      QVERIFY2(dotRoom >= 4, qPrintable(QString::number(dotRoom)));
    }
    mathdrill::testing::SaveScreenshot(window, "history_chart_week");

    // Pointing at the first day with practice shows its figures.
    const ChartNote& note = chart.notes.front();
    const QRectF plot = accuracy->chart()->plotArea();
    const QPoint at(
        static_cast<int>(plot.left() + (note.x - chart.x.minimum) * plot.width() / (chart.x.maximum - chart.x.minimum)),
        static_cast<int>(plot.center().y()));
    QHelpEvent pointed(QEvent::ToolTip, at, accuracy->viewport()->mapToGlobal(at));
    QApplication::sendEvent(accuracy->viewport(), &pointed);
    QTRY_COMPARE(QToolTip::text(), qt::Q(note.text));
    QVERIFY(QToolTip::text().contains("正确率："));
    mathdrill::testing::SaveScreenshot(window, "history_chart_pointed");
    QToolTip::hideText();
  }

  // The keyboard reaches every part of the window and leaves each: the first Tab goes to the
  // chosen period, Tab leaves the table, the arrows choose a period, the list has its key.
  void theKeyboardMovesThroughTheWindow() {
    OpenWindow open(folder_.filePath("keys.sqlite"), 60);
    qt::QtView& view = open.view;
    QWidget* window = view.Widget(kHistoryWindow);
    QApplication::setActiveWindow(window);
    auto* table = Find<QTableView>(view, history::ctl::kExercises);
    auto* kinds = Find<QComboBox>(view, history::ctl::kKinds);
    auto* all = Find<QRadioButton>(view, "optPeriod_3");
    auto* close = view.Control(Ctl(kHistoryWindow, history::ctl::kClose));
    QVERIFY(table && kinds && all && close);

    // It opens in the table, its newest row selected: the focus shows.
    QTRY_VERIFY(table->hasFocus());
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), 0);

    // From the list the first Tab goes to the chosen period, 全部, not to 今天; the next to
    // the table.
    kinds->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(kinds, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), all);
    QTest::keyClick(all, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table);

    // Tab, Ctrl+Tab and Shift+Tab leave the table.
    struct Move {
      Qt::Key key;
      Qt::KeyboardModifiers modifiers;
      QObject* to;
    };
    for (const Move& m : {Move{Qt::Key_Tab, Qt::NoModifier, close}, Move{Qt::Key_Tab, Qt::ControlModifier, close},
                          Move{Qt::Key_Backtab, Qt::ShiftModifier, all},
                          Move{Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, all}}) {
      table->setFocus(Qt::OtherFocusReason);
      QTest::keyClick(table, m.key, m.modifiers);
      QVERIFY2(QApplication::focusWidget() == m.to, qPrintable(QApplication::focusWidget()->objectName()));
    }
    // The arrows choose a period and the window shows it.
    const int everything = table->model()->rowCount();
    all->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(all, Qt::Key_Left);
    auto* month = Find<QRadioButton>(view, "optPeriod_2");
    QVERIFY(month->isChecked());
    QCOMPARE(QApplication::focusWidget(), month);
    QVERIFY(table->model()->rowCount() < everything);
    // Tab from the period goes on to the table, not to 全部.
    QTest::keyClick(month, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), table);

    // 类别(K) leads to the list.
    auto* label = Find<QLabel>(view, history::ctl::kKindLabel);
    QVERIFY(label);
    QCOMPARE(label->buddy(), kinds);
  }

  // A program folder without the chart module (a damaged install, a missing library of Qt
  // Charts): the window opens all the same, with a line where the chart would be.
  void withoutTheChartModuleTheTableAndTotalsStay() {
    qt::SetChartModule("/no/such/folder/history_chart.so");
    OpenWindow open(folder_.filePath("nochart.sqlite"), 150);
    qt::QtView& view = open.view;
    QWidget* window = view.Widget(kHistoryWindow);
    QVERIFY(window && window->isVisible());
    QCOMPARE(Find<QTableView>(view, "grdExercises")->model()->rowCount(), 150);
    QVERIFY(Find<QLabel>(view, "lblThisWeek")->text().startsWith("本周合计：练习"));
    QVERIFY(!window->findChild<QChartView*>());
    auto* line = Find<QLabel>(view, "chtDaily");
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->text(), QString(qt::kNoChartModuleText));
    // The logic's chart is kept all the same.
    QCOMPARE(view.GetChart(Ctl(kHistoryWindow, "chtDaily")).panes.size(), size_t{2});
    mathdrill::testing::SaveScreenshot(window, "history_without_chart_module");
    qt::SetChartModule(JoinPath(SUITE_PROGRAM_DIR, qt::kChartModuleFileName));
  }

  void anEmptyHistoryShowsItsTexts() {
    history::HistoryStore store(qt::S(folder_.filePath("empty.sqlite")), history::testing::At({2024, 3, 29}));
    WindowRegistry registry;
    history::RegisterHistoryWindows(registry, store);
    qt::QtView view(registry, "晨晖系列学习软件");
    view.ShowWindow(kHistoryWindow);
    auto* empty = Find<QLabel>(view, "lblEmpty");
    QVERIFY(empty && empty->isVisible());
    QCOMPARE(Find<QTableView>(view, "grdExercises")->model()->rowCount(), 0);
    QVERIFY(!view.Widget(kHistoryWindow)->findChild<QChartView*>());
    mathdrill::testing::SaveScreenshot(view.Widget(kHistoryWindow), "history_empty");
  }

  void theUserDataFolderIsTheApplicationDataLocationAndIsCreated() {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder_.filePath("data").toUtf8());
    QCoreApplication::setApplicationName("24");
    const QString folder = qt::Q(qt::UserDataFolder());
    QCOMPARE(folder, QDir::toNativeSeparators(folder_.filePath("data/晨晖工作室/小树苗数学")));
    QVERIFY(QDir(folder).exists());
    QCOMPARE(QCoreApplication::applicationName(), QString("24"));
    if (saved.isEmpty())
      qunsetenv("XDG_DATA_HOME");
    else
      qputenv("XDG_DATA_HOME", saved);
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  HistoryQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "history_qt_test.moc"
