// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/print_page.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <unordered_map>

#include "common/errors.h"
#include "common/pdf_text.h"
#include "common/qt/printing.h"
#include "common/qt/support.h"

namespace common::qt {
namespace {

constexpr double kBoxLinePoints = 0.75;
constexpr double kReferencePoints = 100;  // texts are measured at this size and scaled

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

// The folder Qt's print dialog proposes a PDF file in: the current folder when it lies in
// the home folder, else the home folder.
QString DialogPdfFolder() {
  const QString home = QDir::homePath(), current = QDir::currentPath();
  return current == home || current.startsWith(home + '/') ? current : home;
}

// The PDF file the print dialog proposes, set on the printer before the dialog shows it: the
// document's name in the folder of the last PDF. When the last job went to a printer, or
// none went anywhere and there is a printer, the printer stays chosen (a file name would
// choose the file): the dialog then proposes the document's name itself.
void ProposePdfFile(QPrinter& printer, const QString& name) {
  const QString last = printer.outputFileName();
  if (last.isEmpty() && !QPrinterInfo::availablePrinterNames().isEmpty()) return;
  const QString folder = last.isEmpty() ? DialogPdfFolder() : QFileInfo(last).absolutePath();
  printer.setOutputFileName(QDir(folder).filePath(name + ".pdf"));
}

// Mends the text of a PDF file just written (common/pdf_text.h) by appending an update to
// it. A file that cannot be mended stays as written: it prints the same, only its text
// names radicals.
void MendPdfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadWrite)) return;
  const QByteArray written = file.readAll();
  const std::optional<std::string> mended =
      MendPdfText(std::string(written.constData(), static_cast<size_t>(written.size())));
  if (!mended) return;
  const auto size = static_cast<qint64>(written.size());
  const auto more = static_cast<qint64>(mended->size()) - size;
  if (!file.seek(size) || file.write(mended->data() + size, more) != more || !file.flush()) file.resize(size);
}

