// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the splash, the life-puzzle window, the tips window and the About
// window of mathdrill into the program folder, in a bright children's style:
//   splash.png      the splash picture (480 x 320) behind the title labels
//   swxl_bg.png     the life-puzzle background (640 x 480) with its three drawn commands
//   swxl_dav.png    the answer command marked as unavailable (160 x 60)
//   swxl_ctv.png    the next-puzzle command marked as unavailable (160 x 60)
//   tip_bulb.png    the small picture of the tips window (52 x 52)
//   about.png       the picture of the About window (84 x 84)
//
//   puzzles_art <program folder>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "tools/art_common/art_common.h"

namespace {

// Builds a bold or regular font that asks for the listed families in order. The double size is
// truncated to whole pixels, so 22.0 gives 22 px and 21.9 would give 21 px.
QFont ChineseFont(double pixelSize, bool bold) {
  QFont f;
  f.setFamilies({"Noto Sans CJK SC", "Noto Sans CJK", "Droid Sans Fallback"});
  f.setPixelSize(static_cast<int>(pixelSize));
  f.setBold(bold);
  return f;
}

// Always bold. Balloon asks for 0.95 of its radius, so a radius of 18 gives 17.1, truncated to a
// 17 px font.
QFont RoundFont(double pixelSize) {
  QFont f;
  f.setFamilies({"DejaVu Sans", "Noto Sans CJK SC", "Sans"});
  f.setPixelSize(static_cast<int>(pixelSize));
  f.setBold(true);
  return f;
}

// Draws twelve rays first and the face last, inside save/restore, so the caller's pen and brush
// come back unchanged. The rays run from 1.25 to 1.6 radii, leaving a 0.25-radius gap around the
// disc; for radius 22 they span 27.5 to 35.2 px out and are about 3.7 px wide.
void Sun(QPainter& p, QPointF centre, double radius) {
  p.save();
  p.setPen(QPen(QColor(255, 190, 40), radius / 6, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    double a = qDegreesToRadians(i * 30.0);
    p.drawLine(centre + QPointF(qCos(a), qSin(a)) * radius * 1.25, centre + QPointF(qCos(a), qSin(a)) * radius * 1.6);
  }
  QRadialGradient g(centre, radius);
  g.setColorAt(0, QColor(255, 245, 150));
  g.setColorAt(1, QColor(255, 200, 50));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawEllipse(centre, radius, radius);
  // A friendly face.
  p.setPen(QPen(QColor(200, 120, 20), radius / 10, Qt::SolidLine, Qt::RoundCap));
  // Each eye is a single point; the round-cap pen of width radius/10 turns it into a dot.
  p.drawPoint(centre + QPointF(-radius * 0.35, -radius * 0.15));
  p.drawPoint(centre + QPointF(radius * 0.35, -radius * 0.15));
  p.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree: it starts at 200° and sweeps 140° to 340°, the lower
  // part of an ellipse centred 0.1 radius below the centre, so the mouth curves down into a smile.
  p.drawArc(QRectF(centre.x() - radius * 0.4, centre.y() - radius * 0.2, radius * 0.8, radius * 0.6), 200 * 16,
            140 * 16);
  p.restore();
}

// Builds the cloud in its own units around the origin, then moves and scales it. The outline spans
// about -22 to 68 units across, so a scale of 0.8 gives a cloud roughly 72 px wide.
void Cloud(QPainter& p, QPointF at, double scale, int alpha = 235) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, alpha));
  p.translate(at);
  p.scale(scale, scale);
  QPainterPath c;
  // The ellipses and the rectangle overlap; winding fill keeps those overlaps filled instead of
  // cancelling them out.
  c.setFillRule(Qt::WindingFill);
  c.addEllipse(QPointF(0, 0), 22, 16);
  c.addEllipse(QPointF(22, -8), 22, 20);
  c.addEllipse(QPointF(46, 0), 22, 16);
  c.addRoundedRect(QRectF(-10, -4, 66, 20), 10, 10);
  p.drawPath(c);
  p.restore();
}

