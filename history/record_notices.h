// SPDX-License-Identifier: GPL-3.0-or-later
// What the pupil is told about the history outside its window: at the end of an exercise or
// game whose record the file could not take yet, and at the program's end, when records
// that never reached the file end with it. Both programs call them.
#pragma once

#include "common/view.h"
#include "history/store.h"

namespace history {

// The title of the boxes that speak of the history.
inline constexpr const char* kRecordsTitle = "练习记录";

// Once, after an exercise or game has been recorded: what happened to its record, when
// something did.
void TellRecordingNotice(common::View& view, HistoryStore& store);

// At the program's end: writes what waits, closes the file (checkpointed, no journal file
// left behind) and, when records could still not be written, tells the pupil before the
// program ends.
void CloseHistory(common::View& view, HistoryStore& store);

}  // namespace history
