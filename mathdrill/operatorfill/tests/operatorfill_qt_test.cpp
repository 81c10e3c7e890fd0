// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog and the board on real widgets (offscreen): names, an OK click, a rejection,
// the boxes over the blanks of the equation, and real key strokes judged.
//
// With OPERATORFILL_SHOTS set to a folder, the test also saves pictures of both windows.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>
#include <memory>
#include <vector>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/testing/memory_settings.h"
#include "mathdrill/drill/drill_windows.h"
#include "mathdrill/operatorfill/board.h"
#include "mathdrill/operatorfill/dialog.h"
#include "mathdrill/operatorfill/tests/test_windows.h"
#include "mathdrill/operatorfill/windows.h"

using common::Ctl;
using common::qt::QtView;

namespace {

// Every draw 0: each gap "+".
class ZeroRandom : public common::Random {
 public:
  double Next() override { return 0; }
};

// The main window's side of the boxes, as in the logic tests.
class Host : public common::FormLogic {
 public:
  Host(common::View& view, common::Random& random)
      : board(
            view, random, [this] { Submit(); }, [] {}, operatorfill::testing::kTestHost) {}
  void OnClick(const std::string& control, int index) override {
    if (control == "tjjtx") board.OnBoxClick(index);
  }
  bool OnKeyDown(const std::string& control, int index, int code, int shift) override {
    return control == "tjjtx" && board.OnBoxKeyDown(index, code, shift);
  }
  void OnKeyUp(const std::string& control, int index, int code, int shift) override {
    if (control == "tjjtx") board.OnBoxKeyUp(index, code, shift);
  }
  void Submit() {
    verdicts.push_back(board.CheckAnswer());
    board.NextPuzzle();
  }
  operatorfill::OperatorFillBoard board;
  std::vector<operatorfill::OperatorFillBoard::Verdict> verdicts;
};

Host* g_host = nullptr;

struct Program {
  common::testing::MemorySettings store;
  ZeroRandom random;
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  std::unique_ptr<QtView> view;

  Program() {
    registry.Add("Form1", {operatorfill::testing::TestMainWindowDesign,
                           [this](common::View& v) -> std::unique_ptr<common::FormLogic> {
                             auto host = std::make_unique<Host>(v, random);
                             g_host = host.get();
                             return host;
                           }});
    operatorfill::RegisterOperatorFillWindows(registry, services);
    view = std::make_unique<QtView>(registry, "晨晖系列学习软件");
  }
  template <class T>
  T* W(const std::string& window, const std::string& name, int index = -1) {
    return qobject_cast<T*>(view->Control(Ctl(window, name, index)));
  }
};

// How thick the sign in a box is drawn: the rows of its horizontal bar and the columns of
// its vertical bar (0 for "-"), counting the pixels of dark ink.
QPair<int, int> SignStrokes(QWidget* box) {
  const QImage image = box->grab().toImage();
  auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
  QList<int> rowRuns, columnRuns;
  for (int y = 0; y < image.height(); ++y) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x) n += ink(x, y);
    rowRuns << n;
  }
  for (int x = 0; x < image.width(); ++x) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) n += ink(x, y);
    columnRuns << n;
  }
  // A bar is where the runs of ink are long: more than half the longest.
  auto bar = [](const QList<int>& runs, int longestOther) {
    const int longest = *std::max_element(runs.begin(), runs.end());
    if (longest <= longestOther) return 0;
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [&](int n) { return n > longest / 2; }));
  };
  const int rowsLongest = *std::max_element(rowRuns.begin(), rowRuns.end());
  const int columnsLongest = *std::max_element(columnRuns.begin(), columnRuns.end());
  // A "-" has no column longer than its thickness: no vertical bar.
  return {bar(rowRuns, 0), columnsLongest > rowsLongest / 2 ? bar(columnRuns, 0) : 0};
}

