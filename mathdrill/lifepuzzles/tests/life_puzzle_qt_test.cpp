// SPDX-License-Identifier: GPL-3.0-or-later
// swxlform on the Qt binding, over the shipped data files and pictures: every control the
// logic addresses exists, the drawn background is shown, and the window's own keys work.
// With SUITE_SCREENSHOT_DIR set it also saves what the pupil sees.
#include <QApplication>
#include <QLabel>
#include <QtTest/QtTest>

#include "common/gbk.h"
#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "common/testing/memory_settings.h"
#include "mathdrill/lifepuzzles/life_puzzle_window.h"
#include "mathdrill/lifepuzzles/puzzle_files.h"
#include "mathdrill/testing/qt_window_test.h"

using namespace common;

class LifePuzzleQtTest : public QObject {
  Q_OBJECT
 private slots:
  // Points the program folder at SUITE_PROGRAM_DIR, where siwei.dat, daan.dat and the pictures
  // lie; cleanupTestCase clears it again.
  void initTestCase() { SetProgramFolderForTesting(SUITE_PROGRAM_DIR); }
  void cleanupTestCase() { SetProgramFolderForTesting(""); }

  // Each test builds its own settings, random source, registry and view, so no state passes
  // between them.
  void windowShowsAPuzzleAndTakesItsKeys() {
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    lifepuzzles::RegisterLifePuzzleWindows(registry, services);
    // Form1 must be registered too, since Escape at the end has to show it again.
    mathdrill::testing::AddStandInMainWindow(registry);
    qt::QtView view(registry, kProgramTitle);
    view.ShowWindow(lifepuzzles::kWindowName);
    QWidget* window = view.Widget(lifepuzzles::kWindowName);
    QVERIFY(window);
    for (const char* name : {"Image1", "ct", "da", "dacom", "cmdNextTip", "cmdOK", "dav", "ctv"})
      QVERIFY2(view.Control(Ctl(lifepuzzles::kWindowName, name)), name);
    auto* background = qobject_cast<QLabel*>(view.Control(Ctl(lifepuzzles::kWindowName, "Image1")));
    // A null pixmap would mean the background picture was not loaded from the program folder.
    QVERIFY(!background->pixmap().isNull());
    QCOMPARE(window->windowTitle(), QString("晨晖系列学习软件-思维训练之生活趣题"));

    const Ctl ct(lifepuzzles::kWindowName, "ct"), da(lifepuzzles::kWindowName, "da");
    QVERIFY(!view.Text(ct).empty());
    // Waits until the window is on screen, so that the key clicks below reach it.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Space shows the answer, so da takes the prefix the logic puts before the answer text.
    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(QString::fromStdString(view.Text(da)).startsWith("答案是："));
    mathdrill::testing::SaveScreenshot(window, "swxlform");
    // Enter draws the next puzzle: da is emptied and ct filled again.
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(view.Text(da), std::string());
    QVERIFY(!view.Text(ct).empty());

    // A click on the drawn "show answer" command.
    auto* answer = qobject_cast<QWidget*>(view.Control(Ctl(lifepuzzles::kWindowName, "dacom")));
    // The click on dacom must behave as Space does.
    QTest::mouseClick(answer, Qt::LeftButton);
    QVERIFY(QString::fromStdString(view.Text(da)).startsWith("答案是："));

    // Escape unloads the puzzle window and shows Form1 again.
    QTest::keyClick(window, Qt::Key_Escape);
    QVERIFY(!view.WindowLoaded(lifepuzzles::kWindowName));
    QVERIFY(view.WindowVisible("Form1"));
  }

