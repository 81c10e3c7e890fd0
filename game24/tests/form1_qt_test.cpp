// SPDX-License-Identifier: GPL-3.0-or-later
// The 24-point window on the Qt binding (offscreen): every control by its name, the card back
// from the program folder or the current directory, and a deal answered with real clicks.
// With GAME24_SHOTS set to a folder it also saves pictures of the window at each stage.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest/QtTest>
#include <deque>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "game24/form1_design.h"
#include "game24/game24_form.h"

using common::Ctl;
using common::qt::QtView;

namespace {

// Card values in order, then 1s.
class FixedRandom : public common::Random {
 public:
  // Each value v is queued as the middle of the v-th thirteenth of [0, 1): 6 becomes 5.5/13, about
  // 0.423.
  void Deal(std::initializer_list<int> values) {
    for (int v : values) values_.push_back((v - 0.5) / 13);
  }
  // Every call counts in draws, also those after the queue runs dry, so a test can tell how many
  // values the window drew.
  double Next() override {
    ++draws;
    if (values_.empty()) return 0;
    double v = values_.front();
    values_.pop_front();
    return v;
  }
  int draws = 0;

 private:
  std::deque<double> values_;
};

// Calls without an index, such as for Command, pass -1. The result is null when the control is not
// a push button.
QPushButton* Button(const QtView& view, const char* name, int index = -1) {
  return qobject_cast<QPushButton*>(view.Control(Ctl("Form1", name, index)));
}

// Labels give their text and the text box its plain text; any other or missing control gives an
// empty string.
QString Shown(const QtView& view, const char* name) {
  QObject* o = view.Control(Ctl("Form1", name));
  if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
  if (auto* t = qobject_cast<QPlainTextEdit*>(o)) return t->toPlainText();
  return {};
}

// Does nothing unless GAME24_SHOTS is set. Processing pending events first lets the window repaint
// before it is grabbed.
void Shot(QtView& view, const char* name) {
  QString dir = qEnvironmentVariable("GAME24_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QApplication::processEvents();
  view.Widget("Form1")->grab().save(dir + "/" + name + ".png");
}

}  // namespace

class Form1QtTest : public QObject {
  Q_OBJECT
 private slots:
  // QtTest runs init and cleanup around each test function, so every test starts with the program
  // folder set to GAME24_PROGRAM_DIR and leaves it cleared.
  void init() { common::SetProgramFolderForTesting(GAME24_PROGRAM_DIR); }
  void cleanup() { common::SetProgramFolderForTesting(""); }

