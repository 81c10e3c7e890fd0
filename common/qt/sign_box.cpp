// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/sign_box.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimerEvent>
#include <algorithm>

namespace common::qt {

// Any text other than the three signs gets no bars, and paintEvent then leaves the box to
// QLineEdit. At a pixel size of 24, thickness is max(3, 4) = 4 and length is min(width - 2, 14) =
// 14 in a wide box; 14 - 4 is even, so the "+" bars, offset by (width - 14) / 2 and (width - 4) /
// 2, share one centre.
QList<QRect> SignBox::SignBars(const QString& text, const QRect& area, int pixelSize) {
  if (text != QLatin1String("+") && text != QLatin1String("-") && text != QLatin1String("_")) return {};
  // A sixth of the font size thick, three fifths long: at 18 pt bold, bars 4 pixels thick.
  const int thickness = std::max(3, pixelSize / 6);
  // The length is never shorter than the thickness and leaves a pixel free on each side of a
  // narrow box.
  int length = std::max(thickness, std::min(area.width() - 2, pixelSize * 3 / 5));
  // The same parity for both, so that the two bars of "+" cross in the middle of each other.
  if ((length - thickness) % 2 != 0) --length;
  const int left = area.left() + (area.width() - length) / 2;
  const int middle = area.top() + (area.height() - thickness) / 2;
  if (text == QLatin1String("_")) {
    // "_" lies on the bottom of the font's height centred in the box, but no lower than the area's
    // last row.
    const int bottom = area.top() + (area.height() + pixelSize) / 2;
    return {QRect(left, std::min(bottom, area.bottom() + 1) - thickness, length, thickness)};
  }
  QList<QRect> bars{QRect(left, middle, length, thickness)};
  if (text == QLatin1String("+")) {
    bars << QRect(area.left() + (area.width() - thickness) / 2, area.top() + (area.height() - length) / 2, thickness,
                  length);
  }
  return bars;
}

void SignBox::paintEvent(QPaintEvent* event) {
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  const int pixelSize = QFontInfo(font()).pixelSize();
  const QList<QRect> bars = SignBars(text(), area, pixelSize);
  // With bars to draw, QLineEdit's own painting is skipped entirely, so the frame, the bars and
  // the caret below are all this box draws.
  if (bars.isEmpty()) return QLineEdit::paintEvent(event);

  QPainter painter(this);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
  const QColor ink = panel.palette.color(QPalette::Text);
  for (const QRect& bar : bars) painter.fillRect(bar, ink);
  // The caret beside the sign, where the typed character put it.
  if (hasFocus() && caretShown_ && !isReadOnly()) {
    // The caret stands 2 pixels left of the sign when the cursor is before it, else 2 pixels
    // right, and is kept inside the text area.
    const int x = cursorPosition() == 0 ? bars.first().left() - 2 : bars.first().right() + 2;
    const int top = area.top() + std::max(0, (area.height() - pixelSize) / 2);
    painter.fillRect(QRect(std::clamp(x, area.left(), area.right()), top, 1, std::min(pixelSize, area.height())), ink);
  }
}

void SignBox::focusInEvent(QFocusEvent* event) {
  caretShown_ = true;
  const int flash = QGuiApplication::styleHints()->cursorFlashTime();
  // Each tick toggles the caret, so half the flash time per tick gives one full on-off cycle per
  // flash time; at 0 no timer runs and the caret stays shown.
  if (flash > 0) caretBlink_.start(flash / 2, this);
  QLineEdit::focusInEvent(event);
}

void SignBox::focusOutEvent(QFocusEvent* event) {
  caretBlink_.stop();
  QLineEdit::focusOutEvent(event);
}

void SignBox::timerEvent(QTimerEvent* event) {
  // Other timers, such as those QLineEdit runs itself, go on to it.
  if (event->timerId() != caretBlink_.timerId()) return QLineEdit::timerEvent(event);
  caretShown_ = !caretShown_;
  update();
}

}  // namespace common::qt
