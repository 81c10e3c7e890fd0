// SPDX-License-Identifier: GPL-3.0-or-later
// How the binding reaches the printer. Qt's print support is linked only into the programs
// that print: such a program calls EnablePrinting() (print_page.h) once, which sets these
// hooks; in the others QtView's print dialog shows nothing and printing reports a failure.
#pragma once

#include <string>

#include "common/view.h"

class QWidget;

namespace common::qt {

struct PrintingHooks {
  bool (*dialog)(const std::string& documentName, QWidget* parent) = nullptr;
  PrintReport (*job)(const PrintJob& job, QWidget* parent) = nullptr;
};

void SetPrinting(const PrintingHooks& hooks);

}  // namespace common::qt
