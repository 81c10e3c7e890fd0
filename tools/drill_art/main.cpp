// SPDX-License-Identifier: GPL-3.0-or-later
// drill_art <folder>: paints the pictures of mathdrill's main window into the program
// folder — the background of the work area (sky, clouds, sun, hills and a sapling, with the
// two answer buttons drawn where the click areas lie), the covers shown over those buttons
// while no exercise runs, the review button, the toolbar icons and the program icon.
//
// Positions come from the window's own declaration, so the pictures always fit it.
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "mathdrill/drill/form1_design.h"
#include "tools/art_common/art_common.h"

namespace {

// The program folder that Save writes into. main's draw callback sets it before any picture is
// saved.
QString g_folder;

bool Save(const QImage& image, const char* name) { return art::SavePicture(image, g_folder, name); }

// Finds a control by a linear scan of the declaration. For an unknown name it reports on stderr
// and returns a null rectangle, without failing the run by itself. A cover drawn from that
// rectangle gets an empty image, and saving that image then fails.
QRectF RectOf(const common::FormDesign& d, const char* name) {
  for (const auto& c : d.controls) {
    if (c.name == name) return QRectF(c.rect.left, c.rect.top, c.rect.width, c.rect.height);
  }
  std::fprintf(stderr, "drill_art: Form1 has no control %s\n", name);
  return {};
}

// The pixel size is truncated: a 44-pixel-high pill asks for 0.4 × 44 = 17.6 and gets 17.
QFont Bold(double pixels) {
  QFont f("Noto Sans CJK SC");
  f.setPixelSize(static_cast<int>(pixels));
  f.setBold(true);
  return f;
}

// A cloud is three overlapping ellipses on a rounded base, all scaled by s. WindingFill keeps
// overlaps filled instead of cancelling each other. A faint bluish copy 3·s lower acts as a
// shadow.
void Cloud(QPainter& p, QPointF c, double s) {
  QPainterPath path;
  path.addEllipse(c + QPointF(-28 * s, 4 * s), 22 * s, 16 * s);
  path.addEllipse(c + QPointF(0, -8 * s), 26 * s, 22 * s);
  path.addEllipse(c + QPointF(26 * s, 2 * s), 22 * s, 17 * s);
  path.addRoundedRect(QRectF(c.x() - 44 * s, c.y(), 88 * s, 18 * s), 9 * s, 9 * s);
  path.setFillRule(Qt::WindingFill);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 190, 225, 70));
  p.drawPath(path.translated(0, 3 * s));
  p.setBrush(QColor(255, 255, 255, 235));
  // simplified() merges the pieces into one outline, so the 235-alpha white is laid once and shows
  // no brighter seams where the ellipses overlap.
  p.drawPath(path.simplified());
}

