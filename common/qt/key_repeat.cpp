// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/key_repeat.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace common::qt {

namespace {

// The keys that give commands: their repeats are dropped.
bool IsCommandKey(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return true;
    default: return false;
  }
}

// A physical key: the platform's scan code (the X key code), else Qt's key. 0 for text that
// an input method delivers without a key.
quint32 KeyOf(const QKeyEvent& event) {
  if (event.nativeScanCode() != 0) return event.nativeScanCode();
  if (event.key() != 0) return 0x80000000u | static_cast<quint32>(event.key());
  return 0;
}

// Event times are the server's milliseconds, which wrap after 49 days.
quint32 TimeOf(const QKeyEvent& event) { return static_cast<quint32>(event.timestamp()); }
bool Later(quint32 a, quint32 b) { return static_cast<qint32>(a - b) > 0; }

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

KeyRepeatGuard::Releases PlatformReleases() {
  if (!OnX()) return KeyRepeatGuard::Releases::Physical;
  return EnableDetectableAutoRepeat() ? KeyRepeatGuard::Releases::Physical : KeyRepeatGuard::Releases::MayBeRepeats;
}

int PlatformRepeatDelayMs() {
  const int delay = OnX() ? AutoRepeatDelayMs() : -1;
  return delay > 0 ? delay : KeyRepeatGuard::kDefaultRepeatDelayMs;
}

}  // namespace

KeyRepeatGuard& KeyRepeatGuard::Install() {
  static QPointer<KeyRepeatGuard> guard;
  if (!guard) {
    guard = new KeyRepeatGuard(PlatformReleases(), PlatformRepeatDelayMs());
    guard->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
    QCoreApplication::instance()->installNativeEventFilter(guard);
  }
  return *guard;
}

KeyRepeatGuard::KeyRepeatGuard(Releases releases, int repeatDelayMs)
    : releases_(releases), repeatDelayMs_(repeatDelayMs) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &KeyRepeatGuard::DeliverHeldRelease);
}

void KeyRepeatGuard::SetReleases(Releases releases) {
  DeliverHeldRelease();
  releases_ = releases;
}

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
  // Key and mouse events are judged once, as the platform hands them to a window; the events
  // the window then passes on to its widgets, and those sent by the program, go through.
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      auto* window = qobject_cast<QWindow*>(watched);
      if (!window || !event->spontaneous()) return false;
      auto* key = static_cast<QKeyEvent*>(event);
      if (KeyOf(*key) == 0) return false;
      return event->type() == QEvent::KeyPress ? OnPress(window, key) : OnRelease(window, key);
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
      // A click comes after the release held back: that release was a key going up.
      if (!held_.event || !event->spontaneous() || !qobject_cast<QWindow*>(watched)) return false;
      QPointer<QObject> alive(watched);
      DeliverHeldRelease();
      return alive.isNull();
    }
    case QEvent::ApplicationStateChange:
      // Keys released while another program has the keyboard are never seen here.
      if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        DeliverHeldRelease();
        down_.clear();
      }
      return false;
    default: return false;
  }
}

bool KeyRepeatGuard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* generic = static_cast<const xcb_generic_event_t*>(message);
  const int type = generic->response_type & 0x7f;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  const auto* key = static_cast<const xcb_key_press_event_t*>(message);
  ServerReleases& r = serverReleases_[key->detail];
  if (type == XCB_KEY_RELEASE) {
    r.beforeLast = r.last;
    r.last = key->time;
    r.seen = true;
  } else if (r.seen && r.last == key->time) {
    // The release before was the first half of a repeat.
    r.last = r.beforeLast;
  }
  return false;
}

bool KeyRepeatGuard::ReleasedSince(quint32 key, quint32 since) const {
  auto it = serverReleases_.find(key);
  return it != serverReleases_.end() && it->second.seen && Later(it->second.last, since);
}

bool KeyRepeatGuard::OnPress(QWindow* window, QKeyEvent* event) {
  const quint32 key = KeyOf(*event);
  bool pairedWithHeld = false;
  if (held_.event) {
    if (held_.key == key && TimeOf(*event) != 0 && TimeOf(*held_.event) == TimeOf(*event)) {
      // The release held back and this press are one repeat: the key never went up.
      settle_.stop();
      held_ = {};
      pairedWithHeld = true;
    } else {
      QPointer<QWindow> alive(window);
      DeliverHeldRelease();
      if (!alive) return true;
    }
  }
  const quint32 now = TimeOf(*event);
  auto down = down_.find(key);
  // Held: no release since the key went down, and the press comes when a repeat would.
  const bool held = down != down_.end() && !ReleasedSince(key, down->second.pressed) &&
                    !Later(now, down->second.last + static_cast<quint32>(repeatDelayMs_ + kRepeatSlackMs));
  const bool repeat = pairedWithHeld || event->isAutoRepeat() || held;
  if (repeat && down != down_.end()) {
    down->second.last = now;
  } else if (!repeat) {
    down_[key] = Down{now, now};
  }
  return repeat && IsCommandKey(*event);
}

bool KeyRepeatGuard::OnRelease(QWindow* window, QKeyEvent* event) {
  // Qt saw the press of the repeat already queued: the key is still down.
  if (event->isAutoRepeat()) return false;
  if (held_.event) {
    QPointer<QWindow> alive(window);
    DeliverHeldRelease();
    if (!alive) return true;
  }
  const quint32 key = KeyOf(*event);
  if (releases_ == Releases::MayBeRepeats && TimeOf(*event) != 0) {
    held_.window = window;
    held_.event.reset(static_cast<QKeyEvent*>(event->clone()));
    held_.key = key;
    settle_.start();
    return true;
  }
  down_.erase(key);
  return false;
}

void KeyRepeatGuard::DeliverHeldRelease() {
  settle_.stop();
  if (!held_.event) return;
  HeldRelease held = std::move(held_);
  held_ = {};
  down_.erase(held.key);
  if (!held.window) return;
  // The window passes it on to the widget with the focus, as it does the platform's events;
  // sent by the program, it is not judged again.
  QGuiApplication::sendEvent(held.window, held.event.get());
}

}  // namespace common::qt
