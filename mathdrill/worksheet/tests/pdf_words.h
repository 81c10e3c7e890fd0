// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a printed PDF back as a teacher's eye would: every word on every page with its
// box in points from the top-left corner, taken from `pdftotext -bbox-layout`
// (poppler-utils), and the lines of words that share a baseline. The words are the text a
// reader searches and copies, as the PDF names its characters.
#pragma once

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace worksheet::testing {

struct PdfWord {
  QString text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfLine {
  double yMax = 0;
  std::vector<PdfWord> words;  // left to right
  QString Text() const {
    QStringList parts;
    for (const PdfWord& w : words) parts << w.text;
    return parts.join(' ');
  }
};

struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;

  // Words whose baselines agree within `tolerance` points, top to bottom.
  std::vector<PdfLine> Lines(double tolerance = 1.0) const {
    std::vector<PdfWord> sorted = words;
    std::sort(sorted.begin(), sorted.end(), [](const PdfWord& a, const PdfWord& b) { return a.yMax < b.yMax; });
    std::vector<PdfLine> lines;
    for (const PdfWord& w : sorted) {
      if (lines.empty() || w.yMax - lines.back().yMax > tolerance) lines.push_back({w.yMax, {}});
      lines.back().words.push_back(w);
    }
    for (PdfLine& line : lines) {
      std::sort(line.words.begin(), line.words.end(),
                [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
    }
    return lines;
  }
};

inline QString Unescaped(QString text) {
  text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'");
  return text.replace("&amp;", "&");
}

inline QString PdfToText() { return QStandardPaths::findExecutable("pdftotext"); }

inline std::vector<PdfPage> ReadPdf(const QString& pdf) {
  QProcess process;
  process.start(PdfToText(), {"-bbox-layout", pdf, "-"});
  process.waitForFinished(60000);
  const QString xml = QString::fromUtf8(process.readAllStandardOutput());
  static const QRegularExpression page(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression word(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>)re");
  std::vector<PdfPage> pages;
  for (const QString& line : xml.split('\n')) {
    if (auto m = page.match(line); m.hasMatch()) {
      pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
    } else if (auto w = word.match(line); w.hasMatch() && !pages.empty()) {
      pages.back().words.push_back({Unescaped(w.captured(5)), w.captured(1).toDouble(), w.captured(2).toDouble(),
                                    w.captured(3).toDouble(), w.captured(4).toDouble()});
    }
  }
  return pages;
}

// With SUITE_SCREENSHOT_DIR set, the first page of `pdf` as `name`.png there (pdftoppm).
inline void SavePageImage(const QString& pdf, const QString& name, int page = 1) {
  const QByteArray dir = qgetenv("SUITE_SCREENSHOT_DIR");
  const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
  if (dir.isEmpty() || pdftoppm.isEmpty()) return;
  QProcess::execute(pdftoppm, {"-png", "-r", "80", "-singlefile", "-f", QString::number(page), "-l",
                               QString::number(page), pdf, QDir(QString::fromLocal8Bit(dir)).filePath(name)});
}

}  // namespace worksheet::testing
