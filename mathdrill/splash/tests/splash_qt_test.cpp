// SPDX-License-Identifier: GPL-3.0-or-later
// frmSplash on the Qt binding: its controls, its picture, its timer, and a key that closes
// it in favour of the tips window. With SUITE_SCREENSHOT_DIR set it also saves the splash.
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QtTest>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "common/testing/memory_settings.h"
#include "mathdrill/splash/splash.h"
#include "mathdrill/testing/qt_window_test.h"
#include "mathdrill/tips/tip_window.h"
#include "mathdrill/tips/tips_windows.h"

using namespace common;

class SplashQtTest : public QObject {
  Q_OBJECT
 private slots:
  // Points the program folder at the suite's folder for the whole test case and clears it
  // afterwards.
  void initTestCase() { SetProgramFolderForTesting(SUITE_PROGRAM_DIR); }
  void cleanupTestCase() { SetProgramFolderForTesting(""); }

  void splashShowsItsLabelsAndAKeyClosesIt() {
    testing::MemorySettings store;
    ClockRandom random;
    mathdrill::Services services{store, random};
    WindowRegistry registry;
    splash::RegisterSplashWindow(registry, services);
    tips::RegisterTipsWindows(registry, services);
    mathdrill::testing::AddStandInMainWindow(registry);
    qt::QtView view(registry, kProgramTitle);
    view.ShowWindow(splash::kSplashWindow);
    QWidget* window = view.Widget(splash::kSplashWindow);
    QVERIFY(window);
    for (const char* name : {"imgLogo", "Frame1", "bt", "lblProductName", "lblVersion", "lblCompany", "Timer1"})
      QVERIFY2(view.Control(Ctl(splash::kSplashWindow, name)), name);
    // A null pixmap would mean the picture named by kSplashPicture was not loaded.
    QVERIFY(!qobject_cast<QLabel*>(view.Control(Ctl(splash::kSplashWindow, "imgLogo")))->pixmap().isNull());
    QCOMPARE(view.TimerInterval(splash::kSplashWindow, "Timer1"), 5000);
    QCOMPARE(view.Text(Ctl(splash::kSplashWindow, "lblVersion")), std::string("版本 6.0.1"));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // QTRY_VERIFY keeps polling while events run, which gives the 1 ms start timer time to fire
    // after the window is exposed.
    QTRY_VERIFY(view.WindowVisible(tips::kTipWindow));  // brought up behind the splash
    QVERIFY(store.Suite("userln").has_value());
    // Without a registry, the fixed fallback folder is recorded.
    QCOMPARE(store.Suite("sys_root"), std::optional<std::string>("C:\\WINDOWS"));
    mathdrill::testing::SaveScreenshot(window, "frmSplash");

    // With no tips setting stored, the key closes the splash and leaves the tips window showing.
    QTest::keyClick(window, Qt::Key_A);
    QVERIFY(!view.WindowLoaded(splash::kSplashWindow));
    QVERIFY(view.WindowVisible(tips::kTipWindow));
  }
};

int main(int argc, char** argv) {
  // The QApplication must exist before any widget is made.
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  SplashQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "splash_qt_test.moc"
