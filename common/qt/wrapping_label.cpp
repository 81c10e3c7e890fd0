// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/wrapping_label.h"

#include <QPainter>
#include <QStyleOption>
#include <QTextLayout>
#include <cmath>
#include <memory>
#include <vector>

namespace common::qt {

namespace {

// Each retry in DrawnFont lowers the point size by this much, e.g. 12 → 11.5 → 11, until the
// caption fits or kSmallestPointSize is reached.
constexpr double kShrinkStep = 0.5;

// A caption laid out in lines at most `width` wide, breaking at word boundaries, or anywhere
// in a word wider than a line; a line feed starts a new paragraph.
struct WrappedText {
  std::vector<std::unique_ptr<QTextLayout>> paragraphs;
  qreal height = 0;
};

// Lays out each line-feed-separated paragraph in its own QTextLayout and stacks its lines under
// the previous ones, so `height` is the total of every line in every paragraph. Only the
// horizontal part of the alignment is passed on; vertical placement is left to paintEvent.
WrappedText Wrap(const QString& text, const QFont& font, qreal width, Qt::Alignment align) {
  WrappedText out;
  QTextOption option(align & Qt::AlignHorizontal_Mask);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    auto layout = std::make_unique<QTextLayout>(paragraph, font);
    layout->setTextOption(option);
    layout->beginLayout();
    // createLine returns an invalid line once the paragraph's text is used up, which ends the
    // loop.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(width);
      // Positions run on across paragraphs, so paintEvent can draw every layout at the same origin
      // and the paragraphs still come out one below another.
      line.setPosition(QPointF(0, out.height));
      out.height += line.height();
    }
    layout->endLayout();
    out.paragraphs.push_back(std::move(layout));
  }
  return out;
}

}  // namespace

// Margin is taken off all four sides. A negative indent on a framed label becomes half the advance
// of 'x' in the label's font. The indent then applies only to the edges the alignment names, e.g.
// AlignLeft|AlignTop indents the left and top edges.
QRect WrappingLabel::TextRect() const {
  QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  int indent = this->indent();
  if (indent < 0 && frameWidth() > 0) indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  if (indent > 0) {
    const Qt::Alignment a = alignment();
    if (a & Qt::AlignLeft) r.setLeft(r.left() + indent);
    if (a & Qt::AlignRight) r.setRight(r.right() - indent);
    if (a & Qt::AlignTop) r.setTop(r.top() + indent);
    if (a & Qt::AlignBottom) r.setBottom(r.bottom() - indent);
  }
  return r;
}

// The result is cached and reused until the text, the label's font or the size of the room
// changes. Otherwise the loop tries smaller sizes, e.g. 14, 13.5, 13, stopping at the first size
// whose wrapped height fits or at the smallest size.
QFont WrappingLabel::DrawnFont() const {
  const QRect room = TextRect();
  if (fittedText_ == text() && fittedFor_ == font() && fittedRoom_ == room.size()) return fitted_;
  QFont f = font();
  double size = f.pointSizeF();
  while (size > kSmallestPointSize && Wrap(text(), f, room.width(), alignment()).height > room.height()) {
    // Clamps a last step that would go below the floor, e.g. 8.3 becomes 8 rather than 7.8; the
    // loop condition then stops at 8.
    size = std::max(kSmallestPointSize, size - kShrinkStep);
    f.setPointSizeF(size);
  }
  fittedText_ = text();
  fittedFor_ = font();
  fittedRoom_ = room.size();
  fitted_ = f;
  return f;
}

// `insets` and the width taken off are read from the label's current geometry and applied to
// `width`. The font is the one DrawnFont fitted to the current room, not to `width`.
int WrappingLabel::heightForWidth(int width) const {
  const int insets = height() - TextRect().height();
  const int room = width - (this->width() - TextRect().width());
  return static_cast<int>(std::ceil(Wrap(text(), DrawnFont(), room, alignment()).height)) + insets;
}

void WrappingLabel::paintEvent(QPaintEvent* event) {
  // Unwrapped labels, empty captions and pixmaps are drawn by QLabel as usual.
  if (!wordWrap() || text().isEmpty() || !pixmap().isNull()) return QLabel::paintEvent(event);
  QPainter painter(this);
  drawFrame(&painter);
  QStyleOption option;
  option.initFrom(this);
  painter.setPen(option.palette.color(foregroundRole()));
  const QRect room = TextRect();
  const WrappedText wrapped = Wrap(text(), DrawnFont(), room.width(), alignment());
  qreal top = room.top();
  // QRect::bottom() is inclusive, hence the +1; e.g. top 10, height 100 (bottom 109), text 60 tall
  // gives a top of 50.
  if (alignment() & Qt::AlignBottom) top = room.bottom() + 1 - wrapped.height;
  // Centres the block: with top 10, height 100 and text 60 tall, the top is 30.
  if (alignment() & Qt::AlignVCenter) top = room.top() + (room.height() - wrapped.height) / 2;
  // A caption still too tall at the smallest size is cut at the edge of the room rather than drawn
  // over the frame.
  painter.setClipRect(room);
  for (const auto& paragraph : wrapped.paragraphs) paragraph->draw(&painter, QPointF(room.left(), top));
}

}  // namespace common::qt
