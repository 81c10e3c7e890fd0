// SPDX-License-Identifier: GPL-3.0-or-later
// Small conversions shared by the Qt binding.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <string>

#include "common/view.h"

namespace common::qt {

inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }

// &HBBGGRR, or a system colour 0x800000nn mapped to the palette's matching role.
QColor ToQColor(Colour colour, const QPalette& palette);
QPalette::ColorRole SystemRole(Colour colour);
// Sets a control's text colour for the enabled states only, so that a disabled control still
// shows the platform's greyed text and a pupil can tell which controls are usable.
void SetTextColour(QPalette& palette, const QColor& colour);

// A font of the suite: the family as the window names it (宋体, 黑体, ...), drawn with the
// closest installed CJK family (ResolvedFamily), through its subset when the program folder
// has one.
QFont ToQFont(const Font& font);

// Maps 宋体, 黑体, 楷体_GB2312, 幼圆, 隶书, 华文新魏 (and their Latin names) to the closest
// installed CJK families, so Chinese captions always render, also in fonts that name them
// directly.
void InstallFontSubstitutions();
// The installed family a font name is drawn with after substitution.
QString ResolvedFamily(const std::string& name);

// A picture by file name: an absolute path as it is, a relative one in the program folder
// (then the current folder). Null when missing or unreadable.
QPixmap LoadPicture(const std::string& path);

}  // namespace common::qt
