// SPDX-License-Identifier: GPL-3.0-or-later
// Typing into a widget in the Qt binding's tests.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace common::qt::testing {

// Types `text` into `target` one character at a time, key press and release, as an input
// method hands Chinese over (QTest types ASCII only).
inline void TypeText(QWidget* target, const QString& text) {
  for (QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &release);
  }
}

}  // namespace common::qt::testing