// A round number balloon with a string.
void Balloon(QPainter& p, QPointF centre, double radius, const QColor& colour, const QString& text) {
  // The string hangs from the bottom of the body, which is exactly one radius down, to 34 px below
  // it. It is drawn first so the body covers its top end.
  p.save();
  p.setPen(QPen(QColor(120, 120, 120), 1.2));
  QPainterPath string;
  string.moveTo(centre + QPointF(0, radius));
  string.cubicTo(centre + QPointF(-6, radius + 12), centre + QPointF(6, radius + 22), centre + QPointF(0, radius + 34));
  p.drawPath(string);
  // The gradient's centre sits up and to the left of the balloon, which gives a shine on that
  // side.
  QRadialGradient g(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
  g.setColorAt(0, colour.lighter(150));
  g.setColorAt(1, colour);
  p.setPen(QPen(colour.darker(130), 1.5));
  p.setBrush(g);
  // The body is 0.9 radii wide and a full radius tall, slightly taller than it is wide.
  p.drawEllipse(centre, radius * 0.9, radius);
  p.setPen(Qt::white);
  p.setFont(RoundFont(radius * 0.95));
  // The text is centred in the 2r square around the centre, with a font of 0.95r.
  p.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), Qt::AlignCenter, text);
  p.restore();
}

// The body is four cubic curves, mirrored left and right. They start and end at a notch at (0,
// -0.6r), are widest at ±0.95r just below the centre and dip to (0, 0.85r) at the bottom.
void Apple(QPainter& p, QPointF centre, double r) {
  p.save();
  p.setPen(QPen(QColor(150, 20, 20), 1.2));
  QRadialGradient g(centre - QPointF(r * 0.3, r * 0.3), r * 1.3);
  g.setColorAt(0, QColor(255, 120, 110));
  g.setColorAt(1, QColor(210, 30, 30));
  p.setBrush(g);
  QPainterPath a;
  a.moveTo(centre + QPointF(0, -r * 0.6));
  a.cubicTo(centre + QPointF(r * 0.5, -r * 1.0), centre + QPointF(r * 1.1, -r * 0.6),
            centre + QPointF(r * 0.95, r * 0.1));
  a.cubicTo(centre + QPointF(r * 0.85, r * 0.8), centre + QPointF(r * 0.35, r * 1.05), centre + QPointF(0, r * 0.85));
  a.cubicTo(centre + QPointF(-r * 0.35, r * 1.05), centre + QPointF(-r * 0.85, r * 0.8),
            centre + QPointF(-r * 0.95, r * 0.1));
  a.cubicTo(centre + QPointF(-r * 1.1, -r * 0.6), centre + QPointF(-r * 0.5, -r * 1.0), centre + QPointF(0, -r * 0.6));
  p.drawPath(a);
  // The stem rises from the notch and leans slightly right, drawn with a thick round-capped pen.
  p.setPen(QPen(QColor(110, 70, 30), r / 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre + QPointF(0, -r * 0.6), centre + QPointF(r * 0.1, -r * 1.05));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 180, 70));
  // A flat green leaf sits beside the top of the stem.
  p.drawEllipse(centre + QPointF(r * 0.38, -r * 0.98), r * 0.3, r * 0.14);
  p.setBrush(QColor(255, 255, 255, 120));
  // A translucent white oval on the upper left is the highlight.
  p.drawEllipse(centre + QPointF(-r * 0.45, -r * 0.2), r * 0.15, r * 0.25);
  p.restore();
}

