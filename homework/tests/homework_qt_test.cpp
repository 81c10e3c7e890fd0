// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's windows on the Qt binding: every declared control exists and every
// one-line caption fits its box in the suite's fonts. With SUITE_SCREENSHOT_DIR set they are
// saved as pictures to look at.
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <QtTest/QtTest>

#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "history/kinds.h"
#include "homework/assign_dialog.h"
#include "homework/class_window.h"

namespace {

void SaveScreenshot(QWidget* window, const QString& name) {
  const QByteArray dir = qgetenv("SUITE_SCREENSHOT_DIR");
  if (dir.isEmpty() || !window) return;
  QCoreApplication::processEvents();
  window->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// Every control exists; labels without word wrap, buttons and options show their whole text.
void CheckWindow(const common::FormDesign& design) {
  common::WindowRegistry registry;
  homework::RegisterHomeworkWindows(
      registry, {[] { return std::string("2026-12-13"); }, [] { return std::string("2026-12-13 10:00:00"); }});
  homework::RegisterClassWindow(registry);
  common::qt::QtView view(registry, "小树苗数学");
  view.ShowWindow(design.name);
  for (const common::ControlDesign& c : design.controls) {
    QObject* control = view.Control(common::Ctl(design.name, c.name, c.index));
    QVERIFY2(control, c.name.c_str());
    const bool oneLine = c.kind == common::ControlKind::Button || c.kind == common::ControlKind::OptionButton ||
                         (c.kind == common::ControlKind::Label && !c.wordWrap);
    auto* widget = qobject_cast<QWidget*>(control);
    if (!oneLine || !widget || c.text.empty()) continue;
    QVERIFY2(widget->sizeHint().width() <= widget->width(),
             qPrintable(QString::fromStdString(c.name + " " + c.text) +
                        QString(": %1 pixels in %2").arg(widget->sizeHint().width()).arg(widget->width())));
  }
  SaveScreenshot(view.Widget(design.name), QString::fromStdString(design.name));
}

}  // namespace

class HomeworkQtTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    history::SetKinds({{"add20", "20以内单项加法", true}, {"fill-seq-nojoin", "巧填符号（序列数字禁止组合）", false}});
  }
  void theAssignWindowIsWhole() { CheckWindow(homework::AssignDesign()); }
  void theClassWindowIsWhole() { CheckWindow(homework::ClassDesign()); }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  HomeworkQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "homework_qt_test.moc"
