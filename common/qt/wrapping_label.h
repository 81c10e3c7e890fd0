// SPDX-License-Identifier: GPL-3.0-or-later
// The label of a word-wrapped caption (a tip, a life puzzle, its answer, a wrong answer in
// the review): every text it is given is readable in full.
//   - Lines break between words, and anywhere in a word that is wider than the label (a long
//     tip typed without blanks), where Qt's labels would let the word run off the edge.
//   - A text too tall for the label is drawn in a smaller size, half a point at a time, until
//     it fits; the label's own font, which the window's logic sets and reads, stays as it is.
#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

namespace common::qt {

class WrappingLabel : public QLabel {
  Q_OBJECT
 public:
  // The smallest size a text is drawn in; a text that does not fit even then is cut off.
  static constexpr double kSmallestPointSize = 8;

  using QLabel::QLabel;

  // The font the caption is drawn with: the label's font, or a smaller size of it.
  QFont DrawnFont() const;
  // The height of the caption laid out at `width` as it is drawn.
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the text goes: the contents less margin and indent, as QLabel lays it out.
  QRect TextRect() const;

  // The last fitting, for the text, font and room it was computed for.
  mutable QString fittedText_;
  mutable QFont fittedFor_, fitted_;
  mutable QSize fittedRoom_;
};

}  // namespace common::qt