void SaveShot(QWidget* w, const QString& name) {
  const QString dir = qEnvironmentVariable("OPERATORFILL_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  w->grab().save(dir + "/" + name + ".png");
}

// Answers the next message box with 确定, recording its text.
void AnswerNextBox(QString* text) {
  QTimer::singleShot(50, [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *text = box->text();
    for (QAbstractButton* b : box->buttons()) {
      if (b->text() == "确定") b->click();
    }
  });
}

}  // namespace

class OperatorFillQtTest : public QObject {
  Q_OBJECT
 private slots:
  void dialogHasItsControlsAndHandsOver() {
    Program p;
    p.view->ShowWindow("Form1");
    p.view->SetWindowEnabled("Form1", false);
    p.view->ShowWindow("Dialog");
    QWidget* dialog = p.view->Widget("Dialog");
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->windowTitle(), QString("巧填运算符对话框"));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    for (const char* name : {"sxop", "sjop", "sxfr", "dxop", "xdop", "sjfr", "sjla", "sjs", "jgla", "jgs", "Frame3",
                             "hbop", "bhbop", "xmsla", "xms", "CancelButton", "OKButton"})
      QVERIFY2(dialog->findChild<QWidget*>(name), name);
    SaveShot(dialog, "dialog");

    auto* jgs = p.W<QLineEdit>("Dialog", "jgs");
    QVERIFY(!jgs->isEnabled());
    QTest::mouseClick(p.W<QRadioButton>("Dialog", "sjop"), Qt::LeftButton);
    QVERIFY(jgs->isEnabled());
    QTest::mouseClick(p.W<QRadioButton>("Dialog", "hbop"), Qt::LeftButton);
    SaveShot(dialog, "dialog-random");
    jgs->setFocus();
    jgs->selectAll();
    QTest::keyClicks(jgs, "120");
    auto* xms = p.W<QLineEdit>("Dialog", "xms");
    xms->setFocus();
    xms->selectAll();
    QTest::keyClicks(xms, "7");
    QCOMPARE(xms->text(), QString("7"));
    QTest::mouseClick(p.W<QPushButton>("Dialog", "OKButton"), Qt::LeftButton);