void Sun(QPainter& p, QPointF c, double r) {
  p.save();
  p.translate(c);
  p.setPen(QPen(QColor(255, 190, 40), r * 0.12, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 12; ++i) {
    // Twelve rays, π/6 (30°) apart, run from 1.22 r to 1.55 r, leaving a gap around the disc.
    const double a = i * M_PI / 6;
    p.drawLine(QPointF(std::cos(a) * r * 1.22, std::sin(a) * r * 1.22),
               QPointF(std::cos(a) * r * 1.55, std::sin(a) * r * 1.55));
  }
  // The gradient's centre sits up and to the left of the disc's centre, so the disc looks lit from
  // that side.
  QRadialGradient g(QPointF(-r * 0.3, -r * 0.3), r * 1.4);
  g.setColorAt(0, QColor(255, 245, 150));
  g.setColorAt(1, QColor(255, 200, 40));
  p.setPen(QPen(QColor(240, 170, 30), 2));
  p.setBrush(g);
  p.drawEllipse(QPointF(0, 0), r, r);
  // A friendly face.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 70, 20));
  p.drawEllipse(QPointF(-r * 0.33, -r * 0.15), r * 0.09, r * 0.12);
  p.drawEllipse(QPointF(r * 0.33, -r * 0.15), r * 0.09, r * 0.12);
  p.setBrush(QColor(255, 140, 120, 150));
  p.drawEllipse(QPointF(-r * 0.55, r * 0.15), r * 0.16, r * 0.1);
  p.drawEllipse(QPointF(r * 0.55, r * 0.15), r * 0.16, r * 0.1);
  p.setPen(QPen(QColor(120, 70, 20), r * 0.08, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree. The arc starts at 200° and spans 140° to 340°, which
  // traces the bottom of the box: a smile.
  p.drawArc(QRectF(-r * 0.35, -r * 0.15, r * 0.7, r * 0.55), 200 * 16, 140 * 16);
  p.restore();
}

// One leaf from `base` towards `angle` degrees, `length` long.
void Leaf(QPainter& p, QPointF base, double angle, double length, QColor colour) {
  p.save();
  p.translate(base);
  // After the rotation the leaf is built along +x. With y pointing down, an angle of -25 points
  // right and upward, and 200 points left and slightly upward.
  p.rotate(angle);
  QPainterPath leaf;
  leaf.moveTo(0, 0);
  leaf.cubicTo(length * 0.25, -length * 0.42, length * 0.8, -length * 0.38, length, 0);
  leaf.cubicTo(length * 0.8, length * 0.38, length * 0.25, length * 0.42, 0, 0);
  // The gradient runs across the leaf's width (±0.4 length), lighter on one side and darker on the
  // other. The midrib is drawn over it from 8 % to 85 % of the length.
  QLinearGradient g(0, -length * 0.4, 0, length * 0.4);
  g.setColorAt(0, colour.lighter(125));
  g.setColorAt(1, colour.darker(110));
  p.setPen(QPen(colour.darker(140), 1.5));
  p.setBrush(g);
  p.drawPath(leaf);
  p.setPen(QPen(colour.darker(150), 1.2));
  p.drawLine(QPointF(length * 0.08, 0), QPointF(length * 0.85, 0));
  p.restore();
}

// The sapling of 小树苗: a slender stem with four leaves on a mound of soil.
void Sapling(QPainter& p, QPointF ground, double s) {
  // This sapling is separate from art::Sapling; the unqualified calls in this file resolve to this
  // one. Two ellipses make the mound of soil. The stem rises from 6·s above the ground to 104·s
  // above it.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 100, 60));
  p.drawEllipse(QRectF(ground.x() - 34 * s, ground.y() - 10 * s, 68 * s, 22 * s));
  p.setBrush(QColor(175, 120, 75));
  p.drawEllipse(QRectF(ground.x() - 26 * s, ground.y() - 12 * s, 52 * s, 14 * s));
  QPainterPath stem;
  stem.moveTo(ground + QPointF(0, -6 * s));
  stem.cubicTo(ground + QPointF(-8 * s, -40 * s), ground + QPointF(10 * s, -70 * s), ground + QPointF(2 * s, -104 * s));
  p.setPen(QPen(QColor(110, 150, 50), 6 * s, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(stem);
  const QColor green(90, 185, 60);
  // Two leaves come from the stem's sides at 44·s and 62·s up. Two come from its top at -145
  // (up-left) and -40 (up-right). Each is a shade lighter than the one below it.
  Leaf(p, ground + QPointF(-2 * s, -44 * s), 200, 36 * s, green.darker(108));
  Leaf(p, ground + QPointF(3 * s, -62 * s), -25, 38 * s, green);
  Leaf(p, ground + QPointF(2 * s, -102 * s), -145, 40 * s, green.lighter(108));
  Leaf(p, ground + QPointF(2 * s, -102 * s), -40, 44 * s, green.lighter(115));
}

// A stem 3 r long runs down from the centre. Five petals sit 72° apart at distance r, and a yellow
// heart of radius 0.6 r is drawn over them.
void Flower(QPainter& p, QPointF c, double r, QColor petal) {
  p.setPen(QPen(QColor(70, 140, 50), r * 0.35));
  p.drawLine(c, c + QPointF(0, r * 3));
  p.setPen(Qt::NoPen);
  p.setBrush(petal);
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * M_PI / 5;
    p.drawEllipse(c + QPointF(std::cos(a) * r, std::sin(a) * r), r * 0.75, r * 0.75);
  }
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(c, r * 0.6, r * 0.6);
}

// A rounded button face with a symbol at its left and a caption.
void Pill(QPainter& p, QRectF r, QColor colour, const QString& caption,
          const std::function<void(QPainter&, QRectF)>& symbol, bool lively) {
  // A radius of half the height turns both ends into full semicircles.
  const double radius = r.height() / 2;
  p.setPen(Qt::NoPen);
  // Only a lively face gets the shadow 3 px lower, the stronger gradient and border, and the gloss
  // strip. A sleeping face is flatter and has a slightly transparent caption.
  if (lively) {
    p.setBrush(QColor(0, 0, 0, 45));
    p.drawRoundedRect(r.translated(0, 3), radius, radius);
  }
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, colour.lighter(lively ? 135 : 112));
  g.setColorAt(1, colour);
  p.setPen(QPen(colour.darker(lively ? 135 : 115), 2));
  p.setBrush(g);
  p.drawRoundedRect(r, radius, radius);
  if (lively) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRoundedRect(QRectF(r.left() + radius * 0.6, r.top() + 4, r.width() - radius * 1.2, r.height() * 0.36), 8, 8);
  }
  // The symbol gets a 30-pixel square 10 px from the left edge, centred vertically. For a
  // 50-pixel-high pill its top is 10 px down. The caption is centred in the space right of it,
  // with a 12 px right margin.
  const QRectF icon(r.left() + 10, r.top() + (r.height() - 30) / 2, 30, 30);
  symbol(p, icon);
  p.setPen(lively ? QColor(255, 255, 255) : QColor(250, 250, 250, 210));
  p.setFont(Bold(r.height() * 0.4));
  p.drawText(QRectF(icon.right() + 2, r.top(), r.right() - icon.right() - 12, r.height()), Qt::AlignCenter, caption);
}

void Magnifier(QPainter& p, QRectF r, QColor ink) {
  p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawEllipse(QRectF(r.left() + 2, r.top() + 2, r.width() * 0.6, r.height() * 0.6));
  // The handle starts at 0.56 of the box, just inside the lens's lower-right edge, so lens and
  // handle join.
  p.drawLine(QPointF(r.left() + r.width() * 0.56, r.top() + r.height() * 0.56), QPointF(r.right() - 2, r.bottom() - 2));
}

// A closed block arrow pointing right. The shaft is 10 px high and runs from the left to the
// middle. The head is 26 px high and runs from the middle to the right edge.
void Arrow(QPainter& p, QRectF r, QColor ink) {
  QPainterPath a;
  const double cy = r.center().y();
  a.moveTo(r.left() + 2, cy - 5);
  a.lineTo(r.left() + r.width() * 0.5, cy - 5);
  a.lineTo(r.left() + r.width() * 0.5, cy - 13);
  a.lineTo(r.right() - 1, cy);
  a.lineTo(r.left() + r.width() * 0.5, cy + 13);
  a.lineTo(r.left() + r.width() * 0.5, cy + 5);
  a.lineTo(r.left() + 2, cy + 5);
  a.closeSubpath();
  p.setPen(QPen(ink.darker(130), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(ink);
  p.drawPath(a);
}

const QColor kAnswerColour(255, 150, 40);
const QColor kNextColour(60, 175, 80);
// Both covers use this grey, so the two idle buttons look alike whatever their live colour.
const QColor kSleepColour(175, 185, 195);

// The lambda captures lively by reference. That is safe only because Pill calls it before
// returning.
void ShowAnswerButton(QPainter& p, QRectF r, bool lively) {
  Pill(
      p, r, lively ? kAnswerColour : kSleepColour, "看答案",
      [&](QPainter& q, QRectF i) { Magnifier(q, i, lively ? QColor(255, 255, 255) : QColor(240, 240, 240)); }, lively);
}

void NextQuestionButton(QPainter& p, QRectF r, bool lively) {
  Pill(
      p, r, lively ? kNextColour : kSleepColour, "下一题",
      [&](QPainter& q, QRectF i) { Arrow(q, i, lively ? QColor(255, 255, 255) : QColor(240, 240, 240)); }, lively);
}

// Painted at the declaration's size in back-to-front order: sky, sun and clouds, hills, grass and
// flowers, sapling, translucent boards, corner marks, the gauge panel and finally the two live
// buttons.
QImage Background(const common::FormDesign& d) {
  QImage image(d.width, d.height, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double w = d.width, h = d.height;

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(110, 190, 240));
  sky.setColorAt(0.7, QColor(215, 240, 255));
  sky.setColorAt(1, QColor(235, 250, 255));
  p.fillRect(image.rect(), sky);

  // The sun sits 30 px in from the right edge, centre 34 px down, radius 30. Its rays, at 1.55 r,
  // partly run off the top.
  Sun(p, QPointF(w - 30, 34), 30);
  Cloud(p, QPointF(w * 0.93, 150), 0.7);
  Cloud(p, QPointF(w * 0.93, 230), 0.55);
  Cloud(p, QPointF(90, 300), 0.6);

  // Rolling hills and grass.
  QPainterPath far;
  far.moveTo(0, h * 0.8);
  far.cubicTo(w * 0.25, h * 0.68, w * 0.5, h * 0.86, w * 0.75, h * 0.74);
  far.cubicTo(w * 0.88, h * 0.68, w * 0.95, h * 0.7, w, h * 0.72);
  far.lineTo(w, h);
  far.lineTo(0, h);
  far.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(160, 215, 110));
  p.drawPath(far);
  QPainterPath near;
  near.moveTo(0, h * 0.9);
  near.cubicTo(w * 0.3, h * 0.82, w * 0.6, h * 0.95, w, h * 0.84);
  near.lineTo(w, h);
  near.lineTo(0, h);
  near.closeSubpath();
  QLinearGradient grass(0, h * 0.82, 0, h);
  grass.setColorAt(0, QColor(110, 195, 75));
  grass.setColorAt(1, QColor(75, 160, 55));
  p.setBrush(grass);
  p.drawPath(near);
  p.setPen(QPen(QColor(60, 140, 45), 1.5, Qt::SolidLine, Qt::RoundCap));
  // Grass tufts are drawn every 13 px. The base is raised by (x·7 mod 11), from 0 to 10 px, to
  // break the row without randomness. For x = 6: 42 mod 11 = 9, so the base is h − 11.
  for (int x = 6; x < w; x += 13) {
    const double base = h - 2 - (x * 7 % 11);
    p.drawLine(QPointF(x, base), QPointF(x - 2, base - 7));
    p.drawLine(QPointF(x + 4, base), QPointF(x + 6, base - 6));
  }
  Flower(p, QPointF(24, h - 22), 5, QColor(255, 120, 150));
  Flower(p, QPointF(52, h - 14), 4, QColor(255, 240, 255));
  // Unlike the sun, sapling and clouds, these flowers sit at fixed x positions that do not follow
  // the width.
  Flower(p, QPointF(610, h - 16), 4.5, QColor(190, 140, 255));
  Sapling(p, QPointF(w - 54, h - 40), 1.3);

  // A soft board behind the question, one behind the gauge, a header strip for the target.
  p.setPen(QPen(QColor(255, 255, 255, 220), 2));
  p.setBrush(QColor(255, 255, 255, 120));
  // The header strip and the question board have fixed coordinates, not positions read from the
  // declaration.
  p.drawRoundedRect(QRectF(12, 6, 588, 46), 14, 14);
  p.setBrush(QColor(255, 255, 255, 150));
  p.drawRoundedRect(QRectF(12, 58, 588, 190), 20, 20);
  // Faint numbers and signs in the corners of the board, clear of the question.
  struct Mark {
    const char* text;
    double x, y, angle;
    QColor colour;
  } marks[] = {
      {"1", 36, 150, -12, QColor(255, 120, 120)}, {"+", 44, 186, 8, QColor(90, 170, 240)},
      {"2", 30, 232, 10, QColor(120, 200, 90)},   {"\u00D7", 62, 236, -8, QColor(255, 170, 60)},
      {"5", 546, 228, -10, QColor(90, 150, 240)}, {"=", 574, 234, 6, QColor(255, 120, 170)},
  };
  // Each mark is rotated about its own centre with translate and rotate inside save and restore.
  // Its alpha is forced to 90 whatever alpha its colour had.
  QFont markFont("DejaVu Sans");
  markFont.setPixelSize(26);
  markFont.setBold(true);
  p.setFont(markFont);
  for (const Mark& m : marks) {
    p.save();
    p.translate(m.x, m.y);
    p.rotate(m.angle);
    QColor c = m.colour;
    c.setAlpha(90);
    p.setPen(c);
    p.drawText(QRectF(-16, -16, 32, 32), Qt::AlignCenter, QString::fromUtf8(m.text));
    p.restore();
  }
  p.setPen(QPen(QColor(255, 255, 255, 220), 2));

  // The gauge panel runs from 6 px above the scale's top to 6 px below the gauge's bottom, and
  // reaches 12 px past the gauge on each side.
  const QRectF scale = RectOf(d, drill::ctl::kGaugeScale);
  const QRectF gauge = RectOf(d, drill::ctl::kGauge);
  p.setBrush(QColor(255, 255, 255, 175));
  p.drawRoundedRect(QRectF(gauge.left() - 12, scale.top() - 6, gauge.width() + 24, gauge.bottom() - scale.top() + 12),
                    12, 12);

  // The two answer buttons lie under their click areas; covers hide them while idle.
  ShowAnswerButton(p, RectOf(d, drill::ctl::kShowAnswer).adjusted(3, 3, -3, -3), true);
  // The live buttons are inset 3 px inside their click areas. They are painted into the background
  // itself, and the sleeping covers are drawn over them while idle.
  NextQuestionButton(p, RectOf(d, drill::ctl::kNextQuestion).adjusted(3, 3, -3, -3), true);
  return image;
}

// A transparent image the size of a cover control, holding the sleeping button inset 2 px from
// each edge.
QImage Cover(QSizeF size, bool showAnswer) {
  QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(QPointF(0, 0), size).adjusted(2, 2, -2, -2);
  if (showAnswer)
    ShowAnswerButton(p, r, false);
  else
    NextQuestionButton(p, r, false);
  return image;
}

// The caller passes a size 6 px smaller than the control. The pill is inset a further pixel, and
// its arrow is squeezed 4 px at top and bottom to fit the narrower face.
QImage ReviewButton(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  Pill(
      p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1), QColor(70, 140, 230), "下一错题",
      [](QPainter& q, QRectF i) { Arrow(q, i.adjusted(0, 4, 0, -4), QColor(255, 255, 255)); }, true);
  return image;
}

// ---- toolbar icons: one set, a coloured tile with a white symbol ----

QImage Tile(QColor colour, const std::function<void(QPainter&)>& symbol) {
  // Each icon is a 24×24 transparent image with a rounded 21-pixel tile. The symbol draws in those
  // same 24-pixel coordinates.
  QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 24);
  g.setColorAt(0, colour.lighter(130));
  g.setColorAt(1, colour);
  p.setPen(QPen(colour.darker(135), 1));
  p.setBrush(g);
  p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 5, 5);
  symbol(p);
  return image;
}

