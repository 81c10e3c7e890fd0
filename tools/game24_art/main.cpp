// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the pictures of the 24-point game into the program folder: the card back "24.jpg"
// (shown on the four cards while they are shuffled) and the window icon "24icon.png".
//
//   game24_art <program folder>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include "tools/art_common/art_common.h"

namespace {

QPainterPath Star(QPointF centre, double outer, double inner, double turn = -90) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    double r = (i % 2 == 0) ? outer : inner;
    double a = qDegreesToRadians(turn + i * 36.0);
    QPointF p(centre.x() + r * qCos(a), centre.y() + r * qSin(a));
    if (i == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  path.closeSubpath();
  return path;
}

QFont NumberFont(double pixelSize) {
  QFont f;
  f.setFamilies({"DejaVu Sans", "Noto Sans CJK SC", "Sans"});
  f.setPixelSize(static_cast<int>(pixelSize));
  f.setWeight(QFont::Black);
  return f;
}

// "24" in red with a white outline, centred on `centre`.
void DrawTwentyFour(QPainter& p, QPointF centre, double pixelSize, QColor fill, QColor outline, double outlineWidth) {
  QFont f = NumberFont(pixelSize);
  QPainterPath text;
  text.addText(0, 0, f, "24");
  QRectF box = text.boundingRect();
  text.translate(centre - box.center());
  art::OutlinedPath(p, text, fill, outline, outlineWidth);
}

QImage CardBack() {
  // Twice the size of the picture area of a card button, so it stays sharp when scaled.
  const int w = 182, h = 230;
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QRectF body(4, 4, w - 8, h - 8);
  QPainterPath bodyPath;
  bodyPath.addRoundedRect(body, 16, 16);
  QLinearGradient sky(body.topLeft(), body.bottomRight());
  sky.setColorAt(0, QColor(88, 170, 245));
  sky.setColorAt(1, QColor(40, 110, 215));
  p.fillPath(bodyPath, sky);

  // A pattern of small light stars and dots all over the back.
  p.save();
  p.setClipPath(bodyPath);
  p.setPen(Qt::NoPen);
  for (int row = 0; row * 22 < h + 22; ++row) {
    for (int col = 0; col * 22 < w + 22; ++col) {
      QPointF c(col * 22 + (row % 2 ? 11 : 0), row * 22);
      if ((row + col) % 2 == 0) {
        p.setBrush(QColor(255, 255, 255, 70));
        p.drawPath(Star(c, 6, 2.6));
      } else {
        p.setBrush(QColor(255, 255, 255, 45));
        p.drawEllipse(c, 2.5, 2.5);
      }
    }
  }
  p.restore();

  // A white inner frame and a dark edge.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(255, 255, 255), 3));
  p.drawRoundedRect(body.adjusted(9, 9, -9, -9), 10, 10);
  p.setPen(QPen(QColor(25, 70, 160), 3));
  p.drawPath(bodyPath);

  // The sun in the middle with the game's name in it.
  const QPointF centre(w / 2.0, h / 2.0 - 8);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 160, 40));
  for (int i = 0; i < 12; ++i) {
    double a = qDegreesToRadians(i * 30.0);
    double b = qDegreesToRadians(i * 30.0 + 9);
    double c = qDegreesToRadians(i * 30.0 - 9);
    QPolygonF ray;
    ray << QPointF(centre.x() + 64 * qCos(a), centre.y() + 64 * qSin(a))
        << QPointF(centre.x() + 44 * qCos(b), centre.y() + 44 * qSin(b))
        << QPointF(centre.x() + 44 * qCos(c), centre.y() + 44 * qSin(c));
    p.drawPolygon(ray);
  }
  QRadialGradient sun(centre - QPointF(12, 12), 60);
  sun.setColorAt(0, QColor(255, 250, 170));
  sun.setColorAt(1, QColor(255, 205, 40));
  p.setBrush(sun);
  p.setPen(QPen(QColor(235, 140, 20), 2.5));
  p.drawEllipse(centre, 47, 47);
  DrawTwentyFour(p, centre, 50, QColor(225, 40, 45), Qt::white, 6);

  // A sapling growing below, and a little star in each corner.
  art::Sapling(p, QPointF(w / 2.0, h - 22), 40);
  const QColor starColours[4] = {QColor(255, 90, 110), QColor(255, 220, 60), QColor(120, 230, 120),
                                 QColor(255, 150, 60)};
  const QPointF corners[4] = {{28, 28}, {w - 28.0, 28}, {28, h - 28.0}, {w - 28.0, h - 28.0}};
  p.setPen(QPen(Qt::white, 1.5));
  for (int i = 0; i < 4; ++i) {
    p.setBrush(starColours[i]);
    p.drawPath(Star(corners[i], 10, 4.5));
  }
  p.end();
  return img;
}

QImage Icon() {
  const int s = 64;
  QImage img(s, s, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF tile(2, 2, s - 4, s - 4);
  QLinearGradient g(tile.topLeft(), tile.bottomLeft());
  g.setColorAt(0, QColor(90, 175, 250));
  g.setColorAt(1, QColor(35, 105, 210));
  p.setBrush(g);
  p.setPen(QPen(QColor(25, 70, 160), 2));
  p.drawRoundedRect(tile, 12, 12);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 215, 60));
  p.drawEllipse(QPointF(s / 2.0, s / 2.0 + 2), 22, 22);
  DrawTwentyFour(p, QPointF(s / 2.0, s / 2.0 + 2), 26, QColor(225, 40, 45), Qt::white, 4);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(QColor(255, 90, 110));
  p.drawPath(Star(QPointF(12, 12), 7, 3));
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  return art::RunArtTool(argc, argv, "game24_art", [](const QString& folder) {
    return art::SavePicture(CardBack(), folder, "24.jpg", 92) && art::SavePicture(Icon(), folder, "24icon.png");
  });
}
