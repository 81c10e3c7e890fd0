// SPDX-License-Identifier: GPL-3.0-or-later
// 谁来练习？ and 学生管理 on the Qt binding (offscreen): every control by its name, the
// pupils' pictures from the program folder, a digit key and a click that reach the logic.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QtTest>
#include <memory>

#include "common/paths.h"
#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/testing/temp_folder.h"
#include "pupils/chooser.h"
#include "pupils/manager.h"

using common::Ctl;
using common::qt::QtView;

namespace {

// These names must match the ones handed to the window factories below.
constexpr const char* kMain = "Form1";
constexpr const char* kChooser = "frmPupils";
constexpr const char* kManager = "frmPupilAdmin";
constexpr const char* kTimer = "xstime";

// Member order matters: the book is built from folder.Path(), so folder must come first, and
// session is made later from the filled book.
struct Family {
  common::testing::TempFolder folder{"pupils_qt"};
  pupils::PupilBook book{folder.Path()};
  std::unique_ptr<pupils::PupilSession> session;
  common::WindowRegistry registry;

  explicit Family(int pupils) {
    // Adds pupils 2 to `pupils`, named 学生<i>, with picture kPictures[i % kPictureCount]. For
    // example, Family(3) adds 学生2 and 学生3 after the first pupil.
    for (int i = 2; i <= pupils; ++i) {
      std::string error;
      book.Add("学生" + std::to_string(i), "", pupils::kPictures[i % pupils::kPictureCount].id, &error);
    }
    // The session is made after the additions, so it starts with every pupil.
    session = std::make_unique<pupils::PupilSession>(book);
    registry.Add(kChooser, pupils::ChooserWindowFactory(*session, {kChooser, kMain, kTimer}));
    registry.Add(kManager, pupils::ManagerWindowFactory(*session, {kManager, kMain, kTimer}));
    // The main window is a bare form holding only the hand-over timer, with logic that does
    // nothing.
    registry.Add(kMain, {[] {
                           common::FormDesign d;
                           d.name = kMain;
                           d.controls.push_back(common::MakeControl(kTimer, common::ControlKind::Timer, {}));
                           return d;
                         },
                         [](common::View&) { return std::make_unique<common::FormLogic>(); }});
  }
};

}  // namespace

class PupilsQtTest : public QObject {
  Q_OBJECT
 private slots:
  // Pupil pictures are loaded from the program folder; cleanup clears it again so that later tests
  // start unset.
  void init() { common::SetProgramFolderForTesting(SUITE_PROGRAM_DIR); }
  void cleanup() { common::SetProgramFolderForTesting(""); }

  void theChooserShowsEveryPupilAndADigitChooses() {
    Family family(3);
    QtView view(family.registry, "晨晖系列学习软件");
    view.ShowWindow(kMain);
    view.ShowWindow(kChooser);
    QWidget* w = view.Widget(kChooser);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("谁来练习？"));
    for (int i = 0; i < 3; ++i) {
      // Buttons are indexed from 0, but their text starts with the 1-based digit that chooses
      // them.
      auto* button = w->findChild<QPushButton*>(QString("cmdPupil_%1").arg(i));
      QVERIFY(button);
      QVERIFY(button->text().startsWith(QString::number(i + 1) + " "));
      auto* picture = w->findChild<QWidget*>(QString("imgPupil_%1").arg(i));
      QVERIFY(picture);
      // Each picture must sit fully above its button.
      QVERIFY(picture->geometry().bottom() < button->geometry().top());
    }
    // While the chooser is open, the main window is disabled.
    QVERIFY(!view.Widget(kMain)->isEnabled());
    // Waits for activation, so the key press reaches the chooser.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Key 3 chooses the third pupil, whose id is 3 because Family gives ids 1 to 3 in order.
    QTest::keyClick(w, Qt::Key_3);
    // The chooser closes asynchronously, so the check is retried until it holds.
    QTRY_VERIFY(!view.WindowLoaded(kChooser));
    QCOMPARE(family.session->Current(), 3);
    // Once the chooser is gone, the main window is enabled again.
    QVERIFY(view.Widget(kMain)->isEnabled());
  }

  void theManagerAddsAPupil() {
    Family family(1);
    QtView view(family.registry, "晨晖系列学习软件");
    view.ShowWindow(kMain);
    view.ShowWindow(kManager);
    QWidget* w = view.Widget(kManager);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("学生管理"));
    for (const char* name : {"cboPupils", "txtName", "txtClass", "cboPicture", "imgPicture", "cmdAdd", "cmdSave",
                             "cmdDelete", "cmdClose", "lblPupils", "lblName", "lblClass", "lblPicture"}) {
      QVERIFY2(w->findChild<QWidget*>(name), name);
    }
    // The picture box offers one entry per picture.
    QCOMPARE(w->findChild<QComboBox*>("cboPicture")->count(), pupils::kPictureCount);
    view.SetText(Ctl(kManager, "txtName"), "小明");
    w->findChild<QPushButton*>("cmdAdd")->click();
    // A fresh PupilBook over the same folder reads from disk, which proves the addition was saved
    // and not only held by the session.
    QCOMPARE(pupils::PupilBook(family.folder.Path()).List().pupils.size(), size_t(2));
    QCOMPARE(w->findChild<QComboBox*>("cboPupils")->count(), 2);
    w->findChild<QPushButton*>("cmdClose")->click();
    // Closing is asynchronous, so the check is retried.
    QTRY_VERIFY(!view.WindowLoaded(kManager));
  }
};

int main(int argc, char** argv) {
  // The QApplication must exist before any widget is made or the application is prepared.
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  PupilsQtTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "pupils_qt_test.moc"
