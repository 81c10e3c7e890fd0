// SPDX-License-Identifier: GPL-3.0-or-later
// pupil_art <folder>: paints the pictures a pupil can choose (pupils/pupil_list.h: kPictures)
// into the program folder as pupil_<id>.png, 128 by 128 pixels on a round card of its own
// colour: the sapling, a sunflower, a panda, a rabbit, a chick, a fish, a ladybird and bamboo.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "pupils/pupil_list.h"
#include "tools/art_common/art_common.h"

namespace {

// Every picture is square with this side length. Card insets its circle by 4 pixels on each side,
// so the card spans 4 to 124 and the 3-pixel outline stays inside the image.
constexpr int kSize = 128;
constexpr double kPi = 3.14159265358979;

// The outline is the card colour made darker by a factor of 130 percent. The pen and brush are
// left set afterwards, so each drawing sets its own before it paints anything more.
void Card(QPainter& p, QColor colour) {
  p.setPen(QPen(colour.darker(130), 3));
  p.setBrush(colour);
  p.drawEllipse(QRectF(4, 4, kSize - 8, kSize - 8));
}

// Draws a dark disc of radius r with a white highlight one third its size, moved up and left by
// r/3. For example, r = 5 gives a highlight of radius about 1.67, centred about 1.67 pixels up and
// left of the eye. The pen is left off, so shapes a caller draws next have no outline until it
// sets a pen again.
void Eye(QPainter& p, QPointF at, double r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(at, r, r);
  p.setBrush(Qt::white);
  p.drawEllipse(at + QPointF(-r / 3, -r / 3), r / 3, r / 3);
}

// The soil is painted first so the sapling, rooted at (64, 100), sits on top of it; 100 lies
// inside the soil's band from 92 to 108.
void DrawSapling(QPainter& p) {
  Card(p, QColor(220, 240, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 100, 60));
  p.drawEllipse(QRectF(34, 92, 60, 16));
  art::Sapling(p, QPointF(64, 100), 84);
}

void DrawSunflower(QPainter& p) {
  Card(p, QColor(200, 230, 255));
  p.setPen(QPen(QColor(60, 140, 40), 6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(64, 70), QPointF(64, 118));
  p.setPen(QPen(QColor(200, 140, 0), 1.5));
  p.setBrush(QColor(255, 205, 30));
  // Each petal is drawn in a frame turned about the flower centre (64, 54) by 360/14, about 25.7
  // degrees. The petal covers 18 to 44 pixels above that centre. save and restore undo the turn
  // before the next petal, and the centre disc of radius 20 drawn afterwards hides the petals'
  // inner ends.
  for (int i = 0; i < 14; ++i) {
    p.save();
    p.translate(64, 54);
    p.rotate(i * 360.0 / 14);
    p.drawEllipse(QRectF(-7, -44, 14, 26));
    p.restore();
  }
  p.setBrush(QColor(120, 70, 20));
  p.drawEllipse(QPointF(64, 54), 20, 20);
}

void DrawPanda(QPainter& p) {
  Card(p, QColor(210, 240, 210));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QPointF(34, 34), 15, 15);
  p.drawEllipse(QPointF(94, 34), 15, 15);
  p.setPen(QPen(QColor(60, 60, 60), 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(64, 68), 44, 40);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30));
  // The eye patches lean towards the middle: side -1 puts one at x = 47 turned by +30 degrees, and
  // side 1 puts one at x = 81 turned by -30 degrees. The white eyes drawn next sit at those same x
  // positions.
  for (int side : {-1, 1}) {
    p.save();
    p.translate(64 + side * 17, 62);
    p.rotate(side * -30);
    p.drawEllipse(QRectF(-9, -12, 18, 24));
    p.restore();
  }
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(47, 60), 4, 4);
  p.drawEllipse(QPointF(81, 60), 4, 4);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QPointF(64, 80), 7, 5);
  p.setPen(QPen(QColor(30, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Arc angles are in sixteenths of a degree. The arc starts at 200 degrees and runs 140 degrees
  // across the bottom of its box, which gives a smile under the nose.
  p.drawArc(QRectF(54, 80, 20, 14), 200 * 16, 140 * 16);
}

void DrawRabbit(QPainter& p) {
  Card(p, QColor(255, 225, 235));
  p.setPen(QPen(QColor(170, 170, 170), 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(36, 8, 20, 58));
  p.drawEllipse(QRectF(72, 8, 20, 58));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 170, 190));
  p.drawEllipse(QRectF(41, 16, 10, 42));
  p.drawEllipse(QRectF(77, 16, 10, 42));
  p.setPen(QPen(QColor(170, 170, 170), 2));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(64, 80), 38, 34);
  Eye(p, QPointF(50, 74), 5);
  Eye(p, QPointF(78, 74), 5);
  p.setBrush(QColor(255, 130, 160));
  p.drawEllipse(QPointF(64, 88), 5, 4);
  p.setBrush(QColor(255, 190, 200, 160));
  p.drawEllipse(QPointF(40, 92), 7, 5);
  p.drawEllipse(QPointF(88, 92), 7, 5);
}

void DrawChick(QPainter& p) {
  Card(p, QColor(210, 240, 255));
  p.setPen(QPen(QColor(220, 160, 0), 2));
  p.setBrush(QColor(255, 220, 60));
  p.drawEllipse(QPointF(64, 84), 38, 32);
  p.drawEllipse(QPointF(64, 46), 26, 24);
  Eye(p, QPointF(55, 42), 4.5);
  Eye(p, QPointF(73, 42), 4.5);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 130, 20));
  QPainterPath beak;
  beak.moveTo(58, 52);
  beak.lineTo(70, 52);
  beak.lineTo(64, 62);
  beak.closeSubpath();
  p.drawPath(beak);
  p.setPen(QPen(QColor(220, 160, 0), 2));
  p.setBrush(QColor(255, 200, 40));
  p.drawEllipse(QRectF(28, 76, 22, 16));
}