std::function<void(QPainter&)> Text(const QString& text, double pixels) {
  // The lambda captures by value, so the text and size outlive this call. The text box is shifted
  // up 1 px to sit centred.
  return [text, pixels](QPainter& p) {
    QFont f("DejaVu Sans");
    f.setPixelSize(static_cast<int>(pixels));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, -1, 24, 24), Qt::AlignCenter, text);
  };
}

QPen White(double width) { return QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

bool ToolbarIcons() {
  struct Icon {
    const char* key;
    QColor colour;
    std::function<void(QPainter&)> symbol;
  };
  const Icon icons[] = {
      {"xx", QColor(225, 70, 60),
       [](QPainter& p) {
         p.setPen(White(3));
         p.drawLine(QPointF(7.5, 7.5), QPointF(16.5, 16.5));
         p.drawLine(QPointF(16.5, 7.5), QPointF(7.5, 16.5));
       }},
      {"ks", QColor(60, 175, 80),
       [](QPainter& p) {
         QPainterPath t;
         t.moveTo(8.5, 6);
         t.lineTo(18, 12);
         t.lineTo(8.5, 18);
         t.closeSubpath();
         p.setPen(White(1.5));
         p.setBrush(Qt::white);
         p.drawPath(t);
       }},
      {"rs", QColor(245, 150, 40),
       [](QPainter& p) {
         p.setPen(White(2.2));
         p.setBrush(Qt::NoBrush);
         p.drawArc(QRectF(6, 6, 12, 12), 60 * 16, 280 * 16);
         QPainterPath head;
         head.moveTo(13.5, 3.5);
         head.lineTo(18.5, 6.5);
         head.lineTo(13.5, 9.5);
         head.closeSubpath();
         p.setBrush(Qt::white);
         p.setPen(White(1));
         p.drawPath(head);
       }},
      {"ds", QColor(40, 150, 200),
       [](QPainter& p) {
         p.setPen(White(2));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QPointF(12, 12.5), 7.5, 7.5);
         p.drawLine(QPointF(12, 12.5), QPointF(12, 7.5));
         p.drawLine(QPointF(12, 12.5), QPointF(15.5, 14.5));
       }},
      {"dt", QColor(110, 160, 60),
       [](QPainter& p) {
         p.setPen(White(2));
         for (int i = 0; i < 3; ++i) {
           const double y = 7 + i * 5;
           p.drawLine(QPointF(6, y), QPointF(8, y + 1.5));
           p.drawLine(QPointF(8, y + 1.5), QPointF(10.5, y - 1.5));
           p.drawLine(QPointF(12.5, y), QPointF(18.5, y));
         }
       }},
      {"cg", QColor(240, 180, 30),
       [](QPainter& p) {
         p.setPen(White(2));
         p.drawLine(QPointF(8, 5), QPointF(8, 19.5));
         QPainterPath flag;
         flag.moveTo(8.5, 5.5);
         flag.lineTo(18, 8.5);
         flag.lineTo(8.5, 12);
         flag.closeSubpath();
         p.setPen(QPen(QColor(200, 40, 40), 1));
         p.setBrush(QColor(235, 60, 50));
         p.drawPath(flag);
       }},
      {"qxworks", QColor(250, 200, 40),
       [](QPainter& p) {
         p.setPen(QPen(QColor(150, 100, 0), 1.2));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(12, 10), 5.5, 5.5);
         p.setBrush(QColor(120, 120, 130));
         p.setPen(Qt::NoPen);
         p.drawRoundedRect(QRectF(9.5, 15, 5, 4.5), 1.2, 1.2);
       }},
      {"help", QColor(70, 120, 220), Text("?", 17)},
  };
  bool ok = true;
  for (const Icon& i : icons) {
    // Save runs before && ok, so every icon is still attempted after an earlier one failed, while
    // ok remembers the failure.
    ok = Save(Tile(i.colour, i.symbol), (std::string("drill_tb_") + i.key + ".png").c_str()) && ok;
  }
  // Group A: the glyph of each drill kind with a button.
  for (const drill::DrillKindRow& k : drill::kDrillKinds) {
    const drill::ToolbarButton& button = k.button;
    // Drill kinds whose button has no key get no icon.
    if (!button.key) continue;
    // The glyph's colour, text (UTF-8) and pixel size all come from the drill-kind table, so a new
    // kind with a button gets its icon without code here.
    ok = Save(Tile(QColor(QRgb(button.glyph.colour)), Text(QString::fromUtf8(button.glyph.text), button.glyph.pixels)),
              (std::string("drill_tb_") + button.key + ".png").c_str()) &&
         ok;
  }
  return ok;
}

