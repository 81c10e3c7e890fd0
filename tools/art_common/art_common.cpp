// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/art_common/art_common.h"

#include <QDir>
#include <QGuiApplication>
#include <QPen>
#include <cstdio>

namespace art {

namespace {
// Holds the name that SavePicture puts in its error messages. RunArtTool sets it, so "art" appears
// only if SavePicture runs before RunArtTool.
const char* g_tool = "art";
}

int RunArtTool(int argc, char** argv, const char* tool, const std::function<bool(const QString& folder)>& draw) {
  g_tool = tool;
  // Only fills in the platform when the caller has not chosen one, so the tool runs without a
  // display while an explicit QT_QPA_PLATFORM still wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", tool);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // QDir::mkpath also returns true when the folder already exists, so running the tool again over
  // the same folder is fine.
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "%s: cannot make %s\n", tool, argv[1]);
    return 1;
  }
  return draw(folder) ? 0 : 1;
}

bool SavePicture(const QImage& image, const QString& folder, const QString& name, int quality) {
  const QString path = QDir(folder).filePath(name);
  // A null format makes Qt pick the file format from the name's suffix, so "icon.png" is written
  // as PNG. A quality of -1 leaves the format's default.
  if (!image.save(path, nullptr, quality)) {
    std::fprintf(stderr, "%s: cannot write %s\n", g_tool, qPrintable(path));
    return false;
  }
  return true;
}

void OutlinedPath(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline, double width) {
  // The outline is stroked first and the fill is then painted over it without a pen. The fill
  // hides the inner half of the stroke, so a width of 4 shows a rim of about 2 pixels outside the
  // shape.
  p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawPath(path);
}

void Sapling(QPainter& p, QPointF base, double size) {
  // save and restore give the caller back its transform, pen and brush unchanged.
  p.save();
  p.translate(base);
  // Shapes are laid out in 40-unit coordinates with the stem's foot at the origin and negative y
  // pointing up. A size of 80 scales every coordinate by 2.
  p.scale(size / 40.0, size / 40.0);
  p.setPen(QPen(QColor(70, 130, 40), 4, Qt::SolidLine, Qt::RoundCap));
  QPainterPath stem;
  stem.moveTo(0, 0);
  stem.cubicTo(0, -12, 2, -22, 0, -30);
  p.drawPath(stem);
  p.setPen(QPen(QColor(40, 110, 40), 1.5));
  p.setBrush(QColor(110, 200, 80));
  QPainterPath left;
  left.moveTo(0, -26);
  left.cubicTo(-6, -40, -22, -40, -24, -30);
  left.cubicTo(-18, -22, -6, -20, 0, -26);
  p.drawPath(left);
  p.setBrush(QColor(150, 220, 90));
  QPainterPath right;
  right.moveTo(1, -30);
  right.cubicTo(6, -44, 22, -46, 26, -36);
  right.cubicTo(20, -26, 8, -24, 1, -30);
  p.drawPath(right);
  // The leaves' veins.
  p.setPen(QPen(QColor(60, 140, 50), 1));
  p.drawLine(QPointF(-2, -28), QPointF(-18, -32));
  p.drawLine(QPointF(3, -31), QPointF(20, -38));
  p.restore();
}

}  // namespace art
