// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet dialog built by the Qt binding: every declared name exists, clicks and typing
// reach the logic, a failed check shows its message box, a sheet with answers printed through
// the print dialog and its preview lands in a PDF whose text is the question sheet and its
// answer sheet, and a PDF that cannot be written is reported.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QtTest>

#include "common/qt/app.h"
#include "common/qt/print_page.h"
#include "common/qt/qt_view.h"
#include "common/testing/memory_settings.h"
#include "mathdrill/testing/qt_window_test.h"
#include "mathdrill/worksheet/composition.h"
#include "mathdrill/worksheet/tests/pdf_words.h"
#include "mathdrill/worksheet/worksheet_dialog.h"

using common::Ctl;
using common::qt::QtView;

namespace {

common::FormDesign MainWindowStandIn() {
  common::FormDesign d;
  d.name = "Form1";
  d.caption = "主窗口";
  common::ControlDesign timer;
  timer.name = "stwjtime";
  timer.kind = common::ControlKind::Timer;
  d.controls.push_back(timer);
  return d;
}

struct Fixture {
  common::testing::MemorySettings store;
  common::ClockRandom random;
  mathdrill::Services services{store, random};
  common::WindowRegistry registry;
  Fixture() {
    worksheet::RegisterWorksheetWindows(registry, services);
    registry.Add("Form1", {MainWindowStandIn, [](common::View&) { return std::make_unique<common::FormLogic>(); }});
  }
};

// Answers the next modal message box with OK and returns its text through `text`.
void CloseNextBox(QString* text) {
  QTimer::singleShot(50, [text] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    *text = box->text();
    box->accept();
  });
}

// The twelve-question multiplication answer sheet in three columns, to be printed.
// clang-format off
void StorePrintedSheet(common::testing::MemorySettings& store) {
  for (auto [key, value] : std::initializer_list<std::pair<const char*, const char*>>{
           {"stwjdy", "stwjprint"}, {"stwjname", "x"}, {"stwjts", "12"}, {"stwjrx", "简单乘法"},
           {"stwjda", "及答案"}, {"stwjhs", "1"}, {"stwjls", "3"}, {"stwjlk", "10"}, {"stwjdxz", "19"},
           {"stwjdxtj", "0"}, {"stwjdxtjw", "0"}}) {
    store.SetSuite(key, value);
  }
}
// clang-format on

// The next print dialog prints to the PDF file `pdf`, as a teacher chooses it: the file
// printer, its file name typed (the dialog's own fields; the test fails when they are gone).
void ChoosePdfInThePrintDialog(const QString& pdf) {
  QTimer::singleShot(100, [pdf] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    auto* printers = dialog->findChild<QComboBox*>("printers");
    auto* file = dialog->findChild<QLineEdit*>("filename");
    if (!printers || !file) return dialog->reject();
    printers->setCurrentIndex(printers->count() - 1);
    file->setText(pdf);
    dialog->accept();
  });
}

// While it lives, prints from every print preview that opens and answers every message box
// with OK, keeping their texts.
struct ModalAnswerer {
  ModalAnswerer() {
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        messages << box->text();
        box->accept();
      } else if (QAction* print = modal ? modal->findChild<QAction*>(common::qt::preview::kPrint) : nullptr) {
        ++previews;
        print->trigger();
      }
    });
    timer.start();
  }
  QTimer timer;
  QStringList messages;
  int previews = 0;
};

QWidget* Find(QtView& view, const std::string& name, int index = -1) {
  return qobject_cast<QWidget*>(view.Control(Ctl("scstdwj", name, index)));
}

}  // namespace

