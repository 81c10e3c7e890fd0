// SPDX-License-Identifier: GPL-3.0-or-later
// The font subsets of the program folder draw text exactly as the installed faces they were
// cut from: every character a subset holds, and the characters it lacks (which come from the
// installed face), pixel for pixel, in the sizes and weights the windows use.
#include <QDir>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest/QtTest>
#include <cstring>

#include "common/paths.h"
#include "common/qt/support.h"

namespace {

// Characters no subset holds: rare ones a teacher might still type into a tip.
const QString kNotInSubsets = QStringLiteral("龘亍丌夬");

// The families `text` is drawn from in `font`, sorted.
QStringList FamiliesDrawing(const QFont& font, const QString& text) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (!families.contains(run.rawFont().familyName())) families << run.rawFont().familyName();
  }
  families.sort();
  return families;
}

// The characters the subset file `file` holds, in code order.
QString HeldCharacters(const QString& file) {
  const QRawFont raw(file, 12);
  QString held;
  for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
    if (raw.supportsCharacter(c)) held += QString::fromUcs4(&c, 1);
  }
  return held;
}

// `text` wrapped into lines 640 pixels wide: the pictures differ in height when the line
// spacing does.
QImage Drawn(const QFont& font, const QString& text) {
  const QRect lines = QFontMetrics(font).boundingRect(QRect(0, 0, 632, 100000), Qt::TextWrapAnywhere, text);
  QImage image(640, lines.height() + 8, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(image.rect().adjusted(4, 4, -4, -4), Qt::TextWrapAnywhere, text);
  return image;
}

// The first row where the two pictures differ, or -1.
int FirstDifferentRow(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<size_t>(a.bytesPerLine())) != 0) return y;
  }
  return -1;
}

}  // namespace

class FontSubsetTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    common::SetProgramFolderForTesting(SUITE_PROGRAM_DIR);
    // The build cuts them or stops (cmake/build_python.cmake).
    QVERIFY2(!QDir(SUITE_PROGRAM_DIR).entryList({"*.otf", "*.ttf"}, QDir::Files).isEmpty(),
             "the program folder has no font subsets");
  }

  void subsetsDrawAsTheInstalledFaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("宋体 9") << "宋体" << 9.0 << false;
    QTest::newRow("宋体 10.5 bold") << "宋体" << 10.5 << true;
    QTest::newRow("新宋体 10.5") << "新宋体" << 10.5 << false;
    QTest::newRow("新宋体 14 bold") << "新宋体" << 14.0 << true;
    QTest::newRow("黑体 12") << "黑体" << 12.0 << false;
    QTest::newRow("黑体 15.75 bold") << "黑体" << 15.75 << true;
    QTest::newRow("黑体 32.25") << "黑体" << 32.25 << false;
  }

  void subsetsDrawAsTheInstalledFaces() {
    QFETCH(QString, name);
    QFETCH(double, points);
    QFETCH(bool, bold);
    const QFont withSubset = common::qt::ToQFont(common::Font{name.toStdString(), points, bold});
    QCOMPARE(withSubset.families().size(), 2);
    QFont installed = withSubset;
    installed.setFamilies({withSubset.families().last()});
    QCOMPARE(installed.families().first(), common::qt::ResolvedFamily(name.toStdString()));

    const QString subset = withSubset.families().first();
    const QDir folder(SUITE_PROGRAM_DIR);
    const QString stem = QString(installed.families().first()).remove(' ') + (bold ? "-Bold" : "-Regular");
    const QString file = folder.entryList({stem + ".otf", stem + ".ttf"}).value(0);
    QVERIFY2(!file.isEmpty(), qPrintable(stem));
    const QString held = HeldCharacters(folder.filePath(file));
    for (const QChar c : QStringLiteral("小树苗数学7")) QVERIFY2(held.contains(c), qPrintable(QString(c)));
    for (const QChar c : kNotInSubsets) QVERIFY(!held.contains(c));

    // The suite's texts come from the subset; the characters it lacks from where the installed
    // face alone takes them (itself, or its fallback when it lacks them too).
    QCOMPARE(FamiliesDrawing(withSubset, QStringLiteral("小树苗数学：20以内")), QStringList{subset});
    QCOMPARE(FamiliesDrawing(withSubset, kNotInSubsets), FamiliesDrawing(installed, kNotInSubsets));

    const QString text = held + kNotInSubsets;
    const QImage a = Drawn(withSubset, text);
    const QImage b = Drawn(installed, text);
    QCOMPARE(a.size(), b.size());
    const int row = FirstDifferentRow(a, b);
    if (row >= 0) {
      const QString dir = QDir::temp().filePath("font_subset_test");
      QDir().mkpath(dir);
      a.save(dir + "/" + QTest::currentDataTag() + " subset.png");
      b.save(dir + "/" + QTest::currentDataTag() + " installed.png");
    }
    QVERIFY2(row < 0, qPrintable(QString("drawn differently from row %1 on; pictures in %2")
                                     .arg(row)
                                     .arg(QDir::temp().filePath("font_subset_test"))));
  }
};

QTEST_MAIN(FontSubsetTest)
#include "font_subset_test.moc"
