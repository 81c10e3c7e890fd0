// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets other windows hand to 练习卷 (designer.h): the questions of a pupil's 错题本 and
// the weakest facts of a class in 班级汇总, each as a sheet of one Given section; and the
// callbacks those windows' registrations take, which open 练习卷 with their sheet.
#pragma once

#include <string>
#include <vector>

#include "homework/class_window.h"
#include "mathdrill/progress/sources.h"
#include "mathdrill/sheets/designer.h"

namespace sheets {

inline constexpr const char* kNotebookSheetTitle = "错题练习";

// The notebook's questions with their right answers, one item each, under kNotebookSheetTitle.
GivenSheet NotebookSheet(const std::vector<progress::NotebookItem>& items);
// The facts as the pupils were asked them ("7+8=") with their values, `count` items in all.
GivenSheet WeakFactsSheet(const std::string& title, const std::vector<homework::WeakFact>& facts, int count);

using DesignNotebook = std::function<void(common::View& view, const std::vector<progress::NotebookItem>& items)>;
DesignNotebook NotebookDesigner(OpenDesigner open);
homework::DesignWeakFacts WeakFactsDesigner(OpenDesigner open);

}  // namespace sheets