class WorksheetQtTest : public QObject {
  Q_OBJECT
 private slots:
  void everyDeclaredControlExists() {
    Fixture f;
    QtView view(f.registry, "晨晖系列学习软件");
    view.LoadWindow("Form1");
    view.ShowWindow("scstdwj");
    QWidget* w = view.Widget("scstdwj");
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QString("输出试题到文件对话框"));
    QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
    for (const common::ControlDesign& c : worksheet::WorksheetDialogDesign().controls) {
      QVERIFY2(view.Control(Ctl("scstdwj", c.name, c.index)), c.name.c_str());
    }
    QCOMPARE(qobject_cast<QLineEdit*>(Find(view, "qttext"))->maxLength(), 2);
    QCOMPARE(qobject_cast<QLineEdit*>(Find(view, "stwjlk"))->maxLength(), 3);
    mathdrill::testing::SaveScreenshot(w, "scstdwj_file");
  }

  // Every caption a type shows fits its box: each type's option, and the range options, carry
  // boxes and custom-range label with the captions of each type that has them.
  void everyTypesCaptionsFitTheirBoxes() {
    Fixture f;
    QtView view(f.registry, "晨晖系列学习软件");
    view.LoadWindow("Form1");
    view.ShowWindow("scstdwj");
    auto fits = [&view](const std::string& name, int index = -1) {
      QWidget* w = Find(view, name, index);
      QVERIFY2(w, name.c_str());
      const QString text = w->property("text").toString();
      QVERIFY2(w->sizeHint().width() <= w->width(),
               qPrintable(text + QString(": %1 pixels in %2").arg(w->sizeHint().width()).arg(w->width())));
    };
    const std::vector<worksheet::SheetType>& types = worksheet::SheetTypes();
    for (int i = 0; i < static_cast<int>(types.size()); ++i) {
      fits(worksheet::ctl::kType, i);
      if (!types[i].ranges.within20) continue;
      QTest::mouseClick(Find(view, worksheet::ctl::kType, i), Qt::LeftButton);
      QCOMPARE(qobject_cast<QRadioButton*>(Find(view, worksheet::ctl::kRange, 0))->text(),
               QString::fromUtf8(types[i].ranges.within20));
      for (int range = 0; range < worksheet::ctl::kRangeOptionCount; ++range) fits(worksheet::ctl::kRange, range);
      fits(worksheet::ctl::kCarry);
      fits(worksheet::ctl::kNoCarry);
      fits(worksheet::ctl::kCustomRangeLabel);
    }
  }

  void clicksAndTypingReachTheLogic() {
    Fixture f;
    QtView view(f.registry, "晨晖系列学习软件");
    view.LoadWindow("Form1");
    view.SetWindowEnabled("Form1", false);
    view.ShowWindow("scstdwj");
    QVERIFY(!view.Enabled(Ctl("scstdwj", "tjjfr")));
    QTest::mouseClick(Find(view, "djop", 7), Qt::LeftButton);
    QVERIFY(qobject_cast<QRadioButton*>(Find(view, "djop", 7))->isChecked());
    QVERIFY(view.Enabled(Ctl("scstdwj", "tjjfr")));
    QVERIFY(!view.Enabled(Ctl("scstdwj", "dxcsfr")));
    QTest::mouseClick(Find(view, "tjjch"), Qt::LeftButton);
    QVERIFY(!view.Enabled(Ctl("scstdwj", "sjs")));

    auto* columns = qobject_cast<QLineEdit*>(Find(view, "stwjls"));
    columns->selectAll();
    QTest::keyClicks(columns, "3");
    QVERIFY(view.Enabled(Ctl("scstdwj", "stwjlk")));

    // A refused count: the message, the text put back, the dialog still open.
    auto* count = qobject_cast<QLineEdit*>(Find(view, "stgs"));
    count->selectAll();
    QTest::keyClicks(count, "5");
    QString shown;
    CloseNextBox(&shown);
    QTest::mouseClick(Find(view, "savest"), Qt::LeftButton);
    QCOMPARE(shown, QString("试题总数超出范围,请输入10～300之间的数"));
    QCOMPARE(count->text(), QString("30"));
    QVERIFY(view.WindowLoaded("scstdwj"));

    QTest::mouseClick(Find(view, "CancelButton"), Qt::LeftButton);
    QVERIFY(!view.WindowLoaded("scstdwj"));
    QVERIFY(view.WindowEnabled("Form1"));
    QVERIFY(!f.store.Suite("stwjts"));
  }

  void printModeCaptions() {
    Fixture f;
    f.store.SetSuite("stwjdy", "stwjprint");
    QtView view(f.registry, "晨晖系列学习软件");
    view.ShowWindow("scstdwj");
    QCOMPARE(view.Widget("scstdwj")->windowTitle(), QString("生成试题打印对话框"));
    QCOMPARE(qobject_cast<QPushButton*>(Find(view, "savest"))->text(), QString("开始打印试题(&P)"));
    QTest::mouseClick(Find(view, "djop", 7), Qt::LeftButton);
    mathdrill::testing::SaveScreenshot(view.Widget("scstdwj"), "scstdwj_print");
  }

  void printsTheSheetIntoAPdfAfterThePreview() {
    if (worksheet::testing::PdfToText().isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath("sheet.pdf");
    Fixture f;
    StorePrintedSheet(f.store);
    QtView view(f.registry, "晨晖系列学习软件");
    view.LoadWindow("Form1");
    ChoosePdfInThePrintDialog(pdf);
    QVERIFY(view.PrintDialog("晨晖系列学习软件-小树苗数学《简单乘法》试题及答案"));

    ModalAnswerer modals;
    worksheet::RunWorksheetComposition(view, f.services);
    QCOMPARE(modals.previews, 1);
    QCOMPARE(modals.messages, QStringList{"试题打印完毕!"});
    QVERIFY2(QFile::exists(pdf), qPrintable(pdf));

    // The question sheet, then the answer sheet of the same questions.
    const std::vector<worksheet::testing::PdfPage> pages = worksheet::testing::ReadPdf(pdf);
    QCOMPARE(pages.size(), size_t{2});
    QStringList questions[2];
    for (size_t p = 0; p < 2; ++p) {
      const auto lines = pages[p].Lines();
      QCOMPARE(lines[0].Text().remove(' '),
               QString("晨晖系列学习软件-小树苗数学《简单乘法》试题") + (p == 1 ? "及答案" : ""));
      QCOMPARE(lines[1].Text().startsWith("姓名"), p == 0);
      // Four rows of three items; the second item of every row starts at the same place.
      std::vector<double> secondItem;
      const size_t words = p == 0 ? 6 : 9;  // number and question (and answer) of three items
      for (const auto& line : lines) {
        if (!line.Text().contains("×")) continue;
        QCOMPARE(line.words.size(), words);
        secondItem.push_back(line.words[words / 3 + 1].xMin);  // its question
        for (size_t w = 0; w < words; w += words / 3) questions[p] << line.words[w].text + line.words[w + 1].text;
      }
      QCOMPARE(secondItem.size(), size_t{4});
      for (double x : secondItem) QVERIFY(std::abs(x - secondItem[0]) < 0.5);
    }
    QCOMPARE(questions[0].size(), 12);
    QCOMPARE(questions[1], questions[0]);
    if (const QByteArray folder = qgetenv("SUITE_SCREENSHOTS"); !folder.isEmpty()) {
      QFile::remove(QDir(QString::fromLocal8Bit(folder)).filePath("sheet.pdf"));
      QFile::copy(pdf, QDir(QString::fromLocal8Bit(folder)).filePath("sheet.pdf"));
    }
  }

  void aPdfThatCannotBeWrittenIsReportedAndLeavesTheMainWindowUsable() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("没有这个文件夹/sheet.pdf");
    Fixture f;
    StorePrintedSheet(f.store);
    QtView view(f.registry, "晨晖系列学习软件");
    view.ShowWindow("Form1");
    ChoosePdfInThePrintDialog(pdf);
    QVERIFY(view.PrintDialog("晨晖系列学习软件-小树苗数学《简单乘法》试题及答案"));
    ModalAnswerer modals;
    worksheet::RunWorksheetComposition(view, f.services);
    QCOMPARE(modals.messages.size(), 1);
    QCOMPARE(modals.messages[0],
             "打印试题失败:\n打印机: " + QDir::toNativeSeparators(pdf) + "\n原因: 文件或文件夹不存在");
    QVERIFY2(!QApplication::activeModalWidget(), "nothing left open");
    QVERIFY(view.WindowEnabled("Form1"));
    QVERIFY(view.Widget("Form1")->isEnabled());
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  common::qt::EnablePrinting();
  WorksheetQtTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "worksheet_qt_test.moc"
