// SPDX-License-Identifier: GPL-3.0-or-later
// The printed form of a practice sheet: each version as the sheet a pupil gets (the title, the
// subtitle, the header fields to fill in, the pupil's name where the version has one, each
// section under its heading) and as its answer key, all in one print job on the design's paper,
// laid out by the page composer (common/sheet_layout.h).
#pragma once

#include <string>
#include <vector>

#include "common/printed_sheet.h"
#include "mathdrill/sheets/design.h"

namespace sheets {

// The line of header fields: "姓名＿＿＿＿　班级＿＿＿＿", the pupil's name after 姓名 when there
// is one ("姓名 王小明　班级＿＿＿＿"). Empty without fields.
std::string HeaderLine(const std::vector<HeaderField>& fields, const std::string& pupil);

// The title of a version's answer key: the sheet's title and "（答案）".
std::string KeyTitle(const Design& design);

// The sheet a pupil gets: empty boxes, the header fields (on every page when the design says so).
common::PrintedSheet QuestionSheet(const Design& design, const Version& version);
// The version's key: its answers in the boxes and under the vertical forms, the solutions under
// the life puzzles; its name line names the pupil.
common::PrintedSheet KeySheet(const Design& design, const Version& version);

// Every version's sheet in order, then, when the design wants the key, every version's key in
// the same order: each from a new page, so the keys come apart from the sheets handed out. With
// keyAfterEachSheet, each version's key comes right after its sheet instead.
common::PrintJob PracticeJob(const Design& design, const std::vector<Version>& versions);

}  // namespace sheets
