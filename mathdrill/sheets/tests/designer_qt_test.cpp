// SPDX-License-Identifier: GPL-3.0-or-later
// The 练习卷 window on the Qt binding, registered as the program registers it: every control
// the declaration names exists, every one-line caption fits its box in the suite's fonts, and a
// click on 添加 reaches the logic, which lists the new section in the table. With
// SUITE_SCREENSHOT_DIR set, the window is saved as a picture to look at.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest/QtTest>

#include "common/qt/app.h"
#include "common/qt/qt_view.h"
#include "common/testing/memory_settings.h"
#include "common/testing/temp_folder.h"
#include "mathdrill/sheets/designer.h"
#include "mathdrill/testing/qt_window_test.h"

namespace ctl = sheets::designerctl;

class DesignerQtTest : public QObject {
  Q_OBJECT
 private slots:
  void theWindowOpensWholeAndTakesClicks() {
    common::testing::TempProgramFolder folder("designer_qt");
    common::testing::MemorySettings store;
    common::SeededRandom random(1);
    mathdrill::Services services{store, random};
    common::WindowRegistry registry;
    mathdrill::testing::AddStandInMainWindow(registry);
    sheets::RegisterDesignerWindow(registry, services);
    common::qt::QtView view(registry, "小树苗数学");
    view.ShowWindow(sheets::kDesignerWindow);
    QWidget* window = view.Widget(sheets::kDesignerWindow);
    QVERIFY(window);

    const common::FormDesign design = sheets::DesignerDesign();
    for (const common::ControlDesign& c : design.controls) {
      QObject* control = view.Control(common::Ctl(design.name, c.name, c.index));
      QVERIFY2(control, c.name.c_str());
      const bool oneLine = c.kind == common::ControlKind::Button || c.kind == common::ControlKind::CheckBox ||
                           (c.kind == common::ControlKind::Label && !c.wordWrap);
      auto* widget = qobject_cast<QWidget*>(control);
      if (!oneLine || !widget || c.text.empty()) continue;
      QVERIFY2(widget->sizeHint().width() <= widget->width(),
               qPrintable(QString::fromStdString(c.name + " " + c.text) +
                          QString(": %1 pixels in %2").arg(widget->sizeHint().width()).arg(widget->width())));
    }
    // The lists are filled and each entry fits its list.
    for (const char* name : {ctl::kForm, ctl::kBound, ctl::kCarry, ctl::kPaper, ctl::kKey, ctl::kPupils}) {
      auto* list = qobject_cast<QComboBox*>(view.Control(common::Ctl(sheets::kDesignerWindow, name)));
      QVERIFY2(list && list->count() > 0, name);
      for (int i = 0; i < list->count(); ++i) {
        const int room = list->width() - list->iconSize().width() - 24;  // the arrow and frame
        QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <= room, qPrintable(list->itemText(i)));
      }
    }

    auto* add = qobject_cast<QPushButton*>(view.Control(common::Ctl(sheets::kDesignerWindow, ctl::kAdd)));
    auto* table = qobject_cast<QTableView*>(view.Control(common::Ctl(sheets::kDesignerWindow, ctl::kSections)));
    QVERIFY(add && table);
    QCOMPARE(table->model()->rowCount(), 0);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(table->model()->index(0, 2).data().toString(), QString("20题"));
    mathdrill::testing::SaveScreenshot(window, "lxjform");
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  DesignerQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "designer_qt_test.moc"