// A white face with a blue rim and twelve ticks between 0.75r and 0.88r. The long hand points
// straight up and the short hand points right, a little below the centre line.
void Clock(QPainter& p, QPointF centre, double r) {
  p.save();
  p.setPen(QPen(QColor(60, 110, 200), r / 6));
  p.setBrush(Qt::white);
  p.drawEllipse(centre, r, r);
  p.setPen(QPen(QColor(80, 80, 80), r / 12));
  for (int i = 0; i < 12; ++i) {
    double a = qDegreesToRadians(i * 30.0);
    p.drawLine(centre + QPointF(qCos(a), qSin(a)) * r * 0.75, centre + QPointF(qCos(a), qSin(a)) * r * 0.88);
  }
  p.setPen(QPen(QColor(40, 40, 40), r / 8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(centre, centre + QPointF(0, -r * 0.6));
  p.drawLine(centre, centre + QPointF(r * 0.45, r * 0.1));
  p.restore();
}

// The light bulb of a good idea.
void Bulb(QPainter& p, QPointF centre, double r) {
  // Five rays fan over the top at -162°, -126°, -90°, -54° and -18°. Because y grows downward,
  // negative angles point upward, so the rays cover only the upper half, from 1.2 to 1.5 radii
  // out.
  p.save();
  p.setPen(QPen(QColor(255, 200, 60, 160), r / 7, Qt::SolidLine, Qt::RoundCap));
  for (int i = -2; i <= 2; ++i) {
    double a = qDegreesToRadians(-90 + i * 36.0);
    p.drawLine(centre + QPointF(qCos(a), qSin(a)) * r * 1.2, centre + QPointF(qCos(a), qSin(a)) * r * 1.5);
  }
  QRadialGradient g(centre - QPointF(r * 0.3, r * 0.3), r * 1.3);
  g.setColorAt(0, QColor(255, 255, 210));
  g.setColorAt(1, QColor(255, 210, 40));
  p.setPen(QPen(QColor(200, 140, 20), r / 12));
  p.setBrush(g);
  QPainterPath glass;
  // The neck rectangle, from 0.5r to 1.1r below the centre, overlaps the circle.
  glass.addEllipse(centre, r, r);
  glass.addRect(QRectF(centre.x() - r * 0.42, centre.y() + r * 0.5, r * 0.84, r * 0.6));
  // simplified() merges the circle and the neck into one outline, so the border is not stroked
  // across the overlap inside the glass.
  p.drawPath(glass.simplified());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 150, 160));
  // The grey base starts at 1.05r, just overlapping the neck's bottom at 1.1r, and ends at 1.55r.
  p.drawRoundedRect(QRectF(centre.x() - r * 0.45, centre.y() + r * 1.05, r * 0.9, r * 0.5), r * 0.12, r * 0.12);
  p.setPen(QPen(QColor(110, 110, 120), r / 14));
  // Two thread lines lie across the base.
  p.drawLine(centre + QPointF(-r * 0.45, r * 1.22), centre + QPointF(r * 0.45, r * 1.22));
  p.drawLine(centre + QPointF(-r * 0.45, r * 1.38), centre + QPointF(r * 0.45, r * 1.38));
  p.setPen(QPen(QColor(230, 150, 30), r / 10));
  p.setBrush(Qt::NoBrush);
  // A W-shaped filament sits in the lower glass, between 0.1r and 0.55r below the centre.
  p.drawPolyline(QPolygonF({centre + QPointF(-r * 0.25, r * 0.55), centre + QPointF(-r * 0.12, r * 0.1),
                            centre + QPointF(0, r * 0.35), centre + QPointF(r * 0.12, r * 0.1),
                            centre + QPointF(r * 0.25, r * 0.55)}));
  p.restore();
}

// One command of the life-puzzle window: a rounded, raised button with an emblem and a
// caption. Unavailable commands are grey with a red "no" sign.
enum class Emblem { Answer, Next, Back };

