// SPDX-License-Identifier: GPL-3.0-or-later
// The removal window on the Qt binding, offscreen: its controls by name, Enter presses 卸载
// and reports, Esc presses 取消 and ends without deleting.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>
#include <filesystem>
#include <fstream>

#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/qt/support.h"
#include "common/testing/memory_settings.h"
#include "remover/remover_form.h"
#include "remover/run_qt.h"
#include "remover/sha256.h"

namespace fs = std::filesystem;
using common::qt::QtView;

namespace {

// A program folder with the main program and the removal program below it, installed.
struct Machine {
  QTemporaryDir dir;
  fs::path program;
  common::testing::MemorySettings store;
  common::WindowRegistry registry;
  Machine() {
    program = fs::path(dir.path().toStdString()) / "program";
    fs::create_directories(program / "remover");
    std::string list = std::string(remover::kInstallListHeader) + "\nfolder\t" + program.string() + "\n";
    for (const char* f : {"mathdrill", "siwei.dat", "remover/remover"}) {
      std::ofstream(program / f) << "x";
      list += "file\t1\t" + remover::Sha256Hex("x") + "\t" + f + "\n";
    }
    std::ofstream(program / "remover" / remover::kInstallList) << list;
    store.SetSuite("sys_root", (fs::path(dir.path().toStdString()) / "WINDOWS").string());
    store.SetSuite("userln", "小明");
    remover::Machine m{(program / "remover").string(), "", "", "", ""};
    registry.Add("Form1", {remover::RemoverDesign,
                           [this, m](common::View& v) { return std::make_unique<remover::RemoverForm>(v, store, m); }});
  }
};

}  // namespace

class RemoverQtTest : public QObject {
  Q_OBJECT
 private slots:
  // The package manager's command runs to its end while the window keeps drawing: a timer
  // of the window's event loop fires meanwhile. (First: the other cases end the program,
  // which leaves the application's quit pending for the next event loop.)
  void aCommandRunsToItsEndWithTheEventLoopGoingOn() {
    bool ticked = false;
    QTimer::singleShot(100, [&] { ticked = true; });
    bool asked = false;
    const remover::AskFunction never = [&asked](const std::string&) {
      asked = true;
      return false;
    };
    QCOMPARE(remover::RunWhileDrawing({"sh", "-c", "sleep 0.5; exit 3"}, never), 3);
    QVERIFY(ticked);
    QCOMPARE(remover::RunWhileDrawing({"true"}, never), 0);
    QCOMPARE(remover::RunWhileDrawing({"/nonexistent/pkexec", "apt-get"}, never), -1);
    QCOMPARE(remover::RunWhileDrawing({"sh", "-c", "kill -9 $$"}, never), -1);
    QCOMPARE(remover::RunWhileDrawing({}, never), -1);
    QVERIFY(!asked);
  }

  // A command that asks as apt-get does: the question reaches the user, the answer the
  // command; a second question reads the end of the input.
  void aQuestionOfTheCommandIsPassedOnAndAnswered() {
    const std::string script =
        "echo 'The following packages will be REMOVED:'; printf 'Do you want to continue? [Y/n] '; read a; "
        "[ \"$a\" = y ] || exit 1; printf 'Again? [Y/n] '; read b && exit 2; exit 0";
    for (const bool yes : {true, false}) {
      std::vector<std::string> asked;
      const int code = remover::RunWhileDrawing({"sh", "-c", script}, [&](const std::string& question) {
        asked.push_back(question);
        return yes;
      });
      QCOMPARE(code, yes ? 0 : 1);
      QCOMPARE(asked.size(), size_t(1));
      QCOMPARE(asked[0], std::string("The following packages will be REMOVED:\nDo you want to continue? [Y/n] "));
    }
  }

  void windowHasItsControls() {
    Machine machine;
    QtView view(machine.registry, remover::kRemoverTitle);
    view.ShowWindow("Form1");
    QWidget* w = view.Widget("Form1");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("“小树苗数学”卸载程序"));
    auto* label = w->findChild<QLabel*>("Label1");
    QVERIFY(label);
    QCOMPARE(label->text(), QString("确实要卸载“小树苗数学”"));
    QCOMPARE(label->font().pointSizeF(), 15.0);
    auto* remove = w->findChild<QPushButton*>("Command1");
    auto* cancel = w->findChild<QPushButton*>("Command2");
    QVERIFY(remove && cancel);
    QCOMPARE(remove->text(), QString("卸载"));
    QCOMPARE(cancel->text(), QString("取消"));
    QVERIFY(cancel->geometry().center().x() < remove->geometry().center().x());  // 取消 left, 卸载 right
    auto* hidden = w->findChild<QLabel*>("userlnl");
    QVERIFY(hidden);
    QVERIFY(hidden->isHidden());
  }

  void enterPressesRemoveAndReports() {
    Machine machine;
    QtView view(machine.registry, remover::kRemoverTitle);
    view.ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));
    QString text, title;
    QTimer::singleShot(50, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      text = box->text();
      title = box->windowTitle();
      box->buttons().first()->click();
    });
    QTest::keyClick(view.Widget("Form1")->findChild<QPushButton*>("Command1"), Qt::Key_Return);
    QCOMPARE(text, QString("“小树苗数学”卸载完成！"));
    QCOMPARE(title, QString("小树苗数学卸载"));
    QVERIFY(!fs::exists(machine.program / "mathdrill"));
    QVERIFY(fs::exists(machine.program / "remover" / "remover"));
  }

  void escPressesCancelAndDeletesNothing() {
    Machine machine;
    QtView view(machine.registry, remover::kRemoverTitle);
    view.ShowWindow("Form1");
    QVERIFY(QTest::qWaitForWindowExposed(view.Widget("Form1")));
    QWidget* focus = view.Widget("Form1")->findChild<QPushButton*>("Command1");
    QTest::keyClick(focus, Qt::Key_Escape);
    QVERIFY(!view.Widget("Form1")->isVisible());  // the program ended
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(fs::exists(machine.program / "mathdrill"));
    QVERIFY(fs::exists(machine.program / "siwei.dat"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  RemoverQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "remover_qt_test.moc"
