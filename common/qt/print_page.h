// SPDX-License-Identifier: GPL-3.0-or-later
// The printed pages of exercise sheets on a QPrinter: the layout of common/sheet_layout.h
// measured in the faces the printer prints with and painted with QPainter, the sheets of a
// job one after another, in the page range and number of copies chosen; the print dialog
// that proposes the job's name as the PDF file name; a preview before printing; PDF files
// whose text reads as printed, whatever face drew it (common/pdf_text.h); and failures of the
// printer or the PDF file reported with the printer and the reason.
#pragma once

#include <string>
#include <vector>

#include "common/sheet_layout.h"
#include "common/view.h"

class QPainter;
class QPrinter;
class QWidget;

namespace common::qt {

// The paper of `printer` in points, turned as chosen, with margins of at least 15 mm (or
// the wider ones the printer needs or the user set).
PageFrame PrinterFrame(const QPrinter& printer);

// The sheet laid out on the printer's paper, measured in the faces it is printed in.
SheetLayout LayOutForPrinter(const PrintedSheet& sheet, QPrinter& printer);

// The pages of the job's sheets laid out on the printer's paper, one sheet after another.
std::vector<LaidOutPage> JobPages(const PrintJob& job, QPrinter& printer);

// How many copies are painted here: those chosen in the print dialog when they go into a
// PDF file or to a printer that cannot make copies itself, else one (the printer makes them).
int CopiesToPaint(const QPrinter& printer);

// Paints `pages` in `order` (indices into `pages`, as PrintedPageOrder gives them) on a
// painter open on `printer` (set to full-page mode), starting a new page for each after the
// first. False with *reason when the printer refuses a new page.
bool PaintPages(QPainter& painter, QPrinter& printer, const std::vector<LaidOutPage>& pages,
                const std::vector<int>& order, std::string* reason);

// Sets `printer` to the paper the job's first sheet asks for (common/printed_sheet.h: SheetPaper),
// turned as it asks; a job that asks for none leaves the paper chosen in the print dialog.
void ApplySheetPaper(QPrinter& printer, const PrintJob& job);

// Prints the job on `printer` as it is set up, on the paper its sheets ask for (into a PDF file
// when it has an output file name), without a preview, in the page range and copies chosen.
PrintReport PrintJobOn(QPrinter& printer, const PrintJob& job);

// The preview window of PreviewAndPrint: its actions, by object name.
namespace preview {
inline constexpr const char* kPrint = "print";
inline constexpr const char* kClose = "close";
inline constexpr const char* kPortrait = "portrait";
inline constexpr const char* kLandscape = "landscape";
inline constexpr const char* kFitWidth = "fitWidth";
inline constexpr const char* kFitPage = "fitPage";
inline constexpr const char* kZoomIn = "zoomIn";
inline constexpr const char* kZoomOut = "zoomOut";
inline constexpr const char* kPreviousPage = "previousPage";
inline constexpr const char* kNextPage = "nextPage";
}  // namespace preview

// Shows the job's pages in a preview window, where the paper can still be turned; its print
// button prints them on `printer` as the print dialog set it up, closing it prints nothing.
PrintReport PreviewAndPrint(QPrinter& printer, const PrintJob& job, QWidget* parent);

// The print dialog for `printer`. The job is named `documentName`; printing to a file
// proposes `documentName`.pdf in the folder of the last PDF, else in the folder Qt's dialog
// would take. A printer other than a file stays chosen when it was the last one used.
bool RunPrintDialog(QPrinter& printer, const std::string& documentName, QWidget* parent);

// Lets QtView print: its print dialog and its print jobs go to one printer kept for the
// whole run, so that the second sees what was chosen in the first.
void EnablePrinting();

}  // namespace common::qt
