// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/progress/progress_print.h"

#include <algorithm>

#include "mathdrill/progress/progress_looks.h"

namespace progress {

using namespace mastery;
using common::PrintedSheet;
using common::SheetItem;

namespace {

// A4; the widest grid (21 columns and its headings) needs the paper turned.
constexpr common::SheetPaper kLandscapeA4{210, 297, true};

SheetItem TextItem(std::string text) { return SheetItem{"", {{std::move(text), false}}, "", {}}; }

std::string Legend() {
  std::string text;
  for (const StateLook& look : kStateLooks) {
    if (!text.empty()) text += "　";
    text += std::string(look.mark) + " " + StateRowOf(look.state).label;
  }
  return text;
}

// The most columns of facts a printed table has: a grid within 20 goes on the paper in two
// tables, its columns 0 to 10 and 11 to 20, each with the rows that have facts in it.
constexpr size_t kPrintedColumns = 11;

common::SheetSection GridSection(const GridRow& row, const FactGrid& grid, size_t from, size_t to) {
  common::SheetSection section;
  section.heading = row.title;
  if (to - from < grid.values.size()) {
    section.heading += "（" + std::to_string(grid.values[from]) + "到" + std::to_string(grid.values[to - 1]) + "）";
  }
  section.columns = static_cast<int>(to - from) + 1;
  section.items.push_back(TextItem(drill::OperatorRowOf(row.op).sign));
  for (size_t c = from; c < to; ++c) section.items.push_back(TextItem(std::to_string(grid.values[c])));
  for (size_t r = 0; r < grid.values.size(); ++r) {
    std::vector<SheetItem> cells;
    bool anyFact = false;
    for (size_t c = from; c < to; ++c) {
      const GridCell& cell = grid.At(static_cast<int>(r), static_cast<int>(c));
      anyFact = anyFact || cell.isFact;
      cells.push_back(TextItem(cell.isFact ? LookOf(cell.state).mark : ""));
    }
    if (!anyFact) continue;
    section.items.push_back(TextItem(std::to_string(grid.values[r])));
    section.items.insert(section.items.end(), cells.begin(), cells.end());
  }
  return section;
}

// A grid as tables: the operator over the row values, the column values beside it, and in
// every cell of a fact the mark of its state.
std::vector<common::SheetSection> GridSections(const MasteryTable& table, const GridRow& row) {
  const FactGrid grid = GridOf(table, row.kind);
  std::vector<common::SheetSection> sections;
  for (size_t from = 0; from < grid.values.size(); from += kPrintedColumns) {
    sections.push_back(GridSection(row, grid, from, std::min(grid.values.size(), from + kPrintedColumns)));
  }
  return sections;
}

std::string NameLine(const std::string& pupilName) { return pupilName.empty() ? "" : "姓名：" + pupilName; }

}  // namespace

PrintedSheet MasterySheet(const std::string& pupilName, const MasteryTable& table, Day today) {
  PrintedSheet sheet;
  sheet.title = "掌握情况";
  sheet.nameLine = NameLine(pupilName);
  std::string scores;
  for (Operator op : kOperations) scores += std::string(NameOf(op).name) + std::to_string(Score(table, op)) + "分　";
  sheet.subtitle = scores + LongDayText(today) + "\n" + Legend() + "\n" + FluentRuleText(table.ThresholdMillis());
  for (const GridRow& row : kGrids) {
    // Within 10 is a corner of within 20: the page shows the larger grids only.
    if (row.kind == GridKind::AdditionWithin10 || row.kind == GridKind::SubtractionWithin10) continue;
    for (common::SheetSection& section : GridSections(table, row)) sheet.sections.push_back(std::move(section));
  }
  sheet.paper = kLandscapeA4;
  return sheet;
}

common::TableRows FactRows(const MasteryTable& table) {
  common::TableRows rows = {{"口算", "掌握情况", "答过", "答对", "限时内答对", "最近一次"}};
  for (const Fact& f : AllFacts()) {
    const FactRecord& r = table.Of(f);
    rows.push_back({FactText(f) + "=" + std::to_string(FactValue(f)), StateRowOf(r.state).label,
                    std::to_string(r.attempts), std::to_string(r.right), std::to_string(r.fastRight),
                    r.attempts > 0 ? TimeText(r.lastSeen) : ""});
  }
  return rows;
}

std::string FactsFileName(const std::string& pupilName) {
  std::string name = pupilName;
  for (char& c : name) {
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return name.empty() ? "掌握情况.csv" : "掌握情况-" + name + ".csv";
}

common::PrintJob NotebookJob(const std::vector<NotebookItem>& items, const std::string& pupilName) {
  PrintedSheet sheet;
  sheet.title = "错题本练习";
  sheet.nameLine = pupilName.empty() ? "姓名：________" : "姓名：" + pupilName;
  sheet.columns = 3;
  for (size_t i = 0; i < items.size(); ++i) {
    std::string question = items[i].question;
    if (question.empty() || question.back() != '=') question += "=";
    sheet.items.push_back({std::to_string(i + 1) + ".", {{question, false}, {items[i].rightAnswer, true}}, "", {}});
  }
  PrintedSheet key = sheet;
  key.title = "错题本练习答案";
  key.answersShown = true;
  return {sheet, key};
}

CertificateWords CertificateWordsOf(const std::string& pupilName, Operator op, Day day) {
  CertificateWords w;
  w.title = "奖　状";
  w.greeting = pupilName.empty() ? "小朋友：" : pupilName + "同学：";
  w.praise = std::string("　　你已经熟练掌握了全部") + NameOf(op).facts + "，又快又准！特发此状，以资鼓励。";
  w.signature = "小树苗数学";
  w.date = LongDayText(day);
  return w;
}

PrintedSheet CertificateSheet(const CertificateWords& words) {
  PrintedSheet sheet;
  sheet.title = words.title;
  // A line of the grid each, in the largest type that fits; empty lines between.
  const std::string right = "　　　　　　　　　　　　　　　　　　　　";  // the signature at the right
  for (const std::string& line : {words.greeting, std::string(), words.praise, std::string(), std::string(),
                                  right + words.signature, right + words.date}) {
    sheet.items.push_back(TextItem(line));
  }
  sheet.paper = kLandscapeA4;
  sheet.border = true;
  return sheet;
}

}  // namespace progress
