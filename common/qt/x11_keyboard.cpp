// SPDX-License-Identifier: GPL-3.0-or-later
// Detectable auto-repeat of the X keyboard extension; Xlib's names stay in this file.
#include <QGuiApplication>

#include "common/qt/key_repeat.h"

// Xlib after Qt: its macros (Bool, Status) would break Qt's headers.
#include <X11/XKBlib.h>

namespace common::qt {

namespace {

Display* XDisplay() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}

}  // namespace

bool EnableDetectableAutoRepeat() {
  Display* display = XDisplay();
  if (!display) return false;
  // The setting belongs to this program's connection to the server, which Qt shares.
  Bool supported = False;
  return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace common::qt

namespace common::qt {

int AutoRepeatDelayMs() {
  Display* display = XDisplay();
  unsigned int delay = 0, interval = 0;
  if (!display || !XkbGetAutoRepeatRate(display, XkbUseCoreKbd, &delay, &interval)) return -1;
  return static_cast<int>(delay);
}

}  // namespace common::qt
