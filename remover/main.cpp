// SPDX-License-Identifier: GPL-3.0-or-later
// The removal program: one confirmation window, then the removal and its report.
#include <QApplication>
#include <memory>

#include "common/qt/app.h"
#include "common/qt/qt_settings.h"
#include "remover/remover_form.h"
#include "remover/run_qt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  common::qt::PrepareApplication();
  // The store and machine are locals of main. The window factory captures them by reference, which
  // holds because both live until RunProgram returns.
  common::qt::QtSettingsStore store;
  const remover::Machine machine = remover::ThisMachine();
  common::WindowRegistry registry;
  registry.Add(remover::kRemoverWindow, {remover::RemoverDesign, [&store, &machine](common::View& view) {
                                           // The form is given the real deletion and
                                           // RunWhileDrawing; both are passed in as functions
                                           // rather than called directly.
                                           return std::make_unique<remover::RemoverForm>(
                                               view, store, machine, remover::DeleteFromDisk, remover::RunWhileDrawing);
                                         }});
  return common::qt::RunProgram(registry, remover::kRemoverTitle, remover::kRemoverWindow);
}