// The layout is fixed in pixels, whatever the rectangle's size. The emblem disc is centred 30 px
// from the left, and the caption box starts 50 px in and stops 6 px short of the right edge. When
// unavailable, the face is grey and the colour argument is never read.
void CommandButton(QPainter& p, const QRectF& r, const QColor& colour, Emblem emblem, const QString& caption,
                   bool unavailable) {
  p.save();
  const QColor face = unavailable ? QColor(190, 190, 190) : colour;
  // Shadow, face and shine.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  // The shadow is the full rectangle shifted 3 right and 5 down. The face below is inset 2 px on
  // every side, so the shadow shows below and to the right.
  p.drawRoundedRect(r.adjusted(3, 5, 3, 5), 18, 18);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, face.lighter(135));
  g.setColorAt(1, face.darker(110));
  p.setPen(QPen(face.darker(150), 2.5));
  p.setBrush(g);
  // The 2 px inset keeps the 2.5 px border inside the given rectangle.
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 18, 18);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 70));
  // The shine is a translucent band over the top 32% of the face, inset 10 px from the sides.
  p.drawRoundedRect(QRectF(r.left() + 10, r.top() + 6, r.width() - 20, r.height() * 0.32), 10, 10);

  // The emblem in a white disc on the left.
  const QPointF c(r.left() + 30, r.center().y() + 1);
  p.setBrush(QColor(255, 255, 255, 230));
  p.drawEllipse(c, 18, 18);
  const QColor ink = unavailable ? QColor(150, 150, 150) : face.darker(140);
  switch (emblem) {
    case Emblem::Answer:
      // An unavailable answer has no bulb, only a grey ring with a short bar under it.
      if (unavailable) {
        p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c + QPointF(0, -3), 8, 8);
        p.drawLine(c + QPointF(-4, 6), c + QPointF(4, 6));
      } else {
        // With radius 9 and its centre 3 px up, the bulb's rays reach 16.5 px above the disc
        // centre and its base about 11 px below, both inside the 18 px disc.
        Bulb(p, c + QPointF(0, -3), 9);
      }
      break;
    // The arrow's shaft runs from -10 to 1 with half-height 5, and its head runs from 1 to 12 with
    // half-height 12, so it spans 22 px inside the 36 px disc.
    case Emblem::Next: {
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      QPainterPath arrow;
      arrow.moveTo(c + QPointF(-10, -5));
      arrow.lineTo(c + QPointF(1, -5));
      arrow.lineTo(c + QPointF(1, -12));
      arrow.lineTo(c + QPointF(12, 0));
      arrow.lineTo(c + QPointF(1, 12));
      arrow.lineTo(c + QPointF(1, 5));
      arrow.lineTo(c + QPointF(-10, 5));
      arrow.closeSubpath();
      p.drawPath(arrow);
      break;
    }
    // A roof apex at -12, eaves at ±12, walls at ±8 down to 11, and a white door 6 × 8 px standing
    // on the floor line.
    case Emblem::Back: {
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      QPainterPath house;
      house.moveTo(c + QPointF(0, -12));
      house.lineTo(c + QPointF(12, -1));
      house.lineTo(c + QPointF(8, -1));
      house.lineTo(c + QPointF(8, 11));
      house.lineTo(c + QPointF(-8, 11));
      house.lineTo(c + QPointF(-8, -1));
      house.lineTo(c + QPointF(-12, -1));
      house.closeSubpath();
      p.drawPath(house);
      p.setBrush(Qt::white);
      p.drawRect(QRectF(c.x() - 3, c.y() + 3, 6, 8));
      break;
    }
  }

  // The caption, with a soft outline so it reads on every colour.
  const QRectF text(r.left() + 50, r.top(), r.width() - 56, r.height());
  QPainterPath path;
  QFont font = ChineseFont(22, true);
  QFontMetricsF fm(font);
  const double w = fm.horizontalAdvance(caption);
  // x centres the caption by its advance within the caption box. The baseline sits ascent/2 -
  // descent/2 below the vertical centre, which centres the ascent-descent box, then one pixel
  // lower. For a 160 px button, the box starts at 50 and is 104 wide, so a 66 px caption starts at
  // 69.
  path.addText(text.left() + (text.width() - w) / 2, text.center().y() + fm.ascent() / 2 - fm.descent() / 2 + 1, font,
               caption);
  // An unavailable caption is filled light grey instead of white, and the outline always takes the
  // face colour darkened.
  art::OutlinedPath(p, path, unavailable ? QColor(235, 235, 235) : QColor(Qt::white), face.darker(170), 3);

  // Drawn last, so the ring and the slash lie over the emblem. The slash ends at ±11 on both axes,
  // about 15.6 px from the centre, just inside the 16 px ring.
  if (unavailable) {
    // A red "no" sign over the emblem.
    p.setPen(QPen(QColor(220, 40, 40), 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 16, 16);
    p.drawLine(c + QPointF(-11, -11), c + QPointF(11, 11));
  }
  p.restore();
}