void DrawFish(QPainter& p) {
  Card(p, QColor(190, 230, 250));
  p.setPen(QPen(QColor(200, 80, 20), 2));
  p.setBrush(QColor(255, 140, 50));
  QPainterPath tail;
  tail.moveTo(86, 64);
  tail.lineTo(114, 42);
  tail.lineTo(114, 86);
  tail.closeSubpath();
  p.drawPath(tail);
  p.drawEllipse(QRectF(16, 38, 80, 52));
  p.setPen(QPen(QColor(255, 220, 180), 3, Qt::SolidLine, Qt::RoundCap));
  // The arc starts at 300 degrees and sweeps 120 degrees through 0, giving a pale curve on the
  // right side of its box as the gill line.
  p.drawArc(QRectF(50, 44, 20, 40), 300 * 16, 120 * 16);
  Eye(p, QPointF(36, 58), 5);
  p.setPen(QPen(QColor(120, 190, 230), 2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(22, 26), 5, 5);
  p.drawEllipse(QPointF(32, 14), 3.5, 3.5);
}

void DrawLadybird(QPainter& p) {
  Card(p, QColor(210, 245, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 170, 60));
  QPainterPath leaf;
  leaf.moveTo(14, 108);
  leaf.cubicTo(20, 40, 90, 20, 116, 24);
  leaf.cubicTo(110, 70, 60, 112, 14, 108);
  p.drawPath(leaf);
  p.setBrush(QColor(30, 30, 30));
  p.drawEllipse(QPointF(64, 40), 16, 14);
  p.setPen(QPen(QColor(30, 30, 30), 2));
  p.setBrush(QColor(220, 30, 30));
  p.drawEllipse(QPointF(64, 70), 34, 32);
  p.drawLine(QPointF(64, 40), QPointF(64, 102));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(30, 30, 30));
  for (QPointF spot :
       {QPointF(48, 60), QPointF(80, 60), QPointF(44, 82), QPointF(84, 82), QPointF(56, 94), QPointF(72, 94)}) {
    p.drawEllipse(spot, 6, 6);
  }
  Eye(p, QPointF(58, 36), 2.5);
  Eye(p, QPointF(70, 36), 2.5);
}

void DrawBamboo(QPainter& p) {
  Card(p, QColor(235, 245, 220));
  const QColor stalk(90, 170, 70), joint(50, 120, 40);
  // Two stalks reach from their top down to y = 112. Joints are drawn every 26 pixels, starting 22
  // below the top, while y stays below 108. For example, a top of 18 gives joints at 40, 66 and
  // 92.
  for (auto [x, top] : {std::pair{46.0, 18.0}, std::pair{76.0, 30.0}}) {
    p.setPen(Qt::NoPen);
    p.setBrush(stalk);
    p.drawRoundedRect(QRectF(x - 7, top, 14, 112 - top), 5, 5);
    p.setPen(QPen(joint, 3));
    for (double y = top + 22; y < 108; y += 26) p.drawLine(QPointF(x - 7, y), QPointF(x + 7, y));
  }
  p.setPen(QPen(QColor(40, 120, 40), 1.5));
  p.setBrush(QColor(110, 190, 80));
  // The same leaf shape, 36 pixels long along the x axis, is moved to each point and turned by its
  // angle. Angles near 200 degrees make the leaf point left.
  for (auto [x, y, angle] : {std::tuple{52.0, 40.0, -30.0}, std::tuple{70.0, 66.0, 200.0},
                             std::tuple{82.0, 52.0, -20.0}, std::tuple{40.0, 90.0, 210.0}}) {
    p.save();
    p.translate(x, y);
    p.rotate(angle);
    QPainterPath leaf;
    leaf.moveTo(0, 0);
    leaf.cubicTo(10, -8, 28, -6, 36, 0);
    leaf.cubicTo(28, 6, 10, 8, 0, 0);
    p.drawPath(leaf);
    p.restore();
  }
}

// Maps each picture id to the function that draws it. The map is built once, on the first call.
const std::map<std::string, std::function<void(QPainter&)>>& Painters() {
  static const std::map<std::string, std::function<void(QPainter&)>> painters = {
      {"sapling", DrawSapling}, {"sunflower", DrawSunflower}, {"panda", DrawPanda},       {"rabbit", DrawRabbit},
      {"chick", DrawChick},     {"fish", DrawFish},           {"ladybird", DrawLadybird}, {"bamboo", DrawBamboo},
  };
  return painters;
}

// A picture id with no drawing is reported and makes the result false, but the remaining pictures
// are still drawn. Each image starts transparent, so the corners outside the round card stay
// clear. Writing `&& ok` after the save keeps SavePicture running even after an earlier failure.
bool DrawAll(const QString& folder) {
  bool ok = true;
  for (const pupils::PupilPicture& picture : pupils::kPictures) {
    const auto painter = Painters().find(picture.id);
    if (painter == Painters().end()) {
      std::fprintf(stderr, "pupil_art: no drawing for the picture %s\n", picture.id);
      ok = false;
      continue;
    }
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter is ended before the image is saved, so all drawing is finished when the file is
    // written.
    painter->second(p);
    p.end();
    ok = art::SavePicture(image, folder, QString::fromStdString(pupils::PictureFile(picture.id))) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) { return art::RunArtTool(argc, argv, "pupil_art", DrawAll); }