// The program icon, drawn on a 128-pixel square scaled to `size` pixels.
QImage ProgramIcon(int size = 128) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The icon is drawn in 128 units. A size of 48 scales everything by 0.375.
  p.scale(size / 128.0, size / 128.0);
  QPainterPath circle;
  circle.addEllipse(QRectF(4, 4, 120, 120));
  // The clip keeps sky, hill and sapling inside the round badge. Clipping is turned off before the
  // ring is drawn, so the ring's 5-pixel width is not cut in half at the edge.
  p.setClipPath(circle);
  QLinearGradient sky(0, 0, 0, 128);
  sky.setColorAt(0, QColor(120, 200, 245));
  sky.setColorAt(1, QColor(225, 245, 255));
  p.fillRect(QRectF(0, 0, 128, 128), sky);
  Sun(p, QPointF(96, 30), 13);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(100, 190, 70));
  // The hill ellipse is wider than the square, so only its top arc shows inside the circle.
  p.drawEllipse(QRectF(-30, 96, 190, 80));
  Sapling(p, QPointF(60, 104), 0.82);
  p.setClipping(false);
  p.setPen(QPen(QColor(60, 150, 60), 5));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(4, 4, 120, 120));
  return image;
}

// The program icon in `sizes` for the desktop's icon theme, as
// <theme folder>/<size>x<size>/apps/xiaoshumiao.png.
bool ThemeIcons(const QString& themeFolder, const std::vector<int>& sizes) {
  // ok starts false when there are no sizes, so naming a theme folder without any valid size fails
  // the run.
  bool ok = !sizes.empty();
  for (int size : sizes) {
    // For size 48 the folder is <theme>/48x48/apps. mkpath makes any missing levels.
    const QString folder = QDir(themeFolder).filePath(QString("%1x%1/apps").arg(size));
    ok = QDir().mkpath(folder) && art::SavePicture(ProgramIcon(size), folder, drill::kProgramIcon) && ok;
  }
  return ok;
}

}  // namespace

