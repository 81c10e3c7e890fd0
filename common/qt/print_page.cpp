#include "common/qt/print_page.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "common/errors.h"
#include "common/qt/printing.h"
#include "common/qt/support.h"

namespace common::qt {
namespace {

constexpr double kBoxLinePoints = 0.75;
constexpr double kReferencePoints = 100;   // texts are measured at this size and scaled

// The sheet's faces: 黑体 (Noto Sans CJK on Linux), whose digits a child reads at a glance,
// with the title and the answers bold; the solutions under puzzles in 宋体, set apart from
// the puzzles they answer.
QFont FaceFont(SheetFace face, double points) {
  const bool bold = face == SheetFace::Title || face == SheetFace::Answer;
  QFont font = ToQFont(Font{face == SheetFace::Solution ? "宋体" : "黑体", points, bold});
  font.setPointSizeF(points);
  return font;
}

// Widths as the printer will set the texts, remembered for the texts met again.
class PrinterMeasure : public TextMeasure {
 public:
  explicit PrinterMeasure(QPaintDevice& device) : device_(device) {}
  double Width(const std::string& text, SheetFace face) const override {
    const auto index = static_cast<size_t>(face);
    auto& known = widths_[index];
    if (auto it = known.find(text); it != known.end()) return it->second;
    if (!metrics_[index]) metrics_[index] = std::make_unique<QFontMetricsF>(FaceFont(face, kReferencePoints), &device_);
    const double pixels = metrics_[index]->horizontalAdvance(Q(text));
    const double width = pixels * 72.0 / device_.logicalDpiX() / kReferencePoints;
    known.emplace(text, width);
    return width;
  }

 private:
  QPaintDevice& device_;
  mutable std::array<std::unique_ptr<QFontMetricsF>, kSheetFaceCount> metrics_;
  mutable std::array<std::unordered_map<std::string, double>, kSheetFaceCount> widths_;
};

// The printer as the user knows it: the PDF file, else the printer's name.
std::string PrinterLabel(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty()) return S(QDir::toNativeSeparators(printer.outputFileName()));
  if (!printer.printerName().isEmpty()) return S(printer.printerName());
  return "默认打印机";
}

// Why a file cannot be written, as the platform says it (the caller puts it in words).
std::string FileProblem(const std::string& path) {
  std::error_code ignored;
  const bool existed = std::filesystem::exists(path, ignored);
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return ErrorText(errno);
  std::fclose(file);
  if (!existed) std::remove(path.c_str());
  return "文件无法写入";
}

std::string WhyNotStarted(const QPrinter& printer) {
  if (printer.outputFileName().isEmpty()) return "打印机没有接受打印任务";
  return FileProblem(S(printer.outputFileName()));
}

// A title as a file name: the characters no file system takes become "_".
QString FileNameOf(const std::string& documentName) {
  QString name = Q(documentName);
  for (QChar c : QStringLiteral("\\/:*?\"<>|")) name.replace(c, QChar('_'));
  return name;
}

// The print dialog proposes the document's name for the PDF file once it is on screen (Qt
// fills in the file field as it shows the dialog).
class SheetPrintDialog : public QPrintDialog {
 public:
  SheetPrintDialog(QPrinter* printer, QWidget* parent, QString name)
      : QPrintDialog(printer, parent), name_(std::move(name)) {
    setMinimumWidth(560);   // room to read the proposed file name
  }
  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    if (visible) ProposeFileName();
  }

 private:
  void ProposeFileName() {
    auto* file = findChild<QLineEdit*>("filename");
    if (!file || name_.isEmpty()) return;
    const QString last = printer()->outputFileName();
    const QString folder = QFileInfo(last.isEmpty() ? file->text() : last).absolutePath();
    file->setText(QDir(folder).filePath(name_ + ".pdf"));
  }

  QString name_;
};

// The print button of Qt's preview; on this platform it would open the print dialog a
// second time, so the preview's print button here only confirms what the dialog chose.
QAction* PreviewPrintAction(QPrintPreviewDialog& dialog) {
  const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : dialog.findChildren<QAction*>()) {
    if (action->text() == print) return action;
  }
  return nullptr;
}

}  // namespace

PageFrame PrinterFrame(const QPrinter& printer) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Point);
  const QRectF paper = layout.fullRectPoints();
  const QMarginsF chosen = layout.marginsPoints();
  const QMarginsF least = layout.minimumMargins();
  return FrameWithMargins(paper.width(), paper.height(), std::max(chosen.left(), least.left()),
                          std::max(chosen.top(), least.top()), std::max(chosen.right(), least.right()),
                          std::max(chosen.bottom(), least.bottom()));
}