  // Every text the record files admit is readable in full: a puzzle of 398 bytes, an answer of
  // 198 bytes behind "答案是：", in Chinese or in ASCII without blanks.
  void longestTextsAreReadable_data() {
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<QString>("answer");
    const QString sentence = "小明家离学校有八百米，他每分钟走六十米，";
    QString chinese;
    while (chinese.size() < 198) chinese += sentence;
    // The loop stops at 200 characters, ten sentences of 20; 198 of them and the question mark
    // give 199 full-width characters, 398 bytes in GBK.
    chinese = chinese.left(198) + "？";
    QString answer;
    while (answer.size() < 99) answer += sentence;
    // The loop stops at 100; 98 characters and the full stop give 99, that is 198 bytes.
    answer = answer.left(98) + "。";
    QTest::newRow("Chinese") << chinese << "答案是：" + answer;
    QTest::newRow("ASCII without blanks") << QString(397, QChar('8')) + "?"
                                          << "答案是：" + QString(198, QChar('9'));
  }
  void longestTextsAreReadable() {
    QFETCH(QString, puzzle);
    QFETCH(QString, answer);
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    lifepuzzles::RegisterLifePuzzleWindows(registry, services);
    qt::QtView view(registry, kProgramTitle);
    view.ShowWindow(lifepuzzles::kWindowName);
    // The rows must fit the records, two bytes of which hold the length; mid(4) drops the
    // four-character prefix, since only the text behind it is an answer record.
    QVERIFY(GbkLength(qt::S(puzzle)) <= lifepuzzles::kPuzzleRecordLength - 2);
    QVERIFY(GbkLength(qt::S(answer.mid(4))) <= lifepuzzles::kAnswerRecordLength - 2);
    const struct {
      const char* name;
      QString text;
    } texts[] = {{"ct", puzzle}, {"da", answer}};
    for (const auto& t : texts) {
      const Ctl control(lifepuzzles::kWindowName, t.name);
      // The text is set straight onto the control, with no data file involved.
      view.SetText(control, qt::S(t.text));
      auto* label = qobject_cast<QLabel*>(view.Control(control));
      QVERIFY(label->hasHeightForWidth());
      // The wrapped text must need no more height at the label's width than the label has, or its
      // last lines would be cut off.
      QVERIFY2(label->heightForWidth(label->width()) <= label->height(), t.name);
      QCOMPARE(view.GetFont(control), (Font{"宋体", 15.75, false}));  // as the logic set it
    }
    // Only the Chinese row's data tag starts with 'C', which picks the screenshot's name.
    mathdrill::testing::SaveScreenshot(
        view.Widget(lifepuzzles::kWindowName),
        QString("swxlform_longest_%1").arg(QTest::currentDataTag()[0] == 'C' ? "chinese" : "ascii"));
  }

  void damagedInstallationShowsTheUnavailableMarks() {
    QTemporaryDir empty;
    // An empty temporary folder holds neither data file, so the window loads with both files
    // missing.
    SetProgramFolderForTesting(qt::S(empty.path()));
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    lifepuzzles::RegisterLifePuzzleWindows(registry, services);
    qt::QtView view(registry, kProgramTitle);
    view.ShowWindow(lifepuzzles::kWindowName);
    QVERIFY(view.Visible(Ctl(lifepuzzles::kWindowName, "dav")));
    QVERIFY(view.Visible(Ctl(lifepuzzles::kWindowName, "ctv")));
    // The pictures come from the program folder; show the shipped ones for the screenshot.
    SetProgramFolderForTesting(SUITE_PROGRAM_DIR);
    // The window read its pictures from the empty folder, so they are set again by hand.
    view.SetPicture(Ctl(lifepuzzles::kWindowName, "Image1"), lifepuzzles::kBackgroundPicture);
    view.SetPicture(Ctl(lifepuzzles::kWindowName, "dav"), lifepuzzles::kAnswerUnavailablePicture);
    view.SetPicture(Ctl(lifepuzzles::kWindowName, "ctv"), lifepuzzles::kNextUnavailablePicture);
    mathdrill::testing::SaveScreenshot(view.Widget(lifepuzzles::kWindowName), "swxlform_damaged");
  }
};

int main(int argc, char** argv) {
  // QApplication must exist before PrepareApplication and any widget; qExec runs
  // longestTextsAreReadable once per data row.
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  LifePuzzleQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "life_puzzle_qt_test.moc"