// The preview of a print job: the pages as they will be printed, the paper turned, zoomed
// and leafed through, and a print button that only confirms what the print dialog chose.
class JobPreview : public QDialog {
 public:
  JobPreview(QPrinter& printer, const PrintJob& job, QWidget* parent)
      : QDialog(parent), job_(job), preview_(new QPrintPreviewWidget(&printer, this)), page_(new QLabel(this)) {
    setWindowTitle("打印预览 - " + (job.empty() ? QString() : Q(job.front().title)));
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Add(bar, preview::kFitWidth, "适合宽度", [this] { preview_->fitToWidth(); });
    Add(bar, preview::kFitPage, "整页", [this] { preview_->fitInView(); });
    Add(bar, preview::kZoomIn, "放大", [this] { preview_->zoomIn(); });
    Add(bar, preview::kZoomOut, "缩小", [this] { preview_->zoomOut(); });
    bar->addSeparator();
    auto* paper = new QActionGroup(this);
    for (QAction* turn : {Add(bar, preview::kPortrait, "纵向", [this] { preview_->setPortraitOrientation(); }),
                          Add(bar, preview::kLandscape, "横向", [this] { preview_->setLandscapeOrientation(); })}) {
      turn->setCheckable(true);
      paper->addAction(turn);
    }
    (printer.pageLayout().orientation() == QPageLayout::Landscape ? paper->actions().last() : paper->actions().first())
        ->setChecked(true);
    bar->addSeparator();
    Add(bar, preview::kPreviousPage, "上一页", [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    bar->addWidget(page_);
    Add(bar, preview::kNextPage, "下一页", [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    bar->addSeparator();
    Add(bar, preview::kPrint, "打印(&P)", [this] { accept(); });
    Add(bar, preview::kClose, "关闭", [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(preview_);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) { Paint(*target); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { ShowPageNumber(); });
  }

  int PageCount() const { return preview_->pageCount(); }

 private:
  template <typename Slot>
  QAction* Add(QToolBar* bar, const char* name, const QString& text, Slot slot) {
    QAction* action = bar->addAction(text);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    return action;
  }

  // One copy of the pages in the range chosen.
  void Paint(QPrinter& target) {
    const std::vector<LaidOutPage> pages = JobPages(job_, target);
    const bool range = target.printRange() == QPrinter::PageRange;
    QPainter painter(&target);
    PaintPages(painter, target, pages,
               PrintedPageOrder(static_cast<int>(pages.size()), range ? target.fromPage() : 0,
                                range ? target.toPage() : 0, 1, true),
               nullptr);
  }

  void ShowPageNumber() {
    page_->setText(QString(" 第 %1 页 / 共 %2 页 ").arg(preview_->currentPage()).arg(preview_->pageCount()));
  }

  const PrintJob& job_;
  QPrintPreviewWidget* preview_;
  QLabel* page_;
};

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

std::vector<LaidOutPage> JobPages(const PrintJob& job, QPrinter& printer) {
  std::vector<LaidOutPage> pages;
  // One measure for the whole job: the versions of a practice sheet share most of their texts.
  const PrinterMeasure measure(printer);
  const PageFrame frame = PrinterFrame(printer);
  for (const PrintedSheet& sheet : job) {
    SheetLayout layout = LayOutSheet(sheet, frame, measure);
    std::move(layout.pages.begin(), layout.pages.end(), std::back_inserter(pages));
  }
  return pages;
}

int CopiesToPaint(const QPrinter& printer) {
  const bool printerCopies = printer.outputFileName().isEmpty() && printer.supportsMultipleCopies();
  return printerCopies ? 1 : std::max(1, printer.copyCount());
}

bool PaintPages(QPainter& painter, QPrinter& printer, const std::vector<LaidOutPage>& pages,
                const std::vector<int>& order, std::string* reason) {
  const double scale = printer.resolution() / 72.0;  // device pixels per point
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (size_t n = 0; n < order.size(); ++n) {
    if (n > 0 && !printer.newPage()) {
      if (reason) *reason = "打印机无法换页";
      return false;
    }
    const LaidOutPage& page = pages.at(static_cast<size_t>(order[n]));
    painter.setPen(QPen(Qt::black, kBoxLinePoints * scale));
    painter.setBrush(Qt::NoBrush);
    for (const PlacedBox& box : page.boxes) {
      painter.drawRect(QRectF(box.x * scale, box.top * scale, box.width * scale, box.height * scale));
    }
    for (const PlacedRule& rule : page.rules) {
      painter.drawLine(QPointF(rule.x * scale, rule.y * scale), QPointF((rule.x + rule.width) * scale, rule.y * scale));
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

void ApplySheetPaper(QPrinter& printer, const PrintJob& job) {
  if (job.empty() || job.front().paper.widthMm <= 0 || job.front().paper.heightMm <= 0) return;
  const SheetPaper& paper = job.front().paper;
  printer.setPageSize(
      QPageSize(QSizeF(paper.widthMm, paper.heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  printer.setPageOrientation(paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

namespace {

// Prints the job on the paper the printer has now.
PrintReport PrintOnPaperSet(QPrinter& printer, const PrintJob& job) {
  PrintReport report{PrintOutcome::Printed, PrinterLabel(printer), ""};
  printer.setFullPage(true);
  if (printer.docName().isEmpty() && !job.empty()) printer.setDocName(Q(job.back().title));
  const std::vector<LaidOutPage> pages = JobPages(job, printer);
  const bool range = printer.printRange() == QPrinter::PageRange;
  const std::vector<int> order =
      PrintedPageOrder(static_cast<int>(pages.size()), range ? printer.fromPage() : 0, range ? printer.toPage() : 0,
                       CopiesToPaint(printer), printer.collateCopies());
  QPainter painter;
  if (!painter.begin(&printer)) {
    report.outcome = PrintOutcome::Failed;
    report.reason = WhyNotStarted(printer);
    return report;
  }
  const bool painted = PaintPages(painter, printer, pages, order, &report.reason);
  if (!painter.end() && painted) report.reason = "打印机无法完成打印";
  const QString pdf = printer.outputFileName();
  if (!report.reason.empty()) {
    report.outcome = PrintOutcome::Failed;
    // Half a PDF is no use to anyone.
    if (!pdf.isEmpty()) QFile::remove(pdf);
  } else if (!pdf.isEmpty()) {
    MendPdfFile(pdf);
  }
  return report;
}

}  // namespace

PrintReport PrintJobOn(QPrinter& printer, const PrintJob& job) {
  ApplySheetPaper(printer, job);
  return PrintOnPaperSet(printer, job);
}

PrintReport PreviewAndPrint(QPrinter& printer, const PrintJob& job, QWidget* parent) {
  printer.setFullPage(true);
  ApplySheetPaper(printer, job);
  JobPreview preview(printer, job, parent);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableSize();
    preview.resize(std::min(room.width(), room.height() * 3 / 4), room.height() * 9 / 10);
  }
  if (preview.exec() != QDialog::Accepted) return {PrintOutcome::Cancelled, PrinterLabel(printer), ""};
  return PrintOnPaperSet(printer, job);  // as the preview left it: the paper may have been turned there
}

bool RunPrintDialog(QPrinter& printer, const std::string& documentName, QWidget* parent) {
  printer.setDocName(Q(documentName));
  ProposePdfFile(printer, FileNameOf(documentName));
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle("打印");
  dialog.setMinimumWidth(560);  // room to read the proposed file name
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
               [](const PrintJob& job, QWidget* parent) { return PreviewAndPrint(RunPrinter(), job, parent); }});
}

}  // namespace common::qt
