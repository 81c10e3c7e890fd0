// SPDX-License-Identifier: GPL-3.0-or-later
// A practice sheet's design (练习卷): its sections in the teacher's order, each a question
// form and a count, and its options (title, subtitle, header fields, paper, answer key, no
// repeated items); and its versions, one per pupil, each drawn from a seed of its own so that
// the same seed draws the same version again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mathdrill/sheets/forms.h"

namespace sheets {

// The fields of the header a pupil fills in, in the order they stand.
enum class HeaderField { Name, Class, Number, Date, Time, Score, ParentSignature };

struct HeaderFieldRow {
  HeaderField field;
  const char* id;     // its name in saved designs
  const char* label;  // as printed
};

inline constexpr HeaderFieldRow kHeaderFields[] = {
    {HeaderField::Name, "name", "姓名"},
    {HeaderField::Class, "class", "班级"},
    {HeaderField::Number, "number", "学号"},
    {HeaderField::Date, "date", "日期"},
    {HeaderField::Time, "time", "用时"},
    {HeaderField::Score, "score", "得分/正确率"},
    {HeaderField::ParentSignature, "signature", "家长签字"},
};

const HeaderFieldRow& HeaderFieldRowOf(HeaderField field);

// The paper a sheet is printed on, upright (width below height).
enum class PaperSize { Kai16Small, Kai16Large, B5, A4 };

struct PaperRow {
  PaperSize size;
  const char* id;    // its name in saved designs
  const char* name;  // as offered
  double widthMm, heightMm;
};

inline constexpr PaperRow kPapers[] = {
    {PaperSize::Kai16Small, "16k-185", "16开 (185×260毫米)", 185, 260},
    {PaperSize::Kai16Large, "16k-210", "大16开 (210×285毫米)", 210, 285},
    {PaperSize::B5, "b5", "B5 (176×250毫米)", 176, 250},
    {PaperSize::A4, "a4", "A4 (210×297毫米)", 210, 297},
};

const PaperRow& PaperRowOf(PaperSize size);

// What a design may hold: more would not make a sheet a pupil can do in one sitting, and a
// saved design asking for more is brought down to these.
inline constexpr int kMostSections = 20;
inline constexpr int kMostItemsPerSection = 200;
inline constexpr int kMostColumns = 6;
inline constexpr int kMostNameCharacters = 40;

struct Design {
  std::string name;  // under which it is saved
  std::vector<Section> sections;
  std::string title;  // empty: the sections' names
  std::string subtitle;
  std::vector<HeaderField> header = {HeaderField::Name, HeaderField::Class, HeaderField::Date, HeaderField::Score};
  bool noRepeat = true;          // no item twice on one sheet
  bool nameOnEveryPage = false;  // the header fields on every page, not only the first
  PaperSize paper = PaperSize::A4;
  bool landscape = false;
  bool answerKey = true;  // the key on pages of its own after the sheet, in the same job
  // With the key: each version's key right after its sheet, not all the keys after all the sheets.
  bool keyAfterEachSheet = false;
  int columns = 4;  // items per row of a grid section
  bool operator==(const Design&) const = default;
};

// 1 to 99 in Chinese numerals, as sections are numbered: 一, 十, 十二, 二十, 二十三 (others in digits).
std::string ChineseNumber(int n);

// The title printed: the design's, else its sections' names joined by "、".
std::string SheetTitleOf(const Design& design);

// Why the design cannot be drawn as it stands, in words for the teacher; empty when it can.
// (The counts, the number of sections and the kinds of arithmetic sections are checked; a
// form running out of distinct items is found only while drawing.)
std::string DesignProblem(const Design& design);

// One section as drawn for one version.
struct DrawnSection {
  Section section;
  std::string heading;  // "一、20以内单项加法"
  std::vector<Item> items;
};

// One version of the sheet: for one pupil (or none), drawn from `seed`.
struct Version {
  std::string pupil;
  std::uint64_t seed = 0;
  std::vector<DrawnSection> sections;
};

// The seed of version `index` of a job started from `seed`: versions of one job differ, and
// the same job seed gives the same versions again.
std::uint64_t VersionSeed(std::uint64_t seed, int index);

// A version drawn, or why it could not be: with no-repeat on, a section whose form has fewer
// distinct items left than it asks for stops the drawing with a message naming the section,
// how many it found and how many were asked.
struct Drawn {
  Version version;
  std::string problem;
};
Drawn DrawVersion(const Design& design, const std::string& pupil, std::uint64_t seed, const Sources& sources);

// One version per pupil (one without a name when `pupils` is empty), version i drawn from
// VersionSeed(seed, i). Stops at the first problem, which it returns with no versions.
struct DrawnVersions {
  std::vector<Version> versions;
  std::string problem;
};
DrawnVersions DrawVersions(const Design& design, const std::vector<std::string>& pupils, std::uint64_t seed,
                           const Sources& sources);

}  // namespace sheets
