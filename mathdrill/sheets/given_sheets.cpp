// SPDX-License-Identifier: GPL-3.0-or-later
#include "mathdrill/sheets/given_sheets.h"

#include <utility>

#include "mastery/facts.h"

namespace sheets {

GivenSheet NotebookSheet(const std::vector<progress::NotebookItem>& items) {
  // The notebook sheet is built with a count of 0, while the weak-facts sheet carries the count it
  // is asked for.
  GivenSheet sheet{kNotebookSheetTitle, {}, 0};
  for (const progress::NotebookItem& item : items) sheet.questions.push_back({item.question, item.rightAnswer});
  return sheet;
}

GivenSheet WeakFactsSheet(const std::string& title, const std::vector<homework::WeakFact>& facts, int count) {
  GivenSheet sheet{title, {}, count};
  for (const homework::WeakFact& f : facts) {
    // Each fact goes in as it was asked, with "=" after it, and its value as the answer text.
    sheet.questions.push_back({mastery::FactText(f.fact) + "=", std::to_string(mastery::FactValue(f.fact))});
  }
  return sheet;
}

DesignNotebook NotebookDesigner(OpenDesigner open) {
  // The returned callback keeps the opener and builds the sheet only when the notebook window
  // calls it with its items.
  return [open = std::move(open)](common::View& view, const std::vector<progress::NotebookItem>& items) {
    open(view, NotebookSheet(items));
  };
}

homework::DesignWeakFacts WeakFactsDesigner(OpenDesigner open) {
  // The same as NotebookDesigner, for the class window's weakest facts with their title and count.
  return [open = std::move(open)](common::View& view, const std::string& title,
                                  const std::vector<homework::WeakFact>& facts,
                                  int count) { open(view, WeakFactsSheet(title, facts, count)); };
}

}  // namespace sheets
