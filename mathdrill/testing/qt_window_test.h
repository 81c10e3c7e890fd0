// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the Qt tests of mathdrill's windows.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include "common/form_design.h"
#include "mathdrill/windows.h"

namespace mathdrill::testing {

// With SUITE_SCREENSHOT_DIR set to a folder, saves what the pupil sees of `window` there as
// `name`.png, so that a developer can look at every window a test builds.
inline void SaveScreenshot(QWidget* window, const QString& name) {
  const QByteArray dir = qgetenv("SUITE_SCREENSHOT_DIR");
  if (dir.isEmpty() || !window) return;
  QCoreApplication::processEvents();
  window->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

// A stand-in for the main window "Form1", for windows that show it when they close.
inline void AddStandInMainWindow(common::WindowRegistry& registry) {
  registry.Add(windows::kMain, {[] {
                                  common::FormDesign d;
                                  d.name = windows::kMain;
                                  return d;
                                },
                                nullptr});
}

}  // namespace mathdrill::testing
