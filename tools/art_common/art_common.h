// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing and saving shared by the build-time picture tools (tools/*_art).
#pragma once

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <functional>

namespace art {

// Runs a picture tool called as `<tool> <program folder>`: starts the (offscreen) GUI
// application, makes the folder and calls `draw` with it. The exit code: 0 when `draw`
// succeeded, 1 when it or the folder failed, 2 on a wrong call.
int RunArtTool(int argc, char** argv, const char* tool, const std::function<bool(const QString& folder)>& draw);

// Writes `image` as folder/name in the format its suffix names (`quality` for JPG, -1 the
// default); reports on stderr and returns false when it cannot.
bool SavePicture(const QImage& image, const QString& folder, const QString& name, int quality = -1);

// Fills `path` with `fill` inside a round-joined outline of `outline` colour and `width`:
// text that reads on any background. Leaves the painter without pen and with `fill`.
void OutlinedPath(QPainter& p, const QPainterPath& path, const QBrush& fill, const QColor& outline, double width);

// A sapling, the suite's emblem: a curved stem with two round leaves; `size` is its height
// in pixels, `base` the foot of the stem.
void Sapling(QPainter& p, QPointF base, double size);

}  // namespace art