    QVERIFY(!p.view->WindowLoaded("Dialog"));
    QVERIFY(p.view->WindowEnabled("Form1"));
    QCOMPARE(p.view->TimerInterval("Form1", "zdytime"), 100);
    QCOMPARE(p.store.Suite("sj").value_or(""), std::string("1"));
    QCOMPARE(p.store.Suite("hb").value_or(""), std::string("1"));
    QCOMPARE(p.store.Suite("jgs").value_or(""), std::string("120"));
    QCOMPARE(p.store.Suite("xms").value_or(""), std::string("7"));
    QCOMPARE(p.store.Suite("run").value_or(""), std::string("自定义方式"));
  }

  void aRejectedDisabledFieldLeavesTheDialogUsable() {
    Program p;
    p.view->ShowWindow("Form1");
    p.view->SetWindowEnabled("Form1", false);
    p.view->ShowWindow("Dialog");
    QVERIFY(QTest::qWaitForWindowExposed(p.view->Widget("Dialog")));
    QTest::mouseClick(p.W<QRadioButton>("Dialog", "sjop"), Qt::LeftButton);
    auto* sjs = p.W<QLineEdit>("Dialog", "sjs");
    sjs->setFocus();
    sjs->selectAll();
    QTest::keyClicks(sjs, "1");
    QTest::mouseClick(p.W<QRadioButton>("Dialog", "sxop"), Qt::LeftButton);
    QVERIFY(!sjs->isEnabled());
    QString shown;
    AnswerNextBox(&shown);
    QTest::mouseClick(p.W<QPushButton>("Dialog", "OKButton"), Qt::LeftButton);
    QCOMPARE(shown, QString(operatorfill::kLargestNumberMessage));
    QVERIFY(p.view->WindowLoaded("Dialog"));
    QCOMPARE(sjs->text(), QString("9"));
    // The window's focus is on the option (it takes the keyboard when the window is active).
    QCOMPARE(p.view->Widget("Dialog")->focusWidget(), p.W<QWidget>("Dialog", "sjop"));
    QVERIFY(!p.store.Suite("run").has_value());
    // Enter now passes with the values put back.
    QTest::keyClick(p.W<QRadioButton>("Dialog", "sjop"), Qt::Key_Return);
    QVERIFY(!p.view->WindowLoaded("Dialog"));
    QCOMPARE(p.store.Suite("sjs").value_or(""), std::string("9"));
  }

  void boxesLieOverTheBlanksOfTheEquation() {
    Program p;
    p.view->ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(p.view->Widget("Form1")));
    g_host->board.BeginExercise({"0", "1", "0", "9", "300", "9"}, 8);
    auto* label = p.W<QLabel>("Form1", "tjjlb");
    const QString text = label->text();
    QCOMPARE(text, QString("9 8 7 6 5 4 3 2 1=45"));
    QFontMetricsF metrics(label->font());
    const double left = label->x() + label->contentsRect().left();
    for (int k = 0; k < 8; ++k) {
      auto* box = p.W<QLineEdit>("Form1", "tjjtx", k);
      QVERIFY(box->isVisible());
      // The blank after the k-th number is character 2k+1 of the equation.
      const double cellLeft = left + metrics.horizontalAdvance(text.left(2 * k + 1));
      const double cellRight = left + metrics.horizontalAdvance(text.left(2 * k + 2));
      QVERIFY2(box->x() >= cellLeft - 0.5 && box->x() + box->width() <= cellRight + 0.5,
               qPrintable(QString("box %1 spans %2..%3, the blank %4..%5")
                              .arg(k)
                              .arg(box->x())
                              .arg(box->x() + box->width())
                              .arg(cellLeft)
                              .arg(cellRight)));
      // Every character of the equation takes half the font size: 360 twentieths of a point.
      QCOMPARE(cellRight - cellLeft, 24.0);
      QVERIFY(box->y() >= label->y() && box->y() + box->height() <= label->y() + label->height());
    }
    SaveShot(p.view->Widget("Form1"), "board");
  }

  void typedOperatorsAreJudged() {
    Program p;
    p.view->ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(p.view->Widget("Form1")));
    g_host->board.BeginExercise({"0", "1", "0", "9", "50", "5"}, 4);  // 5+4+3+2+1=15
    auto box = [&](int k) { return p.W<QLineEdit>("Form1", "tjjtx", k); };
    QTRY_VERIFY(box(0)->hasFocus());
    // Each operator key moves the focus on to the next box; keys sent to box 0 stay there.
    QTest::keyClick(box(0), Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(box(0)->text(), QString("+"));
    QTest::keyClick(box(0), Qt::Key_Minus);
    QCOMPARE(box(0)->text(), QString("-"));
    QTRY_VERIFY(box(1)->hasFocus());
    // A digit is not an operator: the box shows its default again.
    QTest::keyClick(box(1), Qt::Key_7);
    QCOMPARE(box(1)->text(), QString("+"));
    QTest::keyClick(box(1), Qt::Key_Return);
    QCOMPARE(g_host->verdicts.size(), size_t{1});
    QVERIFY(!g_host->verdicts[0].correct);
    QCOMPARE(QString::fromStdString(g_host->verdicts[0].wrongAnswerText),
             QString("5-4+3+2+1=15错！\r答案:5+4+3+2+1=15"));
    // The next puzzle: Shift+"=" types "+", a click cycles, Enter judges.
    QCOMPARE(box(0)->text(), QString("+"));
    QTest::keyClick(box(0), Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(box(0)->text(), QString("+"));
    QTest::mouseClick(box(2), Qt::LeftButton);
    QCOMPARE(box(2)->text(), QString("-"));
    QTest::mouseClick(box(2), Qt::LeftButton);
    QCOMPARE(box(2)->text(), QString("+"));
    QTest::keyClick(box(3), Qt::Key_Return);
    QCOMPARE(g_host->verdicts.size(), size_t{2});
    QVERIFY(g_host->verdicts[1].correct);
  }

  // The real main window: a menu kind announced and confirmed, the boxes over the blanks of
  // its equation, a puzzle answered with real keys.
  void realMainWindowShowsAndJudgesPuzzles() {
    QTemporaryDir folder;
    common::SetProgramFolderForTesting(folder.path().toStdString());
    {
      common::testing::MemorySettings store;
      ZeroRandom random;
      mathdrill::Services services{store, random};
      common::WindowRegistry registry;
      drill::RegisterDrillWindows(registry, services);
      operatorfill::RegisterOperatorFillWindows(registry, services);
      QtView view(registry, "晨晖系列学习软件");
      view.ShowWindow("Form1");
      QWidget* form = view.Widget("Form1");
      QVERIFY(QTest::qWaitForWindowExposed(form));
      QString announcement;
      AnswerNextBox(&announcement);
      qobject_cast<QAction*>(view.Control(Ctl("Form1", "tjjjb")))->trigger();
      QCOMPARE(announcement, QString("请准备好,马上开始进行巧填符号练习!"));

      auto* label = qobject_cast<QLabel*>(view.Control(Ctl("Form1", "tjjlb")));
      const QString text = label->text();
      QCOMPARE(text, QString("5 4 3 2 1=15"));
      QFontMetricsF metrics(label->font());
      const QPoint origin = label->mapTo(form, label->contentsRect().topLeft());
      for (int k = 0; k < 4; ++k) {
        auto* box = qobject_cast<QLineEdit*>(view.Control(Ctl("Form1", "tjjtx", k)));
        QVERIFY(box->isVisible());
        const QRect r(box->mapTo(form, QPoint(0, 0)), box->size());
        const double cellLeft = origin.x() + metrics.horizontalAdvance(text.left(2 * k + 1));
        const double cellRight = origin.x() + metrics.horizontalAdvance(text.left(2 * k + 2));
        QVERIFY2(r.left() >= cellLeft - 0.5 && r.left() + r.width() <= cellRight + 0.5,
                 qPrintable(QString("box %1 spans %2..%3, the blank %4..%5")
                                .arg(k)
                                .arg(r.left())
                                .arg(r.left() + r.width())
                                .arg(cellLeft)
                                .arg(cellRight)));
        // The box sits on the line of the equation.
        const QRect line(label->mapTo(form, QPoint(0, 0)), label->size());
        QVERIFY(r.center().y() > line.top() && r.center().y() < line.bottom());
      }
      auto box = [&](int k) { return qobject_cast<QLineEdit*>(view.Control(Ctl("Form1", "tjjtx", k))); };
      QCOMPARE(form->focusWidget(), box(0));  // the window's focus, whether or not it is active
      QTest::keyClick(box(0), Qt::Key_Minus, Qt::KeypadModifier);
      QTest::keyClick(box(0), Qt::Key_Plus, Qt::KeypadModifier);  // on to the box after the one typed into
      QCOMPARE(form->focusWidget(), box(1));
      QTest::mouseClick(box(2), Qt::LeftButton);
      QCOMPARE(box(2)->text(), QString("-"));
      SaveShot(form, "main-window");
      // The signs are bars several pixels thick, and the boxes still hold the typed text.
      QCOMPARE(box(2)->text(), QString("-"));
      QCOMPARE(box(3)->text(), QString("+"));
      const QPair<int, int> minus = SignStrokes(box(2)), plus = SignStrokes(box(3));
      QVERIFY2(minus.first >= 3 && minus.second == 0,
               qPrintable(QString("- %1/%2").arg(minus.first).arg(minus.second)));
      QVERIFY2(plus.first >= 3 && plus.second >= 3, qPrintable(QString("+ %1/%2").arg(plus.first).arg(plus.second)));
      QTest::mouseClick(box(2), Qt::LeftButton);
      QTest::keyClick(box(1), Qt::Key_Return);
      auto* tally = qobject_cast<QLabel*>(view.Control(Ctl("Form1", "zws")));
      QCOMPARE(tally->text(), QString("√1+×0=★1"));
    }
    common::SetProgramFolderForTesting("");
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  OperatorFillQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "operatorfill_qt_test.moc"
