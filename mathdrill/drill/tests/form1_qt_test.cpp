// SPDX-License-Identifier: GPL-3.0-or-later
// Form1 on the Qt binding (offscreen): every name the logic addresses exists, a drill of
// twenty questions typed with real key events reaches the verdict, and a homework file
// dropped on the window opens.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_settings.h"
#include "common/qt/qt_view.h"
#include "common/random.h"
#include "homework/homework_files.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/drill/main_form.h"
#include "mathdrill/testing/qt_window_test.h"

using common::Ctl;
using common::qt::QtView;

// Drives Form1 through the Qt view on the offscreen platform. It checks that each control name and
// toolbar key the form logic addresses resolves, that a twenty-question drill answered with real
// key clicks ends in the expected message boxes, and that a homework file dropped on the target
// box opens the assignment. The fixtures share one settings store, clock-backed random source,
// services bundle and window registry. initTestCase must run first, so settings and the program
// folder point into the temporary directory before any window is registered. Each test builds its
// own QtView, and modal boxes are answered by a polling timer.
class Form1QtTest : public QObject {
  Q_OBJECT

 private:
  // Holds the config, settings and program folder for the whole run; QTemporaryDir removes it when
  // the test object is destroyed.
  QTemporaryDir dir_;
  common::qt::QtSettingsStore store_;
  common::ClockRandom random_;
  // Built from store_ and random_, so those two members must stay declared above it to be
  // constructed first.
  mathdrill::Services services_{store_, random_};
  // Filled once in initTestCase and shared by every QtView the tests create.
  common::WindowRegistry registry_;

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    // Points XDG config lookups at the temporary directory, so the run neither reads nor writes
    // the user's own configuration.
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    // Undone in cleanupTestCase by setting an empty folder.
    common::SetProgramFolderForTesting(dir_.path().toStdString());
    // Registration comes after the paths are redirected, so the windows are created against the
    // temporary settings.
    drill::RegisterDrillWindows(registry_, services_);
  }

  void everyNameTheLogicUsesExists() {
    QtView view(registry_, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QWidget* w = view.Widget("Form1");
    QVERIFY(w);
    const char* names[] = {
        "Image1", "bds",     "Text2",   "xsdan",  "nextct", "daa",     "ctt",    "zws",    "zql",     "Label9",
        "Text1",  "jdb",     "jdbtext", "ct",     "nextc",  "tjjlb",   "tjjlat", "Timer2", "zdytime", "stwjtime",
        "xx",     "rs",      "tc",      "cg",     "cgzd",   "cg2",     "cg3",    "cg4",    "cg5",     "cgxg",
        "jf",     "jfdj",    "jflj",    "bjjfdj", "bjfdj",  "bjjdjf",  "jj",     "jjdj",   "jjlj",    "btjjdj",
        "bjjdj",  "bjjdjjf", "jjhh",    "jjffdx", "jjhhhj", "bjjffdx", "cf",     "cfkj",   "swxl",    "tjj",
        "tjjj",   "tjjjb",   "tjjjy",   "tjjsj",  "tjjsb",  "tjjsy",   "tjjzdy", "yyxx",   "scst",    "scwj",
        "scdy",   "yx",      "d24",     "bz",     "zzts",   "gy",      "ckkj",   "ckkjks", "ckkjrs",  "ckkjxx",
    };
    // The name passed to QVERIFY2 is reported on failure, showing which control failed to resolve.
    for (const char* n : names) QVERIFY2(view.Control(Ctl("Form1", n)), n);
    // tjjtx is an indexed control, and indices 0 through 7 must each resolve.
    for (int k = 0; k < 8; ++k) QVERIFY(view.Control(Ctl("Form1", "tjjtx", k)));
    for (const drill::DrillType& t : drill::kDrillTypes) {
      // Drill types with no item have no menu control, so they are skipped.
      if (t.item) QVERIFY2(view.Control(Ctl("Form1", t.item)), t.item);
    }
    using namespace drill::tb;
    const std::pair<const char*, int> buttons[] = {
        {"xx", kClose},      {"ks", kStart},  {"rs", kGiveUp},           {"ds", kFixedTime},
        {"dt", kFixedCount}, {"cg", kLevels}, {"qxworks", kLifePuzzles}, {"help", kHelp}};
    // Each toolbar key must sit at the position constant of the same name in drill::tb.
    for (const auto& [key, position] : buttons) QCOMPARE(view.ToolbarPosition("Form1", "Toolbar1", key), position);
    for (const drill::DrillKindRow& k : drill::kDrillKinds) {
      // Kind buttons are placed at KindButton of their kind; rows without a button key are
      // skipped.
      if (k.button.key) QCOMPARE(view.ToolbarPosition("Form1", "Toolbar1", k.button.key), KindButton(k.kind));
    }
    for (const char* key : {"ztl_ysff", "ztl_cgs", "ztl_jgn", "ztl_js"}) QVERIFY2(w->findChild<QLabel*>(key), key);
    // Before any drill runs, status panel 2 shows the first level.
    QCOMPARE(view.PanelText("Form1", "ztl", 2), std::string("第1关"));
    // The fixed-count mode starts pressed.
    QVERIFY(view.ToolbarPressed("Form1", "Toolbar1", drill::tb::kFixedCount));
    QCOMPARE(w->windowTitle(), QString("晨晖系列学习软件-小树苗数学"));
  }

  void drillOfTwentyReachesTheVerdict() {
    QtView view(registry_, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    // Waits until the window is exposed, so the later key clicks reach a shown widget.
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));
    // A null result from dynamic_cast means the logic is not a MainForm, and the next check fails.
    auto* form = dynamic_cast<drill::MainForm*>(view.LogicOf("Form1"));
    QVERIFY(form);
    auto* start = view.Widget("Form1")->findChild<QAction*>("Toolbar1_ks");
    QVERIFY(start);
    // Triggering the action takes the same path as a toolbar click.
    start->trigger();
    QCOMPARE(form->Exercise(), drill::ExerciseState::Running);
    auto* answer = qobject_cast<QLineEdit*>(view.Control(Ctl("Form1", "Text2")));
    QVERIFY(answer && answer->isVisible());
    for (int i = 0; i < 20; ++i) {
      // The expected answer is read from the form's own state before typing, so each question is
      // answered correctly whatever numbers were drawn.
      const std::string result = form->State().answerText;
      for (char ch : result) QTest::keyClick(answer, ch);
      // Confirms the key clicks actually reached the line edit before it is submitted.
      QCOMPARE(answer->text(), QString::fromStdString(result));
      // Return submits the answer, and the form then poses the next question.
      QTest::keyClick(answer, Qt::Key_Return);
    }
    QCOMPARE(form->State().answeredCount, 20);
    QCOMPARE(form->State().correctCount, 20);

    // Answer the boxes the clock brings: the verdict, then "no" to the next level.
    QStringList seen;
    // A message box runs a nested event loop, so this timer fires inside it every 50 ms, records
    // the text and clicks 确定 or the button starting with 否.
    QTimer answerer;
    connect(&answerer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen << box->text();
      for (QAbstractButton* b : box->buttons()) {
        if (b->text() == "确定" || b->text().startsWith("否")) {
          b->click();
          return;
        }
      }
    });
    answerer.start(50);
    // Polls for up to five seconds until both boxes are closed and the form is back to Idle.
    QTRY_VERIFY_WITH_TIMEOUT(form->Exercise() == drill::ExerciseState::Idle, 5000);
    answerer.stop();
    QCOMPARE(seen.value(0), QString("已完成了 20道题,速度为每分钟44个,恭喜你闯过第1关！"));
    QCOMPARE(seen.value(1), QString("继续闯下一关吗？"));
    // The answer box is hidden again once the drill is over.
    QVERIFY(!answer->isVisibleTo(view.Widget("Form1")));
    QCOMPARE(view.PanelText("Form1", "ztl", 3), std::string("▲"));
  }

  // A file from a file manager let go over the target box (a text box, which takes dropped
  // text of its own): the window opens the assignment instead of the box taking its path.
  void aHomeworkFileDroppedOnTheWindowOpensIt() {
    homework::Assignment a;
    a.id = "0123456789abcdef0123456789abcdef";
    a.title = "第3周口算作业";
    a.kind = "sub20";
    a.target = 7;
    // The file name contains a space and non-ASCII characters, so the drop must carry them intact
    // through a file URL.
    const QString path = dir_.filePath("第3周 口算.xsmzy");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // WriteAssignment serializes the assignment into the file's contents.
    file.write(QByteArray::fromStdString(homework::WriteAssignment(a)));
    file.close();

    QtView view(registry_, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));
    auto* form = dynamic_cast<drill::MainForm*>(view.LogicOf("Form1"));
    auto* target = qobject_cast<QLineEdit*>(view.Control(Ctl("Form1", "Text1")));
    QVERIFY(form && target && target->isEnabled());
    QStringList seen;
    QTimer answerer;  // the announcement: 取消, the drill stays chosen
    connect(&answerer, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen << box->text();
      for (QAbstractButton* b : box->buttons()) {
        // No return after the click, so every button in the box is checked.
        if (b->text().startsWith("取消")) b->click();
      }
    });
    answerer.start(50);
    QMimeData files;
    // A file URL in the mime data is what a file manager supplies when a file is dragged.
    files.setUrls({QUrl::fromLocalFile(path)});
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // The target must accept the drag enter; otherwise a real drag would never deliver the drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    // Waits until exactly one announcement box has been seen and cancelled.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, 5000);
    answerer.stop();
    QCOMPARE(seen.value(0), QString("请准备好,马上开始进行单项减法练习!"));
    // The assignment's title, target and kind are applied even though the announcement was
    // cancelled.
    QCOMPARE(form->State().drillTitle, std::string("第3周口算作业"));
    QCOMPARE(target->text(), QString("7"));
    // The target box is locked while an assignment sets the target.
    QVERIFY(!target->isEnabled());
    // Cancelling the announcement leaves the drill chosen but not started.
    QCOMPARE(form->Exercise(), drill::ExerciseState::Idle);
    mathdrill::testing::SaveScreenshot(view.Widget("Form1"), "form1_homework");
  }

  // Clears the program folder set in initTestCase.
  void cleanupTestCase() { common::SetProgramFolderForTesting(""); }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Runs before the test object is built, so its members are constructed against the prepared
  // application.
  common::qt::PrepareApplication();
  Form1QtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "form1_qt_test.moc"
