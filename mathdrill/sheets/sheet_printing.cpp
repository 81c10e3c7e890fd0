// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/sheet_printing.h"

namespace sheets {
namespace {

// The fill-in line printed after each header label that has no value.
constexpr const char* kFillIn = "＿＿＿＿";
// An ideographic space set between header fields.
constexpr const char* kFieldGap = "　";

common::SheetFlow FlowOf(Form form) {
  // Vertical forms print as columns of figures and life puzzles as prose; every other form goes
  // into the grid.
  if (form == Form::VerticalAddition || form == Form::VerticalSubtraction) return common::SheetFlow::Vertical;
  if (form == Form::LifePuzzle) return common::SheetFlow::Prose;
  return common::SheetFlow::Grid;
}

common::SheetItem PrintedItem(const Item& item, int number, bool key) {
  common::SheetItem printed;
  // Items are numbered "1.", "2." and so on within their section.
  printed.number = std::to_string(number) + ".";
  printed.parts = item.parts;
  // A life puzzle's solution is copied only onto the key, so the question sheet never shows it.
  if (key) printed.solution = item.solution;
  if (FlowOf(item.form) == common::SheetFlow::Vertical) {
    const VerticalForm& v = item.vertical;
    // Only vertical items fill the figures; the result figure is always set here, and the page
    // composer is told by answersShown whether to show it.
    printed.vertical = {std::to_string(v.top), v.op, std::to_string(v.bottom), std::to_string(v.result)};
  }
  return printed;
}

common::PrintedSheet SheetOf(const Design& design, const Version& version, bool key) {
  common::PrintedSheet sheet;
  sheet.title = key ? KeyTitle(design) : SheetTitleOf(design);
  sheet.subtitle = design.subtitle;
  sheet.answersShown = key;
  // The key names the pupil ("姓名 " and the name), or nothing without one, instead of the header
  // fields a pupil fills in.
  sheet.nameLine = key ? (version.pupil.empty() ? std::string() : "姓名 " + version.pupil)
                       : HeaderLine(design.header, version.pupil);
  // The key never repeats the name line on each page.
  sheet.nameLineOnEveryPage = design.nameOnEveryPage && !key;
  const PaperRow& paper = PaperRowOf(design.paper);
  sheet.paper = {paper.widthMm, paper.heightMm, design.landscape};
  for (const DrawnSection& drawn : version.sections) {
    common::SheetSection section;
    section.heading = drawn.heading;
    section.flow = FlowOf(drawn.section.form);
    // Prose sections, the life puzzles, always take one column; every other section takes the
    // design's count.
    section.columns = section.flow == common::SheetFlow::Prose ? 1 : design.columns;
    // Numbering starts again at 1 in each section.
    int number = 0;
    for (const Item& item : drawn.items) section.items.push_back(PrintedItem(item, ++number, key));
    sheet.sections.push_back(std::move(section));
  }
  return sheet;
}

}  // namespace

std::string HeaderLine(const std::vector<HeaderField>& fields, const std::string& pupil) {
  std::string line;
  for (const HeaderField field : fields) {
    if (!line.empty()) line += kFieldGap;
    line += HeaderFieldRowOf(field).label;
    // Only the Name field takes the pupil's name; every other field, and Name when there is no
    // pupil, gets the fill-in line.
    line += field == HeaderField::Name && !pupil.empty() ? " " + pupil : kFillIn;
  }
  return line;
}

std::string KeyTitle(const Design& design) { return SheetTitleOf(design) + "（答案）"; }

common::PrintedSheet QuestionSheet(const Design& design, const Version& version) {
  return SheetOf(design, version, false);
}

common::PrintedSheet KeySheet(const Design& design, const Version& version) { return SheetOf(design, version, true); }

common::PrintJob PracticeJob(const Design& design, const std::vector<Version>& versions) {
  common::PrintJob job;
  // Each version's key comes straight after its sheet.
  if (design.answerKey && design.keyAfterEachSheet) {
    for (const Version& v : versions) {
      job.push_back(QuestionSheet(design, v));
      job.push_back(KeySheet(design, v));
    }
    return job;
  }
  // Otherwise every question sheet comes first and the keys follow in the same version order, so
  // they can be taken off as one stack.
  for (const Version& v : versions) job.push_back(QuestionSheet(design, v));
  if (design.answerKey) {
    for (const Version& v : versions) job.push_back(KeySheet(design, v));
  }
  return job;
}

}  // namespace sheets