  void everyControlByItsName() {
    FixedRandom random;
    common::WindowRegistry registry;
    registry.Add("Form1", game24::Form1Factory(random));
    QtView view(registry, game24::kWindowTitle);
    view.ShowWindow("Form1");
    QWidget* w = view.Widget("Form1");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("晨晖系列学习软件-二十四点游戏"));
    QVERIFY(!w->windowIcon().isNull());
    QWidget* canvas = w->findChild<QWidget*>("canvas");
    QVERIFY(canvas);
    // The canvas size and the button rectangles below pin the window's fixed pixel layout.
    QCOMPARE(canvas->size(), QSize(458, 474));
    // There are eleven card buttons, cardc_0 to cardc_10: the four cards, then the buttons from 4
    // on, among them × at 6 and ＝ at 9.
    for (int i = 0; i <= 10; ++i) {
      QString name = QString("cardc_%1").arg(i);
      QVERIFY2(w->findChild<QPushButton*>(name), qPrintable(name));
    }
    for (const char* name : {"Command", "Text1", "Label1", "Label2", "Label3", "Label4", "Timer1", "Timer2", "Timer3"})
      QVERIFY2(w->findChild<QObject*>(name), name);
    QCOMPARE(Button(view, "cardc", 2)->geometry(), QRect(240, 0, 97, 121));
    QCOMPARE(Button(view, "cardc", 9)->geometry(), QRect(336, 128, 41, 41));
    QCOMPARE(Button(view, "cardc", 9)->text(), QString("＝"));
    QCOMPARE(Button(view, "Command")->text(), QString("开始游戏"));
    // The phase button leads the tab order and has the focus at start.
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Button(view, "Command")));
    QCOMPARE(Shown(view, "Label2"), QString("二十四点游戏"));
    QVERIFY(Shown(view, "Text1").startsWith("    欢迎使用"));
    QVERIFY(w->findChild<QLabel*>("Label3")->isHidden());
    QVERIFY(w->findChild<QLabel*>("Label4")->isHidden());
    // The card backs from the program folder; the operator buttons wait for a deal.
    for (int p = 0; p < 4; ++p) QVERIFY(!Button(view, "cardc", p)->icon().isNull());
    for (int i = 4; i <= 10; ++i) QVERIFY(!Button(view, "cardc", i)->isEnabled());
    Shot(view, "1-load");
  }

  // The help text at load: its second paragraph starts a line of its own, pushed there by
  // the blanks after the first, whatever the installed fonts make of the text's width.
  void theHelpTextsSecondParagraphStartsOnANewLine() {
    FixedRandom random;
    common::WindowRegistry registry;
    registry.Add("Form1", game24::Form1Factory(random));
    QtView view(registry, game24::kWindowTitle);
    view.ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));
    auto* box = qobject_cast<QPlainTextEdit*>(view.Control(Ctl("Form1", "Text1")));
    QVERIFY(box);
    QApplication::processEvents();
    const QString text = box->toPlainText();
    // The test finds the text position where the second paragraph begins and takes the layout line
    // that holds it. It requires only blanks before that position on the line, and that the line
    // before ends the first paragraph.
    const int second = text.indexOf("使用方法：");
    QVERIFY(second > 0);
    QTextLayout* layout = box->document()->firstBlock().layout();
    QVERIFY(layout && layout->lineCount() > 1);
    const QTextLine line = layout->lineForTextPosition(second);
    QVERIFY(line.isValid());
    const QString before = text.mid(line.textStart(), second - line.textStart());
    QVERIFY2(before.trimmed().isEmpty(),
             qPrintable(QString("line %1 starts with \"%2\"").arg(line.lineNumber()).arg(before)));
    const QTextLine previous = layout->lineAt(line.lineNumber() - 1);
    QVERIFY(text.mid(previous.textStart(), previous.textLength()).trimmed().endsWith("祝您玩得开心！"));
    Shot(view, "0-help");
  }

  void aDealAnsweredWithClicks() {
    FixedRandom random;
    common::WindowRegistry registry;
    registry.Add("Form1", game24::Form1Factory(random));
    QtView view(registry, game24::kWindowTitle);
    view.ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));

    QTest::mouseClick(Button(view, "Command"), Qt::LeftButton);
    QCOMPARE(Button(view, "Command")->text(), QString("翻牌"));
    QCOMPARE(Shown(view, "Text1"), QString("正在洗牌,请稍候"));
    QVERIFY(!view.Widget("Form1")->findChild<QLabel*>("Label3")->isHidden());
    Shot(view, "2-shuffle");

    // The values are queued only now, just before the flip click, so the deal draws 6, 4, 7, 7 in
    // card order.
    random.Deal({6, 4, 7, 7});
    QTest::mouseClick(Button(view, "Command"), Qt::LeftButton);
    QCOMPARE(Button(view, "Command")->text(), QString("告诉我答案!"));
    // Right after the deal the phase button is disabled; Timer3 releases it later.
    QVERIFY(!Button(view, "Command")->isEnabled());
    const char* values[] = {"6", "4", "7", "7"};
    for (int p = 0; p < 4; ++p) {
      QCOMPARE(Button(view, "cardc", p)->text(), QString(values[p]));
      QVERIFY(Button(view, "cardc", p)->icon().isNull());
    }
    // A card button, once used, is disabled, so the entry holds each card at most once. The entry
    // line shows the captions in click order.
    QTest::mouseClick(Button(view, "cardc", 1), Qt::LeftButton);  // 4
    QTest::mouseClick(Button(view, "cardc", 6), Qt::LeftButton);  // ×
    QTest::mouseClick(Button(view, "cardc", 0), Qt::LeftButton);  // 6
    QCOMPARE(Shown(view, "Text1"), QString("请计算:4×6"));
    QVERIFY(!Button(view, "cardc", 1)->isEnabled());
    Shot(view, "3-deal");
    // The entry 4×6 occurs in the listing for 6, 4, 7, 7, so the result line gets 正确! after the
    // count of 198.
    QTest::mouseClick(Button(view, "cardc", 9), Qt::LeftButton);  // ＝
    QCOMPARE(Shown(view, "Label1"), QString("共有198组解!正确!"));
    QVERIFY(Shown(view, "Text1").startsWith("((6+4)+7)+7   (6+4)+(7+7)   (6+(4+7))+7"));
    QCOMPARE(Button(view, "Command")->text(), QString("洗牌"));
    QVERIFY(Button(view, "Command")->isEnabled());
    Shot(view, "4-judged");

    // The automatic flip deals once, a second after the shuffle.
    random.draws = 0;
    random.Deal({13, 12, 11, 10});
    QTest::mouseClick(Button(view, "Command"), Qt::LeftButton);
    QCOMPARE(Button(view, "Command")->text(), QString("翻牌"));
    QTRY_COMPARE_WITH_TIMEOUT(Button(view, "Command")->text(), QString("告诉我答案!"), 3000);
    QTest::qWait(1300);
    QCOMPARE(random.draws, 4);
    QCOMPARE(Button(view, "cardc", 0)->text(), QString("13"));
    QCOMPARE(Button(view, "cardc", 3)->text(), QString("10"));
    Shot(view, "5-two-digit-cards");

    // Time runs out: the verdict, and the game can be started again.
    auto* logic = view.LogicOf("Form1");
    // (the real clock has ticked meanwhile; tick on until it stops)
    for (int i = 0; i < 301 && view.TimerInterval("Form1", "Timer1") > 0; ++i) logic->OnTimer("Timer1");
    QCOMPARE(Shown(view, "Label3"), QString("00:00"));
    // One correct answer, no wrong one and one answered deal: the second deal was left unanswered.
    QCOMPARE(Shown(view, "Label2"), QString("√1+×0=★1"));
    QVERIFY(Shown(view, "Text1").startsWith("时间到!您这次共完成1道题。"));
    QCOMPARE(Button(view, "Command")->text(), QString("重新开始游戏"));
    QVERIFY(Button(view, "Command")->isEnabled());
    Shot(view, "6-verdict");
  }

  void cardBackFromTheCurrentFolderOrNone() {
    // empty serves as the program folder, with no card back in it, and current as the working
    // folder, so only the files written below decide each case.
    QTemporaryDir empty, current;
    QVERIFY(empty.isValid() && current.isValid());
    const QString before = QDir::currentPath();
    common::SetProgramFolderForTesting(empty.path().toStdString());
    QDir::setCurrent(current.path());
    {
      // Missing everywhere: blank cards on the card colour, and no message.
      FixedRandom random;
      common::WindowRegistry registry;
      registry.Add("Form1", game24::Form1Factory(random));
      QtView view(registry, game24::kWindowTitle);
      view.ShowWindow("Form1");
      for (int p = 0; p < 4; ++p) QVERIFY(Button(view, "cardc", p)->icon().isNull());
      // The window opened without a modal message box about the missing picture.
      QVERIFY(QApplication::topLevelWidgets().size() >= 1);
      QVERIFY(!QApplication::activeModalWidget());
    }
    {
      // An unreadable file is no picture either.
      QFile bad(current.path() + "/24.jpg");
      QVERIFY(bad.open(QIODevice::WriteOnly));
      bad.write("not a picture");
      bad.close();
      FixedRandom random;
      common::WindowRegistry registry;
      registry.Add("Form1", game24::Form1Factory(random));
      QtView view(registry, game24::kWindowTitle);
      view.ShowWindow("Form1");
      QVERIFY(Button(view, "cardc", 0)->icon().isNull());
      // The file is removed because QFile::copy does not overwrite, and the next case copies the
      // real picture to the same name.
      QVERIFY(QFile::remove(current.path() + "/24.jpg"));
    }
    {
      // In the current folder, where the game is started from the suite.
      QVERIFY(QFile::copy(QString(GAME24_PROGRAM_DIR) + "/24.jpg", current.path() + "/24.jpg"));
      FixedRandom random;
      common::WindowRegistry registry;
      registry.Add("Form1", game24::Form1Factory(random));
      QtView view(registry, game24::kWindowTitle);
      view.ShowWindow("Form1");
      for (int p = 0; p < 4; ++p) QVERIFY(!Button(view, "cardc", p)->icon().isNull());
    }
    // The working folder is restored for any later test.
    QDir::setCurrent(before);
  }
};

// A main of its own instead of QTEST_MAIN, so that PrepareApplication runs before the tests, as in
// the program.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  Form1QtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "form1_qt_test.moc"
