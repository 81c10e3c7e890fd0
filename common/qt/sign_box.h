// SPDX-License-Identifier: GPL-3.0-or-later
// The text box of an operator: "+", "-" and "_" drawn so that a child sees them at once.
//
// A Song face draws these signs with strokes of one pixel even in bold, and its "-" is a short
// dash easy to mistake for an empty box. This box draws them as bars several pixels thick,
// centred in the box, in the text colour; any other text is drawn as in any text box. The
// text itself, which the logic reads and logs, is the typed character.
#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QRect>

namespace common::qt {

class SignBox : public QLineEdit {
  Q_OBJECT
 public:
  using QLineEdit::QLineEdit;

  // The bars of the sign `text` in a box whose text area is `area`, for a font of `pixelSize`;
  // none for other texts.
  static QList<QRect> SignBars(const QString& text, const QRect& area, int pixelSize);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  QBasicTimer caretBlink_;
  bool caretShown_ = true;
};

}  // namespace common::qt