// drill_art <program folder> [<icon theme folder> <size>...]
int main(int argc, char** argv) {
  const QString themeFolder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  std::vector<int> sizes;
  // Sizes come from the fourth argument on. atoi gives 0 for text that is not a number, and such
  // values are dropped: "48 x 0" yields only 48.
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size > 0) sizes.push_back(size);
  }
  // RunArtTool checks the argument count and makes the program folder before this callback runs.
  return art::RunArtTool(argc, argv, "drill_art", [&themeFolder, &sizes](const QString& folder) {
    g_folder = folder;
    // The theme icons come first. If they fail, the run ends before anything is drawn into the
    // program folder.
    if (!themeFolder.isEmpty() && !ThemeIcons(themeFolder, sizes)) return false;
    const common::FormDesign d = drill::Form1Design();
    // As in ToolbarIcons, each picture is saved before its result is combined, so one failure does
    // not skip the rest.
    bool ok = Save(ProgramIcon(), drill::kProgramIcon);
    ok = Save(Background(d), drill::kBackgroundPicture) && ok;
    ok = Save(Cover(RectOf(d, drill::ctl::kShowAnswerCover).size(), true), drill::kShowAnswerPicture) && ok;
    ok = Save(Cover(RectOf(d, drill::ctl::kNextQuestionCover).size(), false), drill::kNextQuestionPicture) && ok;
    const QRectF next = RectOf(d, drill::ctl::kNextReview);
    // The review picture is 6 px smaller than its control in each direction: a 120×40 control
    // gives 114×34.
    ok = Save(ReviewButton((next.size() - QSizeF(6, 6)).toSize()), drill::kNextReviewPicture) && ok;
    ok = ToolbarIcons() && ok;
    return ok;
  });
}
