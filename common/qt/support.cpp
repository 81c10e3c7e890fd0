// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/qt/support.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QImageReader>
#include <QPixmapCache>
#include <QStringList>

#include "common/paths.h"

namespace common::qt {

QPalette::ColorRole SystemRole(Colour colour) {
  switch (colour & 0xFF) {
    case 0x05: return QPalette::Base;  // window background
    case 0x08: return QPalette::Text;  // window text
    case 0x09: return QPalette::Base;  // caption text: light
    case 0x0D: return QPalette::Highlight;
    case 0x0E: return QPalette::HighlightedText;
    case 0x0F: return QPalette::Button;           // button face
    case 0x10: return QPalette::Dark;             // button shadow
    case 0x11: return QPalette::PlaceholderText;  // grey text
    case 0x12: return QPalette::ButtonText;
    case 0x14: return QPalette::Light;  // 3-D highlight
    case 0x15: return QPalette::Shadow;
    case 0x16: return QPalette::Midlight;
    case 0x17: return QPalette::ToolTipText;
    case 0x18: return QPalette::ToolTipBase;
    case 0x07: return QPalette::WindowText;  // menu text
    case 0x04: return QPalette::Window;      // menu
    default: return QPalette::Window;
  }
}

QColor ToQColor(Colour colour, const QPalette& palette) {
  if (IsSystemColour(colour)) return palette.color(QPalette::Active, SystemRole(colour));
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

void SetTextColour(QPalette& palette, const QColor& colour) {
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(group, role, colour);
  }
}

namespace {

struct Substitution {
  const char* names[4];
  const char* candidates[4];
};

const Substitution kSubstitutions[] = {
    {{"宋体", "SimSun", "MS Song", nullptr}, {"Noto Serif CJK SC", "AR PL UMing CN", "Noto Sans CJK SC", nullptr}},
    // The fixed-pitch Song face: every half-width character takes half the font size, so
    // texts laid out in character cells (digits and blanks under boxes) line up.
    {{"新宋体", "NSimSun", nullptr, nullptr},
     {"Noto Sans Mono CJK SC", "AR PL UMing CN", "Noto Serif CJK SC", nullptr}},
    {{"黑体", "SimHei", nullptr, nullptr}, {"Noto Sans CJK SC", "Noto Serif CJK SC", nullptr, nullptr}},
    {{"楷体_GB2312", "楷体", "KaiTi", "KaiTi_GB2312"},
     {"AR PL KaitiM GB", "Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
    {{"幼圆", "YouYuan", nullptr, nullptr}, {"Noto Sans CJK SC", "Noto Serif CJK SC", nullptr, nullptr}},
    {{"隶书", "LiSu", nullptr, nullptr}, {"AR PL KaitiM GB", "Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
    {{"华文新魏", "STXinwei", nullptr, nullptr}, {"AR PL KaitiM GB", "Noto Serif CJK SC", "Noto Sans CJK SC", nullptr}},
};

QStringList Candidates(const Substitution& s) {
  QStringList out;
  for (const char* c : s.candidates) {
    if (c) out << QString::fromUtf8(c);
  }
  return out;
}

const Substitution* SubstitutionFor(const QString& name) {
  for (const Substitution& s : kSubstitutions) {
    for (const char* n : s.names) {
      if (n && name == QString::fromUtf8(n)) return &s;
    }
  }
  return nullptr;
}

// The family name of the program folder's subset of `family` (<family without blanks>-<style>
// .otf or .ttf: the installed face cut down to the characters of the suite's texts, written
// by tools/font_subsets), its files registered with the font database at the first call for
// that family; empty when the folder has none.
const QString& SubsetOf(const QString& family) {
  static QHash<QString, QString> known;
  auto it = known.constFind(family);
  if (it != known.constEnd()) return *it;
  QString compact = family;
  compact.remove(' ');
  const QDir folder(Q(ProgramFolder()));
  QString subset;
  const QStringList files = folder.entryList({compact + "-*.otf", compact + "-*.ttf"}, QDir::Files, QDir::Name);
  for (const QString& file : files) {
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(folder.filePath(file)));
    if (!families.isEmpty()) subset = families.first();
  }
  return *known.insert(family, subset);
}

// The families a suite font name is drawn with: the subset of its first installed candidate,
// then that candidate for the characters the subset lacks; else the name itself. Given more
// than one family, Qt asks fontconfig for the fallbacks of the first (a sort of every
// installed font for each new family, style and script) before it draws a single character;
// that costs less than the pages of the whole face the subset spares, but is why no further
// candidate is listed. Worked out once per name.
const QStringList& FamiliesFor(const QString& name) {
  static QHash<QString, QStringList> known;
  auto it = known.constFind(name);
  if (it != known.constEnd()) return *it;
  static const QStringList installed = QFontDatabase::families();
  QStringList families{name};
  if (const Substitution* s = SubstitutionFor(name)) {
    for (const QString& c : Candidates(*s)) {
      if (installed.contains(c)) {
        families = QStringList{c};
        break;
      }
    }
  }
  if (const QString& subset = SubsetOf(families.first()); !subset.isEmpty()) families.prepend(subset);
  return *known.insert(name, families);
}

}  // namespace

void InstallFontSubstitutions() {
  // For fonts that name a suite family directly (QFont("宋体")); the candidates that are not
  // installed are skipped when such a font is matched, so none is looked up here.
  for (const Substitution& s : kSubstitutions) {
    for (const char* n : s.names) {
      if (n) QFont::insertSubstitutions(QString::fromUtf8(n), Candidates(s));
    }
  }
}

QString ResolvedFamily(const std::string& name) { return FamiliesFor(Q(name)).last(); }

QFont ToQFont(const Font& font) {
  QFont f;
  f.setFamilies(FamiliesFor(Q(font.name)));
  f.setPointSizeF(font.size > 0 ? font.size : 9);
  f.setBold(font.bold);
  // Chinese, digits and Latin letters are drawn glyph by glyph; only scripts that need it
  // (none that GBK can write) go through the OpenType shaper, whose tables of a CJK face are
  // large to read.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

namespace {

// A picture file decoded into a pixmap, or null. The pixmap is made from the decoded image in
// place, without the copy that QPixmap::load makes to convert it.
QPixmap ReadPicture(const QString& file) {
  QImageReader reader(file);
  QImage image = reader.read();
  if (image.isNull()) return {};
  return QPixmap::fromImage(std::move(image));
}

}  // namespace

QPixmap LoadPicture(const std::string& path) {
  if (path.empty()) return {};
  QString p = Q(path);
  QStringList tries;
  if (p.startsWith(":/") || QFileInfo(p).isAbsolute()) {
    tries << p;
  } else {
    tries << Q(ProgramFile(path)) << p;
  }
  // The same picture is shown by several controls (the four card backs of 24) and again by a
  // window that is built anew; it is decoded once while its file stays as it is.
  for (const QString& t : tries) {
    const QFileInfo info(t);
    if (!info.isFile() && !t.startsWith(":/")) continue;
    const QString key = "suite:" + info.absoluteFilePath() + ":" + QString::number(info.size()) + ":" +
                        QString::number(info.lastModified().toMSecsSinceEpoch());
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = ReadPicture(t);
    if (!pm.isNull()) {
      QPixmapCache::insert(key, pm);
      return pm;
    }
  }
  return {};
}

}  // namespace common::qt
