// SPDX-License-Identifier: GPL-3.0-or-later
// One physical key press is one press, however busy the machine is.
//
// A held key repeats. Windows and the logic act on the release of Enter (an answer, the next
// puzzle) and on its press (a default button, a message box), so a repeat must never look like
// a new press. On X the server sends each repeat as a release and a press with one timestamp;
// Qt pairs them only when the press is already queued behind the release, which under load it
// often is not. The guard, an application-wide event filter, therefore
//   - asks X for detectable auto-repeat (repeats come as presses alone, the release only when
//     the key goes up), and where X cannot, holds each release back until it is clear that no
//     press of the same key and timestamp follows;
//   - counts a press of a key that is already down as a repeat, if it comes no later after
//     the key's last press than the keyboard's repeat delay allows. On X it also watches the
//     releases that Qt drops (those aimed at a window that has just closed); a release that
//     never reached the program at all (the server sent it where the focus went) shows in
//     the time since the last press;
//   - drops the repeats of Enter and Esc, so that a held Enter presses a button, answers a
//     message box or submits an answer once. Other keys repeat as usual in text boxes.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

class QWindow;

namespace common::qt {

class KeyRepeatGuard : public QObject, public QAbstractNativeEventFilter {
  Q_OBJECT
 public:
  enum class Releases {
    Physical,      // every release the platform sends is a key going up
    MayBeRepeats,  // a release may be half of a repeat: X without detectable auto-repeat
  };
  // How long a release is held back, at most, for the press that would make it a repeat.
  static constexpr int kSettleMs = 80;
  // The longest wait for a held key's first repeat where the platform does not tell it.
  static constexpr int kDefaultRepeatDelayMs = 660;
  // What a busy machine may add to the gap between a held key's presses.
  static constexpr int kRepeatSlackMs = 300;

  // The guard of the running application, installed on first use.
  static KeyRepeatGuard& Install();

  Releases releases() const { return releases_; }
  // Tests and platforms without detectable auto-repeat.
  void SetReleases(Releases releases);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The X key events as they come from the server, whatever window they are aimed at.
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  KeyRepeatGuard(Releases releases, int repeatDelayMs);
  bool OnPress(QWindow* window, QKeyEvent* event);
  bool OnRelease(QWindow* window, QKeyEvent* event);
  // Sends the release held back to its window, now that it is known to be a key going up.
  void DeliverHeldRelease();
  // Whether the server released `key` after `since`, in events Qt may not have passed on.
  bool ReleasedSince(quint32 key, quint32 since) const;

  struct HeldRelease {
    QPointer<QWindow> window;
    std::unique_ptr<QKeyEvent> event;
    quint32 key = 0;
  };

  // The X server's last release of a key, not counting the halves of repeats.
  struct ServerReleases {
    quint32 last = 0, beforeLast = 0;
    bool seen = false;
  };

  struct Down {
    quint32 pressed = 0;  // time of the press that put the key down
    quint32 last = 0;     // time of its last press or repeat
  };

  Releases releases_;
  int repeatDelayMs_;
  std::map<quint32, Down> down_;
  std::map<quint32, ServerReleases> serverReleases_;
  HeldRelease held_;
  QTimer settle_;
};

// Asks the X server to send a held key's repeats as presses without releases; false where the
// platform is not X or the server cannot.
bool EnableDetectableAutoRepeat();
// The X keyboard's delay before a held key repeats, in milliseconds; -1 where it is unknown.
int AutoRepeatDelayMs();

}  // namespace common::qt
