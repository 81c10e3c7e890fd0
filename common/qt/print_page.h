// The printed page of an exercise sheet on a QPrinter: the layout of common/sheet_layout.h
// measured in the faces the printer prints with and painted with QPainter; the print dialog
// that proposes the sheet's title as the PDF file name; Qt's print preview before printing;
// and failures of the printer or the PDF file reported with the printer and the reason.
#pragma once

#include <string>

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

// Paints the pages on a painter open on `printer` (set to full-page mode), starting a new
// page for each after the first. False with *reason when the printer refuses a new page.
bool PaintSheet(QPainter& painter, QPrinter& printer, const SheetLayout& layout, std::string* reason);

// Prints the sheet on `printer` as it is set up (into a PDF file when it has an output file
// name) without a preview.
PrintReport PrintSheetOn(QPrinter& printer, const PrintedSheet& sheet);

// Shows the pages in Qt's print preview, where the paper can still be turned; its print
// button prints them on `printer`, closing it prints nothing.
PrintReport PreviewAndPrint(QPrinter& printer, const PrintedSheet& sheet, QWidget* parent);

// The print dialog for `printer`. The job is named `documentName`, and printing to a file
// proposes `documentName`.pdf in the folder of the last PDF (else the dialog's own folder).
bool RunPrintDialog(QPrinter& printer, const std::string& documentName, QWidget* parent);

// Lets QtView print: its print dialog and its sheets go to one printer kept for the whole
// run, so that the second sees what was chosen in the first.
void EnablePrinting();

}  // namespace common::qt