// Each command is 160 × 60 px, with 24 px gaps and 56 px margins on both sides of the 640 px
// background, at y 396 to 456 on the grass. The same rectangles place the unavailable pictures in
// main, so they line up with the background.
const QRectF kAnswerCommand(56, 396, 160, 60);
const QRectF kNextCommand(240, 396, 160, 60);
const QRectF kBackCommand(424, 396, 160, 60);
const QColor kOrange(245, 150, 40);
const QColor kBlueButton(60, 140, 230);
const QColor kGreenButton(70, 170, 80);

QImage Splash() {
  // The image is not cleared first; the sky fill covers every pixel.
  QImage img(480, 320, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 320);
  sky.setColorAt(0, QColor(150, 210, 255));
  sky.setColorAt(0.6, QColor(225, 245, 255));
  sky.setColorAt(1, QColor(240, 250, 255));
  p.fillRect(img.rect(), sky);
  // Drawing runs back to front: sky, sun, clouds, plate, hills, flowers, sapling, balloons, and
  // the frame last.
  Sun(p, QPointF(428, 50), 22);
  Cloud(p, QPointF(30, 170), 0.8);
  Cloud(p, QPointF(360, 150), 0.7);

  // A soft white plate behind the title labels.
  p.setPen(QPen(QColor(255, 255, 255), 2));
  p.setBrush(QColor(255, 255, 255, 170));
  // The plate is 296 px wide starting at 92, leaving 92 px on each side of the 480 px picture.
  p.drawRoundedRect(QRectF(92, 14, 296, 138), 26, 26);

  // Rolling hills.
  p.setPen(Qt::NoPen);
  QPainterPath back;
  back.moveTo(0, 250);
  back.cubicTo(120, 195, 220, 230, 300, 225);
  back.cubicTo(380, 220, 430, 200, 480, 215);
  back.lineTo(480, 320);
  back.lineTo(0, 320);
  p.setBrush(QColor(150, 215, 110));
  p.drawPath(back);
  QPainterPath front;
  front.moveTo(0, 275);
  front.cubicTo(140, 245, 300, 300, 480, 255);
  front.lineTo(480, 320);
  front.lineTo(0, 320);
  QLinearGradient grass(0, 250, 0, 320);
  grass.setColorAt(0, QColor(100, 190, 70));
  grass.setColorAt(1, QColor(50, 130, 50));
  p.setBrush(grass);
  p.drawPath(front);

  // Little flowers.
  const QColor petals[] = {QColor(255, 120, 150), QColor(255, 220, 60), QColor(200, 130, 255)};
  // Nine flowers, about 52 px apart. Odd ones move 9 px right, and the height steps up by 0, 6 or
  // 12 px with i % 3. For example, i = 1 lands at (89, 286) and i = 8 at (444, 280). Each flower
  // has five petals 4 px from its centre at 72° steps.
  for (int i = 0; i < 9; ++i) {
    QPointF f(28 + i * 52 + (i % 2) * 9, 292 - (i % 3) * 6);
    p.setBrush(petals[i % 3]);
    for (int k = 0; k < 5; ++k) {
      double a = qDegreesToRadians(k * 72.0);
      p.drawEllipse(f + QPointF(qCos(a), qSin(a)) * 4, 3.2, 3.2);
    }
    p.setBrush(QColor(255, 250, 200));
    p.drawEllipse(f, 2.4, 2.4);
  }

  // The sapling growing on the hill, and number balloons floating up.
  art::Sapling(p, QPointF(240, 262), 92);
  // Two balloons on each side of the sapling at x 240 read "1 + 2 =" from left to right.
  Balloon(p, QPointF(92, 205), 20, QColor(240, 90, 90), "1");
  Balloon(p, QPointF(150, 190), 18, QColor(255, 170, 40), "+");
  Balloon(p, QPointF(336, 196), 18, QColor(80, 160, 240), "2");
  Balloon(p, QPointF(392, 212), 20, QColor(150, 110, 220), "=");

  // A frame, since the splash has no title bar of its own.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(40, 120, 50), 4));
  // The 4 px pen is centred on a rectangle inset 2 px, so the frame fills exactly the outer 4 px
  // of the picture.
  p.drawRect(QRectF(2, 2, 476, 316));
  p.end();
  return img;
}

