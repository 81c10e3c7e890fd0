// SPDX-License-Identifier: GPL-3.0-or-later
// frmTip and frmAbout on the Qt binding: every control the logic addresses exists, tips are
// typed and written with real key strokes, Enter and Esc reach the right buttons. With
// SUITE_SCREENSHOT_DIR set it also saves what the pupil sees.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "common/gbk.h"
#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "common/qt/tests/typing.h"
#include "common/testing/memory_settings.h"
#include "common/textfile.h"
#include "mathdrill/testing/qt_window_test.h"
#include "mathdrill/tips/about_window.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/tips/tips_windows.h"

using namespace common;

using common::qt::testing::TypeText;

// QtTest runs the private slots in declaration order, between initTestCase and cleanupTestCase.
class TipsQtTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir folder_;

 private slots:
  void initTestCase() {
    // A program folder of its own, with the shipped tips and pictures, so adding tips
    // leaves the build's program folder alone.
    QVERIFY(folder_.isValid());
    // The three files come from the build's program folder. QVERIFY2 names the file whose copy
    // failed.
    for (const char* name : {"晨晖提示.txt", "tip_bulb.png", "about.png"}) {
      QVERIFY2(QFile::copy(QString(SUITE_PROGRAM_DIR) + "/" + name, folder_.filePath(name)), name);
    }
    SetProgramFolderForTesting(qt::S(folder_.path()));
  }
  // Runs once after the last slot. It clears the folder set for testing with an empty path.
  void cleanupTestCase() { SetProgramFolderForTesting(""); }

  // Each slot builds its own settings, registry and view, so only the files in the temporary
  // folder carry over between slots. ClockRandom gives an unscripted tip, so the test only checks
  // that some tip text is there.
  void tipsAreShownAndAddedWithRealKeys() {
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    tips::RegisterTipsWindows(registry, services);
    mathdrill::testing::AddStandInMainWindow(registry);
    qt::QtView view(registry, kProgramTitle);
    view.ShowWindow(tips::kTipWindow);
    QWidget* window = view.Widget(tips::kTipWindow);
    QVERIFY(window);
    // Each control name that the tip logic addresses must exist as a widget in the Qt binding.
    for (const char* name : {"Picture1", "imgTip", "Label1", "lblTipText", "qxts", "cmdOK", "cmdNextTip", "qxtstj",
                             "scts", "tjwc", "chkLoadTipsAtStartup"})
      QVERIFY2(view.Control(Ctl(tips::kTipWindow, name)), name);
    QCOMPARE(window->windowTitle(), QString("晨晖提示"));
    QVERIFY(!view.Text(Ctl(tips::kTipWindow, "lblTipText")).empty());
    // The settings store starts empty, and a missing setting shows the box ticked.
    QCOMPARE(view.Value(Ctl(tips::kTipWindow, "chkLoadTipsAtStartup")), 1);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    mathdrill::testing::SaveScreenshot(window, "frmTip");

    auto* check = qobject_cast<QCheckBox*>(view.Control(Ctl(tips::kTipWindow, "chkLoadTipsAtStartup")));
    QTest::mouseClick(check, Qt::LeftButton);
    // Each real click writes the setting at once, first "0" and then "1".
    QCOMPARE(store.Suite(tips::kShowTipsAtStartupKey), std::optional<std::string>("0"));
    QTest::mouseClick(check, Qt::LeftButton);
    QCOMPARE(store.Suite(tips::kShowTipsAtStartupKey), std::optional<std::string>("1"));

    // The bytes before adding, or empty if the file is missing. Comparing with before + added
    // later shows that the old bytes stay and new ones are only appended.
    const std::string before = ReadFileBytes(ProgramFile(tips::kTipsFileName)).value_or("");
    QTest::mouseClick(qobject_cast<QPushButton*>(view.Control(Ctl(tips::kTipWindow, "qxtstj"))), Qt::LeftButton);
    auto* entry = qobject_cast<QPlainTextEdit*>(view.Control(Ctl(tips::kTipWindow, "qxts")));
    QVERIFY(entry->isVisible());
    entry->setFocus();
    TypeText(entry, QString("先算个位再算十位"));
    mathdrill::testing::SaveScreenshot(window, "frmTip_adding");
    // Return adds the typed tip and clears the entry box for the next one.
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(entry->toPlainText(), QString());
    // Twenty-eight characters typed: the twenty-eighth is refused.
    TypeText(entry, QString(28, QChar(0x7B97)));
    // The entry box keeps 27 characters, so the 28th keystroke is dropped.
    QCOMPARE(entry->toPlainText(), QString(27, QChar(0x7B97)));
    QTest::keyClick(entry, Qt::Key_Return);
    std::string added;
    // The file holds GBK bytes with CRLF after each tip, so the expected bytes are built the same
    // way. The check fails if the conversion fails.
    QVERIFY(Utf8ToGbk("先算个位再算十位\r\n" + qt::S(QString(27, QChar(0x7B97))) + "\r\n", added));
    QCOMPARE(ReadFileBytes(ProgramFile(tips::kTipsFileName)).value_or(""), before + added);

    // Esc ends the adding, then presses OK.
    QTest::keyClick(entry, Qt::Key_Escape);
    // The first Esc only ends the adding phase. The finish button tjwc hides and cmdOK is enabled
    // again.
    QVERIFY(!view.Visible(Ctl(tips::kTipWindow, "tjwc")));
    QVERIFY(view.Enabled(Ctl(tips::kTipWindow, "cmdOK")));
    QTest::keyClick(qobject_cast<QWidget*>(view.Control(Ctl(tips::kTipWindow, "cmdNextTip"))), Qt::Key_Escape);
    QVERIFY(!view.WindowLoaded(tips::kTipWindow));
    QVERIFY(view.WindowVisible("Form1"));
  }

  // An adding phase ended with Esc: Enter, typed wherever the focus went, presses OK.
  void enterClosesTheWindowAfterAddingEndedWithEsc() {
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    tips::RegisterTipsWindows(registry, services);
    mathdrill::testing::AddStandInMainWindow(registry);
    qt::QtView view(registry, kProgramTitle);
    view.ShowWindow(tips::kTipWindow);
    QWidget* window = view.Widget(tips::kTipWindow);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::mouseClick(qobject_cast<QPushButton*>(view.Control(Ctl(tips::kTipWindow, "qxtstj"))), Qt::LeftButton);
    auto* entry = qobject_cast<QPlainTextEdit*>(view.Control(Ctl(tips::kTipWindow, "qxts")));
    // QTRY_COMPARE retries, because the focus moves to the entry box through the event loop and
    // not at once.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(entry));
    QTest::keyClick(entry, Qt::Key_Escape);
    QVERIFY(!entry->isVisible());
    // After Esc, the widget that has the focus must belong to the tip window. Return pressed on it
    // must reach cmdOK.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY2(focused, "nothing has the focus");
    QCOMPARE(focused->window(), window);
    QTest::keyClick(focused, Qt::Key_Return);
    QVERIFY(!view.WindowLoaded(tips::kTipWindow));
    QVERIFY(view.WindowVisible("Form1"));
  }

  void aboutNamesTheProgramAndClosesOnEnter() {
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    tips::RegisterTipsWindows(registry, services);
    mathdrill::testing::AddStandInMainWindow(registry);
    qt::QtView view(registry, kProgramTitle);
    // Showing Form1 first makes the main window visible. OK on About then returns to it and does
    // not open frmTip.
    view.ShowWindow("Form1");
    view.ShowWindow(tips::kAboutWindow);
    QWidget* window = view.Widget(tips::kAboutWindow);
    QVERIFY(window);
    // findChild searches by object name, and the control array Line1 shows up as Line1_0 and
    // Line1_1.
    for (const char* name : {"Image1", "lblTitle", "lblVersion", "Line1_0", "Line1_1", "cmdOK"})
      QVERIFY2(window->findChild<QObject*>(name), name);
    QCOMPARE(window->windowTitle(), QString("关于 小树苗数学"));
    QCOMPARE(view.Text(Ctl(tips::kAboutWindow, "lblVersion")), std::string("版本 6.0.1"));
    // The picture comes from the copied about.png. A null pixmap would mean it was not found.
    QVERIFY(!qobject_cast<QLabel*>(view.Control(Ctl(tips::kAboutWindow, "Image1")))->pixmap().isNull());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    mathdrill::testing::SaveScreenshot(window, "frmAbout");
    // The window is already loaded, so ShowWindow reuses the same widget.
    view.ShowWindow(tips::kAboutWindow);  // a second opening: the same window
    QCOMPARE(view.Widget(tips::kAboutWindow), window);
    // Return reaches the default button cmdOK, whatever control has the focus inside the window.
    QTest::keyClick(window, Qt::Key_Return);
    QVERIFY(!view.WindowLoaded(tips::kAboutWindow));
    QVERIFY(!view.WindowLoaded(tips::kTipWindow));
  }
};

// The QApplication must exist before PrepareApplication and before any widget is made. qExec runs
// every slot and returns the number of failures.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  TipsQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "tips_qt_test.moc"
