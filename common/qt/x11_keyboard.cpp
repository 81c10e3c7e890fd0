// Detectable auto-repeat of the X keyboard extension; Xlib's names stay in this file.
#include <QGuiApplication>

#include "common/qt/key_repeat.h"

#include <X11/XKBlib.h>

namespace common::qt {

bool EnableDetectableAutoRepeat() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  // The setting belongs to this program's connection to the server, which Qt shares.
  Bool supported = False;
  return XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
}

}  // namespace common::qt