// The layout from top to bottom is the heading row, the notebook page from 64 to 388, and the
// grass strip holding the three commands at 396 to 456.
QImage PuzzleBackground() {
  QImage img(640, 480, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 480);
  sky.setColorAt(0, QColor(170, 220, 255));
  sky.setColorAt(0.75, QColor(225, 245, 255));
  sky.setColorAt(1, QColor(200, 235, 180));
  p.fillRect(img.rect(), sky);
  Cloud(p, QPointF(520, 26), 0.55, 200);
  Cloud(p, QPointF(18, 30), 0.45, 200);

  // The heading.
  {
    QFont font = ChineseFont(28, true);
    QPainterPath path;
    const QString title = "生活趣题";
    QFontMetricsF fm(font);
    // Subtracting half the advance centres the heading on x 320, with its baseline at 46.
    path.addText(320 - fm.horizontalAdvance(title) / 2, 46, font, title);
    art::OutlinedPath(p, path, QColor(230, 100, 40), Qt::white, 6);
  }
  // The apple and the clock stand 92 px to either side of the heading's centre.
  Apple(p, QPointF(228, 34), 13);
  Clock(p, QPointF(412, 34), 14);

  // The notebook page for the puzzle and its answer.
  const QRectF page(40, 64, 560, 324);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 45));
  p.drawRoundedRect(page.translated(4, 5), 16, 16);
  p.setPen(QPen(QColor(215, 190, 140), 2));
  p.setBrush(QColor(255, 252, 235));
  p.drawRoundedRect(page, 16, 16);
  p.setPen(QPen(QColor(200, 225, 245), 1));
  // The ruled lines start at 102 and repeat every 28 px while y stays below 380: that makes ten
  // lines, from 102 to 354.
  for (double y = page.top() + 38; y < page.bottom() - 8; y += 28)
    p.drawLine(QPointF(page.left() + 12, y), QPointF(page.right() - 12, y));
  p.setPen(QPen(QColor(245, 170, 170), 1.5));
  p.drawLine(QPointF(page.left() + 12, page.top() + 4), QPointF(page.left() + 12, page.bottom() - 4));
  // Binder rings along the top.
  for (int i = 0; i < 8; ++i) {
    // The eight rings run from x 90 to 552, centred on the page's top edge.
    QPointF ring(page.left() + 50 + i * 66, page.top());
    p.setPen(QPen(QColor(150, 150, 160), 3));
    p.setBrush(QColor(240, 240, 245));
    p.drawEllipse(ring, 6, 6);
  }
  // A dashed line between the puzzle and its answer.
  p.setPen(QPen(QColor(120, 180, 120), 2, Qt::DashLine));
  // The dashed divider at y 293 falls between the ruled lines at 270 and 298.
  p.drawLine(QPointF(page.left() + 20, 293), QPointF(page.right() - 20, 293));
  art::Sapling(p, QPointF(page.right() - 26, page.bottom() - 6), 34);

  // The grass strip with the three commands.
  QPainterPath grass;
  grass.moveTo(0, 392);
  // The strip's top wavers between about 386 and 392, so the command rectangles from 396 down sit
  // wholly on grass.
  grass.cubicTo(160, 380, 420, 400, 640, 386);
  grass.lineTo(640, 480);
  grass.lineTo(0, 480);
  // UnavailableCommand repeats this range and these stops, so its patches match the grass behind
  // the commands.
  QLinearGradient green(0, 380, 0, 480);
  green.setColorAt(0, QColor(130, 205, 90));
  green.setColorAt(1, QColor(70, 150, 60));
  p.setPen(Qt::NoPen);
  p.setBrush(green);
  p.drawPath(grass);
  // All three commands are drawn available here; the unavailable looks are separate pictures laid
  // over them.
  CommandButton(p, kAnswerCommand, kOrange, Emblem::Answer, "看答案", false);
  CommandButton(p, kNextCommand, kBlueButton, Emblem::Next, "下一题", false);
  CommandButton(p, kBackCommand, kGreenButton, Emblem::Back, "返 回", false);
  p.end();
  return img;
}