SheetLayout LayOutForPrinter(const PrintedSheet& sheet, QPrinter& printer) {
  const PrinterMeasure measure(printer);
  return LayOutSheet(sheet, PrinterFrame(printer), measure);
}

bool PaintSheet(QPainter& painter, QPrinter& printer, const SheetLayout& layout, std::string* reason) {
  const double scale = printer.resolution() / 72.0;   // device pixels per point
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // The pages chosen in the print dialog, all unless a range was given.
  size_t first = 0, last = layout.pages.size();
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::min(last, static_cast<size_t>(printer.fromPage() - 1));
    last = std::clamp(static_cast<size_t>(printer.toPage()), first, last);
  }
  for (size_t n = first; n < last; ++n) {
    if (n > first && !printer.newPage()) {
      if (reason) *reason = "打印机无法换页";
      return false;
    }
    const LaidOutPage& page = layout.pages[n];
    painter.setPen(QPen(Qt::black, kBoxLinePoints * scale));
    painter.setBrush(Qt::NoBrush);
    for (const PlacedBox& box : page.boxes) {
      painter.drawRect(QRectF(box.x * scale, box.top * scale, box.width * scale, box.height * scale));
    }
    for (const PlacedText& text : page.texts) {
      const QFont font = FaceFont(text.face, text.points);
      painter.setFont(font);
      const QFontMetricsF metrics(font, &printer);
      const double middle = (text.top + text.height / 2) * scale;
      painter.drawText(QPointF(text.x * scale, middle + (metrics.ascent() - metrics.descent()) / 2), Q(text.text));
    }
  }
  return true;
}

PrintReport PrintSheetOn(QPrinter& printer, const PrintedSheet& sheet) {
  PrintReport report{PrintOutcome::Printed, PrinterLabel(printer), ""};
  printer.setFullPage(true);
  if (printer.docName().isEmpty()) printer.setDocName(Q(sheet.title));
  const SheetLayout layout = LayOutForPrinter(sheet, printer);
  QPainter painter;
  if (!painter.begin(&printer)) {
    report.outcome = PrintOutcome::Failed;
    report.reason = WhyNotStarted(printer);
    return report;
  }
  const bool painted = PaintSheet(painter, printer, layout, &report.reason);
  if (!painter.end() && painted) report.reason = "打印机无法完成打印";
  if (!report.reason.empty()) {
    report.outcome = PrintOutcome::Failed;
    // Half a PDF is no use to anyone.
    if (!printer.outputFileName().isEmpty()) QFile::remove(printer.outputFileName());
  }
  return report;
}

PrintReport PreviewAndPrint(QPrinter& printer, const PrintedSheet& sheet, QWidget* parent) {
  printer.setFullPage(true);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setWindowTitle("打印预览 - " + Q(sheet.title));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableSize();
    dialog.resize(std::min(room.width(), room.height() * 3 / 4), room.height() * 9 / 10);
  }
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&sheet](QPrinter* target) {
    QPainter painter(target);
    PaintSheet(painter, *target, LayOutForPrinter(sheet, *target), nullptr);
  });
  QAction* print = PreviewPrintAction(dialog);
  if (print) {
    QObject::disconnect(print, nullptr, &dialog, nullptr);
    QObject::connect(print, &QAction::triggered, &dialog, &QDialog::accept);
  }
  if (dialog.exec() != QDialog::Accepted) return {PrintOutcome::Cancelled, PrinterLabel(printer), ""};
  // Without the button found, Qt's own print button has printed through paintRequested.
  if (!print) return {PrintOutcome::Printed, PrinterLabel(printer), ""};
  return PrintSheetOn(printer, sheet);
}

bool RunPrintDialog(QPrinter& printer, const std::string& documentName, QWidget* parent) {
  printer.setDocName(Q(documentName));
  SheetPrintDialog dialog(&printer, parent, FileNameOf(documentName));
  dialog.setWindowTitle("打印");
  return dialog.exec() == QDialog::Accepted;
}

namespace {

// Made once and never destroyed: it must not outlive the application object in a static
// destructor.
QPrinter& RunPrinter() {
  static QPrinter* const printer = new QPrinter(QPrinter::HighResolution);
  return *printer;
}

}  // namespace

void EnablePrinting() {
  SetPrinting({[](const std::string& documentName, QWidget* parent) {
                 return RunPrintDialog(RunPrinter(), documentName, parent);
               },
               [](const PrintedSheet& sheet, QWidget* parent) { return PreviewAndPrint(RunPrinter(), sheet, parent); }});
}

}  // namespace common::qt