// An unavailable command, drawn over its place in the background: the same grass behind a
// grey button.
QImage UnavailableCommand(const QRectF& where, Emblem emblem, const QString& caption) {
  // The image takes the command's size, 160 × 60 for the shared rectangles.
  QImage img(where.toRect().size(), QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Shifting the gradient by the command's top makes local row 0 match background row 396. The
  // gradient then runs from -16 to 84 here, the same colours as 380 to 480 in the background.
  // Because it only varies with y, the command's x does not matter.
  QLinearGradient green(0, 380 - where.top(), 0, 480 - where.top());
  green.setColorAt(0, QColor(130, 205, 90));
  green.setColorAt(1, QColor(70, 150, 60));
  p.fillRect(img.rect(), green);
  // The invalid colour is never used, because an unavailable button always takes the grey face.
  CommandButton(p, QRectF(0, 0, where.width(), where.height()), QColor(), emblem, caption, true);
  p.end();
  return img;
}

QImage TipPicture() {
  QImage img(52, 52, QImage::Format_ARGB32_Premultiplied);
  // The white fill gives the bulb a plain backing. With radius 13 at (26, 24), its rays reach up
  // to about y 4.5 and its base down to about y 44, inside 52 px.
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Bulb(p, QPointF(26, 24), 13);
  p.end();
  return img;
}

QImage AboutPicture() {
  QImage img(84, 84, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, 84);
  sky.setColorAt(0, QColor(160, 215, 255));
  sky.setColorAt(1, QColor(235, 248, 255));
  p.fillRect(img.rect(), sky);
  // The sun's rays reach 1.6 × 6 = 9.6 px out, just inside the top-right corner.
  Sun(p, QPointF(70, 13), 6);
  // A flower pot with the sapling.
  p.setPen(QPen(QColor(150, 70, 30), 1.5));
  p.setBrush(QColor(220, 110, 60));
  // The pot is a trapezoid, 36 px wide at the top and 26 at the bottom. The rim drawn next covers
  // its top edge, and the sapling is drawn afterwards, standing on the rim.
  QPolygonF pot({QPointF(24, 58), QPointF(60, 58), QPointF(55, 80), QPointF(29, 80)});
  p.drawPolygon(pot);
  p.setBrush(QColor(235, 130, 75));
  p.drawRoundedRect(QRectF(21, 53, 42, 8), 3, 3);
  art::Sapling(p, QPointF(40, 54), 40);
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  return art::RunArtTool(argc, argv, "puzzles_art", [](const QString& folder) {
    // Each save is called before "&& ok", so one failure does not skip the remaining pictures. The
    // result is false if any save failed.
    bool ok = art::SavePicture(Splash(), folder, "splash.png");
    ok = art::SavePicture(PuzzleBackground(), folder, "swxl_bg.png") && ok;
    ok = art::SavePicture(UnavailableCommand(kAnswerCommand, Emblem::Answer, "看答案"), folder, "swxl_dav.png") && ok;
    ok = art::SavePicture(UnavailableCommand(kNextCommand, Emblem::Next, "下一题"), folder, "swxl_ctv.png") && ok;
    ok = art::SavePicture(TipPicture(), folder, "tip_bulb.png") && ok;
    ok = art::SavePicture(AboutPicture(), folder, "about.png") && ok;
    return ok;
  });
}
